/*
 * Builds the "USB Device Detected" dialog from a fixed control table and decides what its two
 * buttons return. "No" is caught here and ends the dialog with IDABORT. "Yes" carries the id IDOK
 * and goes on to the base dialog's own handling, like every other event.
 */
#include "loader/gui/TForm3.h"

namespace LoaderGui {
namespace {

using ui::ControlKind;

constexpr ui::ControlSpec kControls[] = {
    {-1, ControlKind::Static, "Detected a Orvane USB Device", 10, 8, 200, 9},
    {-1, ControlKind::Static, "Type:", 10, 24, 44, 9},
    {TForm3::TypeLabel, ControlKind::Static, "", 56, 24, 154, 9},
    {-1, ControlKind::Static, "Boot Info:", 10, 36, 44, 9},
    {TForm3::InfoLabel, ControlKind::Static, "...", 56, 36, 154, 18},
    {-1, ControlKind::Static, "Do you want to perform firmware upgrade on this device?", 10, 60, 200, 18},
    {TForm3::UsbProgramBtn, ControlKind::Button, "Yes", 52, 84, 50, 15, ui::style::Default},
    {TForm3::UsbUnlockBtn, ControlKind::Button, "No", 118, 84, 50, 15},
};
constexpr ui::DialogTemplate kTemplate {TForm3::IDD, "USB Device Detected", 220, 108, kControls};

} // namespace

const ui::DialogTemplate& TForm3::Template()
{
    return kTemplate;
}

TForm3::TForm3(QWidget* parent) : TableDialog(kTemplate, parent)
{
    // The title bar gets no close button, so the mouse can close this window only through "Yes" or
    // "No".
    setWindowFlag(Qt::WindowCloseButtonHint, false);
}

void TForm3::OnControlEvent(int id, ui::ControlEvent event)
{
    // UsbUnlockBtn equals ui::IDABORT, so its click ends the dialog with that same value; every
    // other id and event, the "Yes" click included, goes to TableDialog.
    if (event == ui::ControlEvent::Clicked && id == UsbUnlockBtn)
        EndDialog(ui::IDABORT);
    else
        TableDialog::OnControlEvent(id, event);
}

} // namespace LoaderGui
