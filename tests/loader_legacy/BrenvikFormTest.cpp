// Brenvik's main window end to end against the simulated device on pseudo-terminals:
// its window texts, the port kept open between tasks, AUTO, a check, a Cancel, settings.
#include "loader/engine/BootLoaderEngine.h"
#include "loader/gui/TForm4.h"
#include "loader/legacy/TForm1.h"
#include "loader/legacy/TForm2.h"
#include "platform/SettingsStore.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/PrivateDataFolders.h"
#include "tests/support/PtyPair.h"
#include "tests/support/ReaderProcess.h"
#include "tests/support/ScopedPortMap.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestPaths.h"
#include "tests/support/WindowManagerClose.h"
#include "ui/qt/ControlTable.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

using namespace BootLoaderEngineNamespace;
using Brenvik::TForm1;

namespace test {
namespace {

class BrenvikForm : public ::testing::Test {
protected:
    BrenvikForm() : folders("brenvik-form") {}

    // The device program on a terminal; entries of the port map.
    void Start(std::vector<std::string> options, const std::string& comName = "COM1", const std::string& more = {})
    {
        options.insert(options.end(), {"--no-pace", "--stats", dir.File("stats")});
        device.emplace(options, "bootdevice");
        ASSERT_TRUE(device->Ok());
        map.emplace(comName + "=" + device->Path() + "\n" + more);
    }
    TForm1& Make()
    {
        form.emplace();
        // A device that is never found keeps the handshake waiting for ever, as a person
        // would see it: here a watchdog presses Cancel so the test fails instead.
        watchdog.setInterval(30000);
        watchdog.callOnTimeout([this] {
            if (form && form->ProgressForm().isVisible()) {
                ADD_FAILURE() << "the task did not end";
                form->ProgressForm().Press(Brenvik::TForm2::CancelBtn);
            }
        });
        watchdog.start();
        form->ChooseFiles = [this](const std::string&) { return chosen; };
        form->RunModal = [this](ui::qt::TableDialog& dialog) { return answer ? answer(dialog) : ui::IDCANCEL; };
        // Ticks five times as often: the search takes a fifth of its time.
        form->ProgressForm().Timers().SetTickDivisor(5);
        return *form;
    }
    void Open(const std::vector<std::string>& files)
    {
        chosen.clear();
        for (const auto& f : files)
            chosen.push_back(Fixture("loader/" + f));
        form->OpenClick();
    }
    void Settings(int port, int speedRow)
    {
        answer = [=](ui::qt::TableDialog& dialog) {
            dialog.SetCurSel(LoaderGui::TForm4::ComboBox1, port);
            dialog.SetCurSel(LoaderGui::TForm4::ComboBox2, speedRow);
            return ui::IDOK;
        };
        form->SettingsClick();
    }
    std::string Text(int id) { return form->Controls().GetText(id); }
    std::string Stat(const std::string& key)
    {
        device->CloseInput();
        device->Wait();
        const std::string text = ReadText(dir.File("stats"));
        const auto at = text.find(key + "=");
        return at == std::string::npos ? std::string()
                                       : text.substr(at + key.size() + 1, text.find('\n', at) - at - key.size() - 1);
    }

    PrivateDataFolders folders;
    ScratchFolder dir;
    MessageBoxRecorder boxes;
    std::optional<ReaderProcess> device;
    std::optional<ScopedPortMap> map;
    std::optional<TForm1> form;
    std::vector<std::string> chosen;
    std::function<int(ui::qt::TableDialog&)> answer;
    QTimer watchdog;
};

TEST_F(BrenvikForm, WindowTextsAndAProgrammingSessionOnAPortKeptOpen)
{
    Start({"--rate", "9600", "--pid", "4431"}, "COM3");
    Make();
    EXPECT_EQ(form->windowTitle().toStdString(), "ORVANE Firmware Downloader 3.0");
    EXPECT_EQ(Text(TForm1::FileBar), "File: none");
    EXPECT_EQ(Text(TForm1::DeviceBar), "Target device: Unknown");
    EXPECT_EQ(Text(TForm1::StatusBar), "Status: No file open. Open a file and then program the device.");
    EXPECT_FALSE(form->Action("AdvancedProgram1")->isVisible());
    EXPECT_FALSE(form->Controls().IsEnabled(TForm1::Button1));

    Open({"legacy-h30.hex"});
    EXPECT_EQ(Text(TForm1::FileBar), "File: " + Fixture("loader/legacy-h30.hex"));
    EXPECT_EQ(Text(TForm1::DeviceBar), "Target device: Talvor H30");
    EXPECT_EQ(Text(TForm1::StatusBar), "Status: Ready to start programming session");

    Settings(3, 2); // COM3, 38400
    EXPECT_EQ(form->OpenPort(), 0); // the settings do not open the port
    form->CheckDeviceClick();
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().text, "Device detected.");
    EXPECT_EQ(boxes.Last().caption, "");
    EXPECT_EQ(boxes.Last().icon, ui::MsgIcon::None);
    EXPECT_EQ(form->OpenPort(), 3);
    platform::ISerialDevice* before = form->ProgressForm().Engine().Port().Device();

    // The next task reuses the open port as it is.
    form->Button1Click();
    EXPECT_EQ(form->ProgressForm().Engine().Port().Device(), before);
    EXPECT_EQ(Text(TForm1::StatusBar), "Status: Device upgraded. Ready for a new programming session.");
    EXPECT_EQ(boxes.Count(), 1);
    form->ProgressForm().Engine().Image().RewindFrames();
    const int pages = form->ProgressForm().Engine().Image().GetTotalPages();
    EXPECT_EQ(Stat("payload"), std::to_string(pages * 256));
    EXPECT_EQ(Stat("data_frames"), std::to_string((pages + 3) / 4));
}

TEST_F(BrenvikForm, AutoSkipsABusyPortAndKeepsTheOneItOpened)
{
    PtyPair busy;
    ASSERT_TRUE(busy.Ok());
    Start({"--rate", "19200", "--pid", "4431"}, "COM2", "COM1=" + busy.SlavePath() + "\n");
    LoaderPort holder; // another program holds COM1
    ASSERT_TRUE(holder.Open(1));
    Make();
    Open({"legacy-h30.hex"});
    Settings(0, 2); // AUTO, 38400
    form->CheckDeviceClick();
    EXPECT_EQ(form->OpenPort(), 2);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string> {"Device detected."});
    // COM1 freed meanwhile: AUTO still uses the port it has.
    holder.Close();
    form->Button1Click();
    EXPECT_EQ(form->OpenPort(), 2);
    EXPECT_EQ(Text(TForm1::StatusBar), "Status: Device upgraded. Ready for a new programming session.");
    form.reset();
    const platform::SettingsStore key(platform::SettingsHive::LocalMachine, "\\software\\MRD Loader");
    EXPECT_EQ(key.ReadString("ComPort"), "0");
    EXPECT_EQ(key.ReadString("MaxSpeed"), "384");
}

TEST_F(BrenvikForm, CancelDuringTheSearchAndPortsThatDoNotOpen)
{
    Start({"--silent"});
    Make();
    Open({"legacy-h30.hex"});
    Settings(1, 2);
    // Cancel once the search runs.
    QTimer::singleShot(300, [this] { form->ProgressForm().Press(Brenvik::TForm2::CancelBtn); });
    form->Button1Click();
    EXPECT_EQ(Text(TForm1::StatusBar), "Status: Session aborted. Ready for a new programming session");
    EXPECT_TRUE(boxes.Texts().empty());

    // A silent device is not found by a check.
    form->CheckDeviceClick();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string> {"Device not detected."});
    EXPECT_EQ(boxes.Last().caption, "Warning");

    // COM4 is not in the map: error 5, no task, no port open.
    boxes.Clear();
    Settings(4, 2);
    form->Button1Click();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string> {"Error code: #5\r\nCan't open COM port"});
    EXPECT_EQ(form->OpenPort(), 0);
}

// A device that refuses every line speed asked of it: the box says so and where the speed
// is lowered.
TEST_F(BrenvikForm, ARefusedSpeedIsToldAsSuch)
{
    Start({"--rate", "9600", "--pid", "4431", "--refuse-speed"});
    Make();
    Open({"legacy-h30.hex"});
    Settings(1, 0); // COM1, 115200
    form->Button1Click();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string> {
                                 "Error code: #8\r\nProgramming failure. The device refused the line speed of 115200 "
                                 "bit/s. A lower \"MaxSpeed\" may help: choose a lower SPEED under Actions, "
                                 "Communication Settings."});
    EXPECT_EQ(Text(TForm1::StatusBar), "Status: Ready to start programming session");
}

// A close asked for while a task runs is refused and told, as the loader tells it: the main
// window's at any time, the progress dialog's once Cancel has given way to the gauge (before
// that, closing the dialog is Cancel). Both are asked as the window manager asks, which Qt's
// modality would keep from the main window.
TEST_F(BrenvikForm, CloseDuringATaskIsRefusedAndTold)
{
    const std::string kWait = "A firmware task is running. Wait until it ends, then close the program.";
    Start({"--rate", "9600", "--pid", "4431"});
    Make();
    form->show();
    Open({"legacy-h30.hex"});
    Settings(1, 2);
    Brenvik::TForm2& progress = form->ProgressForm();
    // Whether each window took the close (asked once each).
    std::optional<bool> mainClosed, dialogClosed;
    auto askToClose = [](QWidget& window) { return CloseAsWindowManager(window); };
    QTimer look;
    look.setInterval(2);
    look.callOnTimeout([&] {
        if (!progress.isVisible())
            return;
        if (!mainClosed)
            mainClosed = askToClose(*form);
        else if (!dialogClosed && progress.IsVisible(Brenvik::TForm2::CGauge1))
            dialogClosed = askToClose(progress);
    });
    look.start();
    form->Button1Click();
    look.stop();
    EXPECT_EQ(mainClosed, false);
    EXPECT_EQ(dialogClosed, false);
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string> {kWait, kWait}));
    EXPECT_EQ(boxes.Last().caption, "Message");
    EXPECT_EQ(boxes.Last().icon, ui::MsgIcon::Warning);
    // The task went on to its end.
    EXPECT_EQ(Text(TForm1::StatusBar), "Status: Device upgraded. Ready for a new programming session.");
    // Between tasks the window closes.
    EXPECT_TRUE(askToClose(*form));
}

TEST_F(BrenvikForm, BadFileLeavesNothingLoaded)
{
    Make();
    Open({"legacy-h30.hex"});
    ASSERT_TRUE(form->Controls().IsEnabled(TForm1::Button1));
    Open({"h30.hex"}); // below the window
    EXPECT_EQ(boxes.Texts(), std::vector<std::string> {"Error code: #1\r\nWrong file format."});
    EXPECT_EQ(Text(TForm1::FileBar), "File: none");
    EXPECT_EQ(Text(TForm1::StatusBar), "Status: No file open. Open a file and then program the device.");
    EXPECT_FALSE(form->Controls().IsEnabled(TForm1::Button1));
}

} // namespace
} // namespace test
