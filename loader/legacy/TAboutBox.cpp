/*
 * Sets up the About dialog as one fixed table of controls: a picture, the program name and a
 * default OK button. The Qt dialog is built from that template, and Template returns the same
 * table.
 */
#include "loader/legacy/TAboutBox.h"

namespace Brenvik {
namespace {

using ui::ControlKind;

constexpr ui::ControlSpec kControls[] = {
    {TAboutBox::Icon, ControlKind::Picture, "", 10, 10, 21, 20},
    {-1, ControlKind::Static, "Orvane Firmware Downloader 3.0", 40, 15, 140, 9},
    {ui::IDOK, ControlKind::Button, "OK", 70, 40, 50, 15, ui::style::Default},
};
constexpr ui::DialogTemplate kTemplate {TAboutBox::IDD, "About this program", 190, 64, kControls};

} // namespace

const ui::DialogTemplate& TAboutBox::Template()
{
    return kTemplate;
}

TAboutBox::TAboutBox(QWidget* parent) : LoaderGui::TAboutBox(kTemplate, parent) {}

} // namespace Brenvik
