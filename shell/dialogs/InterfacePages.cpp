/*
 * Defines the dialog layouts of the interface pages and the load, check and store behaviour they
 * share through CInterfacePage. Each page class passes the base its constexpr template, its
 * exchange page number, the interface kind it stores for and the ranges of its integer fields. The
 * base loads through the current model's ExchangeInterfaceControls with direction 0 when the page
 * is first initialised. On apply, it checks the integer fields and then stores with direction 1. A
 * refused store is rolled back with a CModelValueSnapshot and reported through the page's Refused
 * hook. The RS232 page alone adds its own enable rules and refusal message.
 */
#include "shell/dialogs/InterfacePages.h"

#include "model/readers/ReaderModel.h"
#include "shell/dialogs/ModelValueSnapshot.h"
#include "symbology/dialogs/IntegerField.h"
#include "symbology/dialogs/ParamDialog.h"
#include "ui/MessageBox.h"

namespace {

using ui::ControlSpec;
using Kind = ui::ControlKind;
using ui::style::Disabled;
using ui::style::Hidden;
using S = CSelectInterfacePage;
using P = CPenInterfacePage;
using R = CRS232InterfacePage;
using W = CWedgeInterfacePage;

// Each page is as large as its controls: the sheet takes the size of its largest page, so
// switching tabs never resizes it, and a sheet of one small page stays small.
constexpr int kPageWidth = 401;

// The hidden radios take the list's place: the sheet never shows them.
constexpr ControlSpec kSelectControls[] = {
    {-1, Kind::GroupBox, "Interface Selection", 7, 7, 216, 34},
    {S::kInterface, Kind::ComboList, "", 15, 20, 200, 100},
    {S::kRs232, Kind::Radio, "   RS232", 15, 20, 66, 10, Hidden | ui::style::Group},
    {S::kPen, Kind::Radio, "   PEN Emulation", 82, 20, 66, 10, Hidden},
    {S::kWedge, Kind::Radio, "   WEDGE", 149, 20, 66, 10, Hidden},
};
// Each pair names the list together with one of the radios that sits on the same spot (15, 20).
constexpr ui::SharedPlace kSelectShared[] = {{S::kInterface, S::kRs232}, {S::kInterface, S::kPen},
                                             {S::kInterface, S::kWedge}};
// The template is 230 × 48 dialog units with its own font and shared places; the pen template
// gives only the first five fields, so the rest keep DialogTemplate's defaults.
constexpr ui::DialogTemplate kSelectTemplate{
    S::IDD, "Select Interface", 230, 48, kSelectControls, ui::Units::DialogUnits, "Verdana", 8, kSelectShared};

constexpr ControlSpec kPenControls[] = {
    {P::kIcon, Kind::Picture, "", 7, 7, 20, 20, 0, "input-tablet"},
    {-1, Kind::GroupBox, " Settings ", 33, 7, 361, 112},
    {P::kDelayLabel, Kind::Static, "INTER-BLOCK DELAY  (s/10)", 41, 23, 150, 10},
    {P::kDelay, Kind::Edit, "", 195, 21, 30, 12},
    {P::kConversionLabel, Kind::Static, "CODE CONVERSION", 41, 39, 150, 10},
    {P::kConversion, Kind::ComboList, "", 195, 37, 190, 100},
    {-1, Kind::Static, "OUTPUT LEVEL", 41, 55, 150, 10},
    {P::kOutputLevel, Kind::ComboList, "", 195, 53, 190, 100},
    {-1, Kind::Static, "IDLE LEVEL", 41, 71, 150, 10},
    {P::kIdleLevel, Kind::ComboList, "", 195, 69, 190, 100},
    {-1, Kind::Static, "MINIMUM OUTPUT PULSE", 41, 87, 150, 10},
    {P::kPulse, Kind::ComboList, "", 195, 85, 190, 100},
    {-1, Kind::Static, "OVERFLOW", 41, 103, 150, 10},
    {P::kOverflow, Kind::ComboList, "", 195, 101, 190, 100},
};
// kPageWidth gives the pen, serial and wedge pages the same width; only their heights differ (126,
// 222 and 158).
constexpr ui::DialogTemplate kPenTemplate{P::IDD, "  Pen Interface Properties  ", kPageWidth, 126, kPenControls};
// The delay field accepts 0 to 99, matching "s/10" in its label, so 99 is 9.9 s.
constexpr IntegerFieldSpec kPenFields[] = {{P::kDelay, 0, 99}};

// The page has two columns 190 units wide: the left one spans x 7–197 and the right one 204–394,
// both inside the 401-unit page.
constexpr ControlSpec kSerialControls[] = {
    {1733, Kind::GroupBox, " SERIAL SETTINGS ", 7, 7, 190, 96},
    {-1, Kind::Static, "Baud Rate", 15, 23, 92, 10},
    {R::kBaudRate, Kind::ComboList, "", 111, 21, 80, 100},
    {-1, Kind::Static, "Data Bits", 15, 39, 92, 10},
    {R::kDataBits, Kind::ComboList, "", 111, 37, 80, 100},
    {-1, Kind::Static, "Stop Bits", 15, 55, 92, 10},
    {R::kStopBits, Kind::ComboList, "", 111, 53, 80, 100},
    {-1, Kind::Static, "Parity", 15, 71, 92, 10},
    {R::kParity, Kind::ComboList, "", 111, 69, 80, 100},
    {-1, Kind::Static, "Handshaking", 15, 87, 92, 10},
    {R::kHandshaking, Kind::ComboList, "", 111, 85, 80, 100},
    {1739, Kind::GroupBox, "INTER-CHARACTER DELAY && RX TIMEOUT", 7, 107, 190, 56},
    {-1, Kind::Static, "Inter-Character Delay", 15, 123, 78, 10},
    {R::kCharDelay, Kind::Edit, "", 95, 121, 22, 12},
    {-1, Kind::Static, "0 to 99 ms", 121, 123, 72, 10},
    {-1, Kind::Static, "Rx Timeout", 15, 143, 78, 10},
    {R::kRxTimeout, Kind::Edit, "", 95, 141, 22, 12},
    {-1, Kind::Static, "0  to  99 (x 100 ms)", 121, 143, 72, 10},
    {2196, Kind::GroupBox, "FIFO && ACK/NACK", 7, 167, 190, 48},
    {R::kFifo, Kind::Check, "FIFO Enabled", 15, 181, 176, 10},
    {2198, Kind::Static, "ACK/NACK", 15, 199, 92, 10},
    {R::kAckNack, Kind::ComboList, "", 111, 197, 80, 100},
    {2082, Kind::GroupBox, " SERIAL TRIGGER LOCK ", 204, 7, 190, 64},
    {R::kLock, Kind::Check, "Enable", 212, 21, 176, 10},
    {2083, Kind::Static, "Enable character", 212, 39, 92, 10},
    {R::kLockEnable, Kind::ComboList, "", 308, 37, 80, 100},
    {2084, Kind::Static, "Disable character", 212, 55, 92, 10},
    {R::kLockDisable, Kind::ComboList, "", 308, 53, 80, 100},
    {2162, Kind::GroupBox, " ZR Params ", 204, 75, 190, 30},
    {2163, Kind::Static, "Radio RX Lock", 212, 89, 92, 10},
    {R::kRadioRxLock, Kind::ComboList, "", 308, 87, 80, 100},
    {2236, Kind::GroupBox, "SERIAL SLEEP ENABLING", 204, 109, 190, 64},
    {R::kSleep, Kind::Check, "Enable", 212, 123, 176, 10},
    {2238, Kind::Static, "Enable character", 212, 141, 92, 10},
    {R::kSleepEnable, Kind::ComboList, "", 308, 139, 80, 100},
    {2239, Kind::Static, "Disable character", 212, 157, 92, 10},
    {R::kSleepDisable, Kind::ComboList, "", 308, 155, 80, 100},
};
constexpr ui::DialogTemplate kSerialTemplate{R::IDD, " RS232 Interface Parameters ", kPageWidth, 222,
                                             kSerialControls};
// The ranges follow the labels beside the fields: an Rx Timeout of 99 stands for 9900 ms, and a
// character delay of 99 for 99 ms.
constexpr IntegerFieldSpec kSerialFields[] = {{R::kCharDelay, 0, 99}, {R::kRxTimeout, 0, 99}};

// The hidden interface list takes the keyboard type's row.
constexpr ControlSpec kWedgeControls[] = {
    {W::kIcon, Kind::Picture, "", 7, 7, 20, 20, 0, "input-keyboard"},
    {1733, Kind::GroupBox, " Settings ", 33, 7, 361, 144},
    {1862, Kind::Static, "Interface", 41, 23, 150, 10, Hidden},
    {W::kInterface, Kind::ComboList, "", 195, 21, 190, 100, Hidden},
    {1890, Kind::Static, "Keyboard type", 41, 23, 150, 10},
    {W::kKeyboardType, Kind::ComboList, "", 195, 21, 190, 100},
    {1891, Kind::Static, "Keyboard nationality", 41, 39, 150, 10},
    {W::kNationality, Kind::ComboList, "", 195, 37, 190, 100},
    {1892, Kind::Static, "Caps Lock", 41, 55, 150, 10},
    {W::kCapsLock, Kind::ComboList, "", 195, 53, 190, 100},
    {1893, Kind::Static, "Num Lock", 41, 71, 150, 10},
    {W::kNumLock, Kind::ComboList, "", 195, 69, 190, 100},
    {1894, Kind::Static, "Inter-code delay ( 0 to 99 s )", 41, 87, 150, 10},
    {W::kCodeDelay, Kind::Edit, "", 195, 85, 30, 12},
    {1895, Kind::Static, "Inter-char delay ( 0 to 99 ms )", 41, 103, 150, 10},
    {W::kCharDelay, Kind::Edit, "", 195, 101, 30, 12},
    {1903, Kind::Static, "Control Character Emulation", 41, 119, 150, 10},
    {W::kControlChars, Kind::ComboList, "", 195, 117, 190, 100},
    {1905, Kind::Static, "Caps Lock Auto Recognition", 41, 135, 150, 10},
    {W::kCapsAuto, Kind::ComboList, "", 195, 133, 190, 100, Disabled},
};
// The hidden "Interface" label and list take the places of the keyboard-type label and list, at
// rows 23 and 21.
constexpr ui::SharedPlace kWedgeShared[] = {{1862, 1890}, {W::kInterface, W::kKeyboardType}};
constexpr ui::DialogTemplate kWedgeTemplate{
    W::IDD, " Wedge Parameters ", kPageWidth, 158, kWedgeControls, ui::Units::DialogUnits, "Verdana", 8,
    kWedgeShared};
// These ranges repeat the limits written in the two delay labels: 0 to 99 s and 0 to 99 ms.
constexpr IntegerFieldSpec kWedgeFields[] = {{W::kCodeDelay, 0, 99}, {W::kCharDelay, 0, 99}};

constexpr ControlSpec kModemControls[] = {
    {-1, Kind::GroupBox, "  Advanced RS232 Parameters   ", 7, 7, 270, 34},
    {2216, Kind::Static, "Frame Packing", 15, 22, 100, 10},
    {CModemRs232Page::kFramePacking, Kind::ComboList, "", 119, 20, 150, 100},
};
// This template is narrower than kPageWidth; in MakeSettingsSheet the modem page always follows a
// 401-wide page, so that page sets the sheet's size.
constexpr ui::DialogTemplate kModemTemplate{CModemRs232Page::IDD, "RS232 VEYRA*Modem", 284, 48, kModemControls,
                                            ui::Units::DialogUnits, "MS Sans Serif", 8};

} // namespace

// --- Base ----------------------------------------------------------------------------------------

CInterfacePage::CInterfacePage(const ui::DialogTemplate& dialog, int page, int kind,
                               std::span<const IntegerFieldSpec> integerFields, QWidget* parent)
    : PropertyPage(dialog, parent), page_(page), kind_(kind), integerFields_(integerFields)
{
}

// page_ tells the model which page's controls to exchange, and 0 is the load direction; with no
// current model, the controls keep their template state.
bool CInterfacePage::OnInitDialog()
{
    // Loaded once: a later activation keeps what the user entered on the page.
    if (CReaderModel* model = CParamDialog::CurrentModel())
        model->ExchangeInterfaceControls(*this, page_, 0);
    // The page counts as loaded even when there was no model to load from, and AfterLoad still
    // runs.
    loaded_ = true;
    AfterLoad();
    return true;
}

bool CInterfacePage::CheckIntegerFields()
{
    // Only fields that are both enabled and visible are checked, so a field the model greyed or
    // hid never blocks the user; the loop stops at the first field that fails.
    for (const IntegerFieldSpec& field : integerFields_)
        if (IsEnabled(field.id) && IsVisible(field.id)
            && !CheckIntegerField(*this, field.id, field.minimum, field.maximum))
            return false;
    // A page with no integer fields, such as the selection or modem page, always passes.
    return true;
}

bool CInterfacePage::OnKillActive()
{
    // A false result keeps the sheet on this page until the values are in range.
    return CheckIntegerFields();
}

bool CInterfacePage::OnApply()
{
    CReaderModel* model = CParamDialog::CurrentModel();
    // Nothing is stored, and the sheet is not blocked, when there is no model or when the model's
    // interface kind differs from this page's. Example: the pen page (kind 1) stores nothing while
    // the model's kind is 0.
    if (!model || (kind_ != kAnyKind && model->GetInterfaceKind() != kind_))
        return true;
    // The fields are checked again on apply, because OK can be pressed without leaving the page.
    if (!CheckIntegerFields())
        return false;
    // The model may refuse after storing part of the page: a refused store leaves the model
    // and the change list as they were, so a later Cancel keeps nothing of it.
    const CModelValueSnapshot before(*model);
    // Direction 1 stores the page's controls into the model; false means the model refused them.
    if (!model->ExchangeInterfaceControls(*this, page_, 1)) {
        // Restore undoes whatever part of the page the model had already stored before it refused.
        before.Restore();
        Refused();
        // A false result keeps the sheet open, so the user can correct the values and try again.
        return false;
    }
    return true;
}

// --- Pages ---------------------------------------------------------------------------------------

const ui::DialogTemplate& CSelectInterfacePage::Template()
{
    return kSelectTemplate;
}

// The selection page uses exchange page -1 and kAnyKind, so it stores on OK whatever the current
// kind is; it has no integer fields.
CSelectInterfacePage::CSelectInterfacePage(QWidget* parent)
    : CInterfacePage(kSelectTemplate, kSelectionPage, kAnyKind, {}, parent)
{
}

const ui::DialogTemplate& CPenInterfacePage::Template()
{
    return kPenTemplate;
}

// The page number and the kind are both 1: the pen, serial and wedge page numbers (1, 0, 2) equal
// the interface kinds that MakeSettingsSheet maps to them, so one value serves as both.
CPenInterfacePage::CPenInterfacePage(QWidget* parent) : CInterfacePage(kPenTemplate, kPenPage, kPenPage, kPenFields, parent)
{
}

const ui::DialogTemplate& CRS232InterfacePage::Template()
{
    return kSerialTemplate;
}

CRS232InterfacePage::CRS232InterfacePage(QWidget* parent)
    : CInterfacePage(kSerialTemplate, kSerialPage, kSerialPage, kSerialFields, parent)
{
    // Clicking either box reruns the rules; AfterLoad runs them once after loading, so the initial
    // state matches the loaded checks.
    Connect(kLock, ui::ControlEvent::Clicked, [this] { ApplyEnableRules(); });
    Connect(kSleep, ui::ControlEvent::Clicked, [this] { ApplyEnableRules(); });
}

void CRS232InterfacePage::ApplyEnableRules()
{
    // A box the model greys keeps its characters grey too.
    const bool lock = GetCheck(kLock) == 1 && IsEnabled(kLock);
    Enable(kLockEnable, lock);
    Enable(kLockDisable, lock);
    const bool sleep = GetCheck(kSleep) == 1 && IsEnabled(kSleep);
    Enable(kSleepEnable, sleep);
    Enable(kSleepDisable, sleep);
}

void CRS232InterfacePage::Refused()
{
    // The text shown when the model refuses this page's store; the other pages show nothing.
    ui::MessageBox("Please Check the data\nACK NACK and FIFO mode cannot be both enabled", "Attention",
                   ui::MsgIcon::Warning);
}

const ui::DialogTemplate& CWedgeInterfacePage::Template()
{
    return kWedgeTemplate;
}

CWedgeInterfacePage::CWedgeInterfacePage(QWidget* parent)
    : CInterfacePage(kWedgeTemplate, kWedgePage, kWedgePage, kWedgeFields, parent)
{
}

const ui::DialogTemplate& CModemRs232Page::Template()
{
    return kModemTemplate;
}

// kAnyKind lets this page store for both the radio modem and the radio card, whatever the
// interface kind of the page it sits beside; it has no integer fields.
CModemRs232Page::CModemRs232Page(QWidget* parent)
    : CInterfacePage(kModemTemplate, kModemPage, kAnyKind, {}, parent)
{
}
