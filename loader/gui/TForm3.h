#pragma once

#include "ui/qt/TableDialog.h"

#include <string>

namespace LoaderGui {

// "USB Device Detected": offers a newly locked boot device for the upgrade. "Yes" closes
// with IDOK, "No" with IDABORT; any other close changes nothing.
class TForm3 : public ui::qt::TableDialog {
    Q_OBJECT
public:
    enum { IDD = 4003 };
    static constexpr int TypeLabel = 4201;
    static constexpr int InfoLabel = 4202;
    static constexpr int UsbProgramBtn = ui::IDOK;
    static constexpr int UsbUnlockBtn = ui::IDABORT;

    static const ui::DialogTemplate& Template();
    explicit TForm3(QWidget* parent = nullptr);

protected:
    void OnControlEvent(int id, ui::ControlEvent event) override;
};

} // namespace LoaderGui
