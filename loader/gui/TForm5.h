#pragma once

#include "ui/qt/TableDialog.h"

#include <string>

namespace LoaderGui {

// The help text: "More info ..." of the loader (serial and USB procedures) or "How to use"
// of the older loader (the serial procedures only).
class TForm5 : public ui::qt::TableDialog {
    Q_OBJECT
public:
    enum { IDD = 4005 };
    static constexpr int Memo = 4301;

    static const ui::DialogTemplate& Template();
    static const ui::DialogTemplate& LegacyTemplate();
    static std::string HelpText(bool withUsb);

    explicit TForm5(bool withUsb = true, QWidget* parent = nullptr);
};

} // namespace LoaderGui
