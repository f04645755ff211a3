/*
 * The serial page lists the probed COM ports and lets the user tick rows. In the connection
 * wizard, Next starts RunPortScan on a worker thread over the ticked, openable ports. The worker
 * reports each trial through OnTrial, which queues the progress and status update to the
 * user-interface thread. The worker's last act starts timer 1, whose OnScanFinished joins it and
 * either hands the device to the wizard or reports the failure. In the write wizard, Next only
 * locks the buttons and runs the write step on timer 2, while portStates keeps the last probe so
 * CheckPorts can redraw only the rows that changed.
 */
#include "link/dialogs/CheckSerialPage.h"

#include "link/IdentifyReader.h"
#include "link/ScanReport.h"
#include "link/dialogs/ControlProgressWindows.h"
#include "link/dialogs/SerialSettingsDlg.h"
#include "model/document/TVCConfigDoc.h"
#include "model/readers/DeviceDatabase.h"
#include "model/readers/ReaderProtocol.h"
#include "platform/Clock.h"
#include "ui/MessageBox.h"
#include "ui/qt/ListView.h"
#include "ui/qt/PortList.h"
#include "ui/qt/PropertySheet.h"
#include "ui/qt/QtWindowTimer.h"
#include "ui/qt/WaitCursor.h"

#include <QApplication>
#include <QHeaderView>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>

#include <cstdio>

namespace {

using ui::ControlKind;
using ui::ControlSpec;

constexpr ControlSpec kControls[] = {
    {-1, ControlKind::GroupBox, " Choose the serial port ", 7, 4, 300, 150},
    {CCheckSerialPage::kPortList, ControlKind::ListView, "", 14, 16, 286, 112},
    {CCheckSerialPage::kAbortButton, ControlKind::Button, "", 14, 132, 18, 16, ui::style::Disabled, "process-stop"},
    {CCheckSerialPage::kProgress, ControlKind::Progress, "", 38, 134, 262, 10},
    {CCheckSerialPage::kStatus, ControlKind::Static, "", 7, 160, 300, 10},
};

constexpr ui::DialogTemplate kTemplate{CCheckSerialPage::IDD, "Check serial port connection", 314, 176, kControls,
                                       ui::Units::DialogUnits, "MS Sans Serif", 8};

// The bar runs 0..96; StepProgressBar goes back to 0 after 96, so a scan with more trials cycles
// the bar.
constexpr int kProgressRange = 96;
// Pause after "Check for device ..." is shown and before the worker starts; it blocks the
// user-interface thread.
constexpr int kAskCommandPauseMs = 500;
constexpr int kSettlePauseMs = 500;
constexpr int kScanTimerMs = 100;
constexpr int kWriteTimerMs = 500;

// A missing bar is ignored, so callers need not check the control.
void SetProgress(QProgressBar* bar, int low, int high, int position)
{
    if (bar) {
        bar->setRange(low, high);
        bar->setValue(position);
    }
}

// Stop bits are an index, 0 to 2, into "1", "1.5" and "2"; any other value shows "?". For example,
// baud 9600, 8 data bits and stopBits 1 give "9600, <parity letter>, 8, 1.5".
std::string SettingsColumnText(const SerialSettings& s)
{
    constexpr const char* kStopTexts[] = {"1", "1.5", "2"};
    char text[64];
    std::snprintf(text, sizeof text, "%ld, %s, %d, %s", static_cast<long>(s.baud), ParityLetter(s.parity),
                  s.dataBits, s.stopBits >= 0 && s.stopBits < 3 ? kStopTexts[s.stopBits] : "?");
    return text;
}

} // namespace

const ui::DialogTemplate& CCheckSerialPage::Template()
{
    return kTemplate;
}

// ------------------------------------------------------------------------ port list

namespace portlist {

// These wrappers pass the document's port number when it is open, else 0, so the shared list code
// can tick that port.
void SetUp(ui::qt::ListView& list, int settingsSixteenths)
{
    ui::qt::portlist::SetUp(list, settingsSixteenths);
}

void Fill(ui::qt::ListView& list, const std::array<std::uint8_t, CSerialPort::kPortCount>& states, bool busyForAll)
{
    const CSerialPort& port = g_pDocument->serialPort;
    ui::qt::portlist::Fill(list, states, busyForAll, port.IsOpen() ? port.GetPortNumber() : 0);
}

void Update(ui::qt::ListView& list, const std::array<std::uint8_t, CSerialPort::kPortCount>& before,
            const std::array<std::uint8_t, CSerialPort::kPortCount>& now, bool busyForAll)
{
    const CSerialPort& port = g_pDocument->serialPort;
    ui::qt::portlist::Update(list, before, now, busyForAll, port.IsOpen() ? port.GetPortNumber() : 0);
}

// Copies at most kPortCount rows; ports past a shorter list stay unticked.
std::array<bool, CSerialPort::kPortCount> Ticked(const ui::qt::ListView& list)
{
    std::array<bool, CSerialPort::kPortCount> ticked{};
    const std::vector<bool> rows = ui::qt::portlist::Ticked(list);
    for (std::size_t row = 0; row < ticked.size() && row < rows.size(); ++row)
        ticked[row] = rows[row];
    return ticked;
}

void SetTicked(ui::qt::ListView& list, int row, bool ticked)
{
    ui::qt::portlist::SetTicked(list, row, ticked);
}

bool AnyTicked(const ui::qt::ListView& list)
{
    return ui::qt::portlist::AnyTicked(list);
}

} // namespace portlist

// ------------------------------------------------------------------------ page

CCheckSerialPage::CCheckSerialPage(QWidget* parent)
    : PropertyPage(kTemplate, parent), timers(new ui::qt::QtWindowTimer(this))
{
    // Until the first probe every port counts as failed, so none can be chosen for a scan, because
    // that needs kOpened.
    portStates.fill(CSerialPort::kOtherFailure);
    Connect(kAbortButton, ui::ControlEvent::Clicked, [this] { Abort(); });
    Connect(kPortList, ui::ControlEvent::DoubleClicked, [this] { EditPortSettings(); });
    // Ticking or unticking a row decides again whether Next is offered.
    connect(&PortList(), &QTreeWidget::itemChanged, this, [this] { UpdateButtons(); });
}

CCheckSerialPage::~CCheckSerialPage()
{
    // The worker must not outlive the page it reports to.
    abortFlag = 1;
    worker.Wait();
}

ui::qt::ListView& CCheckSerialPage::PortList() const
{
    return *ControlAs<ui::qt::ListView>(kPortList);
}

IDetectionWizard* CCheckSerialPage::Wizard() const
{
    // Null when the sheet is not a detection wizard, as in the write wizard; every caller checks.
    return dynamic_cast<IDetectionWizard*>(Sheet());
}

bool CCheckSerialPage::OnInitDialog()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    portlist::SetUp(PortList(), 4);
    Enable(kAbortButton, false);

    // The probe blocks, hence the wait cursor around it.
    g_pDocument->serialPort.ProbeAll(portStates);
    {
        // Signals are blocked while the rows are filled, so itemChanged does not call
        // UpdateButtons once per row.
        const QSignalBlocker quiet(&PortList());
        portlist::Fill(PortList(), portStates, false);
    }
    // The first OnSetActive sees this and skips a second probe of the ports just drawn.
    portsJustProbed = true;
    SetProgress(ControlAs<QProgressBar>(kProgress), 0, kProgressRange, 1);
    QApplication::restoreOverrideCursor();
    return true;
}

// Probes into a fresh array and updates the list against the old states before storing the new
// ones; overwriting first would leave no rows to detect as changed.
void CCheckSerialPage::CheckPorts()
{
    const ui::qt::WaitCursor waiting;
    std::array<std::uint8_t, CSerialPort::kPortCount> now;
    now.fill(CSerialPort::kOtherFailure);
    g_pDocument->serialPort.ProbeAll(now);
    {
        const QSignalBlocker quiet(&PortList());
        portlist::Update(PortList(), portStates, now, false);
    }
    portStates = now;
}

void CCheckSerialPage::OnSetActive()
{
    // Shown again: a port another program took (or let go) meanwhile shows as it is now.
    if (!portsJustProbed)
        CheckPorts();
    // Cleared so that every later activation probes again.
    portsJustProbed = false;
    if (auto* bar = ControlAs<QProgressBar>(kProgress))
        bar->setValue(0);
    SetText(kStatus, "");
    if (wizardMode) {
        if (IDetectionWizard* wizard = Wizard()) {
            wizard->SetModeText("");
            wizard->SetCradleFlag(0);
            // Cached for OnWizardNext, which decides on it whether to scan.
            connectionMode = wizard->GetConnectionMode();
        }
    }
    UpdateButtons();
}

// Buttons are posted only for the active page with no scan running: Back alone, or Back and Next
// once any row is ticked.
void CCheckSerialPage::UpdateButtons()
{
    if (Sheet() && Sheet()->ActivePage() == this && !IsScanning())
        Sheet()->PostWizardButtons(portlist::AnyTicked(PortList()) ? ui::PSWIZB_BACK | ui::PSWIZB_NEXT
                                                                   : ui::PSWIZB_BACK);
}

// Always returns -1, so the sheet stays on this page; the scan result or the write step moves on
// later.
int CCheckSerialPage::OnWizardNext()
{
    ui::qt::PropertySheet* sheet = Sheet();
    if (!wizardMode) {
        if (sheet) {
            sheet->PostWizardButtons(0);
            sheet->Button(ui::IDCANCEL)->setEnabled(false);
        }
        // The handler kills its own timer, so the write step runs once, 500 ms after Next; an
        // unset step does nothing.
        timers->Start(kWriteTimer, kWriteTimerMs, [this] {
            timers->Kill(kWriteTimer);
            if (writeStep)
                writeStep(*this);
        });
        return -1;
    }
    IDetectionWizard* wizard = Wizard();
    if (wizard) {
        wizard->ClearFoundTexts();
        wizard->SetReturnPage(IDD);
    }
    // Other connection modes clear the found texts but start no scan.
    if (connectionMode == 0 || connectionMode == 3) {
        // Read afresh: an answer added meanwhile (by the device-list program) counts. A
        // database that cannot identify anything is said at once, not after a long scan.
        g_pDocument->LoadIdentityAnswers();
        const std::string problem =
            DeviceDatabaseProblem(g_pDocument->devicesPath, g_pDocument->identityAnswers.size());
        if (!problem.empty()) {
            ui::MessageBox(problem, "Error", ui::MsgIcon::Error);
            return -1;
        }
        if (wizard)
            wizard->SetModeText("Auto Detection Mode.");
        // Interactive: status and progress are shown, and only the ticked rows are scanned.
        BeginScan(std::string(ReaderProtocol::kScanIdentityQuery), 1);
        Enable(kAbortButton, true);
        if (sheet)
            sheet->PostWizardButtons(0);
    }
    return -1;
}

bool CCheckSerialPage::OnQueryCancel()
{
    return !IsScanning();
}

int CCheckSerialPage::BeginScan(const std::string& newCommand, int newInteractive)
{
    // While a worker exists a second call returns 0 and changes nothing.
    if (worker.IsStarted())
        return 0;
    command = newCommand;
    interactive = newInteractive;
    if (interactive) {
        SetText(kStatus, "Check for device ...");
        platform::SleepMs(kAskCommandPauseMs);
    }
    if (Sheet())
        Sheet()->Button(ui::IDCANCEL)->setEnabled(false);

    // What the worker needs of the window is read here: it never touches a widget.
    const auto ticked = portlist::Ticked(PortList());
    const CSerialPort& port = g_pDocument->serialPort;
    scanOptions = ScanOptions{};
    scanOptions.command = command;
    scanOptions.settleMs = kSettlePauseMs;
    const int current = port.GetPortNumber();
    // A quick try is made only when the current port number is 1..kPortCount and its row is
    // ticked; for example, port 3 checks ticked[2], and port 0 never qualifies.
    scanOptions.quickTry = current >= 1 && current <= CSerialPort::kPortCount && ticked[static_cast<std::size_t>(current - 1)];
    scanOptions.quickSettings = editedSettings;
    for (std::size_t i = 0; i < ticked.size(); ++i)
        scanOptions.ports[i] = portStates[i] == CSerialPort::kOpened && (ticked[i] || !interactive);

    // Kept for the failure report, which names the ports that were tried.
    scannedPorts = ScannedPorts(scanOptions, current);

    // Reset before the start, so an earlier abort cannot stop this scan and no old answer or
    // findings remain.
    abortFlag = 0;
    answer.clear();
    findings = {};
    return worker.Start([this] { return ScanThread(); }) ? 1 : 0;
}

int CCheckSerialPage::ScanThread()
{
    // No observer is passed when not interactive.
    const int code = RunPortScan(g_pDocument->serialPort, g_pDocument->identityAnswers, scanOptions, abortFlag,
                                 interactive ? this : nullptr, answer, &findings);
    // The last act: the user-interface thread collects the result.
    timers->Start(kScanTimer, kScanTimerMs, [this] { OnScanFinished(); });
    return code;
}

// Runs on the worker thread, so the widgets are changed only through a queued call on the page's
// thread; the settings are captured by value because the reference does not outlive this call.
void CCheckSerialPage::OnTrial(const SerialSettings& settings)
{
    QMetaObject::invokeMethod(
        this,
        [this, settings] {
            StepProgressBar(ControlAs<QProgressBar>(kProgress));
            std::string text(" ");
            text += ScanStatusText(settings);
            text += ' ';
            SetText(kStatus, text);
        },
        Qt::QueuedConnection);
}

// Killing timer 1 first makes this run once; Wait joins the worker and gives its code, where 0
// means a reader answered.
void CCheckSerialPage::OnScanFinished()
{
    timers->Kill(kScanTimer);
    const int code = worker.Wait();
    if (auto* bar = ControlAs<QProgressBar>(kProgress))
        bar->setValue(0);
    ui::qt::PropertySheet* sheet = Sheet();
    if (wizardMode && sheet) {
        sheet->Button(ui::IDCANCEL)->setEnabled(true);
        sheet->PostWizardButtons(ui::PSWIZB_BACK | ui::PSWIZB_NEXT);
    }
    Enable(kAbortButton, false);

    IDetectionWizard* wizard = Wizard();
    if (code == 0 && wizardMode && wizard) {
        wizard->EmptySummary();
        const std::string name = GetDeviceDisplayName(answer);
        wizard->SetDeviceName(name);
        // Trigger 3 marks a cradle and 4 a charger; only then is the gun asked for its identity,
        // and a failed query leaves gunAnswer empty.
        const int trigger = GetDeviceTrigger(name);
        wizard->SetCradleFlag(trigger == 3);
        wizard->SetChargerFlag(trigger == 4);
        gunAnswer.clear();
        if ((trigger == 3 || trigger == 4) && !IdentifyReader(gunAnswer, std::string(ReaderProtocol::kGunIdentityQuery)))
            gunAnswer.clear(); // the reader alone
        wizard->SetFoundDevice(answer, gunAnswer, name);
        sheet->PostWizardButtons(ui::PSWIZB_BACK | ui::PSWIZB_NEXT);
        sheet->Button(ui::IDCANCEL)->setEnabled(true);
        wizard->ShowTriggerPage();
        return;
    }
    // The page is the user's again: the ports as they are now, before the report names them.
    if (code != 0) {
        CheckPorts();
        UpdateButtons();
    }
    // An abort is reported on the status line and takes precedence over the warning; a failed
    // non-interactive scan reports nothing.
    if (code != 0 && abortFlag) {
        SetText(kStatus, "Operation aborted by the user ....");
    } else if (code != 0 && interactive) {
        ui::MessageBox(NoReaderFoundText(findings, scannedPorts, g_pDocument->devicesPath), "Warning",
                       ui::MsgIcon::Warning);
    }
}

void CCheckSerialPage::EditPortSettings()
{
    // While the worker scans, the port and its settings are the worker's alone.
    if (IsScanning())
        return;
    // Edits start from the settings chosen before, else from the port's current settings.
    const SerialSettings current = editedSettings.value_or(g_pDocument->serialPort.GetSettings());
    CSerialSettingsDlg dialog(current.baud, current.dataBits, current.stopBits, current.parity, this);
    if (dialog.DoModal() != ui::IDOK)
        return;
    // Each field is replaced only when the dialog gives a valid index; for example, baud index 0
    // keeps the current baud.
    SerialSettings chosen = current;
    // "150" (index 0) is offered but never taken.
    if (dialog.GetBaudIndex() >= 1)
        chosen.baud = CSerialSettingsDlg::BaudOfIndex(dialog.GetBaudIndex());
    if (dialog.GetDataBitsIndex() >= 0)
        chosen.dataBits = CSerialSettingsDlg::DataBitsOfIndex(dialog.GetDataBitsIndex());
    if (dialog.GetParityIndex() >= 0)
        chosen.parity = CSerialSettingsDlg::ParityOfIndex(dialog.GetParityIndex());
    if (dialog.GetStopBitsIndex() >= 0)
        chosen.stopBits = CSerialSettingsDlg::StopBitsOfIndex(dialog.GetStopBitsIndex());
    // Only kept for the next scan's quick try and shown in the row; the document's port is not
    // changed here.
    editedSettings = chosen;
    const int row = PortList().Selected();
    // With no row selected the settings are still kept, but no row shows them.
    if (row >= 0)
        PortList().SetText(row, 2, SettingsColumnText(chosen));
}
