// What the main window does with changes that are not on disk when the configuration would go:
// closing the window and New Reader ask, through the real message box, whether to save them;
// Yes saves (and goes on only when the save happened), No lets them go, Cancel keeps everything.
#include "model/readers/ReaderFactory.h"
#include "model/readers/ReaderModel.h"
#include "readers/ReaderCatalogue.h"
#include "shell/frame/FrameCommands.h"
#include "shell/frame/MainFrame.h"
#include "tests/model/document/DocFixture.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/ScratchFolder.h"
#include "ui/ManualWindowTimer.h"
#include "ui/MessageBox.h"
#include "ui/qt/QtMessageBox.h"

#include <QAction>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace FrameCommand;

// Plays the user at the next Qt message box: notes what it shows and presses the button that
// gives the answer. The box runs its own loop on the GUI thread, where the timer fires.
class BoxUser {
public:
    explicit BoxUser(int answer) : answer_(answer)
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QMessageBox* box = test::DialogDriver::ShownMessageBox();
            if (!box)
                return;
            timer_.stop();
            ++shown;
            text = box->text().toStdString();
            caption = box->windowTitle().toStdString();
            buttons = box->standardButtons();
            // A box without the answer's button would wait for a person: close it, the
            // test fails on what it showed.
            if (!test::DialogDriver::AnswerMessageBox(answer_))
                box->reject();
        });
        timer_.start(1);
    }

    int shown = 0;
    std::string text;
    std::string caption;
    QMessageBox::StandardButtons buttons;

private:
    int answer_;
    QTimer timer_;
};

class UnsavedChanges : public doctest::DocFixture {
protected:
    void SetUp() override
    {
        DocFixture::SetUp();
        previousHandler = ui::SetMessageHandler(ui::qt::QtMessageHandler);
        InstallReaderCatalogue();
        MakeDoc();
        doc->firstNewDocument = 0;
        doc->runConnectionWizard = [this](CTVCConfigDoc&) { return ++wizards, 0; };
        frame = std::make_unique<CMainFrame>(*doc);
        frame->SetTimers(timers);
        frame->SetSavePathChooser([this](QWidget*, const std::string&) { return ++saveDialogs, savePath; });

        std::unique_ptr<CReaderModel> connected = CreateReaderModel(9, 0, 310, 310, 0);
        connected->readerType = 9;
        model = connected.get();
        doc->SetMainModel(std::move(connected));
        doc->configurationPresent = 1;
        changedValue = model->safetyTime.GetCurrent() + 1;
        model->safetyTime.SetValue(changedValue, 1);
        doc->hasChanges = 1;
        doc->inSync = 0;
        frame->show();
    }

    void TearDown() override
    {
        frame.reset();
        ui::SetMessageHandler(std::move(previousHandler));
        DocFixture::TearDown();
    }

    // What an answer left: the question asked once, the file saved or not, and the
    // configuration with its change (made unsaved again after a save, for the next case).
    void ExpectAskedThen(const BoxUser& user, bool saved, const std::string& path)
    {
        EXPECT_EQ(user.shown, 1);
        EXPECT_EQ(user.text, "Would you like to save the changes ");
        EXPECT_EQ(std::filesystem::exists(path), saved);
        if (saved) {
            EXPECT_EQ(doc->IsInSync(), 1);
            doc->inSync = 0;
            doc->configurationPath.clear();
        }
        ExpectChangesKept();
    }

    // The configuration and its change, as the user left them.
    void ExpectChangesKept()
    {
        EXPECT_EQ(doc->currentModel, model);
        EXPECT_EQ(model->safetyTime.GetCurrent(), changedValue);
        EXPECT_EQ(doc->HasChanges(), 1);
        EXPECT_EQ(doc->IsInSync(), 0);
    }

    ui::MessageHandler previousHandler;
    ui::ManualWindowTimer timers;
    std::unique_ptr<CMainFrame> frame;
    CReaderModel* model = nullptr;
    int changedValue = 0;
    int wizards = 0;
    int saveDialogs = 0;
    std::string savePath; // what the save dialog gives; "" is a cancelled dialog
    test::ScratchFolder scratch;
};

struct Case {
    const char* what;
    int answer;
    bool saveDialogGivesAPath;
    bool goesOn; // the window closes, or the connection wizard runs
    bool saved;
};

const Case kCases[] = {
    {"Yes, saved", ui::IDYES, true, true, true},
    {"Yes, the save dialog cancelled", ui::IDYES, false, false, false},
    {"No", ui::IDNO, true, true, false},
    {"Cancel", ui::IDCANCEL, true, false, false},
};

} // namespace

TEST_F(UnsavedChanges, ExitAsksAndOnlyYesOrNoCloses)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        frame->show();
        const std::string path = scratch.File(std::string("exit ") + c.what + ".xml");
        savePath = c.saveDialogGivesAPath ? path : "";
        BoxUser user(c.answer);
        frame->Actions(Exit).front()->trigger();
        EXPECT_EQ(user.caption, "Quendrix");
        EXPECT_EQ(user.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        EXPECT_EQ(frame->isVisible(), !c.goesOn);
        ExpectAskedThen(user, c.saved, path);
    }
}

TEST_F(UnsavedChanges, NewReaderAsksAsClosingDoesBeforeTheWizard)
{
    // Each way a user gives the command: menu item, toolbar button, Ctrl+N.
    const auto actions = frame->Actions(NewReader);
    ASSERT_GE(actions.size(), 3u);
    for (const Case& c : kCases) {
        for (QAction* action : actions) {
            SCOPED_TRACE(std::string(c.what) + " / " + action->text().toStdString());
            const std::string path = scratch.File("new.xml");
            std::filesystem::remove(path);
            savePath = c.saveDialogGivesAPath ? path : "";
            wizards = 0;
            BoxUser user(c.answer);
            action->trigger();
            EXPECT_EQ(wizards, c.goesOn ? 1 : 0);
            // The wizard here is cancelled, so even after Yes or No the configuration stays.
            ExpectAskedThen(user, c.saved, path);
            EXPECT_TRUE(frame->isVisible());
        }
    }
}

TEST_F(UnsavedChanges, NothingIsAskedWhenTheChangesAreOnDisk)
{
    savePath = scratch.File("saved.xml");
    ASSERT_EQ(frame->SaveConfiguration(false), 1);
    BoxUser user(ui::IDCANCEL);
    frame->Actions(NewReader).front()->trigger();
    EXPECT_EQ(wizards, 1);
    frame->Actions(Exit).front()->trigger();
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(user.shown, 0);
}

TEST_F(UnsavedChanges, ASaveThatFailsKeepsTheWindowAndSaysSo)
{
    // A folder where the file should be: no one, root included, can write it.
    savePath = scratch.File("taken");
    std::filesystem::create_directory(savePath);
    // The question, then the save's own failure messages, each answered.
    std::vector<std::string> texts;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (QMessageBox* box = test::DialogDriver::ShownMessageBox()) {
            texts.push_back(box->text().toStdString());
            if (!test::DialogDriver::AnswerMessageBox(texts.size() == 1 ? ui::IDYES : ui::IDOK))
                box->reject();
        }
    });
    user.start(1);
    frame->Actions(Exit).front()->trigger();
    user.stop();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), "Would you like to save the changes ");
    EXPECT_EQ(texts.back(), "Error saving file");
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(std::filesystem::is_directory(savePath));
    ExpectChangesKept();
}
