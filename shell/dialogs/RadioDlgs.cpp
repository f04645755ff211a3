/*
 * Defines the layouts and behaviour of three parameter dialogs built on CModelParamDlg: reader
 * radio parameters, cradle-and-gun identity, and base-station network settings. Each routes load
 * and store through one model exchange method; the network dialog first downcasts to the base
 * station model. The radio page hides the batch-mode controls for older software releases before
 * loading. The network dialog keeps header and terminator character lists that its add and delete
 * buttons edit and redisplay in read-only edits.
 */
#include "shell/dialogs/RadioDlgs.h"

#include "model/items/CharNames.h"
#include "model/readers/ReaderModel.h"
#include "readers/VorskBaseStation.h"
#include "ui/qt/HintLabel.h"
#include "ui/qt/TextCodec.h"

#include <QLabel>

namespace {

using ui::ControlSpec;
using Kind = ui::ControlKind;
using ui::style::Default;
using ui::style::Hidden;
using ui::style::Notify;
using ui::style::ReadOnly;
using R = CTalvorRadioPage;
using C = CCradleGunIdentityDlg;
using N = CNetworkDlg;

// Label entries with id -1 are never looked up; the Default button starts hidden and nothing in
// this file shows it.
constexpr ControlSpec kRadioControls[] = {
    {-1, Kind::GroupBox, " Addresses ", 7, 7, 300, 64},
    {-1, Kind::Static, "Cradle Address", 15, 23, 120, 10},
    {R::kCradleAddress, Kind::Edit, "", 139, 21, 60, 12},
    {-1, Kind::Static, "Gun Address", 15, 39, 120, 10},
    {R::kGunAddress, Kind::Edit, "", 139, 37, 60, 12},
    {-1, Kind::Static, "Gun Destination Address", 15, 55, 120, 10},
    {R::kGunDestination, Kind::Edit, "", 139, 53, 60, 12},
    {-1, Kind::GroupBox, " Radio Parameters ", 7, 75, 300, 130},
    {-1, Kind::Static, "Radio Protocol Timeout", 15, 91, 120, 10},
    {R::kProtocolTimeout, Kind::Edit, "", 139, 89, 24, 12},
    {-1, Kind::Static, "sec  (2 .. 19)", 167, 91, 132, 10},
    {-1, Kind::Static, "Power Off Timeout", 15, 107, 120, 10},
    {R::kPowerOffTimeout, Kind::Edit, "", 139, 105, 24, 12},
    {-1, Kind::Static, "hours (1..99; 0=disabled)", 167, 107, 132, 10},
    {-1, Kind::Static, "Battery Type", 15, 123, 120, 10},
    {R::kBatteryType, Kind::ComboList, "", 139, 121, 120, 100},
    {-1, Kind::Static, "Beeper Control", 15, 139, 120, 10},
    {R::kBeeperControl, Kind::ComboList, "", 139, 137, 120, 100},
    {-1, Kind::Static, "Single Store", 15, 155, 120, 10},
    {R::kSingleStore, Kind::ComboList, "", 139, 153, 120, 100},
    {R::kTransmissionModeLabel, Kind::Static, "Transmission Mode", 15, 171, 120, 10},
    {R::kTransmissionMode, Kind::ComboList, "", 139, 169, 120, 100},
    {R::kBatchModeLabel, Kind::Static, "Batch Mode", 15, 187, 120, 10},
    {R::kBatchMode, Kind::ComboList, "", 139, 185, 120, 100},
    {R::kPicture, Kind::Picture, "", 7, 210, 20, 20, 0, "network-wireless"},
    {R::kDefault, Kind::Button, "Default", 149, 212, 50, 14, Hidden},
    {ui::IDOK, Kind::Button, "Ok", 203, 212, 50, 14, Default},
    {ui::IDCANCEL, Kind::Button, "Cancel", 257, 212, 50, 14},
};
constexpr ui::DialogTemplate kRadioTemplate{R::IDD, "RADIO PARAMETERS", 314, 233, kRadioControls};
// Timeout accepts 2 to 19 and power-off 0 to 99, matching the unit labels; the three address edits
// are not range-checked here and are left to the store's answer.
constexpr IntegerFieldSpec kRadioFields[] = {{R::kProtocolTimeout, 2, 19}, {R::kPowerOffTimeout, 0, 99}};

constexpr ControlSpec kIdentityControls[] = {
    {C::kIcon, Kind::Picture, "", 7, 7, 20, 20, 0, "pda"},
    {-1, Kind::Static, "If you modify the Gun or Cradle Identity you need to Re-Autodetect the device.", 33, 7,
     220, 20},
    {C::kCradleLabel, Kind::Static, "Cradle mode", 33, 38, 70, 10, Notify},
    {C::kCradleMode, Kind::ComboList, "", 107, 36, 120, 100},
    {C::kCradleCheck, Kind::Check, "", 235, 37, 12, 10},
    {C::kGunLabel, Kind::Static, "Gun mode", 33, 56, 70, 10, Notify},
    {C::kGunMode, Kind::ComboList, "", 107, 54, 120, 100},
    {C::kGunCheck, Kind::Check, "", 235, 55, 12, 10},
    {ui::IDOK, Kind::Button, "OK", 149, 76, 50, 14, Default},
    {ui::IDCANCEL, Kind::Button, "Cancel", 203, 76, 50, 14},
};
// No integer fields: both identity inputs are combo lists with check boxes.
constexpr ui::DialogTemplate kIdentityTemplate{C::IDD, "Cradle And Gun Identity", 260, 97, kIdentityControls};

constexpr ControlSpec kNetworkControls[] = {
    {N::kIcon, Kind::Picture, "", 7, 7, 20, 20, 0, "network-workgroup"},
    {-1, Kind::GroupBox, "Network Settings", 33, 7, 280, 64},
    {-1, Kind::Static, "Network Baud Rate", 41, 23, 110, 10},
    {N::kBaudRate, Kind::ComboList, "", 155, 21, 150, 100},
    {-1, Kind::Static, "Warning Message ", 41, 39, 110, 10},
    {N::kWarning, Kind::ComboList, "", 155, 37, 150, 100},
    {N::kFrameHoleLabel, Kind::Static, "Frame Hole ", 41, 55, 110, 10, Hidden},
    {N::kFrameHole, Kind::ComboList, "", 155, 53, 150, 100, Hidden},
    {-1, Kind::GroupBox, "Master Cradle Properties", 7, 75, 306, 108},
    {-1, Kind::Static, "Master Network Address", 15, 91, 110, 10},
    {-1, Kind::Static, "Min", 129, 91, 18, 10},
    {N::kMinAddress, Kind::Edit, "", 149, 89, 40, 12},
    {-1, Kind::Static, "Max", 197, 91, 18, 10},
    {N::kMaxAddress, Kind::Edit, "", 217, 89, 40, 12},
    {-1, Kind::Static, "Master Cradle Headers", 15, 109, 110, 10},
    {N::kHeaders, Kind::Edit, "", 129, 107, 176, 12, ReadOnly},
    {-1, Kind::Static, "Add character", 15, 125, 110, 10},
    {N::kHeaderChar, Kind::ComboList, "", 129, 123, 120, 100},
    {N::kAddHeader, Kind::Button, "", 257, 122, 22, 14, 0, "list-add"},
    {N::kDeleteHeader, Kind::Button, "", 283, 122, 22, 14, 0, "list-remove"},
    {-1, Kind::Static, "Master Cradle Terminators", 15, 147, 110, 10},
    {N::kTerminators, Kind::Edit, "", 129, 145, 176, 12, ReadOnly},
    {-1, Kind::Static, "Add character", 15, 163, 110, 10},
    {N::kTerminatorChar, Kind::ComboList, "", 129, 161, 120, 100},
    {N::kAddTerminator, Kind::Button, "", 257, 160, 22, 14, 0, "list-add"},
    {N::kDeleteTerminator, Kind::Button, "", 283, 160, 22, 14, 0, "list-remove"},
    {ui::IDOK, Kind::Button, "OK", 209, 190, 50, 14, Default},
    {ui::IDCANCEL, Kind::Button, "Cancel", 263, 190, 50, 14},
};
// The frame hole label and combo start hidden and this file never shows them; the min and max
// addresses have no range spec, so only the store's answer guards them.
constexpr ui::DialogTemplate kNetworkTemplate{N::IDD, "Dialog", 320, 211, kNetworkControls};

} // namespace

// --- Radio parameters ----------------------------------------------------------------------------

const ui::DialogTemplate& CTalvorRadioPage::Template()
{
    return kRadioTemplate;
}

CTalvorRadioPage::CTalvorRadioPage(QWidget* parent) : CModelParamDlg(kRadioTemplate, kRadioFields, parent)
{
}

void CTalvorRadioPage::OnShowWindow()
{
    if (CReaderModel* model = CurrentModel()) {
        // Example: release 199 hides the batch-mode label and combo, while 200 shows them; with no
        // model both keep their last state and the base show does nothing.
        const bool batch = model->softwareRelease >= kBatchModeRelease;
        Show(kBatchModeLabel, batch);
        Show(kBatchMode, batch);
    }
    CModelParamDlg::OnShowWindow();
}

int CTalvorRadioPage::Exchange(CReaderModel& model, int save)
{
    // Radio items are exchanged on the reader model itself, for any reader type.
    return model.ExchangeRadioControls(*this, save);
}

// --- Cradle and gun identity ---------------------------------------------------------------------

const ui::DialogTemplate& CCradleGunIdentityDlg::Template()
{
    return kIdentityTemplate;
}

CCradleGunIdentityDlg::CCradleGunIdentityDlg(QWidget* parent) : CModelParamDlg(kIdentityTemplate, {}, parent)
{
}

bool CCradleGunIdentityDlg::OnInitDialog()
{
    // Base setup runs first. Then the two Notify labels get an underlined hover font with no
    // colour argument and a one-line balloon; labels without a hint control are skipped.
    CModelParamDlg::OnInitDialog();
    const std::pair<int, const char*> hints[] = {{kCradleLabel, "Choose the Cradle Identity"},
                                                 {kGunLabel, "Choose the Gun Identity"}};
    for (const auto& [id, line] : hints)
        if (ui::qt::CHintLabel* hint = HintLabel(id)) {
            QFont font = hint->Label()->font();
            font.setUnderline(true);
            hint->SetHoverFont(font);
            hint->SetHintLines({ui::qt::ToQString(line)});
        }
    return true;
}

int CCradleGunIdentityDlg::Exchange(CReaderModel& model, int save)
{
    return model.ExchangeCradleGunIdentityControls(*this, save);
}

// --- Network -------------------------------------------------------------------------------------

const ui::DialogTemplate& CNetworkDlg::Template()
{
    return kNetworkTemplate;
}

CNetworkDlg::CNetworkDlg(QWidget* parent) : CModelParamDlg(kNetworkTemplate, {}, parent)
{
    // Add and delete edit only the in-dialog lists and their display; nothing reaches the model
    // until OK stores.
    Connect(kAddHeader, ui::ControlEvent::Clicked, [this] { Add(headers, kHeaderChar); });
    Connect(kDeleteHeader, ui::ControlEvent::Clicked, [this] { DeleteLast(headers); });
    Connect(kAddTerminator, ui::ControlEvent::Clicked, [this] { Add(terminators, kTerminatorChar); });
    Connect(kDeleteTerminator, ui::ControlEvent::Clicked, [this] { DeleteLast(terminators); });
}

int CNetworkDlg::Exchange(CReaderModel& model, int save)
{
    // Only a base station has a network; any other model has nothing to exchange here.
    auto* station = dynamic_cast<CVorskBaseStation*>(&model);
    // Without a base station, 1 makes OK close as an accepted store.
    return station ? station->ExchangeNetworkControls(*this, save) : 1;
}

void CNetworkDlg::AfterLoad(CReaderModel&)
{
    // Only the first load fills the combos and parses the edits into the lists; later shows leave
    // the lists as they were.
    if (!firstShow)
        return;
    FillCharCombo(*this, kTerminatorChar, kLastChar);
    FillCharCombo(*this, kHeaderChar, kLastChar);
    // Read left to right: every "[" with the "]" that follows it.
    terminators.Read(*this, kTerminators);
    headers.Read(*this, kHeaders);
    firstShow = false;
}

void CNetworkDlg::Add(CCharListEditor& list, int comboId)
{
    // The selected index is used as the character code; a negative index or one above kLastChar
    // (127) adds nothing.
    const int code = GetCurSel(comboId);
    if (code < 0 || code > kLastChar)
        return;
    list.Append(code); // a ninth character is ignored
    // Both lists are redrawn after any change, whichever one was edited.
    ShowLists();
}

void CNetworkDlg::DeleteLast(CCharListEditor& list)
{
    list.DeleteLast();
    ShowLists();
}

void CNetworkDlg::ShowLists()
{
    // Writes each list back into its read-only edit in the bracketed form that AfterLoad reads on
    // the first show.
    headers.Show(*this, kHeaders);
    terminators.Show(*this, kTerminators);
}
