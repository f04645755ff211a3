// The firmware download panel in its docking bar, the document's port on the pseudo-terminal
// of the simulated boot device. The library's reports are queued on a manual UI thread, so a
// test sees what the worker threads did before the UI thread runs it.
#include "shell/panes/DockPaneBar.h"
#include "shell/panes/FirmwareDownloadDlg.h"
#include "tests/model/document/DocFixture.h"
#include "tests/shell/RecordingFrame.h"
#include "tests/support/BadFiles.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ReaderProcess.h"
#include "tests/support/ScopedPortMap.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestPaths.h"
#include "ui/ManualUiThread.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QProgressBar>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

namespace {

using Pane = CFirmwareDownloadDlg;

const char* const kSuccessBox = "Device successfully programmed ...\nNow Reset the Device, Please";
const char* const kAbortQuestion = "Are you sure to abort downaloding";
const char* const kAbortedStatus = "Operation aborted by the user....";

class FirmwarePanel : public doctest::DocFixture {
protected:
    void SetUp() override
    {
        DocFixture::SetUp();
        previousUi = ui::SetUiThread(&uiThread);
        MakeDoc();
        window.resize(800, 600);
        pane = new Pane;
        pane->SetOwner(&frame);
        pane->EnsureInitialised();
        bar = new CDockPaneBar(&window);
        ASSERT_TRUE(bar->Create(&window, pane, "Show Downloader", Pane::IDD));
        window.show();
    }
    void TearDown() override
    {
        delete pane; // gives up any engine before the device goes
        bar->setWidget(nullptr);
        if (device) {
            doc->serialPort.Close();
            device->CloseInput();
            device->Wait();
        }
        map.reset();
        ui::SetUiThread(previousUi);
        DocFixture::TearDown();
    }

    // The boot device on a terminal mapped to port, and the document's port opened on it.
    void StartDevice(std::vector<std::string> options, int port = 1)
    {
        options.insert(options.end(), {"--no-pace", "--dump", scratch.File("dump")});
        device.emplace(options, "bootdevice");
        ASSERT_TRUE(device->Ok());
        map.emplace("COM" + std::to_string(port) + "=" + device->Path() + "\n");
        ASSERT_EQ(doc->serialPort.Open(port, 9600, 0, 8, 0, 100), CSerialPort::kOpened);
    }
    void TypePath(const std::string& path) { pane->ControlAs<QLineEdit>(Pane::kPath)->setText(QString::fromStdString(path)); }
    QProgressBar& Progress() { return *pane->ControlAs<QProgressBar>(Pane::kProgress); }
    // Runs the queued reports until the pane is idle again.
    bool RunUntilIdle() { return uiThread.RunUntil([&] { return !pane->HasEngine(); }, std::chrono::seconds(20)); }
    // The pane as it stands between downloads.
    void ExpectIdle()
    {
        EXPECT_FALSE(pane->HasEngine());
        EXPECT_FALSE(pane->IsRunning());
        EXPECT_EQ(pane->ButtonIcon(), Pane::kIconStart);
        EXPECT_TRUE(pane->IsEnabled(Pane::kPath));
        EXPECT_TRUE(pane->IsEnabled(Pane::kBrowse));
        EXPECT_LT(Progress().value(), Progress().minimum() + 1);
        EXPECT_TRUE(pane->CanClosePane());
    }

    ui::ManualUiThread uiThread;
    ui::IUiThread* previousUi = nullptr;
    test::MessageBoxRecorder boxes;
    test::ScratchFolder scratch;
    std::optional<test::ReaderProcess> device;
    std::optional<test::ScopedPortMap> map;
    test::RecordingFrame frame;
    QMainWindow window;
    Pane* pane = nullptr;
    CDockPaneBar* bar = nullptr;
};

} // namespace

TEST_F(FirmwarePanel, StartNeedsAPath)
{
    EXPECT_FALSE(pane->IsEnabled(Pane::kStartAbort));
    EXPECT_EQ(pane->ButtonIcon(), Pane::kIconStart);
    TypePath("/tmp/d.hex");
    EXPECT_TRUE(pane->IsEnabled(Pane::kStartAbort));
    TypePath("");
    EXPECT_FALSE(pane->IsEnabled(Pane::kStartAbort));
    EXPECT_FALSE(pane->Press(Pane::kStartAbort));
    EXPECT_FALSE(pane->HasEngine());
}

TEST_F(FirmwarePanel, BrowseTakesTheChosenFile)
{
    std::string answer;
    pane->SetFileChooser([&](QWidget*) { return answer; });
    ASSERT_TRUE(pane->Press(Pane::kBrowse)); // cancelled
    EXPECT_EQ(pane->GetText(Pane::kPath), "");
    EXPECT_FALSE(pane->IsEnabled(Pane::kStartAbort));
    answer = "/home/technician/d4431.hex";
    ASSERT_TRUE(pane->Press(Pane::kBrowse));
    EXPECT_EQ(pane->GetText(Pane::kPath), answer);
    EXPECT_TRUE(pane->IsEnabled(Pane::kStartAbort));
}

// A desk reader on COM7 (a USB adapter's number) is loaded; the worker's reports change nothing
// until the UI thread runs them, and the end gives the box and reopens the document's port.
TEST_F(FirmwarePanel, DownloadsOnTheDocumentsPortAndReopensItAfterTheEnd)
{
    StartDevice({"--rate", "19200", "--pid", "4431"}, 7);
    TypePath(test::Fixture("downloader/d4431.hex"));
    ASSERT_TRUE(pane->Press(Pane::kStartAbort));
    EXPECT_TRUE(pane->HasEngine());
    EXPECT_FALSE(doc->serialPort.IsOpen());
    EXPECT_EQ(pane->ButtonIcon(), Pane::kIconAbort);
    EXPECT_FALSE(pane->IsEnabled(Pane::kPath));
    EXPECT_FALSE(pane->IsEnabled(Pane::kBrowse));
    bar->PressCloseBox();
    EXPECT_TRUE(frame.calls.empty()) << "the pane closed while its engine lives";

    // The whole task as the library reports it: 16 reports from its worker and the one
    // made inside Download.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (uiThread.PendingCount() < 17 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(uiThread.PendingCount(), 17);
    EXPECT_EQ(boxes.Count(), 0);
    EXPECT_EQ(pane->StatusText(), "");
    EXPECT_TRUE(pane->HasEngine());
    EXPECT_FALSE(doc->serialPort.IsOpen());

    uiThread.RunPending();
    ExpectIdle();
    EXPECT_EQ(pane->StatusText(), "Device upgrading. Wait please ..");
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().text, kSuccessBox);
    EXPECT_EQ(boxes.Last().caption, "Message");
    EXPECT_EQ(boxes.Last().icon, ui::MsgIcon::Warning);
    EXPECT_TRUE(doc->serialPort.IsOpen());
    EXPECT_EQ(doc->serialPort.GetPortNumber(), 7);
    EXPECT_EQ(doc->serialPort.GetBaud(), 9600);

    doc->serialPort.Close();
    device->CloseInput();
    device->Wait();
    device.reset();
    EXPECT_EQ(test::ReadText(scratch.File("dump")), test::ReadText(test::Fixture("downloader/d4431.app.bin")));
}

TEST_F(FirmwarePanel, AbortAsksWhileRunningAndCancelLetsTheDownloadGoOn)
{
    StartDevice({"--pid", "4431", "--ack-delay", "80"});
    TypePath(test::Fixture("downloader/d4431.hex"));
    ASSERT_TRUE(pane->Press(Pane::kStartAbort));
    ASSERT_TRUE(uiThread.RunUntil([&] { return pane->IsRunning(); }));
    EXPECT_EQ(Progress().minimum(), 0);
    EXPECT_EQ(Progress().maximum(), 24);

    boxes.Answer({ui::IDCANCEL});
    ASSERT_TRUE(pane->Press(Pane::kStartAbort));
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().text, kAbortQuestion);
    EXPECT_EQ(boxes.Last().caption, "Attention");
    EXPECT_EQ(boxes.Last().icon, ui::MsgIcon::Warning);
    EXPECT_EQ(boxes.Last().buttons, ui::MsgButtons::OkCancel);
    EXPECT_TRUE(pane->HasEngine());
    const int before = Progress().value();
    ASSERT_TRUE(uiThread.RunUntil([&] { return Progress().value() > before; })) << "the download stopped";

    boxes.Answer({ui::IDOK});
    ASSERT_TRUE(pane->Press(Pane::kStartAbort));
    ASSERT_TRUE(RunUntilIdle());
    ExpectIdle();
    EXPECT_EQ(pane->StatusText(), kAbortedStatus);
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string> {kAbortQuestion, kAbortQuestion}));
    EXPECT_TRUE(doc->serialPort.IsOpen());
    uiThread.RunPending();
    EXPECT_EQ(boxes.Count(), 2) << "a report came after the abort";
}

// A file the library refuses leaves the engine with its error until the button aborts it,
// without asking.
TEST_F(FirmwarePanel, RefusedFileWaitsForTheButtonWhichAbortsWithoutAsking)
{
    StartDevice({"--silent"});
    test::WriteText(scratch.File("notes.txt"), "not a firmware image\n");
    struct Case {
        std::string name;
        std::string path;
    };
    std::vector<Case> cases {
        {"not an image", scratch.File("notes.txt")},
        {"a path over 259 characters", scratch.File(std::string(300, 'a') + ".hex")},
        {"records wholly past the image", test::Fixture("loader/past-the-image.hex")},
    };
    const std::vector<test::BadFile> bad = test::MakeBadFiles(scratch, "firmware.hex");
    for (const test::BadFile& file : bad)
        cases.push_back({file.what, file.path});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TypePath(c.path);
        ASSERT_TRUE(pane->Press(Pane::kStartAbort));
        uiThread.RunPending();
        EXPECT_EQ(pane->StatusText(), "Error Code: #1  Description:Wrong file format.");
        EXPECT_TRUE(pane->HasEngine());
        EXPECT_FALSE(pane->IsRunning());
        EXPECT_EQ(pane->ButtonIcon(), Pane::kIconAbort);
        EXPECT_FALSE(pane->CanClosePane());
        EXPECT_FALSE(doc->serialPort.IsOpen());

        ASSERT_TRUE(pane->Press(Pane::kStartAbort));
        uiThread.RunPending();
        EXPECT_EQ(boxes.Count(), 0);
        ExpectIdle();
        EXPECT_EQ(pane->StatusText(), kAbortedStatus);
        EXPECT_TRUE(doc->serialPort.IsOpen());
    }
    for (const test::BadFile& file : bad)
        EXPECT_TRUE(file.Unchanged()) << file.path;
    bar->PressCloseBox();
    EXPECT_EQ(frame.calls, std::vector<std::string> {"OnPaneClosed 362"});
}

// A file from a remote installation is shown and asked about before anything is flashed.
TEST_F(FirmwarePanel, RemoteFileIsShownAndAskedAboutFirst)
{
    StartDevice({"--silent"});
    const std::string path = scratch.File("received.hex");
    boxes.Answer({ui::IDNO});
    EXPECT_EQ(pane->StartDownload(path), 0);
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_NE(boxes.Last().text.find(path), std::string::npos);
    EXPECT_EQ(boxes.Last().caption, "Attention");
    EXPECT_EQ(boxes.Last().buttons, ui::MsgButtons::YesNo);
    // A peer's file is not flashed by a Return pressed as the box comes up.
    EXPECT_EQ(ui::DefaultAnswer(boxes.Last()), ui::IDNO);
    EXPECT_FALSE(pane->HasEngine());
    EXPECT_TRUE(doc->serialPort.IsOpen());
    EXPECT_EQ(pane->GetText(Pane::kPath), path);
    EXPECT_TRUE(pane->IsEnabled(Pane::kBrowse));
    EXPECT_TRUE(pane->IsEnabled(Pane::kStartAbort));

    boxes.Answer({ui::IDYES});
    EXPECT_EQ(pane->StartDownload(path), 1);
    EXPECT_TRUE(pane->HasEngine());
    EXPECT_FALSE(pane->IsEnabled(Pane::kBrowse));
    EXPECT_FALSE(doc->serialPort.IsOpen());
    EXPECT_EQ(pane->StartDownload(path), 0) << "a second file while one is under way";
}

// The pane destroyed in the middle of a search: its engine's workers end, and what they
// queued runs into nothing.
TEST_F(FirmwarePanel, DestroyedWhileDownloadingLeavesNothingBehind)
{
    StartDevice({"--silent"});
    TypePath(test::Fixture("downloader/d4431.hex"));
    ASSERT_TRUE(pane->Press(Pane::kStartAbort));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (uiThread.PendingCount() < 3 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    delete pane;
    pane = nullptr;
    uiThread.RunPending();
    EXPECT_EQ(boxes.Count(), 0);
}
