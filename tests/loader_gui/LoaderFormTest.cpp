// Loader's main window end to end: files, settings, COM tasks through a pseudo-terminal to
// the simulated device, USB tasks on the fake HID device, the task-end boxes and closing.
#include "FakeHidSystem.h"
#include "loader/engine/BootLoaderEngine.h"
#include "loader/gui/TForm1.h"
#include "loader/gui/TForm2.h"
#include "loader/gui/TForm3.h"
#include "loader/gui/TForm4.h"
#include "loader/gui/TForm5.h"
#include "loader/gui/TForm6.h"
#include "loader/hid/USBBootDevice.h"
#include "platform/SettingsStore.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/PrivateDataFolders.h"
#include "tests/support/ReaderProcess.h"
#include "tests/support/ScopedPortMap.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SpinUntil.h"
#include "tests/support/TestPaths.h"
#include "ui/ManualWindowTimer.h"
#include "ui/qt/ControlTable.h"
#include "ui/qt/QtUiThread.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QWindow>
#include <QMenu>

#include <gtest/gtest.h>

#include <optional>

using namespace BootLoaderEngineNamespace;
using LoaderGui::TForm1;

namespace test {
namespace {

platform::SettingsStore Key()
{
    return platform::SettingsStore(platform::SettingsHive::LocalMachine, "\\software\\MRD Loader");
}

class LoaderForm : public ::testing::Test {
protected:
    // Posted calls go through the event loop, as in the program.
    LoaderForm() : folders("loader-form"), before(ui::SetUiThread(&uiThread)) {}
    ~LoaderForm() override
    {
        form.reset();
        ui::SetUiThread(before);
    }

    TForm1& Make()
    {
        form.emplace(&timer);
        form->ChooseFiles = [this](const std::string& startDir) {
            startDirs.push_back(startDir);
            return chosen;
        };
        form->RunModal = [this](ui::qt::TableDialog& dialog) {
            modals.push_back(dialog.DialogId());
            return answer ? answer(dialog) : ui::IDCANCEL;
        };
        return *form;
    }
    void Open(const std::vector<std::string>& files)
    {
        chosen.clear();
        for (const auto& f : files)
            chosen.push_back(Fixture("loader/" + f));
        form->OpenClick();
    }
    std::string Text(int id) { return form->Controls().GetText(id); }
    bool Enabled(int id) { return form->Controls().IsEnabled(id); }
    bool Checked(const char* action) { return form->Action(action)->isChecked(); }
    bool ActionEnabled(const char* action) { return form->Action(action)->isEnabled(); }
    // Runs the task's timers (real ones for COM) and the USB steps until the task-end box.
    bool WaitForTaskEnd(int boxesBefore)
    {
        return SpinUntil(
            [&] {
                timer.Fire(USBBootDeviceNamespace::TUSBBootDevice::kStepTimer);
                return boxes.Count() > boxesBefore && !form->ProgressEmbedded();
            },
            60000);
    }

    PrivateDataFolders folders;
    ui::qt::QtUiThread uiThread;
    ui::IUiThread* before;
    sim::FakeHidSystem hid; // no real HID device is touched
    MessageBoxRecorder boxes;
    ui::ManualWindowTimer timer;
    std::optional<TForm1> form;
    std::vector<std::string> chosen;
    std::vector<std::string> startDirs;
    std::vector<int> modals;
    std::function<int(ui::qt::TableDialog&)> answer;
};

TEST_F(LoaderForm, FirstStartDefaultsAndTheSettingsKeptAcrossRuns)
{
    Make();
    EXPECT_EQ(form->Settings().comPort, -2);
    EXPECT_EQ(form->Settings().maxSpeed, 38400);
    EXPECT_EQ(Text(TForm1::DeviceBar), "Target device: None  -  Interface: COM");
    EXPECT_FALSE(Enabled(TForm1::Button1));
    EXPECT_TRUE(Checked("Modifycommunicationparameters1"));
    EXPECT_FALSE(ActionEnabled("USBInterface1"));
    form->close();
    EXPECT_EQ(Key().ReadString("ComPort"), "-2");
    EXPECT_EQ(Key().ReadString("MaxSpeed"), "384");
    EXPECT_EQ(Key().ReadString("StartDir"), "");

    // A pass through "COM Interface" keeps the dialog's choice, however it was closed.
    Make();
    answer = [](ui::qt::TableDialog& dialog) {
        dialog.SetCurSel(LoaderGui::TForm4::ComboBox1, 3);
        dialog.SetCurSel(LoaderGui::TForm4::ComboBox2, 0);
        return ui::IDCANCEL;
    };
    form->Modifycommunicationparameters1Click();
    Open({"h30.hex"});
    form->close();
    EXPECT_EQ(Key().ReadString("ComPort"), "3");
    EXPECT_EQ(Key().ReadString("MaxSpeed"), "1152");
    EXPECT_EQ(Key().ReadString("StartDir"), Fixture("loader/"));

    Make();
    EXPECT_EQ(form->Settings().comPort, 3);
    EXPECT_EQ(form->Settings().maxSpeed, 115200);
    Open({"h30.hex"});
    EXPECT_EQ(startDirs.back(), Fixture("loader/"));
}

TEST_F(LoaderForm, OddSettingsGiveTheDefaults)
{
    platform::SettingsStore key = Key();
    key.WriteString("ComPort", "seven");
    key.WriteString("MaxSpeed", "99999999999");
    key.WriteString("FilterVID", "0x12345");
    Make();
    EXPECT_EQ(form->Settings().comPort, -2);
    EXPECT_EQ(form->Settings().maxSpeed, 38400);
    EXPECT_EQ(form->USBBootDevice1().FilterVID(), -1);
    form.reset();

    // A vendor filter the user set keeps other makers' boot devices out.
    key.WriteString("FilterVID", "0x1234");
    Make();
    EXPECT_EQ(form->USBBootDevice1().FilterVID(), 0x1234);
    hid.Plug({});
    QCoreApplication::processEvents(); // the arrival, posted
    EXPECT_TRUE(modals.empty());
    EXPECT_FALSE(form->USBBootDevice1().IsDeviceLocked());
}

TEST_F(LoaderForm, OpeningGoodBadAndPartFiles)
{
    Make();
    Open({"h30.hex"});
    EXPECT_TRUE(Enabled(TForm1::Button1));
    EXPECT_EQ(Text(TForm1::DeviceBar), "Target device: Talvor H30  -  Interface: COM");
    EXPECT_NE(Text(TForm1::FileBar), "");

    // A valid file then an invalid one: nothing loaded, the error box of the engine.
    ScratchFolder dir;
    WriteText(dir.File("bad.hex"), "not a hex file\n");
    chosen = {dir.File("bad.hex")};
    form->OpenClick();
    EXPECT_FALSE(Enabled(TForm1::Button1));
    EXPECT_EQ(Text(TForm1::FileBar), "");
    EXPECT_EQ(Text(TForm1::DeviceBar), "Target device: None  -  Interface: COM");
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().caption, "Error");
    EXPECT_EQ(boxes.Last().text.rfind("Error code #1:", 0), 0u);

    // A set of part files for the radio line, and a mixed choice.
    Open({"ZRF.BIN", "ZRFC.BIN", "ZRPIC.BIN"});
    EXPECT_TRUE(Enabled(TForm1::Button1));
    Open({"h30.hex", "ZRF.BIN"});
    EXPECT_FALSE(Enabled(TForm1::Button1));
    EXPECT_EQ(boxes.Last().text.rfind("Error code #2:", 0), 0u);

    // Cancelled: nothing changes.
    Open({"h30.hex"});
    chosen.clear();
    form->OpenClick();
    EXPECT_TRUE(Enabled(TForm1::Button1));

    // "&DownLoad ..." follows the button when the menu opens.
    for (bool loaded : {true, false}) {
        if (loaded)
            Open({"h30.hex"});
        else
            Open({"h30.hex", "ZRF.BIN"});
        for (QMenu* menu : form->findChildren<QMenu*>())
            if (menu->menuAction()->objectName() == "option2")
                emit menu->aboutToShow();
        EXPECT_EQ(ActionEnabled("Programthedevice1"), loaded);
    }
}

// The simulated device program on a terminal mapped to COM1.
class LoaderComTask : public LoaderForm {
protected:
    void Start(std::vector<std::string> options)
    {
        options.insert(options.end(), {"--no-pace", "--stats", dir.File("stats")});
        device.emplace(options, "bootdevice");
        ASSERT_TRUE(device->Ok());
        map.emplace("COM1=" + device->Path() + "\n");
        Make();
        // Ticks five times as often: the search takes a second, not five.
        form->ProgressForm().Timers().SetTickDivisor(5);
    }
    std::string Stat(const std::string& key)
    {
        device->CloseInput();
        device->Wait();
        const std::string text = ReadText(dir.File("stats"));
        const auto at = text.find(key + "=");
        if (at == std::string::npos)
            return {};
        return text.substr(at + key.size() + 1, text.find('\n', at) - at - key.size() - 1);
    }

    ScratchFolder dir;
    std::optional<ReaderProcess> device;
    std::optional<ScopedPortMap> map;
};

TEST_F(LoaderComTask, DownloadOverComEmbedsTheProgressFormAndEndsWithItsBox)
{
    Start({"--rate", "9600", "--pid", "4431"});
    Open({"h30.hex"});
    // COM1 at 115200, chosen in the dialog.
    answer = [](ui::qt::TableDialog& dialog) {
        dialog.SetCurSel(LoaderGui::TForm4::ComboBox1, 1);
        dialog.SetCurSel(LoaderGui::TForm4::ComboBox2, 0);
        return ui::IDOK;
    };
    form->Modifycommunicationparameters1Click();
    form->Button1Click();
    EXPECT_TRUE(form->ProgressEmbedded());
    EXPECT_FALSE(Enabled(TForm1::Button1));
    EXPECT_FALSE(Enabled(TForm1::OpenBtn));
    EXPECT_TRUE(form->Busy());
    LoaderGui::TForm2& progress = form->ProgressForm();
    EXPECT_TRUE(progress.IsVisible(LoaderGui::TForm2::CancelBtn));
    // Once data flows Cancel gives way to the gauge.
    ASSERT_TRUE(SpinUntil([&] { return progress.Engine().DataStarted() || !form->ProgressEmbedded(); }, 30000));
    EXPECT_FALSE(progress.IsVisible(LoaderGui::TForm2::CancelBtn));
    EXPECT_TRUE(progress.IsVisible(LoaderGui::TForm2::CGauge1));
    // No close in the middle of it.
    form->close();
    EXPECT_EQ(boxes.Last().text, "A firmware task is running. Wait until it ends, then close the program.");
    const int before = boxes.Count();
    ASSERT_TRUE(WaitForTaskEnd(before));
    EXPECT_EQ(boxes.Last().text, "Download completed.");
    EXPECT_EQ(boxes.Last().caption, "Message");
    EXPECT_EQ(boxes.Last().icon, ui::MsgIcon::Information);
    EXPECT_FALSE(form->ProgressEmbedded());
    EXPECT_TRUE(Enabled(TForm1::Button1));
    EXPECT_TRUE(Enabled(TForm1::OpenBtn));
    EXPECT_EQ(progress.Engine().CallType, NO_TASK);
    // Busy until the re-enable timer fires.
    EXPECT_TRUE(form->Busy());
    EXPECT_EQ(timer.Interval(TForm1::kEnableNotificationTimer), 4000);
    timer.Fire(TForm1::kEnableNotificationTimer);
    EXPECT_FALSE(form->Busy());
    EXPECT_FALSE(timer.IsRunning(TForm1::kEnableNotificationTimer));
    progress.Engine().Image().RewindFrames();
    EXPECT_EQ(Stat("payload"), std::to_string(progress.Engine().Image().GetTotalPages() * 256));
}

TEST_F(LoaderComTask, CheckDeviceAndAutoPortAndAFailedStart)
{
    Start({"--rate", "19200", "--pid", "4431"});
    platform::SettingsStore key = Key();
    key.WriteString("ComPort", "0"); // AUTO: COM1 is the first port that opens
    key.WriteString("MaxSpeed", "48");
    Make();
    form->ProgressForm().Timers().SetTickDivisor(5);
    form->TestDevice1Click();
    // A speed no row offers maps straight to 9600 for a check.
    EXPECT_EQ(form->ProgressForm().Engine().ComSpeed, COM_SPEED_BR9600);
    EXPECT_EQ(form->ProgressForm().Engine().ComPortNumber, COM_PORT_AUTO);
    ASSERT_TRUE(WaitForTaskEnd(0));
    EXPECT_EQ(boxes.Texts(), std::vector<std::string> {"Device detected."});
    EXPECT_FALSE(form->Busy());

    // A download passes the speed through the dialog, where 4800 matches no row: its
    // current row (38400) is used and kept. The port does not exist: error 5, then the box.
    map.emplace("COM2=/dev/null-not-there\n");
    key.WriteString("ComPort", "2");
    Make();
    Open({"h30.hex"});
    boxes.Clear();
    form->Button1Click();
    ASSERT_TRUE(WaitForTaskEnd(1));
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string> {"Error code #5:\r\n\r\nCan't open COM port",
                                                         "Download not completed."}));
    EXPECT_EQ(boxes.Last().icon, ui::MsgIcon::Warning);
    EXPECT_EQ(form->Settings().maxSpeed, 38400);
    EXPECT_EQ(form->Settings().comPort, 2);
    EXPECT_FALSE(form->Busy());
    EXPECT_TRUE(Enabled(TForm1::Button1));
}

// A device that refuses every line speed asked of it: the box says so and where the speed
// is lowered, not that the device does not respond.
TEST_F(LoaderComTask, ARefusedSpeedIsToldAsSuch)
{
    Start({"--rate", "9600", "--pid", "4431", "--refuse-speed"});
    Open({"h30.hex"});
    form->Button1Click();
    ASSERT_TRUE(WaitForTaskEnd(0));
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string> {
                                 "Error code #8:\r\n\r\nProgramming failure. The device refused the line speed of "
                                 "38400 bit/s. A lower \"MaxSpeed\" may help: choose a lower Baud Rate under Actions, "
                                 "COM Interface.",
                                 "Download not completed."}));
    EXPECT_EQ(Stat("data_frames"), "0");
}

// The keyboard stops a task as the mouse does: Space and Return on the focused Cancel,
// Escape wherever the focus is in the window. Keys go in as the window system delivers
// them, to the active window.
TEST_F(LoaderComTask, CancelAnswersTheKeyboard)
{
    struct Case {
        const char* name;
        Qt::Key key;
        int focus; // control of the progress form that has the focus
    };
    const Case cases[] = {
        {"Space on Cancel", Qt::Key_Space, LoaderGui::TForm2::CancelBtn},
        {"Return on Cancel", Qt::Key_Return, LoaderGui::TForm2::CancelBtn},
        {"Enter on Cancel", Qt::Key_Enter, LoaderGui::TForm2::CancelBtn},
        {"Escape on Cancel", Qt::Key_Escape, LoaderGui::TForm2::CancelBtn},
        {"Escape on the memo", Qt::Key_Escape, LoaderGui::TForm2::Memo1},
    };
    Start({"--silent"});
    Open({"h30.hex"});
    form->show();
    form->activateWindow();
    ASSERT_TRUE(SpinUntil([&] { return QApplication::activeWindow() == &*form; }));
    LoaderGui::TForm2& progress = form->ProgressForm();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = boxes.Count();
        form->Button1Click();
        ASSERT_TRUE(progress.Engine().TaskRunning());
        QWidget* target = progress.Control(c.focus);
        target->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(SpinUntil([&] { return QApplication::focusWidget() == target; }));
        QTest::keyClick(form->windowHandle(), c.key);
        ASSERT_TRUE(WaitForTaskEnd(before));
        EXPECT_EQ(progress.Engine().getLastAbortCode(), ABORT_USER);
        EXPECT_EQ(boxes.Last().text, "Download not completed.");
    }
}

// A boot device on the fake HID system.
class LoaderUsbTask : public LoaderForm {
protected:
    std::string PlugAndAnswer(int result, sim::HidBootProfile profile = {})
    {
        answer = [result](ui::qt::TableDialog&) { return result; };
        const std::string path = hid.Plug(std::move(profile));
        SpinUntil([&] { return !modals.empty(); }, 2000);
        return path;
    }
};

TEST_F(LoaderUsbTask, ArrivingDeviceOfferedLockedAndLoaded)
{
    Make();
    Open({"h30.hex"});
    std::string typeShown, infoShown;
    answer = [&](ui::qt::TableDialog& dialog) {
        typeShown = dialog.GetText(LoaderGui::TForm3::TypeLabel);
        infoShown = dialog.GetText(LoaderGui::TForm3::InfoLabel);
        return ui::IDOK;
    };
    const std::string path = hid.Plug({});
    ASSERT_TRUE(SpinUntil([&] { return !modals.empty(); }));
    EXPECT_EQ(modals, std::vector<int> {LoaderGui::TForm3::IDD});
    EXPECT_EQ(typeShown, "Talvor H30");
    EXPECT_EQ(infoShown, "BOOT 2.01 (12/03/2005)");
    EXPECT_TRUE(Checked("USBInterface1"));
    EXPECT_FALSE(ActionEnabled("TestDevice1"));
    EXPECT_EQ(Text(TForm1::DeviceBar), "Target device: Talvor H30  -  Interface: USB");

    form->Button1Click();
    EXPECT_FALSE(form->USBBootDevice1().LockDeviceEnabled());
    // A second device meanwhile is not taken.
    const std::string other = hid.Plug({});
    ASSERT_TRUE(WaitForTaskEnd(0));
    EXPECT_EQ(boxes.Texts(), std::vector<std::string> {"Download completed."});
    EXPECT_EQ(hid.Device(other)->Received(), "");
    // The device holds the file's pages, the boot area left out.
    const auto& store = hid.Device(path)->Store().Memory();
    PageClass& image = form->ProgressForm().Engine().Image();
    image.RewindFrames();
    EXPECT_EQ(static_cast<int>(store.size()), image.GetTotalPages() * 256);
    PageClass::Frame unit;
    while (image.GetNextFrame(0, unit))
        for (int i = 0; i < unit.length; i += 97)
            EXPECT_EQ(store.at(unit.address + static_cast<std::uint32_t>(i)), unit.data[i]);
    EXPECT_EQ(hid.Device(path)->Received().back(), 'l');

    // Within the 4 s a boot device that arrives is not taken...
    const std::string early = hid.Plug({});
    QCoreApplication::processEvents();
    EXPECT_EQ(hid.Device(early)->Received(), "");
    // ... and the one that restarts with its new firmware leaves silently.
    hid.Unplug(path);
    SpinUntil([&] { return !ActionEnabled("USBInterface1"); }, 2000);
    EXPECT_EQ(boxes.Count(), 1);
    EXPECT_TRUE(Checked("Modifycommunicationparameters1"));
    timer.Fire(TForm1::kEnableNotificationTimer);
    EXPECT_TRUE(form->USBBootDevice1().LockDeviceEnabled());
    EXPECT_FALSE(form->Busy());
}

TEST_F(LoaderUsbTask, NoUnlocksTheDeviceAndADepartureOutsideATaskIsReported)
{
    Make();
    const std::string refused = PlugAndAnswer(ui::IDABORT);
    EXPECT_FALSE(ActionEnabled("USBInterface1"));
    EXPECT_TRUE(Checked("Modifycommunicationparameters1"));
    EXPECT_EQ(hid.Device(refused)->Received(), "iol"); // identified, then END
    hid.Unplug(refused);
    modals.clear();

    const std::string path = PlugAndAnswer(ui::IDOK);
    ASSERT_TRUE(Checked("USBInterface1"));
    hid.Unplug(path);
    ASSERT_TRUE(SpinUntil([&] { return boxes.Count() == 1; }, 2000));
    EXPECT_EQ(boxes.Last().text, "USB Device selected for firmware upgrade has been disconnected.");
    EXPECT_EQ(boxes.Last().icon, ui::MsgIcon::Warning);
    EXPECT_TRUE(Checked("Modifycommunicationparameters1"));
    EXPECT_FALSE(ActionEnabled("USBInterface1"));
    EXPECT_TRUE(ActionEnabled("TestDevice1"));

    // "&USB Interface" again with the device back: No in the dialog unlocks it.
    modals.clear();
    const std::string again = PlugAndAnswer(ui::IDOK);
    answer = [](ui::qt::TableDialog&) { return ui::IDABORT; };
    form->USBInterface1Click();
    EXPECT_EQ(hid.Device(again)->Received(), "iol");
    EXPECT_FALSE(ActionEnabled("USBInterface1"));

    // Closing with a locked device lets it go (END) and stops the watch.
    hid.Unplug(again);
    modals.clear();
    const std::string last = PlugAndAnswer(ui::IDOK);
    form->close();
    EXPECT_EQ(hid.Device(last)->Received(), "iol");
    EXPECT_FALSE(hid.Watching());
}

TEST_F(LoaderUsbTask, ADeviceThatLeavesWhileOfferedIsNotSelected)
{
    Make();
    std::string path;
    answer = [&](ui::qt::TableDialog&) {
        hid.Unplug(path);
        QCoreApplication::processEvents(); // the removal arrives while the dialog is open
        return ui::IDOK;
    };
    path = hid.Plug({});
    ASSERT_TRUE(SpinUntil([&] { return !modals.empty(); }));
    QCoreApplication::processEvents();
    EXPECT_FALSE(Checked("USBInterface1"));
    EXPECT_FALSE(ActionEnabled("USBInterface1"));
    EXPECT_TRUE(ActionEnabled("TestDevice1"));
    EXPECT_EQ(Text(TForm1::DeviceBar), "Target device: None  -  Interface: COM");
}

TEST_F(LoaderUsbTask, UnpluggedDuringTheDownloadEndsItOnceAsFailed)
{
    Make();
    Open({"h30.hex"});
    sim::HidBootProfile drop;
    drop.unplugAtData = 4;
    PlugAndAnswer(ui::IDOK, drop);
    form->Button1Click();
    ASSERT_TRUE(WaitForTaskEnd(0));
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string> {
                                 "Error code #8:\r\n\r\nProgramming failure. Device not responding.",
                                 "Download not completed."}));
    // Not busy any more, taking devices again, and back on COM.
    EXPECT_FALSE(form->Busy());
    EXPECT_TRUE(form->USBBootDevice1().LockDeviceEnabled());
    EXPECT_TRUE(Checked("Modifycommunicationparameters1"));
}

// Both help texts read as plain text: the names of buttons and menus in quotes, no mark-up.
TEST(LoaderHelp, TextsArePlain)
{
    const struct {
        bool withUsb;
        const char* press;
    } cases[] = {{true, "push \"Download\"."}, {false, "push \"Program\"."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.withUsb ? "Loader" : "Brenvik");
        LoaderGui::TForm5 help(c.withUsb);
        const std::string text = help.GetText(LoaderGui::TForm5::Memo);
        EXPECT_EQ(text.find('*'), std::string::npos) << text;
        EXPECT_NE(text.find(c.press), std::string::npos) << text;
        EXPECT_EQ(text.find("USB INTERFACE") != std::string::npos, c.withUsb);
    }
}

TEST_F(LoaderForm, DeveloperLogPutsTheNewestEntryOnTopWithOneCounter)
{
    Make();
    LoaderGui::TForm6& log = form->DebugForm();
    BootLoaderEngineNamespace::IBootLoaderEvents& events = form->ProgressForm();
    events.OnShowMessage("CS_INIT enter", MSG_STATE);
    events.OnShowMessage("Snd: ECHO", MSG_PROTOCOL);
    events.OnShowMessage("CS_JOIN enter", MSG_STATE);
    EXPECT_EQ(log.Text(LoaderGui::TForm6::LeftMemo), "3 CS_JOIN enter\r\n1 CS_INIT enter\r\n");
    EXPECT_EQ(log.Text(LoaderGui::TForm6::RightMemo), "2 Snd: ECHO\r\n");
    // Status, appended lines and the caption go to the progress form.
    events.OnShowMessage("Searching device. Wait please...", MSG_STATUS);
    events.OnShowMessage("Writing boot section...", MSG_APPEND);
    events.OnShowMessage("Device upgrading", MSG_CAPTION);
    events.OnShowMessage("ignored", 2);
    EXPECT_EQ(form->ProgressForm().GetText(LoaderGui::TForm2::Memo1),
              "Searching device. Wait please...\r\nWriting boot section...");
    EXPECT_EQ(form->ProgressForm().Caption(), "Device upgrading");
    EXPECT_EQ(log.Count(), 3);
}

} // namespace
} // namespace test
