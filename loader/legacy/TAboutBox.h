#pragma once

#include "loader/gui/TAboutBox.h"

namespace Brenvik {

// "About this program": the program's name and the picture.
class TAboutBox : public LoaderGui::TAboutBox {
    Q_OBJECT
public:
    enum { IDD = 4107 };

    static const ui::DialogTemplate& Template();
    explicit TAboutBox(QWidget* parent = nullptr);
};

} // namespace Brenvik
