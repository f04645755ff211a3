/*
 * Builds three reader-setting dialogs from constant tables. Each layout is an array of ControlSpec
 * rows wrapped in a DialogTemplate, and the first two dialogs also hand CModelParamDlg a list of
 * integer bounds for their edit boxes. Each constructor passes its template and bounds to the
 * base. Each Exchange forwards the dialog and the save flag to the model's
 * ExchangeReadingControls, so one model routine moves values for all three. Only the modes dialog
 * adds behaviour: its operating-mode list greys the hand-held or stand list when the user picks a
 * mode, and again in AfterLoad.
 */
#include "shell/dialogs/ReadingDlgs.h"

#include "model/readers/ReaderModel.h"

namespace {

using ui::ControlSpec;
using Kind = ui::ControlKind;
using ui::style::Default;
using ui::style::Hidden;
using D = CReadingParamsDlg;
using M = CReadingModesDlg;
using P = CPdfReadingParamsDlg;

// Two columns of group boxes: labels on the left of each box, their lists and edits on the
// right, units after the edits; OK and Cancel bottom right, the dialog's icon bottom left.
constexpr ControlSpec kReadingControls[] = {
    {-1, Kind::GroupBox, " Trigger Properties ", 7, 7, 200, 66},
    {-1, Kind::Static, "Trigger Type", 15, 23, 100, 10},
    {D::kTriggerType, Kind::ComboList, "", 119, 21, 80, 100},
    {-1, Kind::Static, "Trigger Signal", 15, 39, 100, 10},
    {D::kTriggerSignal, Kind::ComboList, "", 119, 37, 80, 100},
    {-1, Kind::Static, "Trigger Off Time-Out", 15, 55, 100, 10},
    {D::kTriggerOff, Kind::Edit, "", 119, 53, 22, 12},
    {-1, Kind::Static, "0 to 99 s\n(0 = disabled)", 145, 52, 60, 18},
    {-1, Kind::GroupBox, " Flash mode ", 7, 77, 200, 50},
    {-1, Kind::Static, "FLASH ON", 15, 92, 100, 10},
    {D::kFlashOn, Kind::Edit, "", 119, 90, 22, 12},
    {-1, Kind::Static, "1 to 99\n(x 100 ms)", 145, 89, 60, 18},
    {-1, Kind::Static, "FLASH OFF", 15, 110, 100, 10},
    {D::kFlashOff, Kind::Edit, "", 119, 108, 22, 12},
    {-1, Kind::Static, "1 to 99\n(x 100 ms)", 145, 107, 60, 18},
    {-1, Kind::GroupBox, " Safety time ", 7, 131, 200, 30},
    {D::kSafetyTime, Kind::Edit, "", 119, 144, 22, 12},
    {-1, Kind::Static, "0 to 99 (x 100 ms)", 15, 146, 100, 10},
    {-1, Kind::GroupBox, "READS PER CYCLE", 214, 7, 200, 30},
    {D::kReadsPerCycle, Kind::ComboList, "", 222, 19, 184, 100},
    {-1, Kind::GroupBox, " Beeper properties", 214, 41, 200, 48},
    {-1, Kind::Static, "Beeper intensity ", 222, 55, 100, 10},
    {D::kBeeperIntensity, Kind::ComboList, "", 326, 53, 80, 100},
    {-1, Kind::Static, "Beeper Tone", 222, 71, 100, 10},
    {D::kBeeperTone, Kind::ComboList, "", 326, 69, 80, 100},
    {-1, Kind::GroupBox, " FOCUS PROPERTIES ", 214, 93, 200, 48},
    {-1, Kind::Static, "Software focus level ", 222, 107, 100, 10},
    {D::kFocusLevel, Kind::ComboList, "", 326, 105, 80, 100},
    {-1, Kind::Static, "Software Focus Range", 222, 123, 100, 10},
    {D::kFocusRange, Kind::ComboList, "", 326, 121, 80, 100},
    {-1, Kind::GroupBox, " AIMING ", 214, 145, 200, 30},
    {D::kAiming, Kind::ComboList, "", 222, 157, 184, 100},
    {D::kIcon, Kind::Picture, "", 7, 170, 20, 20, 0, "quendrix-reading"},
    {D::kDefault, Kind::Button, "Default", 256, 182, 50, 14, Hidden},
    {ui::IDOK, Kind::Button, "OK", 310, 182, 50, 14, Default},
    {ui::IDCANCEL, Kind::Button, "Cancel", 364, 182, 50, 14},
};
// The size keeps a 7-unit margin on every side. The right column ends at 214 + 200 = 414, plus 7
// gives the width 421. The button row ends at 182 + 14 = 196, plus 7 gives the height 203.
constexpr ui::DialogTemplate kReadingTemplate{D::IDD, "READING PARAMETERS", 421, 203, kReadingControls};
// Inclusive bounds for the four edit boxes, matching the ranges printed beside them: trigger-off
// and safety time admit 0, while the flash times start at 1. Only edit boxes appear here; the
// lists carry no bounds.
constexpr IntegerFieldSpec kReadingFields[] = {
    {D::kTriggerOff, 0, 99}, {D::kFlashOn, 1, 99}, {D::kFlashOff, 1, 99}, {D::kSafetyTime, 0, 99}};

// Several ids repeat those of the reading dialog: safety time 1785, reads per cycle 1995, trigger
// signal 2114, trigger off 1966, beep intensity 1764 and tone 1768. The flash edits use 1787 and
// 1789 instead of 1109 and 1108, yet the same ExchangeReadingControls routine receives either
// dialog.
constexpr ControlSpec kModesControls[] = {
    {-1, Kind::GroupBox, " MODE ", 7, 7, 200, 64},
    {-1, Kind::Static, "OPERATING MODE", 15, 21, 90, 10},
    {M::kOperatingMode, Kind::ComboList, "", 109, 19, 90, 100},
    {-1, Kind::Static, "HAND HELD MODE", 15, 37, 90, 10},
    {M::kHandHeldMode, Kind::ComboList, "", 109, 35, 90, 100},
    {-1, Kind::Static, "STAND MODE", 15, 53, 90, 10},
    {M::kStandMode, Kind::ComboList, "", 109, 51, 90, 100},
    {-1, Kind::GroupBox, "SAFETY TIME", 7, 75, 200, 30},
    {M::kSafetyTime, Kind::Edit, "", 109, 88, 22, 12},
    {-1, Kind::Static, "x 100 ms. (0-99)", 135, 90, 60, 10},
    {-1, Kind::GroupBox, "BEEPER", 7, 109, 200, 80},
    {-1, Kind::Static, "Beep Type", 15, 123, 90, 10},
    {M::kBeepType, Kind::ComboList, "", 109, 121, 90, 100},
    {-1, Kind::Static, "Beep Intensity", 15, 139, 90, 10},
    {M::kBeepIntensity, Kind::ComboList, "", 109, 137, 90, 100},
    {-1, Kind::Static, "Beep Tone", 15, 155, 90, 10},
    {M::kBeepTone, Kind::ComboList, "", 109, 153, 90, 100},
    {-1, Kind::Static, "Beep Length", 15, 171, 90, 10},
    {M::kBeepLength, Kind::ComboList, "", 109, 169, 90, 100},
    {-1, Kind::GroupBox, "READS PER CYCLE", 214, 7, 200, 30},
    {M::kReadsPerCycle, Kind::ComboList, "", 222, 19, 184, 100},
    {-1, Kind::GroupBox, "TRIGGER PROPERTIES ", 214, 41, 200, 48},
    {-1, Kind::Static, "Trigger Signal ", 222, 55, 100, 10},
    {M::kTriggerSignal, Kind::ComboList, "", 326, 53, 80, 100},
    {-1, Kind::Static, "Trigger-Off Time out", 222, 71, 100, 10},
    {M::kTriggerOff, Kind::Edit, "", 326, 69, 22, 12},
    {-1, Kind::Static, "sec.  (0-99)", 352, 71, 54, 10},
    {-1, Kind::GroupBox, "GOOD READ SPOT DURATION", 214, 93, 200, 30},
    {M::kSpotDuration, Kind::ComboList, "", 222, 105, 184, 100},
    {-1, Kind::GroupBox, "Pdf decoding recognition intensity", 214, 127, 200, 30},
    {M::kPdfIntensity, Kind::ComboList, "", 222, 139, 184, 100},
    {-1, Kind::GroupBox, "FLASH MODE", 214, 161, 200, 48},
    {-1, Kind::Static, "ON", 222, 175, 100, 10},
    {M::kFlashOn, Kind::Edit, "", 326, 173, 22, 12},
    {-1, Kind::Static, "x 100 ms. (1-99)", 352, 175, 58, 10},
    {-1, Kind::Static, "OFF", 222, 191, 100, 10},
    {M::kFlashOff, Kind::Edit, "", 326, 189, 22, 12},
    {-1, Kind::Static, "x 100 ms. (1-99) ", 352, 191, 58, 10},
    {M::kIcon, Kind::Picture, "", 7, 196, 20, 20, 0, "quendrix-reading"},
    {M::kDefault, Kind::Button, "Default", 256, 216, 50, 14, Hidden},
    {ui::IDOK, Kind::Button, "OK", 310, 216, 50, 14, Default},
    {ui::IDCANCEL, Kind::Button, "Cancel", 364, 216, 50, 14},
};
// Height 237 = 216 + 14 + 7: the buttons' bottom plus the usual margin. The buttons start at 216,
// where the icon under the beeper box ends (196 + 20).
constexpr ui::DialogTemplate kModesTemplate{M::IDD, "READING PARAMETERS", 421, 237, kModesControls};
// Same bounds as the reading dialog's fields, keyed by this dialog's own ids.
constexpr IntegerFieldSpec kModesFields[] = {
    {M::kSafetyTime, 0, 99}, {M::kTriggerOff, 0, 99}, {M::kFlashOn, 1, 99}, {M::kFlashOff, 1, 99}};

// A single column of lists with no edit boxes and no Default button, which is why the constructor
// passes no integer bounds.
constexpr ControlSpec kPdfControls[] = {
    {-1, Kind::GroupBox, " Parameters ", 7, 7, 262, 48},
    {-1, Kind::Static, "Operating Mode", 15, 21, 114, 10},
    {P::kOperatingMode, Kind::ComboList, "", 133, 19, 132, 100},
    {-1, Kind::Static, "Pdf decoding recognition intensity", 15, 37, 114, 10},
    {P::kPdfIntensity, Kind::ComboList, "", 133, 35, 132, 100},
    {-1, Kind::GroupBox, " Beeper Parameters ", 7, 59, 262, 80},
    {-1, Kind::Static, "Beep Type", 15, 73, 114, 10},
    {P::kBeepType, Kind::ComboList, "", 133, 71, 132, 100},
    {-1, Kind::Static, "Beep Intensity", 15, 89, 114, 10},
    {P::kBeepIntensity, Kind::ComboList, "", 133, 87, 132, 100},
    {-1, Kind::Static, "Beep Tone", 15, 105, 114, 10},
    {P::kBeepTone, Kind::ComboList, "", 133, 103, 132, 100},
    {-1, Kind::Static, "Beep Length", 15, 121, 114, 10},
    {P::kBeepLength, Kind::ComboList, "", 133, 119, 132, 100},
    {P::kIcon, Kind::Picture, "", 7, 144, 20, 20, 0, "quendrix-reading"},
    {ui::IDOK, Kind::Button, "OK", 165, 146, 50, 14, Default},
    {ui::IDCANCEL, Kind::Button, "Cancel", 219, 146, 50, 14},
};
// 276 = 7 + 262 + 7 around the group boxes, and 167 = 146 + 14 + 7 below the buttons.
constexpr ui::DialogTemplate kPdfTemplate{P::IDD, "Reading Parameters", 276, 167, kPdfControls};

} // namespace

// Returns the same static template the constructor uses, so the layout can be read without
// building a dialog.
const ui::DialogTemplate& CReadingParamsDlg::Template()
{
    return kReadingTemplate;
}

CReadingParamsDlg::CReadingParamsDlg(QWidget* parent) : CModelParamDlg(kReadingTemplate, kReadingFields, parent)
{
}

// Passes save and the model's result through unchanged; the model routine decides what to copy.
int CReadingParamsDlg::Exchange(CReaderModel& model, int save)
{
    return model.ExchangeReadingControls(*this, save);
}

const ui::DialogTemplate& CReadingModesDlg::Template()
{
    return kModesTemplate;
}

CReadingModesDlg::CReadingModesDlg(QWidget* parent) : CModelParamDlg(kModesTemplate, kModesFields, parent)
{
    // Reapplies the rule on every new selection, so the enabled lists follow the user's choice and
    // not only the loaded one.
    Connect(kOperatingMode, ui::ControlEvent::SelChanged, [this] { ApplyOperatingModeRule(); });
    // Picking a stand mode checks the numbers, as the framework did on that list.
    Connect(kStandMode, ui::ControlEvent::SelChanged, [this] { CheckIntegerFields(); });
}

// Same model routine as the other two reading dialogs; the operating-mode rule is applied
// separately in AfterLoad.
int CReadingModesDlg::Exchange(CReaderModel& model, int save)
{
    return model.ExchangeReadingControls(*this, save);
}

void CReadingModesDlg::AfterLoad(CReaderModel&)
{
    // Reapplies the rule for the selection as loaded. Without this call, the lists would keep
    // their state until the user changed the operating mode.
    ApplyOperatingModeRule();
}

void CReadingModesDlg::ApplyOperatingModeRule()
{
    // The cases read the list by position: 0 uses the hand-held list, 1 the stand list and 2 both.
    // Reordering the list's entries would change which list is greyed.
    switch (GetCurSel(kOperatingMode)) {
    case 0:
        Enable(kStandMode, false);
        Enable(kHandHeldMode, true);
        break;
    case 1:
        Enable(kStandMode, true);
        Enable(kHandHeldMode, false);
        break;
    case 2:
        Enable(kStandMode, true);
        Enable(kHandHeldMode, true);
        break;
    // Any other index, including a negative one when nothing is selected, leaves both lists as
    // they were.
    default:
        break;
    }
}

const ui::DialogTemplate& CPdfReadingParamsDlg::Template()
{
    return kPdfTemplate;
}

// An empty bounds list, since this dialog has no edit boxes to range-check.
CPdfReadingParamsDlg::CPdfReadingParamsDlg(QWidget* parent) : CModelParamDlg(kPdfTemplate, {}, parent)
{
}

// Same model routine as the other two dialogs, given this dialog's smaller set of controls.
int CPdfReadingParamsDlg::Exchange(CReaderModel& model, int save)
{
    return model.ExchangeReadingControls(*this, save);
}
