/*
 * Builds the TIME STAMPING dialog from a fixed control table. Values go through the radio gun's
 * ExchangeOperatingControls, with 0 loading them on each show and 1 storing them on OK; the
 * delimiter combo is enabled only while its check box is ticked.
 */
#include "symbology/dialogs/TimeStampingDlg.h"

#include "readers/VorskRadioGun.h"

namespace {

using ui::ControlSpec;
using Kind = ui::ControlKind;
using D = CTimeStampingDlg;

constexpr ControlSpec kControls[] = {
    {-1, Kind::GroupBox, " Time Stamping ", 7, 7, 236, 66},
    {-1, Kind::Static, "Time Stamping Format", 14, 22, 96, 8},
    {D::kFormat, Kind::ComboList, "", 114, 20, 122, 100},
    {D::kDelimiterOn, Kind::Check, "Enable Time Stamping Delimiter", 14, 38, 160, 10},
    {-1, Kind::Static, "Time Stamping Delimiter", 14, 56, 96, 8},
    {D::kDelimiter, Kind::ComboList, "", 114, 54, 60, 120},
    {ui::IDOK, Kind::Button, "OK", 139, 80, 50, 14, ui::style::Default},
    {ui::IDCANCEL, Kind::Button, "Cancel", 193, 80, 50, 14},
};

constexpr ui::DialogTemplate kTemplate{D::IDD, "TIME STAMPING", 250, 101, kControls};

} // namespace

const ui::DialogTemplate& CTimeStampingDlg::Template()
{
    return kTemplate;
}

CTimeStampingDlg::CTimeStampingDlg(QWidget* parent) : CParamDialog(kTemplate, parent)
{
    // Clicking the delimiter check applies the enable rule at once.
    Connect(kDelimiterOn, ui::ControlEvent::Clicked, [this] { ApplyEnableRule(); });
}

CVorskRadioGun* CTimeStampingDlg::CurrentGun()
{
    return dynamic_cast<CVorskRadioGun*>(CurrentModel());
}

void CTimeStampingDlg::OnShowWindow()
{
    if (CVorskRadioGun* gun = CurrentGun())
        gun->ExchangeOperatingControls(*this, 0);
    // Runs even without a radio gun, so the combo always follows the check's state.
    ApplyEnableRule();
}

void CTimeStampingDlg::ApplyEnableRule()
{
    Enable(kDelimiter, GetCheck(kDelimiterOn) == 1);
}

void CTimeStampingDlg::OnOK()
{
    CVorskRadioGun* gun = CurrentGun();
    // A failed store keeps the dialog open. Without a radio gun, OK closes the dialog and stores
    // nothing.
    if (gun && !gun->ExchangeOperatingControls(*this, 1))
        return;
    EndDialog(ui::IDOK);
}
