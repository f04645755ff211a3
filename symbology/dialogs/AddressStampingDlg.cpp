/*
 * Builds the Address Stamping dialog with a gun group and a cradle group, each holding a stamping
 * box, a delimiter box and a delimiter character combo. The model fills the controls on show with
 * 0 and takes them back on OK with 1. A false result from the OK exchange keeps the dialog open.
 * Each delimiter box decides whether its own character label and combo are enabled.
 */
#include "symbology/dialogs/AddressStampingDlg.h"

#include "model/readers/ReaderModel.h"

namespace {

using ui::ControlSpec;
using Kind = ui::ControlKind;
using D = CAddressStampingDlg;

constexpr ControlSpec kControls[] = {
    {-1, Kind::GroupBox, " Gun Address Stamping  ", 7, 7, 150, 66},
    {D::kGunStamping, Kind::Check, "Address Stamping", 14, 21, 130, 10},
    {D::kGunDelimiter, Kind::Check, "Address Delimiter", 14, 35, 130, 10},
    {D::kGunCharLabel, Kind::Static, "Delimiter character", 14, 53, 76, 8},
    {D::kGunChar, Kind::ComboList, "", 94, 51, 56, 120},
    {-1, Kind::GroupBox, " Cradle Address Stamping  ", 163, 7, 150, 66},
    {D::kCradleStamping, Kind::Check, "Address Stamping", 170, 21, 130, 10},
    {D::kCradleDelimiter, Kind::Check, "Address Delimiter", 170, 35, 130, 10},
    {D::kCradleCharLabel, Kind::Static, "Delimiter character", 170, 53, 76, 8},
    {D::kCradleChar, Kind::ComboList, "", 250, 51, 56, 120},
    {ui::IDOK, Kind::Button, "OK", 209, 80, 50, 14, ui::style::Default},
    {ui::IDCANCEL, Kind::Button, "Cancel", 263, 80, 50, 14},
};

constexpr ui::DialogTemplate kTemplate{D::IDD, "Address Stamping", 320, 101, kControls};

} // namespace

const ui::DialogTemplate& CAddressStampingDlg::Template()
{
    return kTemplate;
}

CAddressStampingDlg::CAddressStampingDlg(QWidget* parent) : CParamDialog(kTemplate, parent)
{
    // Only the delimiter boxes change enabling; the stamping boxes do not.
    Connect(kGunDelimiter, ui::ControlEvent::Clicked, [this] { ApplyEnableRules(); });
    Connect(kCradleDelimiter, ui::ControlEvent::Clicked, [this] { ApplyEnableRules(); });
}

void CAddressStampingDlg::OnShowWindow()
{
    if (CReaderModel* model = CurrentModel())
        model->ExchangeAddressStampingControls(*this, 0);
    // Runs after the exchange so the enabled state matches the loaded checks, and also when there
    // is no model.
    ApplyEnableRules();
}

void CAddressStampingDlg::ApplyEnableRules()
{
    // Only a check state of 1 enables; any other state disables both the label and the combo.
    const bool gun = GetCheck(kGunDelimiter) == 1;
    Enable(kGunCharLabel, gun);
    Enable(kGunChar, gun);
    const bool cradle = GetCheck(kCradleDelimiter) == 1;
    Enable(kCradleCharLabel, cradle);
    Enable(kCradleChar, cradle);
}

void CAddressStampingDlg::OnOK()
{
    CReaderModel* model = CurrentModel();
    // Without a model, the dialog closes with IDOK and nothing is stored.
    if (model && !model->ExchangeAddressStampingControls(*this, 1))
        return;
    EndDialog(ui::IDOK);
}
