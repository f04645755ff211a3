/*
 * Builds the upgrade program's About box from a fixed table of three controls: an icon picture, a
 * two-line text and a default OK button. The constructor hands the table to TableDialog, then
 * draws the program icon at 32 by 32 into the picture control.
 */
#include "utilities/upgrade/UpgradeAboutDlg.h"

#include "utilities/upgrade/UpgradePictures.h"

#include <QLabel>

namespace {

using ui::ControlKind;
using ui::ControlSpec;

constexpr ControlSpec kControls[] = {
    {CUpgradeAboutDlg::kIcon, ControlKind::Picture, "", 10, 10, 21, 21},
    {CUpgradeAboutDlg::kText, ControlKind::Static, "Quendrix On Line Upgrade Software Version 2.0\nDecember 2026", 40,
     10, 170, 20},
    {ui::IDOK, ControlKind::Button, "OK", 178, 40, 50, 14, ui::style::Default},
};

constexpr ui::DialogTemplate kTemplate{CUpgradeAboutDlg::IDD, "About Fendrix", 235, 61, kControls};

} // namespace

const ui::DialogTemplate& CUpgradeAboutDlg::Template()
{
    return kTemplate;
}

CUpgradeAboutDlg::CUpgradeAboutDlg(QWidget* parent) : TableDialog(kTemplate, parent)
{
    if (auto* icon = ControlAs<QLabel>(kIcon))
        icon->setPixmap(upgradepictures::ProgramIcon().pixmap(32, 32));
}
