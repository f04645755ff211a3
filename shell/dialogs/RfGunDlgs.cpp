/*
 * Builds the radio gun system's four parameter dialogs from constant layout tables and binds each
 * one to a model exchange routine. The cradle, operating and reading dialogs cast the model to
 * CRadioGunSystem; if the cast fails, they return 1 without touching their controls. The display
 * dialog calls ExchangeDisplayControls on the model itself. Each dialog with an enabling check box
 * reapplies its greying rule after loading and on every click. The cradle dialog keeps header and
 * terminator as character lists, loaded in AfterLoad, changed by its add and delete buttons, and
 * rewritten into read-only edit boxes.
 */
#include "shell/dialogs/RfGunDlgs.h"

#include "model/items/CharNames.h"
#include "model/readers/ReaderModel.h"
#include "readers/RadioGunSystem.h"
#include "ui/MessageBox.h"

namespace {

using ui::ControlSpec;
using Kind = ui::ControlKind;
using ui::style::Default;
using ui::style::ReadOnly;
using Cr = CRfCradlePar;
using Di = CRfGunDisplayPar;
using Op = CRfGunOpPar;
using Rd = CRfGunReadPar;

// The header and terminator edits are read-only, so the user changes them through the add and
// delete buttons, which rewrite them via ShowLists.
constexpr ControlSpec kCradleControls[] = {
    {-1, Kind::GroupBox, "Header and Terminator", 7, 7, 220, 90},
    {-1, Kind::Static, "Header", 15, 23, 60, 10},
    {Cr::kHeader, Kind::Edit, "", 79, 21, 140, 12, ReadOnly},
    {-1, Kind::Static, "Add character", 15, 39, 60, 10},
    {Cr::kHeaderChar, Kind::ComboList, "", 79, 37, 88, 100},
    {Cr::kAddHeader, Kind::Button, "", 171, 36, 22, 14, 0, "list-add"},
    {Cr::kDeleteHeader, Kind::Button, "", 197, 36, 22, 14, 0, "list-remove"},
    {-1, Kind::Static, "Terminator", 15, 61, 60, 10},
    {Cr::kTerminator, Kind::Edit, "", 79, 59, 140, 12, ReadOnly},
    {-1, Kind::Static, "Add character", 15, 77, 60, 10},
    {Cr::kTerminatorChar, Kind::ComboList, "", 79, 75, 88, 100},
    {Cr::kAddTerminator, Kind::Button, "", 171, 74, 22, 14, 0, "list-add"},
    {Cr::kDeleteTerminator, Kind::Button, "", 197, 74, 22, 14, 0, "list-remove"},
    {-1, Kind::GroupBox, "Battery selection", 7, 101, 220, 30},
    {Cr::kBattery, Kind::ComboList, "", 15, 113, 204, 100},
    {-1, Kind::GroupBox, "Echelon Fieldbus", 7, 135, 220, 30},
    {Cr::kFieldbus, Kind::ComboList, "", 15, 147, 204, 100},
    {-1, Kind::GroupBox, "Address Stamping and Delimiter", 234, 7, 200, 120},
    {Cr::kGunStamping, Kind::Check, "Enable Gun Address Stamping", 242, 21, 184, 10},
    {Cr::kGunDelimiterOn, Kind::Check, "Enable Gun Address Delimiter", 242, 37, 184, 10},
    {-1, Kind::Static, "Gun Address Delimiter", 242, 55, 100, 10},
    {Cr::kGunDelimiter, Kind::ComboList, "", 346, 53, 80, 100},
    {Cr::kCradleStamping, Kind::Check, "Enable Cradle Address Stamping", 242, 73, 184, 10},
    {Cr::kCradleDelimiterOn, Kind::Check, "Enable Cradle Address Delimiter", 242, 89, 184, 10},
    {-1, Kind::Static, "Cradle Address Delimiter", 242, 107, 100, 10},
    {Cr::kCradleDelimiter, Kind::ComboList, "", 346, 105, 80, 100},
    {ui::IDOK, Kind::Button, "Ok", 330, 151, 50, 14, Default},
    {ui::IDCANCEL, Kind::Button, "Cancel", 384, 151, 50, 14},
};
// 441 = 234 + 200 + 7 closes the right column, and 172 = 151 + 14 + 7 the button row.
constexpr ui::DialogTemplate kCradleTemplate{Cr::IDD, "CRADLE PARAMETERS", 441, 172, kCradleControls};

constexpr ControlSpec kDisplayControls[] = {
    {-1, Kind::GroupBox, "DISPLAY PARAMETERS", 7, 7, 200, 98},
    {-1, Kind::Static, "Font Size", 15, 23, 90, 10},
    {Di::kFontSize, Kind::ComboList, "", 109, 21, 90, 100},
    {-1, Kind::Static, "Timeout", 15, 39, 90, 10},
    {Di::kTimeout, Kind::Edit, "", 109, 37, 24, 12},
    {-1, Kind::Static, "(0 to 99)", 137, 39, 62, 10},
    {-1, Kind::Static, "Contrast", 15, 55, 90, 10},
    {Di::kContrast, Kind::ComboList, "", 109, 53, 90, 100},
    {-1, Kind::Static, "Mode", 15, 71, 90, 10},
    {Di::kMode, Kind::ComboList, "", 109, 69, 90, 100},
    {Di::kBacklight, Kind::Check, "Enable Backlight", 15, 87, 184, 10},
    {-1, Kind::GroupBox, "Keypad settings", 214, 7, 200, 80},
    {Di::kKeypad, Kind::Check, "Enable KeyPad", 222, 21, 184, 10},
    {-1, Kind::Static, "Left Key ", 222, 39, 90, 10},
    {Di::kLeftKey, Kind::ComboList, "", 316, 37, 90, 100},
    {-1, Kind::Static, "Center Key", 222, 55, 90, 10},
    {Di::kCenterKey, Kind::ComboList, "", 316, 53, 90, 100},
    {-1, Kind::Static, "Right Key", 222, 71, 90, 10},
    {Di::kRightKey, Kind::ComboList, "", 316, 69, 90, 100},
    {ui::IDOK, Kind::Button, "OK", 310, 112, 50, 14, Default},
    {ui::IDCANCEL, Kind::Button, "Cancel", 364, 112, 50, 14},
};
constexpr ui::DialogTemplate kDisplayTemplate{Di::IDD, "DISPLAY PARAMETERS", 421, 133, kDisplayControls};
// The timeout is the only edit box in this dialog, bounded 0 to 99 as its label says.
constexpr IntegerFieldSpec kDisplayFields[] = {{Di::kTimeout, 0, 99}};

// A single column without group boxes: labels at x 7, controls at x 117.
constexpr ControlSpec kOperatingControls[] = {
    {-1, Kind::Static, "Code Identifier", 7, 9, 106, 10},
    {Op::kCodeIdentifier, Kind::ComboList, "", 117, 7, 104, 100},
    {-1, Kind::Static, "Time Stamping Format", 7, 25, 106, 10},
    {Op::kStampingFormat, Kind::ComboList, "", 117, 23, 104, 100},
    {Op::kDelimiterOn, Kind::Check, "Enable Time Stamping Delimiter", 7, 41, 214, 10},
    {-1, Kind::Static, "Time Stamping Delimiter", 7, 57, 106, 10},
    {Op::kDelimiter, Kind::ComboList, "", 117, 55, 104, 100},
    {-1, Kind::Static, "Radio Timeout", 7, 73, 106, 10},
    {Op::kRadioTimeout, Kind::Edit, "", 117, 71, 30, 12},
    {-1, Kind::Static, "(0 to 255)", 151, 73, 70, 10},
    {Op::kAckFromHost, Kind::Check, "Enable ACK from Host", 7, 89, 214, 10},
    {ui::IDOK, Kind::Button, "Ok", 117, 108, 50, 14, Default},
    {ui::IDCANCEL, Kind::Button, "Cancel", 171, 108, 50, 14},
};
// 228 = 117 + 104 + 7 and 129 = 108 + 14 + 7, the same 7-unit margin as the other layouts.
constexpr ui::DialogTemplate kOperatingTemplate{Op::IDD, "GUN OPERATING PARAMETERS", 228, 129, kOperatingControls};
// Radio timeout takes 0 to 255, wider than the 0 to 99 of the other dialogs' edit boxes.
constexpr IntegerFieldSpec kOperatingFields[] = {{Op::kRadioTimeout, 0, 255}};

constexpr ControlSpec kReadingControls[] = {
    {-1, Kind::GroupBox, "TRIGGER PARAMETERS", 7, 7, 200, 48},
    {-1, Kind::Static, "Trigger Signal", 15, 23, 90, 10},
    {Rd::kTriggerSignal, Kind::ComboList, "", 109, 21, 90, 100},
    {-1, Kind::Static, "Trigger Timeout", 15, 39, 90, 10},
    {Rd::kTriggerTimeout, Kind::Edit, "", 109, 37, 24, 12},
    {-1, Kind::Static, "(0 to 99)", 137, 39, 62, 10},
    {-1, Kind::Static, "Reads per Cycle", 15, 63, 90, 10},
    {Rd::kReadsPerCycle, Kind::ComboList, "", 109, 61, 90, 100},
    {-1, Kind::Static, "Safety Time", 15, 79, 90, 10},
    {Rd::kSafetyTime, Kind::Edit, "", 109, 77, 24, 12},
    {-1, Kind::Static, "(0 to 99)", 137, 79, 62, 10},
    {-1, Kind::Static, "Power-Off Timeout", 15, 95, 90, 10},
    {Rd::kPowerOffTimeout, Kind::Edit, "", 109, 93, 24, 12},
    {-1, Kind::Static, "(0 to 99)", 137, 95, 62, 10},
    {Rd::kSingleStore, Kind::Check, "Enable Single Store", 15, 111, 184, 10},
    {-1, Kind::GroupBox, "BEEPER PARAMETERS", 214, 7, 200, 64},
    {-1, Kind::Static, "Beeper Intensity", 222, 23, 90, 10},
    {Rd::kBeeperIntensity, Kind::ComboList, "", 316, 21, 90, 100},
    {-1, Kind::Static, "Beeper Tone", 222, 39, 90, 10},
    {Rd::kBeeperTone, Kind::ComboList, "", 316, 37, 90, 100},
    {Rd::kTransmissionBeep, Kind::Check, "Enable Good Transmission Beep", 222, 55, 184, 10},
    {ui::IDOK, Kind::Button, "Ok", 310, 128, 50, 14, Default},
    {ui::IDCANCEL, Kind::Button, "Cancel", 364, 128, 50, 14},
};
constexpr ui::DialogTemplate kReadingTemplate{Rd::IDD, "GUN READING PARAMETERS", 421, 149, kReadingControls};
// Three edit boxes, all 0 to 99; the lists and check boxes carry no bounds.
constexpr IntegerFieldSpec kReadingFields[] = {
    {Rd::kTriggerTimeout, 0, 99}, {Rd::kSafetyTime, 0, 99}, {Rd::kPowerOffTimeout, 0, 99}};

// Highest codes offered by FillCharCombo. The cradle's character lists stop at kLastWedgeKey or
// kLastAscii depending on the interface; the display's key lists stop at kLastDisplayKey.
constexpr int kLastAscii = 127;
constexpr int kLastWedgeKey = 154;
constexpr int kLastDisplayKey = 128;

// Null when the model is not a CRadioGunSystem; the three callers then return 1 instead of
// exchanging.
CRadioGunSystem* System(CReaderModel& model)
{
    return dynamic_cast<CRadioGunSystem*>(&model);
}

} // namespace

// --- Cradle --------------------------------------------------------------------------------------

const ui::DialogTemplate& CRfCradlePar::Template()
{
    return kCradleTemplate;
}

// No integer bounds: the cradle has no free-typed numbers, and its two edit boxes are read-only.
CRfCradlePar::CRfCradlePar(QWidget* parent) : CModelParamDlg(kCradleTemplate, {}, parent)
{
    Connect(kAddHeader, ui::ControlEvent::Clicked, [this] {
        // With no current model the limit is 0, so Add treats the list as full and shows its
        // message.
        CReaderModel* model = CurrentModel();
        Add(header, kHeaderChar, model ? model->headerLimit : 0);
    });
    Connect(kAddTerminator, ui::ControlEvent::Clicked, [this] {
        CReaderModel* model = CurrentModel();
        Add(terminator, kTerminatorChar, model ? model->terminatorLimit : 0);
    });
    // Each delete button trims its own list and redraws both edit boxes.
    Connect(kDeleteHeader, ui::ControlEvent::Clicked, [this] { DeleteLast(header); });
    Connect(kDeleteTerminator, ui::ControlEvent::Clicked, [this] { DeleteLast(terminator); });
    // Both check boxes run the same rule, which re-evaluates both delimiter lists at once.
    Connect(kGunDelimiterOn, ui::ControlEvent::Clicked, [this] { ApplyDelimiterRules(); });
    Connect(kCradleDelimiterOn, ui::ControlEvent::Clicked, [this] { ApplyDelimiterRules(); });
    Connect(kFieldbus, ui::ControlEvent::SelChanged, [this] { FieldbusChanged(); });
}

int CRfCradlePar::Exchange(CReaderModel& model, int save)
{
    CRadioGunSystem* system = System(model);
    // Returns 1 when the cast fails, the same value the operating and reading dialogs use.
    return system ? system->ExchangeCradleControls(*this, save) : 1;
}

void CRfCradlePar::AfterLoad(CReaderModel& model)
{
    // Interface indexes above 1 widen the character lists. If GetCurrent() returns 2, they run to
    // 154 (kLastWedgeKey); if it returns 0 or 1, they run to 127.
    const int last = model.kindOfInterface.GetCurrent() > 1 ? kLastWedgeKey : kLastAscii;
    FillCharCombo(*this, kHeaderChar, last);
    FillCharCombo(*this, kTerminatorChar, last);
    // The lists are loaded after the combos are filled and before ShowLists, so the edits show the
    // model's codes on opening.
    header.SetCodes(model.headers.GetValueList());
    terminator.SetCodes(model.terminators.GetValueList());
    ShowLists();
    // Runs last, after the loaded check boxes, so the delimiter lists start greyed or enabled to
    // match.
    ApplyDelimiterRules();
}

void CRfCradlePar::Add(CCharListEditor& list, int comboId, int limit)
{
    // The limit is checked before the selection is read, so a full list reports itself even when
    // nothing is chosen. Example: with limit 4 and 4 codes already present, the message appears
    // and nothing is appended.
    if (list.Count() >= limit) {
        ui::MessageBox("No more characters allowed", "", ui::MsgIcon::None, ui::MsgButtons::Ok);
        return;
    }
    // The selected index itself is appended as the character code.
    const int code = GetCurSel(comboId);
    // No selection (a negative index) is ignored without a message.
    if (code < 0)
        return;
    list.Append(code);
    ShowLists();
}

void CRfCradlePar::DeleteLast(CCharListEditor& list)
{
    list.DeleteLast();
    ShowLists();
}

void CRfCradlePar::ShowLists()
{
    // Each code is written so that it reads back as itself (128 and up included); the model
    // takes the list from these texts on OK.
    header.Show(*this, kHeader);
    terminator.Show(*this, kTerminator);
}

void CRfCradlePar::ApplyDelimiterRules()
{
    // Only a check state of 1 enables a list; any other state greys it.
    Enable(kGunDelimiter, GetCheck(kGunDelimiterOn) == 1);
    Enable(kCradleDelimiter, GetCheck(kCradleDelimiterOn) == 1);
}

void CRfCradlePar::FieldbusChanged()
{
    // Index 0 and no selection (negative) do nothing. Any higher choice range-checks the fields
    // and shows the reset warning on each change to such an index.
    if (GetCurSel(kFieldbus) <= 0)
        return;
    CheckIntegerFields();
    ui::MessageBox("If you enable the field bus multi-link the cradle must be reset (turn it OFF and then ON)", "",
                   ui::MsgIcon::None, ui::MsgButtons::Ok);
}

// --- Gun display ---------------------------------------------------------------------------------

const ui::DialogTemplate& CRfGunDisplayPar::Template()
{
    return kDisplayTemplate;
}

CRfGunDisplayPar::CRfGunDisplayPar(QWidget* parent) : CModelParamDlg(kDisplayTemplate, kDisplayFields, parent)
{
    Connect(kKeypad, ui::ControlEvent::Clicked, [this] { ApplyKeypadRule(); });
}

bool CRfGunDisplayPar::OnInitDialog()
{
    // The base runs first, then the key lists are filled; the base's return value is dropped in
    // favour of true.
    CModelParamDlg::OnInitDialog();
    // The key lists are filled here with a fixed range up to 128. They are not filled in AfterLoad
    // because, unlike the cradle's lists, their range does not depend on the model.
    for (int id : {kLeftKey, kCenterKey, kRightKey})
        FillCharCombo(*this, id, kLastDisplayKey);
    return true;
}

int CRfGunDisplayPar::Exchange(CReaderModel& model, int save)
{
    // Unlike its siblings, this dialog calls the model directly with no CRadioGunSystem cast, so
    // any CReaderModel is accepted.
    return model.ExchangeDisplayControls(*this, save);
}

void CRfGunDisplayPar::AfterLoad(CReaderModel&)
{
    // Greys the key lists to match the keypad box as loaded.
    ApplyKeypadRule();
}

void CRfGunDisplayPar::ApplyKeypadRule()
{
    // Only a check state of 1 counts as enabled; the three key lists follow together.
    const bool keypad = GetCheck(kKeypad) == 1;
    for (int id : {kLeftKey, kCenterKey, kRightKey})
        Enable(id, keypad);
}

// --- Gun operating -------------------------------------------------------------------------------

const ui::DialogTemplate& CRfGunOpPar::Template()
{
    return kOperatingTemplate;
}

CRfGunOpPar::CRfGunOpPar(QWidget* parent) : CModelParamDlg(kOperatingTemplate, kOperatingFields, parent)
{
    Connect(kDelimiterOn, ui::ControlEvent::Clicked, [this] { ApplyDelimiterRule(); });
}

int CRfGunOpPar::Exchange(CReaderModel& model, int save)
{
    CRadioGunSystem* system = System(model);
    // Returns 1 without exchanging when the model is not a radio gun system.
    return system ? system->ExchangeGunOperatingControls(*this, save) : 1;
}

void CRfGunOpPar::AfterLoad(CReaderModel&)
{
    // Greys the delimiter list to match the loaded check box.
    ApplyDelimiterRule();
}

void CRfGunOpPar::ApplyDelimiterRule()
{
    Enable(kDelimiter, GetCheck(kDelimiterOn) == 1);
}

// --- Gun reading ---------------------------------------------------------------------------------

const ui::DialogTemplate& CRfGunReadPar::Template()
{
    return kReadingTemplate;
}

// No handlers and no AfterLoad: no control in this dialog enables another.
CRfGunReadPar::CRfGunReadPar(QWidget* parent) : CModelParamDlg(kReadingTemplate, kReadingFields, parent) {}

int CRfGunReadPar::Exchange(CReaderModel& model, int save)
{
    CRadioGunSystem* system = System(model);
    // Same fallback of 1 as the cradle and operating dialogs.
    return system ? system->ExchangeGunReadingControls(*this, save) : 1;
}
