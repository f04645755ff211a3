#pragma once

#include "ui/qt/TableDialog.h"

namespace Brenvik {

// "About this program".
class TAboutBox : public ui::qt::TableDialog {
    Q_OBJECT
public:
    enum { IDD = 4107 };
    static constexpr int Picture = 4411;

    static const ui::DialogTemplate& Template();
    explicit TAboutBox(QWidget* parent = nullptr);
};

} // namespace Brenvik
