// The reader terminal on the simulated reader program's pseudo-terminal: bar codes "read" by
// the reader become rows, the USS scanner's test mode reaches it, and closing joins the worker.
#include "link/dialogs/ReaderTerminalDlg.h"
#include "link/SerialPort.h"
#include "model/document/TVCConfigDoc.h"
#include "platform/AtomicFile.h"
#include "tests/model/readers/TestReaderModel.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/PrivateDataFolders.h"
#include "tests/support/ReaderProcess.h"
#include "tests/support/ScopedPortMap.h"
#include "tests/support/TestClock.h"
#include "tests/support/TestPaths.h"
#include "ui/ManualUiThread.h"
#include "ui/ManualWindowTimer.h"
#include "ui/qt/ListView.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <memory>
#include <optional>

namespace {

using Dlg = CReaderTerminalDlg;

// Runs the reader program with --scan and --record, and maps COM1 to its pseudo-terminal. It also
// installs the manual UI thread, so posted work runs only inside RunUntil.
class ReaderTerminal : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test is skipped when the reader binary is missing or cannot be executed.
        if (access((test::BinDir() + "/reader").c_str(), X_OK) != 0)
            GTEST_SKIP() << "the reader program is not built";
        ASSERT_TRUE(folders.Ok());
        recordPath = folders.Root() + "record";
        reader.emplace(std::vector<std::string>{"--scan", "--record", recordPath});
        ASSERT_TRUE(reader->Ok());
        // The map makes port 1, which Open uses, lead to the reader program's terminal.
        map.emplace("COM1=" + reader->Path() + "\n");
        // The UI thread in place before the test is kept here and put back in TearDown.
        previous = ui::SetUiThread(&uiThread);
    }
    void TearDown() override
    {
        // The dialog is destroyed first, while the manual UI thread is still installed.
        dlg.reset();
        ui::SetUiThread(previous);
    }

    void Open(int readerType)
    {
        auto model = std::make_unique<rmtest::TestReaderModel>();
        model->readerType = readerType;
        doc.SetMainModel(std::move(model));
        // These settings show in the status as "COM: 1,9600,N,8,1,100": parity 0 reads N and
        // stop-bit setting 0 reads 1.
        ASSERT_EQ(doc.serialPort.Open(1, 9600, 0, 8, 0, 100), 0);
        dlg = std::make_unique<Dlg>();
        dlg->SetTimers(timers);
        dlg->EnsureInitialised();
        ASSERT_TRUE(dlg->IsWorkerRunning());
    }

    // Runs posted bytes until the current line reads line.
    bool LineBecomes(const std::string& line)
    {
        // Returns false if the line has not appeared within 5 seconds of running posted work.
        return uiThread.RunUntil([&] { return dlg->CurrentLine() == line; }, std::chrono::seconds(5));
    }

    std::string Recorded(std::size_t atLeast)
    {
        std::string text;
        // Polls until the file holds at least atLeast bytes or 5 seconds pass, and returns
        // whatever was read last. A missing file reads as an empty string.
        uiThread.RunUntil(
            [&] {
                text = platform::ReadFileBytes(recordPath).value_or("");
                return text.size() >= atLeast;
            },
            std::chrono::seconds(5));
        return text;
    }

    test::PrivateDataFolders folders{"terminal"};
    std::string recordPath;
    std::optional<test::ReaderProcess> reader;
    std::optional<test::ScopedPortMap> map;
    test::TestClock clock;
    test::MessageBoxRecorder boxes;
    ui::ManualUiThread uiThread;
    ui::IUiThread* previous = nullptr;
    ui::ManualWindowTimer timers;
    CTVCConfigDoc doc;
    std::unique_ptr<Dlg> dlg;
};

} // namespace

TEST_F(ReaderTerminal, EachReadBecomesOneRowWithItsControlCharactersNamed)
{
    Open(3);
    ui::IListRows& rows = *dlg->ListRows(Dlg::kList);
    EXPECT_EQ(dlg->GetText(Dlg::kStatus), "COM: 1,9600,N,8,1,100");

    ASSERT_TRUE(reader->WriteInput("AB\n"));
    // The reader sends "AB\n" back as AB followed by CR LF, and each control character is shown by
    // name.
    ASSERT_TRUE(LineBecomes("AB[CR][LF]"));
    EXPECT_EQ(timers.Interval(Dlg::kBurstTimer), 100);
    // A row appears only when the burst timer fires. The timer runs at 100 ms and stops once it
    // has fired.
    EXPECT_EQ(rows.Count(), 0);
    ASSERT_TRUE(timers.Fire(Dlg::kBurstTimer));
    EXPECT_FALSE(timers.IsRunning(Dlg::kBurstTimer));
    ASSERT_EQ(rows.Count(), 1);
    EXPECT_EQ(rows.Text(0, 0), "AB[CR][LF]");

    ASSERT_TRUE(reader->WriteInput("! x\n"));
    // A space shows as [SPC].
    ASSERT_TRUE(LineBecomes("![SPC]x[CR][LF]"));
    timers.Fire(Dlg::kBurstTimer);
    ASSERT_EQ(rows.Count(), 2);
    EXPECT_EQ(rows.Text(1, 0), "![SPC]x[CR][LF]");
    // The newest row has the focus, and nothing is selected.
    EXPECT_EQ(dlg->ControlAs<ui::qt::ListView>(Dlg::kList)->FocusRow(), 1);
    EXPECT_EQ(rows.Selected(), -1);
    EXPECT_EQ(dlg->LastByte(), '\n');

    dlg->Press(Dlg::kClear);
    EXPECT_EQ(rows.Count(), 0);

    dlg->Press(Dlg::kClose);
    EXPECT_FALSE(dlg->IsWorkerRunning());
    EXPECT_EQ(boxes.Count(), 0);
}

// What the window shows: white text on black, in the rows and below them, and the newest row
// not drawn as a selected one.
TEST_F(ReaderTerminal, TheListIsWhiteOnBlackAndTheNewestRowIsNotDrawnSelected)
{
    Open(3);
    dlg->show();
    auto* list = dlg->ControlAs<ui::qt::ListView>(Dlg::kList);
    ASSERT_NE(list, nullptr);
    for (const char* code : {"4006381333931", "HELLO"}) {
        // Bytes go straight to OnByte without the worker. Firing the burst timer turns each code
        // into a row.
        for (const char* c = code; *c; ++c)
            dlg->OnByte(static_cast<std::uint8_t>(*c));
        ASSERT_TRUE(timers.Fire(Dlg::kBurstTimer));
    }
    ASSERT_EQ(list->Count(), 2);
    EXPECT_EQ(list->FocusRow(), 1);
    EXPECT_EQ(list->Selected(), -1);

    // Checks the pixels actually drawn: none in the highlight colour on any row, and some near
    // white somewhere.
    const QImage shown = list->viewport()->grab().toImage();
    const QRgb black = qRgb(0, 0, 0);
    const QColor highlight = list->palette().color(QPalette::Highlight);
    int white = 0;
    for (int row = 0; row < list->Count(); ++row) {
        const QRect rect = list->visualItemRect(list->topLevelItem(row)).intersected(shown.rect());
        ASSERT_FALSE(rect.isEmpty());
        // The untitled second column holds no text: all background.
        EXPECT_EQ(shown.pixel(rect.right() - 2, rect.center().y()), black) << "row " << row;
        int highlighted = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                const QColor c = shown.pixelColor(x, y);
                highlighted += c.rgb() == highlight.rgb();
                // A pixel counts as white when every channel is above 200.
                if (c.red() > 200 && c.green() > 200 && c.blue() > 200)
                    ++white;
            }
        }
        EXPECT_EQ(highlighted, 0) << "row " << row;
    }
    EXPECT_GT(white, 0) << "the codes show in white";
    // Every pixel below the last row must be black. The assertion makes sure there is empty space
    // to check.
    const int below = list->visualItemRect(list->topLevelItem(1)).bottom() + 1;
    ASSERT_LT(below, shown.height() - 1);
    int notBlack = 0;
    for (int y = below; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            notBlack += shown.pixel(x, y) != black;
    EXPECT_EQ(notBlack, 0) << "the list's empty space is black";
}

TEST_F(ReaderTerminal, TestModeOfTheUssScannerGoesOnAndEndsWithTheTerminal)
{
    Open(Dlg::kTestModeType);
    dlg->show();
    EXPECT_TRUE(dlg->IsVisible(Dlg::kTestMode));
    dlg->Press(Dlg::kTestMode);
    // Pressing the test mode button sends "#+DStat1\n", which is 9 bytes; closing adds
    // "#+DStat0\n", for 18 bytes in all.
    EXPECT_EQ(Recorded(9), "#+DStat1\n");
    dlg->Press(Dlg::kClose);
    EXPECT_FALSE(dlg->IsWorkerRunning());
    EXPECT_EQ(Recorded(18), "#+DStat1\n#+DStat0\n");
}

TEST_F(ReaderTerminal, OtherReadersHaveNoTestModeAndCloseSilently)
{
    Open(3);
    dlg->show();
    EXPECT_FALSE(dlg->IsVisible(Dlg::kTestMode));
    dlg->Press(Dlg::kClose);
    // The write succeeds, so the reader is still running, and the empty record shows that closing
    // sent nothing.
    ASSERT_TRUE(reader->WriteInput("")); // still there
    EXPECT_EQ(platform::ReadFileBytes(recordPath).value_or(""), "");
}

TEST_F(ReaderTerminal, AReaderThatNeverPausesStillGetsRows)
{
    Open(3);
    // One byte short of kMaxRowBytes gives no row. The next byte makes a row of exactly
    // kMaxRowBytes bytes without any timer and empties the current line.
    for (int i = 0; i < Dlg::kMaxRowBytes - 1; ++i)
        dlg->OnByte('A');
    EXPECT_EQ(dlg->ListRows(Dlg::kList)->Count(), 0);
    dlg->OnByte('A');
    EXPECT_EQ(dlg->ListRows(Dlg::kList)->Count(), 1);
    EXPECT_EQ(dlg->CurrentLine(), "");
    EXPECT_EQ(dlg->ListRows(Dlg::kList)->Text(0, 0), std::string(Dlg::kMaxRowBytes, 'A'));
}

TEST_F(ReaderTerminal, AnUnpluggedReaderIsReportedOnceAndClosingDoesNotHang)
{
    Open(3);
    // Ending the reader program removes its terminal, and the worker's read error is reported in a
    // message box.
    reader.reset(); // the reader goes, its line with it
    ASSERT_TRUE(uiThread.RunUntil([&] { return boxes.Count() > 0; }, std::chrono::seconds(5)));
    // Running 300 ms more with a predicate that is never true shows that no second box follows.
    uiThread.RunUntil([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Error reading from serial port"});
    dlg->Press(Dlg::kClose);
    EXPECT_FALSE(dlg->IsWorkerRunning());
}
