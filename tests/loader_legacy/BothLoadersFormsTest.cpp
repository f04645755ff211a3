// The forms both loaders have, side by side: what the engine reports reaches the progress
// form alike, the error boxes and about boxes are each program's own; both main windows
// open files, show their settings, help and about box and follow "Program" in the menu.
#include "FakeHidSystem.h"
#include "loader/engine/BootLoaderEngine.h"
#include "loader/engine/LoaderErrors.h"
#include "loader/gui/TAboutBox.h"
#include "loader/gui/TForm1.h"
#include "loader/gui/TForm2.h"
#include "loader/gui/TForm4.h"
#include "loader/gui/TForm5.h"
#include "loader/gui/TForm6.h"
#include "loader/legacy/TAboutBox.h"
#include "loader/legacy/TForm1.h"
#include "loader/legacy/TForm2.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/PrivateDataFolders.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestPaths.h"
#include "ui/ManualWindowTimer.h"
#include "ui/qt/ControlTable.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <unistd.h>

using namespace BootLoaderEngineNamespace;

namespace test {
namespace {

// One program's progress form, reached through what both share.
struct Progress {
    const char* program;
    std::function<std::unique_ptr<ui::qt::TableDialog>()> make;
    int memo, gauge, cancel;
    const char* errorSix; // the box of error 6
    bool showsCode12;
};

IBootLoaderEvents& Events(ui::qt::TableDialog& form)
{
    return *dynamic_cast<IBootLoaderEvents*>(&form);
}

TBootLoaderEngine& EngineOf(ui::qt::TableDialog& form)
{
    if (auto* loader = dynamic_cast<LoaderGui::TForm2*>(&form))
        return loader->Engine();
    return dynamic_cast<Brenvik::TForm2&>(form).Engine();
}

const Progress kPrograms[] = {
    {"Loader", [] { return std::make_unique<LoaderGui::TForm2>(nullptr); }, LoaderGui::TForm2::Memo1,
     LoaderGui::TForm2::CGauge1, LoaderGui::TForm2::CancelBtn,
     "Error code #6:\r\n\r\nThe software that you are trying to load is not compatible with the device connected now.",
     true},
    {"Brenvik", [] { return std::make_unique<Brenvik::TForm2>(); }, Brenvik::TForm2::Memo1, Brenvik::TForm2::CGauge1,
     Brenvik::TForm2::CancelBtn,
     "Error code: #6\r\nThe software that you are trying to load is not compatible with the device actually "
     "connected.",
     false},
};

TEST(BothProgressForms, ShowWhatTheEngineReports)
{
    for (const Progress& p : kPrograms) {
        SCOPED_TRACE(p.program);
        MessageBoxRecorder boxes;
        const auto form = p.make();
        IBootLoaderEvents& events = Events(*form);
        EXPECT_EQ(form->Caption(), "Device check");

        events.OnShowMessage("Searching device.", MSG_STATUS);
        events.OnShowMessage("Writing boot section...", MSG_APPEND);
        events.OnShowMessage("Device upgrading", MSG_CAPTION);
        for (int ignored : {2, int {MSG_STATE}, int {MSG_PROTOCOL}, 9})
            events.OnShowMessage("not for the memo", ignored);
        EXPECT_EQ(form->GetText(p.memo), "Searching device.\r\nWriting boot section...");
        EXPECT_EQ(form->Caption(), "Device upgrading");
        events.OnShowMessage("Device upgrading. Wait please", MSG_STATUS);
        EXPECT_EQ(form->GetText(p.memo), "Device upgrading. Wait please");

        // The data transfer: Cancel gives way to the gauge, which shows the percentage.
        form->Show(p.gauge, false);
        form->Show(p.cancel, true);
        events.OnDownloadStarted();
        EXPECT_FALSE(form->IsVisible(p.cancel));
        EXPECT_TRUE(form->IsVisible(p.gauge));
        events.OnGaugeUpdate(40);
        EXPECT_EQ(form->ControlAs<QProgressBar>(p.gauge)->value(), 40);

        // Questions: the warning box with Yes and No.
        boxes.Answer({ui::IDYES, ui::IDNO});
        EXPECT_TRUE(events.OnQuestion("You are loading an older software release. Continue?"));
        EXPECT_FALSE(events.OnQuestion("PIDs don't correspond!"));
        EXPECT_EQ(boxes.Last().caption, "Warning");
        EXPECT_EQ(boxes.Last().icon, ui::MsgIcon::Warning);
        EXPECT_EQ(boxes.Last().buttons, ui::MsgButtons::YesNo);

        // Errors: each program's texts.
        boxes.Clear();
        events.OnError(ERR_NOT_COMPATIBLE);
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_EQ(boxes.Last().text, p.errorSix);
        EXPECT_EQ(boxes.Last().caption, "Error");
        EXPECT_EQ(boxes.Last().icon, ui::MsgIcon::Error);
        events.OnError(ERR_BOOT_OVERWRITE);
        EXPECT_EQ(boxes.Count(), p.showsCode12 ? 2 : 1);

        // Cancel with no task running stops nothing.
        form->Show(p.cancel, true);
        EXPECT_TRUE(form->Press(p.cancel));
        EXPECT_FALSE(EngineOf(*form).TaskRunning());
    }
}

TEST(BothAboutBoxes, TheirTextsAndPicture)
{
    struct Case {
        const char* program;
        std::function<std::unique_ptr<ui::qt::TableDialog>()> make;
        const char* caption;
        const char* name;
        bool engineVersion;
    };
    const Case cases[] = {
        {"Loader", [] { return std::make_unique<LoaderGui::TAboutBox>(); }, "About ORVANE - MRD Firmware Downloader",
         "ORVANE - MRD Firmware Downloader", true},
        {"Brenvik", [] { return std::make_unique<Brenvik::TAboutBox>(); }, "About this program",
         "Orvane Firmware Downloader 3.0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        const auto box = c.make();
        EXPECT_EQ(box->Caption(), c.caption);
        std::vector<std::string> labels;
        bool picture = false;
        for (const QLabel* label : box->findChildren<QLabel*>()) {
            labels.push_back(label->text().toStdString());
            picture = picture || !label->pixmap().isNull();
        }
        EXPECT_NE(std::find(labels.begin(), labels.end(), c.name), labels.end());
        const std::string version = "Engine Ver: " + TBootLoaderEngine::getEngineVersion();
        EXPECT_EQ(std::find(labels.begin(), labels.end(), version) != labels.end(), c.engineVersion);
        EXPECT_TRUE(picture);
    }
}

// One program's main window, reached through what both share.
struct MainWindow {
    const char* program;
    std::function<std::unique_ptr<LoaderGui::TMainForm>(ui::IWindowTimer&)> make;
    const char* programAction;  // the menu item that does what Button1 does
    const char* settingsAction; // the menu item of the settings dialog
    const char* goodFile;
    int aboutId, helpId;
    std::string badFileBox;
    std::string boxHead; // what each error box of code 1 begins with
};

TEST(BothMainForms, FilesSettingsHelpAndAbout)
{
    const MainWindow programs[] = {
        {"Loader", [](ui::IWindowTimer& timer) { return std::make_unique<LoaderGui::TForm1>(&timer); },
         "Programthedevice1", "Modifycommunicationparameters1", "h30.hex", LoaderGui::TAboutBox::IDD,
         LoaderGui::TForm5::IDD, "Error code #1:\r\n\r\nWrong file format.", "Error code #1:\r\n\r\n"},
        {"Brenvik", [](ui::IWindowTimer&) { return std::make_unique<Brenvik::TForm1>(); }, "ProgramDevice1",
         "CommunicationSettings1", "legacy-h30.hex", Brenvik::TAboutBox::IDD, LoaderGui::TForm5::LegacyTemplate().id,
         "Error code: #1\r\nWrong file format.", "Error code: #1\r\n"},
    };
    PrivateDataFolders folders("both-main-forms");
    sim::FakeHidSystem hid; // the loader's USB watch touches no real device
    ScratchFolder dir;
    WriteText(dir.File("bad.hex"), "not a hex file\n");
    for (const MainWindow& p : programs) {
        SCOPED_TRACE(p.program);
        MessageBoxRecorder boxes;
        ui::ManualWindowTimer timer;
        const auto form = p.make(timer);
        std::vector<std::string> chosen;
        std::vector<int> modals;
        form->ChooseFiles = [&](const std::string&) { return chosen; };
        form->RunModal = [&](ui::qt::TableDialog& dialog) {
            modals.push_back(dialog.DialogId());
            if (dialog.DialogId() == form->SettingsForm().DialogId()) {
                dialog.SetCurSel(LoaderGui::TForm4::ComboBox1, 2);
                dialog.SetCurSel(LoaderGui::TForm4::ComboBox2, 4);
            }
            return ui::IDOK;
        };
        auto programEnabled = [&] {
            for (QMenu* menu : form->findChildren<QMenu*>())
                if (menu->actions().contains(form->Action(p.programAction)))
                    emit menu->aboutToShow();
            return form->Action(p.programAction)->isEnabled();
        };
        EXPECT_FALSE(form->Controls().IsEnabled(LoaderGui::TMainForm::Button1));
        EXPECT_FALSE(programEnabled());

        // A good file, a cancelled choice (nothing changes), then a bad one.
        chosen = {Fixture(std::string("loader/") + p.goodFile)};
        form->OpenClick();
        EXPECT_EQ(form->LoadedFile(), chosen.front());
        EXPECT_TRUE(form->Controls().IsEnabled(LoaderGui::TMainForm::Button1));
        EXPECT_TRUE(programEnabled());
        chosen.clear();
        form->OpenClick();
        EXPECT_NE(form->LoadedFile(), "");
        chosen = {dir.File("bad.hex")};
        form->OpenClick();
        EXPECT_EQ(form->LoadedFile(), "");
        EXPECT_FALSE(form->Controls().IsEnabled(LoaderGui::TMainForm::Button1));
        EXPECT_FALSE(programEnabled());
        EXPECT_EQ(boxes.Texts(), std::vector<std::string> {p.badFileBox});
        EXPECT_EQ(form->Settings().startDir, dir.Path());

        // A valid HEX file past the bound (what follows its end record is never read) and a
        // folder: the same code, and the box says why the file was not taken.
        const std::string large = dir.File(std::string("large-") + p.program + ".hex");
        WriteText(large, ReadText(Fixture(std::string("loader/") + p.goodFile)));
        ASSERT_EQ(truncate(large.c_str(), 70 << 20), 0);
        const std::string folder = dir.File("folder.hex");
        std::filesystem::create_directories(folder);
        for (const std::string& path : {large, folder}) {
            boxes.Clear();
            chosen = {path};
            form->OpenClick();
            EXPECT_EQ(form->LoadedFile(), "");
            const std::string why = path == large ? "is too large: 70 MB, and a HEX file holds at most 64 MB."
                                                  : "cannot be read (Is a directory).";
            EXPECT_EQ(boxes.Texts(), std::vector<std::string> {p.boxHead + "The file\r\n" + path + "\r\n" + why});
        }

        // The help and about items show the program's own boxes; the settings item the
        // dialog, whose choice (COM2, 9600) is kept.
        form->Action("Help2")->trigger();
        form->Action("About1")->trigger();
        form->Action(p.settingsAction)->trigger();
        EXPECT_EQ(modals, (std::vector<int> {p.helpId, p.aboutId, form->SettingsForm().DialogId()}));
        EXPECT_EQ(form->Settings().comPort, 2);
        EXPECT_EQ(form->Settings().maxSpeed, 9600);
    }
}

} // namespace
} // namespace test
