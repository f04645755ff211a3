/*
 * Gives the default about box its control table and, when the dialog is built, fills in the engine
 * version and a drive icon.
 */
#include "loader/gui/TAboutBox.h"

#include "loader/engine/BootLoaderEngine.h"

#include <QLabel>
#include <QStyle>

namespace LoaderGui {
namespace {

using ui::ControlKind;

// Each entry gives id, kind, text, x, y, width and height. Entries with id -1 are static texts no
// code looks up.
constexpr ui::ControlSpec kControls[] = {
    {TAboutBox::Icon, ControlKind::Picture, "", 10, 10, 21, 20},
    {-1, ControlKind::Static, "ORVANE - MRD Firmware Downloader", 40, 10, 160, 9},
    {-1, ControlKind::Static, "Version 4.14.0.2 - 31/05/2005", 40, 24, 160, 9},
    {TAboutBox::EngineVersionLabel, ControlKind::Static, "", 40, 38, 160, 9},
    {ui::IDOK, ControlKind::Button, "OK", 80, 58, 50, 15, ui::style::Default},
};
constexpr ui::DialogTemplate kTemplate {TAboutBox::IDD, "About ORVANE - MRD Firmware Downloader", 210, 82, kControls};

} // namespace

const ui::DialogTemplate& TAboutBox::Template()
{
    return kTemplate;
}

TAboutBox::TAboutBox(const ui::DialogTemplate& dialog, QWidget* parent) : TableDialog(dialog, parent)
{
    // The version comes from the engine at run time, so the box always shows the linked engine's
    // version.
    SetText(EngineVersionLabel,
            "Engine Ver: " + BootLoaderEngineNamespace::TBootLoaderEngine::getEngineVersion());
    // The picture is set only when the Icon control exists as a QLabel, and is scaled to that
    // label's size.
    if (auto* icon = ControlAs<QLabel>(Icon))
        icon->setPixmap(style()->standardIcon(QStyle::SP_DriveHDIcon).pixmap(icon->size()));
}

} // namespace LoaderGui
