/*
 * Runs the "Synchronize ..." dialog, which scans the ticked serial ports for a reader and compares
 * its answer with the current model's identification. OnStartStop copies everything the scan needs
 * out of the widgets and starts a worker thread, which runs RunPortScan and reports each trial
 * through OnTrial, queued to the dialog's thread. When the scan ends, the worker starts the scan
 * timer, and OnScanFinished joins it and shows the result. The shared state is abortFlag (atomic),
 * answer, findings and scanOptions; the dialog's thread reads the last three only after the worker
 * has been joined. OnOK then queries the device through the model and closes.
 */
#include "link/dialogs/SyncDeviceDlg.h"

#include "link/dialogs/CheckSerialPage.h"
#include "link/dialogs/ControlProgressWindows.h"
#include "link/ScanReport.h"
#include "model/document/TVCConfigDoc.h"
#include "model/items/QuendryxException.h"
#include "model/readers/ReaderModel.h"
#include "ui/MessageBox.h"
#include "ui/qt/ListView.h"
#include "ui/qt/QtWindowTimer.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>

namespace {

using ui::ControlKind;
using ui::ControlSpec;

constexpr ControlSpec kControls[] = {
    {CSyncDeviceDlg::kPortList, ControlKind::ListView, "", 7, 7, 260, 112},
    {CSyncDeviceDlg::kStartStop, ControlKind::Button, "", 274, 7, 24, 20, 0, "system-search"},
    {CSyncDeviceDlg::kExit, ControlKind::Button, "Exit", 274, 99, 40, 14},
    {CSyncDeviceDlg::kProgress, ControlKind::Progress, "", 7, 124, 260, 10},
    {CSyncDeviceDlg::kStatus, ControlKind::Static, "", 7, 138, 260, 10},
    {CSyncDeviceDlg::kResultIcon, ControlKind::Picture, "", 7, 152, 20, 20, ui::style::Hidden},
    {CSyncDeviceDlg::kResultText, ControlKind::Static,
     "The detected device is different form the actual\nprogrammming device ", 32, 152, 236, 20, ui::style::Hidden},
};

constexpr ui::DialogTemplate kTemplate{CSyncDeviceDlg::IDD, "Synchronize ...", 320, 178, kControls};

// Upper end of the progress bar; StepProgressBar advances it once for each trial.
constexpr int kProgressRange = 96;
constexpr int kScanTimerMs = 100;
constexpr int kDetectedIcon = 512;
constexpr int kDifferentIcon = 513;

constexpr const char* kNationalityQuestion =
    "Quendrix detected a reader radio nationality different from that you choose \n during the Manual "
    "Selection wizard.\n Do you want to continue ?";

} // namespace

const ui::DialogTemplate& CSyncDeviceDlg::Template()
{
    return kTemplate;
}

// Every port starts as a failure, so until OnInitDialog probes them none counts as opened.
CSyncDeviceDlg::CSyncDeviceDlg(QWidget* parent)
    : TableDialog(kTemplate, parent), timers(new ui::qt::QtWindowTimer(this))
{
    portStates.fill(CSerialPort::kOtherFailure);
    Connect(kStartStop, ui::ControlEvent::Clicked, [this] { OnStartStop(); });
}

// Tells a running scan to stop and joins it before the members it writes are destroyed.
CSyncDeviceDlg::~CSyncDeviceDlg()
{
    abortFlag = 1;
    worker.Wait();
}

ui::qt::ListView& CSyncDeviceDlg::PortList() const
{
    return *ControlAs<ui::qt::ListView>(kPortList);
}

bool CSyncDeviceDlg::OnInitDialog()
{
    portlist::SetUp(PortList(), 6);
    SetPicture(kStartStop, "system-search");
    g_pDocument->serialPort.ProbeAll(portStates);
    portlist::Fill(PortList(), portStates, true);
    scanning = 0;
    Show(kResultIcon, false);
    Show(kResultText, false);
    SetText(kStatus, "");
    if (auto* bar = ControlAs<QProgressBar>(kProgress)) {
        bar->setRange(0, kProgressRange);
        bar->setValue(0);
    }
    return true;
}

void CSyncDeviceDlg::ShowScanning()
{
    SetPicture(kStartStop, scanning ? "process-stop" : "system-search");
    Enable(kExit, !scanning);
}

// A second press during a scan only raises the abort flag; the scan winds down and OnScanFinished
// still runs.
void CSyncDeviceDlg::OnStartStop()
{
    if (scanning) {
        abortFlag = 1;
        return;
    }
    // Read afresh, and a database that cannot identify anything is said before any scan.
    g_pDocument->LoadIdentityAnswers();
    const std::string problem =
        DeviceDatabaseProblem(g_pDocument->devicesPath, g_pDocument->identityAnswers.size());
    if (!problem.empty()) {
        ui::MessageBox(problem, "Error", ui::MsgIcon::Error);
        return;
    }
    // Everything left from a previous scan is cleared before the worker starts writing into it.
    abortFlag = 0;
    answer.clear();
    findings = {};
    detected = 0;
    Show(kResultIcon, false);
    Show(kResultText, false);

    // What the worker needs of the window is read here: it never touches a widget.
    const auto ticked = portlist::Ticked(PortList());
    // A port is scanned only when it is both ticked and was opened by the probe; for example, a
    // ticked port whose probe failed is skipped.
    scanOptions = ScanOptions{};
    scanOptions.answerFromEveryReply = true;
    for (std::size_t i = 0; i < ticked.size(); ++i)
        scanOptions.ports[i] = ticked[i] && portStates[i] == CSerialPort::kOpened;

    // When the thread cannot be started, scanning stays 0 and the buttons are unchanged.
    if (!worker.Start([this] { return ScanThread(); })) {
        ui::MessageBox("Error creating scan thread ...", "Error", ui::MsgIcon::Error);
        return;
    }
    scanning = 1;
    ShowScanning();
}

// Runs on the worker. It ends by arming the timer instead of calling widgets, so the result is
// shown from the timer's callback.
int CSyncDeviceDlg::ScanThread()
{
    const int code =
        RunPortScan(g_pDocument->serialPort, g_pDocument->identityAnswers, scanOptions, abortFlag, this, answer, &findings);
    timers->Start(kScanTimer, kScanTimerMs, [this] { OnScanFinished(); });
    return code;
}

// Called on the worker for each setting tried; the settings are copied into the queued lambda so
// they outlive this call.
void CSyncDeviceDlg::OnTrial(const SerialSettings& settings)
{
    QMetaObject::invokeMethod(
        this,
        [this, settings] {
            StepProgressBar(ControlAs<QProgressBar>(kProgress));
            SetText(kStatus, ScanStatusText(settings));
        },
        Qt::QueuedConnection);
}

// The timer is killed first so the result is handled once; Wait returns the code that ScanThread
// returned.
void CSyncDeviceDlg::OnScanFinished()
{
    timers->Kill(kScanTimer);
    const int code = worker.Wait();
    SetText(kStatus, "");
    detected = 0;
    // A non-zero code means no reader was found or the user aborted; only a scan that was not
    // aborted shows the warning with its findings.
    if (code != 0) {
        SetText(kStatus, abortFlag ? "Operation aborted by the user." : "Device Not Detected");
        if (!abortFlag)
            ui::MessageBox(NoReaderFoundText(findings, ScannedPorts(scanOptions, 0), g_pDocument->devicesPath), "Warning",
                           ui::MsgIcon::Warning);
    } else {
        Show(kResultIcon, true);
        Show(kResultText, true);
        SetText(kStatus, "Device Detected : " + answer);
        const CReaderModel* model = g_pDocument->currentModel;
        auto* icon = ControlAs<QLabel>(kResultIcon);
        // The result is "detected" only when the answer equals the current model's identification
        // answer; without a model it always counts as a different device.
        if (model && answer == model->identificationAnswer) {
            resultIcon = kDetectedIcon;
            if (icon)
                icon->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32));
            SetText(kResultText, "The Device was successfully detected.");
            detected = 1;
            SetText(kExit, "OK");
        } else {
            resultIcon = kDifferentIcon;
            if (icon)
                icon->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32));
            SetText(kResultText, "The detected device is different from the actual\nprogrammming device.");
            SetText(kExit, "Exit");
        }
    }
    if (auto* bar = ControlAs<QProgressBar>(kProgress))
        bar->setValue(0);
    scanning = 0;
    ShowScanning();
}

// Ignored during a scan. Without a detection or a model the port is closed and the dialog ends
// with Cancel.
void CSyncDeviceDlg::OnOK()
{
    if (scanning)
        return;
    CReaderModel* model = g_pDocument->currentModel;
    if (!detected || !model) {
        g_pDocument->serialPort.Close();
        EndDialog(ui::IDCANCEL);
        return;
    }
    // QueryDevice with a second argument of 1 can throw CNationalityIncompatibility; if the user
    // confirms, it is called again with 0. An exception from that second call is not caught here.
    if (model->NeedsDeviceQuery(1)) {
        try {
            model->QueryDevice(1, 1);
        } catch (const CNationalityIncompatibility&) {
            if (ui::MessageBox(kNationalityQuestion, "Quendrix", ui::MsgIcon::None, ui::MsgButtons::OkCancel) !=
                ui::IDOK) {
                EndDialog(ui::IDCANCEL);
                return;
            }
            model->QueryDevice(1, 0);
        }
    }
    EndDialog(ui::IDOK);
}

// Escape is ignored while the worker runs, so the dialog cannot close under it.
void CSyncDeviceDlg::OnCancel()
{
    if (scanning)
        return;
    EndDialog(ui::IDCANCEL);
}
