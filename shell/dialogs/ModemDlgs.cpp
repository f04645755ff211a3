/*
 * Defines the control layouts of four modem-related parameter dialogs and their behaviour on top
 * of CModelParamDlg. Each dialog hands load and store to one exchange method: the gate dialog to
 * the reader model itself, the other three to the modem model, reached by a checked downcast. At
 * show time, code picks the caption, the icon and, for addresses, the label text from the model's
 * reader type before the base class loads the values. At init time, code gives the advanced and
 * address labels red underlined hover fonts and balloon hints.
 */
#include "shell/dialogs/ModemDlgs.h"

#include "model/readers/ReaderModel.h"
#include "readers/VeyraModem.h"
#include "ui/qt/HintLabel.h"
#include "ui/qt/TextCodec.h"

#include <QLabel>

#include <initializer_list>
#include <utility>

namespace {

using ui::ControlSpec;
using Kind = ui::ControlKind;
using ui::style::Default;
using ui::style::Hidden;
using ui::style::Notify;
using G = CVeyraGatePar;
using F = CModemCodeFormatPar;
using A = CModemAdvancedPar;
using Ad = CModemAddressPar;

// Reader type values compared with CReaderModel::readerType to choose captions, label text and
// icons; any other type sets no caption and shows neither icon.
constexpr int kRadioModem = 7;
constexpr int kRadioCard = 12;

// Entries with id -1, and here 2021 and 2022, are never looked up by this dialog's code.
constexpr ControlSpec kGateControls[] = {
    {G::kIcon, Kind::Picture, "", 7, 7, 20, 20, 0, "network-server"},
    {-1, Kind::GroupBox, "VEYRAGATE\x99 Settings", 33, 7, 236, 82},
    {-1, Kind::Static, "Communication", 41, 25, 62, 10},
    {G::kCommunication, Kind::ComboList, "", 107, 23, 154, 100},
    {2021, Kind::Static, "Minimum VEYRAGATE\x99 Address", 41, 47, 130, 10},
    {G::kMinAddress, Kind::Edit, "", 209, 45, 52, 12},
    {2022, Kind::Static, "Maximum VEYRAGATE\x99 Address", 41, 67, 130, 10},
    {G::kMaxAddress, Kind::Edit, "", 209, 65, 52, 12},
    {ui::IDOK, Kind::Button, "OK", 165, 117, 50, 14, Default},
    {ui::IDCANCEL, Kind::Button, "Cancel", 219, 117, 50, 14},
};
constexpr ui::DialogTemplate kGateTemplate{G::IDD, "VEYRAGATE\x99", 276, 138, kGateControls};
// Both address edits accept 1 to 1999. CheckIntegerFields skips disabled fields, and ApplyGateRule
// disables both edits when Communication has index 0, so they are checked only while another
// Communication entry is selected.
constexpr IntegerFieldSpec kGateFields[] = {{G::kMinAddress, G::kAddressMin, G::kAddressMax},
                                            {G::kMaxAddress, G::kAddressMin, G::kAddressMax}};

constexpr ControlSpec kFormatControls[] = {
    {F::kIcon, Kind::Picture, "", 7, 7, 20, 20, 0, "modem"},
    {-1, Kind::GroupBox, " Code Formatting ", 33, 7, 259, 90},
    {2189, Kind::Static, "Code Length TX", 45, 32, 100, 10},
    {F::kCodeLength, Kind::ComboList, "", 149, 30, 130, 100},
    {2024, Kind::Static, "Header Position", 45, 62, 100, 10},
    {F::kHeaderPosition, Kind::ComboList, "", 149, 60, 130, 100},
    {ui::IDOK, Kind::Button, "OK", 188, 119, 50, 14, Default},
    {ui::IDCANCEL, Kind::Button, "Cancel", 242, 119, 50, 14},
};
// No integer fields go with this layout; both inputs are combo lists.
constexpr ui::DialogTemplate kFormatTemplate{F::IDD, "VEYRA-Modem Code Formatting", 299, 140, kFormatControls};

constexpr ControlSpec kAdvancedControls[] = {
    {A::kCardIcon, Kind::Picture, "", 7, 7, 20, 20, Hidden, "network-wireless"},
    {A::kModemIcon, Kind::Picture, "", 7, 7, 20, 20, 0, "modem"},
    {-1, Kind::GroupBox, " Advanced ", 33, 7, 281, 164},
    {2017, Kind::Static, "Radio Protocol Timeout ( 1 ... 19 sec)", 41, 25, 166, 10, Notify},
    {A::kTimeout, Kind::Edit, "", 211, 23, 52, 12},
    {2018, Kind::Static, "Transmission Mode", 41, 45, 166, 10, Notify},
    {A::kTransmission, Kind::ComboList, "", 211, 43, 95, 100},
    {2022, Kind::Static, "ACK/NACK From Remote Host", 41, 65, 166, 10, Notify},
    {A::kAckNack, Kind::Check, "", 211, 65, 12, 10},
    {2215, Kind::Static, "VEYRA-System", 41, 85, 166, 10, Notify},
    {A::kSystem, Kind::Check, "", 211, 85, 12, 10},
    {2020, Kind::Static, "Single Store", 41, 105, 166, 10, Notify},
    {A::kSingleStore, Kind::ComboList, "", 211, 103, 95, 100},
    {2021, Kind::Static, "Beacon", 41, 125, 166, 10, Notify},
    {A::kBeacon, Kind::ComboList, "", 211, 123, 95, 100},
    {2023, Kind::Static, "RF Baud Rate", 41, 145, 166, 10},
    {A::kBaudRate, Kind::ComboList, "", 211, 143, 95, 100},
    {ui::IDOK, Kind::Button, "OK", 210, 197, 50, 14, Default},
    {ui::IDCANCEL, Kind::Button, "Cancel", 264, 197, 50, 14},
};
// The card and modem icons sit at the same spot (7, 7); OnShowWindow shows at most one of them.
constexpr ui::SharedPlace kIcons[] = {{A::kCardIcon, A::kModemIcon}};
// Dialog units with an 8-point Verdana font, unlike the templates that take the defaults.
constexpr ui::DialogTemplate kAdvancedTemplate{
    A::IDD, "VEYRA-Modem Advanced", 321, 218, kAdvancedControls, ui::Units::DialogUnits, "Verdana", 8, kIcons};

constexpr ControlSpec kAddressControls[] = {
    {Ad::kCardIcon, Kind::Picture, "", 7, 7, 20, 20, Hidden, "network-wireless"},
    {Ad::kModemIcon, Kind::Picture, "", 7, 7, 20, 20, 0, "modem"},
    {-1, Kind::GroupBox, " Addresses ", 33, 7, 243, 72},
    {Ad::kModemLabel, Kind::Static, "VEYRA-Modem address", 41, 23, 120, 10, Notify},
    {Ad::kModemAddress, Kind::Edit, "", 165, 21, 60, 12},
    {Ad::kMinLabel, Kind::Static, "Destination Min address", 41, 41, 120, 10, Notify},
    {Ad::kMinAddress, Kind::Edit, "", 165, 39, 60, 12},
    {Ad::kMaxLabel, Kind::Static, "Destination Max address", 41, 59, 120, 10, Notify},
    {Ad::kMaxAddress, Kind::Edit, "", 165, 57, 60, 12},
    {ui::IDOK, Kind::Button, "OK", 172, 90, 50, 14, Default},
    {ui::IDCANCEL, Kind::Button, "Cancel", 226, 90, 50, 14},
};
constexpr ui::SharedPlace kAddressIcons[] = {{Ad::kCardIcon, Ad::kModemIcon}};
constexpr ui::DialogTemplate kAddressTemplate{Ad::IDD,   "VEYRA-Modem addresses", 283, 111, kAddressControls,
                                              ui::Units::DialogUnits, "Verdana", 8, kAddressIcons};

// Null when the current model is not a CVeyraModem; the modem dialogs then return 1 from Exchange,
// which OnOK treats as an accepted store.
CVeyraModem* Modem(CReaderModel& model)
{
    return dynamic_cast<CVeyraModem*>(&model);
}

using HintLines = std::initializer_list<const char*>;

// Hover font (the dialog's, underlined, in red) for the labels given, then each hint label's
// balloon lines.
void PrepareHints(ui::qt::ControlTable& table, std::initializer_list<int> hoverFont,
                  std::initializer_list<std::pair<int, HintLines>> hints)
{
    // Labels without a hint control in the table are skipped, in both loops.
    for (int id : hoverFont)
        if (ui::qt::CHintLabel* hint = table.HintLabel(id)) {
            QFont font = hint->Label()->font();
            font.setUnderline(true);
            hint->SetHoverFont(font, QColor(255, 0, 0));
        }
    // Each entry's lines become one balloon, one string per line, converted through ToQString.
    for (const auto& [id, lines] : hints)
        if (ui::qt::CHintLabel* hint = table.HintLabel(id)) {
            QStringList list;
            for (const char* line : lines)
                list << ui::qt::ToQString(line);
            hint->SetHintLines(list);
        }
}

} // namespace

// --- Gate ----------------------------------------------------------------------------------------

const ui::DialogTemplate& CVeyraGatePar::Template()
{
    return kGateTemplate;
}

CVeyraGatePar::CVeyraGatePar(QWidget* parent) : CModelParamDlg(kGateTemplate, kGateFields, parent)
{
    // Changing the Communication selection re-runs the enable rule at once, not only after a load.
    Connect(kCommunication, ui::ControlEvent::SelChanged, [this] { ApplyGateRule(); });
}

int CVeyraGatePar::Exchange(CReaderModel& model, int save)
{
    // The gate items live on the reader model itself, so every model type is exchanged and no
    // downcast is needed.
    return model.ExchangeVeyraGateControls(*this, save);
}

void CVeyraGatePar::AfterLoad(CReaderModel&)
{
    // Runs after Exchange has loaded the selection, so the edits' enabled state matches the stored
    // Communication value.
    ApplyGateRule();
}

void CVeyraGatePar::ApplyGateRule()
{
    const bool gate = GetCurSel(kCommunication) != 0;
    Enable(kMinAddress, gate);
    Enable(kMaxAddress, gate);
}

// --- Code formatting -----------------------------------------------------------------------------

const ui::DialogTemplate& CModemCodeFormatPar::Template()
{
    return kFormatTemplate;
}

// The empty span means OK checks no integer fields before storing.
CModemCodeFormatPar::CModemCodeFormatPar(QWidget* parent) : CModelParamDlg(kFormatTemplate, {}, parent)
{
}

int CModemCodeFormatPar::Exchange(CReaderModel& model, int save)
{
    CVeyraModem* modem = Modem(model);
    return modem ? modem->ExchangeCodeFormatControls(*this, save) : 1;
}

// --- Advanced ------------------------------------------------------------------------------------

const ui::DialogTemplate& CModemAdvancedPar::Template()
{
    return kAdvancedTemplate;
}

CModemAdvancedPar::CModemAdvancedPar(QWidget* parent) : CModelParamDlg(kAdvancedTemplate, {}, parent)
{
}

bool CModemAdvancedPar::OnInitDialog()
{
    // Runs the base setup first, then attaches hover fonts and hints to the five Notify labels;
    // 2215 gets a balloon but keeps its normal font.
    CModelParamDlg::OnInitDialog();
    PrepareHints(*this, {2017, 2018, 2020, 2021, 2022},
                 {{2017, {"Radio Protocol Time Out"}},
                  {2018, {"Set the Twop way transaction mode"}},
                  {2020, {"Set the number of times the device", "retry to send the radio frame"}},
                  {2021, {"Enable disable the Beacon mode", "which set the VEYRA-Modem to signale itself sometimes"}},
                  {2022, {"Enable disable the wait for DATA", "or NACK coming from host"}},
                  {2215, {"Select the Receive/Transmission", "mdoe for VEYRA-Modem"}}});
    return true;
}

void CModemAdvancedPar::OnShowWindow()
{
    // Both icons are hidden first. With no current model, or a reader type other than the two
    // known, none is shown, and when the model is missing the base load is skipped.
    Show(kCardIcon, false);
    Show(kModemIcon, false);
    CReaderModel* model = CurrentModel();
    if (!model)
        return;
    if (model->readerType == kRadioModem) {
        SetCaption("VEYRA-Modem Advanced");
        Show(kModemIcon, true);
    } else if (model->readerType == kRadioCard) {
        SetCaption("Saltrin Advanced");
        Show(kCardIcon, true);
    }
    CModelParamDlg::OnShowWindow();
}

int CModemAdvancedPar::Exchange(CReaderModel& model, int save)
{
    CVeyraModem* modem = Modem(model);
    // The store answer matters here: 0 from the modem keeps the dialog open with the refusal
    // warning.
    return modem ? modem->ExchangeAdvancedControls(*this, save) : 1;
}

// --- Addresses -----------------------------------------------------------------------------------

const ui::DialogTemplate& CModemAddressPar::Template()
{
    return kAddressTemplate;
}

CModemAddressPar::CModemAddressPar(QWidget* parent) : CModelParamDlg(kAddressTemplate, {}, parent)
{
}

bool CModemAddressPar::OnInitDialog()
{
    // Only the three Notify labels get hover fonts and hints.
    CModelParamDlg::OnInitDialog();
    PrepareHints(*this, {kModemLabel, kMaxLabel, kMinLabel},
                 {{kModemLabel, {"VEYRA-Modem Radio Address"}},
                  {kMaxLabel, {"Max destination ( VEYRA-Modem\x99 or VEYRAGATE\x99 )", "Address"}},
                  {kMinLabel, {"Min destination ( VEYRA-Modem\x99 or VEYRAGATE\x99 )", "Address"}}});
    return true;
}

void CModemAddressPar::OnShowWindow()
{
    CReaderModel* model = CurrentModel();
    // With no current model the dialog returns before touching the icons, so they keep whatever a
    // previous show left.
    if (!model)
        return;
    Show(kCardIcon, false);
    Show(kModemIcon, false);
    if (model->readerType == kRadioModem) {
        SetCaption("VEYRA-Modem Addresses");
        // Both branches set the label, so switching between a modem and a card model updates it
        // each way; any other type keeps the last text.
        SetText(kModemLabel, "VEYRA-Modem address");
        Show(kModemIcon, true);
    } else if (model->readerType == kRadioCard) {
        SetCaption("Saltrin Addresses");
        SetText(kModemLabel, "Saltrin address");
        Show(kCardIcon, true);
    }
    CModelParamDlg::OnShowWindow();
}

int CModemAddressPar::Exchange(CReaderModel& model, int save)
{
    CVeyraModem* modem = Modem(model);
    // A refused store returns 0 here and triggers the address-range warning in OnOK.
    return modem ? modem->ExchangeAddressControls(*this, save) : 1;
}
