/*
 * Builds the serial-port page of the upgrade wizard from a control table and drives it. On init it
 * probes every port into portStates and lists the first kListedPorts of them, passing the
 * currently open port's number. Next takes the first ticked row as the port, runs the device query
 * through the wizard's RunQuery with the list disabled, and stores the resulting status before
 * handing over to the messages page. Back turns the status into the welcome, or into the internal
 * error when the page was shown in an unexpected status.
 */
#include "utilities/devicelist/SelectPortPage.h"

#include "platform/PortMap.h"
#include "ui/MessageBox.h"
#include "ui/qt/ListView.h"
#include "ui/qt/PortList.h"
#include "ui/qt/WaitCursor.h"
#include "utilities/devicelist/UpgradeWizard.h"
#include "utilities/devicelist/WizardFlow.h"

#include <span>

namespace {

using ui::ControlKind;
using ui::ControlSpec;

// Control ids, kinds and positions in dialog units: the list fills the page above a one-line
// status text.
constexpr ControlSpec kControls[] = {
    {CppSelectPort::kPortList, ControlKind::ListView, "", 7, 7, 303, 140},
    {CppSelectPort::kStatus, ControlKind::Static, "", 7, 152, 303, 10},
};

constexpr ui::DialogTemplate kTemplate{CppSelectPort::IDD, "OV Quendrix Device List Upgrade", 317, 168, kControls,
                                       ui::Units::DialogUnits, "MS Sans Serif", 8};

// The list shows the ports this system can name (the port map's); the others never exist.
constexpr std::size_t kListedPorts = platform::kLastPortNumber;

constexpr const char* kRestoreDefaults = "Restore Device Default and Press Next > Button ...";


} // namespace

const ui::DialogTemplate& CppSelectPort::Template()
{
    return kTemplate;
}

CppSelectPort::CppSelectPort(QWidget* parent) : PropertyPage(kTemplate, parent)
{
    // Until OnInitDialog probes, every port reads as absent.
    portStates.fill(CSerialDevice::kNotPresent);
}

ui::qt::ListView& CppSelectPort::PortList() const
{
    return *ControlAs<ui::qt::ListView>(kPortList);
}

bool CppSelectPort::OnInitDialog()
{
    ui::qt::portlist::SetUp(PortList(), 5);
    // Outside a wizard the list stays empty and only the status text is set.
    if (CpsUpgradeWizard* wizard = UpgradeWizardOf(*this)) {
        const ui::qt::WaitCursor wait;
        CSerialDevice& port = wizard->identifier.Port();
        // ProbeAll closes the wizard's port while probing and then reopens it with its saved
        // settings, so the identifier's connection is as it was afterwards.
        port.ProbeAll(portStates);
        // Row r stands for COM r+1. The open port's number goes to Fill, or 0 when none is open.
        ui::qt::portlist::Fill(PortList(), std::span(portStates).first(kListedPorts), false,
                               port.IsOpen() ? port.GetSettings().port : 0);
    }
    SetText(kStatus, kRestoreDefaults);
    return true;
}

void CppSelectPort::OnSetActive()
{
    CpsUpgradeWizard* wizard = UpgradeWizardOf(*this);
    if (!wizard)
        return;
    // Any status other than kSerialPageActive is reported, but the buttons are still set.
    if (wizard->status != wizardflow::kSerialPageActive)
        ui::MessageBox("Serial Selection Page internal error: Wizard Status unknown (" +
                       std::to_string(wizard->status) + ")", "Error", ui::MsgIcon::Error);
    wizard->PostWizardButtons(ui::PSWIZB_BACK | ui::PSWIZB_NEXT);
}

int CppSelectPort::OnWizardNext()
{
    CpsUpgradeWizard* wizard = UpgradeWizardOf(*this);
    const int row = ui::qt::portlist::FirstTicked(PortList());
    // With no wizard or no ticked row, the page stays where it is and prompts.
    if (!wizard || row < 0) {
        SetText(kStatus, "Please select a serial port...");
        return -1;
    }
    // Rows count from 0 and ports from 1, so row 2 is COM3.
    wizard->identifier.portNumber = row + 1;
    // The query takes seconds: the page says what it waits for.
    SetText(kStatus, "Reading the device on COM " + std::to_string(row + 1) + ", please wait ...");
    // The list is disabled during the query and enabled again afterwards, so no new tick can come
    // in while the device is read.
    Enable(kPortList, false);
    // SerialNext's status decides what the messages page shows: 11 for a read failure, 4 for an
    // unknown device, 1 for a known cradle or charger, 105 for any other known device.
    wizard->status = wizard->RunQuery([wizard] { return wizardflow::SerialNext(wizard->identifier); });
    Enable(kPortList, true);
    SetText(kStatus, kRestoreDefaults);
    return wizardflow::kMessagesPage;
}

int CppSelectPort::OnWizardBack()
{
    // Back from the expected status leads to the welcome message. From any other status it leads
    // to the internal error, whose own Back leads to the welcome.
    if (CpsUpgradeWizard* wizard = UpgradeWizardOf(*this))
        wizard->status = wizard->status == wizardflow::kSerialPageActive ? wizardflow::kWelcome
                                                                         : wizardflow::kInternalError;
    return wizardflow::kMessagesPage;
}
