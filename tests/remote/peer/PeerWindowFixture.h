#pragma once

#include "model/document/TVCConfigDoc.h"
#include "readers/ReaderCatalogue.h"
#include "tests/remote/peer/PeerTestSupport.h"
#include "tests/support/PrivateDataFolders.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SpinUntil.h"
#include "tests/support/TestClock.h"
#include "ui/qt/ModalScope.h"
#include "ui/qt/QtMessageBox.h"
#include "ui/qt/QtUiThread.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace peertest {

// Stands in for the person at the screen: sees every message box the window layer shows and
// answers it from a script on the box's own event loop, or leaves it open. Keeps what it saw.
class BoxWatcher final : public QObject {
public:
    struct Seen {
        std::string text;
        std::string details;
        // Our modal loops running when it showed (1: only its own) and the boxes on screen.
        int depth = 0;
        int visible = 0;
        // Answered by the watcher; otherwise it closed by itself.
        bool answered = false;
        bool closed = false;
        // No is its default button and has the focus.
        bool noByDefault = false;
        // The text of its Abort button, the further way to say no ("" without one).
        std::string stopLabel;
    };

    // Scripted answers: Return or Escape pressed on the fresh box, through the window system.
    static constexpr int kPressReturn = -1;
    static constexpr int kPressEscape = -2;

    BoxWatcher() { qApp->installEventFilter(this); }
    ~BoxWatcher() override { qApp->removeEventFilter(this); }

    // Answers for the next boxes (IDYES, IDNO, kPressReturn), in order; once they run out a box
    // is left open.
    void Answer(std::initializer_list<int> answers) { script.insert(script.end(), answers); }
    // Every box without a scripted answer gets this one (0: left open).
    void AnswerAllWith(int answer) { fallback = answer; }
    // Runs when a box shows, before it is answered (the test's hand on the peer).
    void OnShow(std::function<void(const Seen&)> call) { onShow = std::move(call); }
    // A box is answered only once this holds (looked at on the box's own loop); empty: at once.
    void AnswerOnceReady(std::function<bool()> ready) { answerReady = std::move(ready); }

    // Forgets the boxes seen (and the script).
    void Clear()
    {
        seen.clear();
        shown.clear();
        script.clear();
    }

    int Count() const { return static_cast<int>(seen.size()); }
    int OpenCount() const
    {
        int open = 0;
        for (const Seen& s : seen)
            open += s.closed ? 0 : 1;
        return open;
    }
    int MostAtOnce() const
    {
        int most = 0;
        for (const Seen& s : seen)
            most = std::max({most, s.depth, s.visible});
        return most;
    }

    std::vector<Seen> seen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (!box)
            return false;
        if (event->type() == QEvent::Show && std::find(shown.begin(), shown.end(), box) == shown.end()) {
            shown.push_back(box);
            Seen s;
            s.text = box->text().toStdString();
            s.details = box->detailedText().toStdString();
            s.depth = ui::qt::ModalDepth();
            QAbstractButton* no = box->button(QMessageBox::No);
            s.noByDefault = no && box->defaultButton() == no && box->focusWidget() == no;
            if (QAbstractButton* stop = box->button(QMessageBox::Abort))
                s.stopLabel = stop->text().toStdString();
            for (QWidget* w : QApplication::topLevelWidgets())
                s.visible += qobject_cast<QMessageBox*>(w) && w->isVisible() ? 1 : 0;
            seen.push_back(s);
            const std::size_t index = seen.size() - 1;
            if (onShow)
                onShow(seen.back());
            int answer = fallback;
            if (!script.empty()) {
                answer = script.front();
                script.pop_front();
            }
            if (answer != 0) {
                QPointer<QMessageBox> open(box);
                auto* later = new QTimer(box);
                later->setInterval(1);
                QObject::connect(later, &QTimer::timeout, box, [this, open, later, answer, index] {
                    if (!open || !open->isVisible()) {
                        later->stop();
                        return;
                    }
                    if (answerReady && !answerReady())
                        return;
                    later->stop();
                    if (answer == kPressReturn || answer == kPressEscape) {
                        seen[index].answered = true;
                        QTest::keyClick(open->windowHandle(), answer == kPressReturn ? Qt::Key_Return : Qt::Key_Escape);
                    } else if (QAbstractButton* button = open->button(ui::qt::ButtonForAnswer(answer))) {
                        seen[index].answered = true;
                        button->click();
                    }
                });
                later->start();
            }
        } else if (event->type() == QEvent::Hide) {
            for (std::size_t i = 0; i < shown.size(); ++i)
                if (shown[i] == box)
                    seen[i].closed = true;
        }
        return false;
    }

private:
    std::deque<int> script;
    int fallback = 0;
    std::function<void(const Seen&)> onShow;
    std::function<bool()> answerReady;
    std::vector<QPointer<QMessageBox>> shown;
};

// The peak resident size of this process so far, in kB (0 when unknown).
inline long PeakResidentKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with("VmHWM:"))
            return std::atol(line.c_str() + 6);
    return 0;
}

} // namespace peertest

// One document on the real window layer: calls posted to the GUI thread and message boxes
// shown there by the Qt implementations (offscreen), a BoxWatcher at the screen, the test clock,
// its own folders and a recording main window.
class PeerWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        folders.emplace("peerwin");
        ASSERT_TRUE(folders->Ok());
        test::WriteText(folders->DataFolder() + "Devices.cfg", peertest::kDevices);
        test::WriteText(folders->DataFolder() + "Remoting.cfg", "[REMOTING]\nEnabled=1\nPort=0\n");
        InstallReaderCatalogue();
        previousUi = ui::SetUiThread(&uiThread);
        previousHandler = ui::SetMessageHandler(ui::qt::QtMessageHandler);
        doc = std::make_unique<CTVCConfigDoc>();
        doc->frame = &frame;
    }

    void TearDown() override
    {
        doc.reset();
        // What the link posted before it went finds no link and ends.
        QCoreApplication::processEvents();
        ui::SetMessageHandler(previousHandler);
        ui::SetUiThread(previousUi);
    }

    void Listen()
    {
        port = peertest::ListenOnLoopback(*doc);
        ASSERT_GT(port, 0);
    }

    // Runs the GUI thread's events until done holds; the limit only ends a broken test.
    static bool SpinUntil(const std::function<bool()>& done) { return test::SpinUntil(done, 20000); }

    std::optional<test::PrivateDataFolders> folders;
    test::TestClock clock;
    // Holds the link's worker for a test that needs a round of its in a known state; it lives
    // as long as the document, whose worker may be reading the time through it.
    peertest::WorkerHold hold{clock};
    ui::qt::QtUiThread uiThread;
    ui::IUiThread* previousUi = nullptr;
    ui::MessageHandler previousHandler;
    peertest::BoxWatcher boxes;
    peertest::RecordingDocFrame frame;
    std::unique_ptr<CTVCConfigDoc> doc;
    int port = 0;
};
