/*
 * Tests the message-box layer: ui::MessageBox and ShowMessage go through a replaceable handler,
 * which is a scripted recorder, the built-in fallback or the Qt handler. With no handler
 * installed, a box is printed and given its default answer. The Qt handler shows a QMessageBox on
 * the GUI thread and blocks a calling worker until it is answered. A Qt box runs its own loop
 * until it is answered, so each test that shows one queues the "user" on a timer before making the
 * call. The QtBoxes fixture installs the Qt handler and puts the previous handler back in its
 * destructor.
 */
#include "tests/support/DialogDriver.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/SpinUntil.h"
#include "ui/MessageBox.h"
#include "ui/qt/QtMessageBox.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {

TEST(MessageBoxRecorder, AnswersAWorkerFromTheScriptAndKeepsEveryBox)
{
    test::MessageBoxRecorder boxes;
    // Scripted answers are used in order. Once the script runs out, a box gets its default, which
    // is IDOK for a box with only an OK button.
    boxes.Answer({ui::IDNO});
    int first = 0, second = 0;
    std::thread worker([&] {
        first = ui::MessageBox("Do you want to continue", "Message", ui::MsgIcon::Question, ui::MsgButtons::YesNo);
        second = ui::MessageBox("Error reading from serial port", "Error", ui::MsgIcon::Error);
    });
    // first and second are plain ints, so they are read only after join.
    worker.join();
    EXPECT_EQ(ui::IDNO, first);
    EXPECT_EQ(ui::IDOK, second) << "the default answer after the script";
    const auto shown = boxes.Boxes();
    ASSERT_EQ(2u, shown.size());
    EXPECT_EQ("Do you want to continue", shown[0].text);
    EXPECT_EQ("Message", shown[0].caption);
    EXPECT_EQ(ui::MsgIcon::Question, shown[0].icon);
    EXPECT_EQ(ui::MsgButtons::YesNo, shown[0].buttons);
    EXPECT_EQ("Error", shown[1].caption);
}

TEST(MessageBoxRecorder, RestoresTheHandlerBefore)
{
    test::MessageBoxRecorder outer;
    {
        // Destroying inner restores outer as the handler, so outer records only the box shown
        // after the inner scope ends.
        test::MessageBoxRecorder inner;
        inner.SetDefaultAnswer(ui::IDCANCEL);
        EXPECT_EQ(ui::IDCANCEL, ui::MessageBox("inner", "Warning"));
    }
    ui::MessageBox("outer", "Warning");
    EXPECT_EQ(std::vector<std::string>{"outer"}, outer.Texts());
}

// A box's own default answer and the answer it gives.
struct NamedDefault {
    ui::MsgButtons buttons;
    int named;
    int answer;
};
// A named answer of 0 names nothing, so the box takes its first button.
const NamedDefault kNamedDefaults[] = {
    {ui::MsgButtons::YesNo, 0, ui::IDYES},
    {ui::MsgButtons::YesNo, ui::IDNO, ui::IDNO},
    {ui::MsgButtons::YesNoCancel, ui::IDNO, ui::IDNO},
    {ui::MsgButtons::OkCancel, ui::IDCANCEL, ui::IDCANCEL},
    // An answer the set does not have falls back to its first.
    {ui::MsgButtons::OkCancel, ui::IDNO, ui::IDOK},
};

TEST(MessageBox, DefaultAnswerIsTheFirstButtonUnlessTheBoxNamesOneOfItsOwn)
{
    EXPECT_EQ(ui::IDOK, ui::DefaultAnswer(ui::MsgButtons::OkCancel));
    EXPECT_EQ(ui::IDYES, ui::DefaultAnswer(ui::MsgButtons::YesNoCancel));
    EXPECT_EQ(ui::IDRETRY, ui::DefaultAnswer(ui::MsgButtons::RetryCancel));
    for (const NamedDefault& c : kNamedDefaults) {
        const ui::MessageRequest box{"Send it?", "Attention", ui::MsgIcon::Question, c.buttons, {}, nullptr, c.named};
        EXPECT_EQ(c.answer, ui::DefaultAnswer(box)) << c.named;
    }
    // Without a window layer the box is printed and answered with its default.
    const ui::MessageHandler before = ui::SetMessageHandler({});
    EXPECT_EQ(ui::IDNO, ui::ShowMessage({"Send it?", "Attention", ui::MsgIcon::Question, ui::MsgButtons::YesNo, {},
                                         nullptr, ui::IDNO}));
    ui::SetMessageHandler(before);
}

// Installs the Qt handler for one test.
class QtBoxes : public ::testing::Test {
protected:
    // previous_ holds whatever handler was installed before, so each test runs with the Qt handler
    // only and leaves the global as it found it.
    QtBoxes() : previous_(ui::SetMessageHandler(ui::qt::QtMessageHandler)) {}
    ~QtBoxes() override { ui::SetMessageHandler(std::move(previous_)); }

private:
    ui::MessageHandler previous_;
};

TEST_F(QtBoxes, WorkerWaitsUntilTheBoxOnTheGuiThreadIsAnswered)
{
    // Atomic because the worker writes it while the GUI thread polls it inside SpinUntil.
    std::atomic<int> answer{0};
    // The box runs its own loop on the GUI thread; a timer there plays the user.
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int answerWhileShown = -1;
    QTimer user;
    // This timer polls every millisecond on the GUI thread until a box exists. It then stops,
    // records the box and the worker's answer as they are at that moment, and answers No.
    QObject::connect(&user, &QTimer::timeout, [&] {
        QMessageBox* box = test::DialogDriver::ShownMessageBox();
        if (!box)
            return;
        user.stop();
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        answerWhileShown = answer.load();
        test::DialogDriver::AnswerMessageBox(ui::IDNO);
    });
    user.start(1);
    std::thread worker([&] {
        answer = ui::MessageBox("The actual configuration is modified.\nDo you want to continue", "Message",
                                ui::MsgIcon::Question, ui::MsgButtons::YesNo);
    });
    // SpinUntil runs the GUI thread's events; the worker's box can only be shown while those
    // events are being processed.
    const bool answered = test::SpinUntil([&] { return answer.load() != 0; });
    // If the wait timed out, answering here lets join return instead of hanging.
    if (!answered) // unblock the worker before failing
        test::DialogDriver::AnswerMessageBox(ui::IDNO);
    worker.join();
    ASSERT_TRUE(answered);
    EXPECT_EQ(ui::IDNO, answer.load());
    // A value of 0 means the worker had not returned yet while the box was up.
    EXPECT_EQ(0, answerWhileShown) << "the worker waited while the box was up";
    EXPECT_EQ("Message", title);
    EXPECT_EQ("The actual configuration is modified.\nDo you want to continue", text);
    EXPECT_EQ(QMessageBox::Question, icon);
}

struct Answer {
    ui::MsgButtons buttons;
    int pressed;
};

TEST_F(QtBoxes, EachButtonGivesItsAnswerOnTheGuiThread)
{
    const Answer cases[] = {
        {ui::MsgButtons::Ok, ui::IDOK},
        {ui::MsgButtons::OkCancel, ui::IDCANCEL},
        {ui::MsgButtons::YesNoCancel, ui::IDYES},
        {ui::MsgButtons::RetryCancel, ui::IDRETRY},
        {ui::MsgButtons::AbortRetryIgnore, ui::IDIGNORE},
    };
    for (const Answer& c : cases) {
        // The single-shot timer is queued before the call and fires inside the box's own loop.
        // Capturing c by reference is fine because MessageBox does not return until the box has
        // been answered.
        QTimer::singleShot(0, [&] { EXPECT_TRUE(test::DialogDriver::AnswerMessageBox(c.pressed)); });
        EXPECT_EQ(c.pressed, ui::MessageBox("Caf\xE9", "Attention", ui::MsgIcon::Warning, c.buttons));
    }
}

TEST_F(QtBoxes, EscapeAnswersCancelOrTheOnlyButton)
{
    // Escape takes Cancel when the set has one, and otherwise the only button.
    const Answer cases[] = {{ui::MsgButtons::OkCancel, ui::IDCANCEL}, {ui::MsgButtons::Ok, ui::IDOK}};
    for (const Answer& c : cases) {
        QTimer::singleShot(0, [] {
            QMessageBox* box = test::DialogDriver::ShownMessageBox();
            ASSERT_NE(nullptr, box);
            ASSERT_NE(nullptr, box->escapeButton());
            box->escapeButton()->click();
        });
        EXPECT_EQ(c.pressed, ui::MessageBox("x", "Warning", ui::MsgIcon::Warning, c.buttons));
    }
}

TEST_F(QtBoxes, ReturnOnAFreshBoxGivesItsDefaultAnswer)
{
    for (const NamedDefault& c : kNamedDefaults) {
        bool hadFocus = false;
        // The person presses Return as the box comes up, through the window system.
        QTimer::singleShot(0, [&] {
            QMessageBox* box = test::DialogDriver::ShownMessageBox();
            ASSERT_NE(nullptr, box);
            // The key press goes through the window handle, so the focused default button takes
            // it. hadFocus also checks that this button matches ButtonForAnswer for the expected
            // answer.
            hadFocus = box->focusWidget() == box->button(ui::qt::ButtonForAnswer(c.answer));
            QTest::keyClick(box->windowHandle(), Qt::Key_Return);
        });
        EXPECT_EQ(c.answer, ui::ShowMessage({"Send it?", "Attention", ui::MsgIcon::Question, c.buttons, "$+RX1<CR>",
                                             nullptr, c.named}))
            << c.named;
        EXPECT_TRUE(hadFocus) << c.named;
    }
}

TEST_F(QtBoxes, AWithdrawnQuestionClosesItsBoxAsRefused)
{
    const Answer cases[] = {{ui::MsgButtons::YesNo, ui::IDNO}, {ui::MsgButtons::YesNoCancel, ui::IDCANCEL}};
    for (const Answer& c : cases) {
        auto withdrawn = std::make_shared<ui::CancelSignal>();
        std::string details;
        // Withdrawn from a worker while the box is up; nobody presses anything.
        std::thread worker;
        // The signal is fired from another thread while the box is up. The box closes with the
        // refusing answer of its set: No for YesNo and Cancel for YesNoCancel.
        QTimer::singleShot(0, [&] {
            details = test::DialogDriver::ShownMessageBox()->detailedText().toStdString();
            worker = std::thread([withdrawn] { withdrawn->Fire(); });
        });
        const int answer = ui::ShowMessage({"Send it?", "Attention", ui::MsgIcon::Question, c.buttons, "$+RX1\n$+CP6$-", withdrawn});
        // worker is started inside the timer callback, so it can only be joined once ShowMessage
        // has returned.
        worker.join();
        EXPECT_EQ(c.pressed, answer);
        EXPECT_EQ("$+RX1\n$+CP6$-", details);
        EXPECT_EQ(nullptr, test::DialogDriver::ShownMessageBox());
    }
    // Withdrawn before it shows: no box at all.
    auto gone = std::make_shared<ui::CancelSignal>();
    gone->Fire();
    bool shown = false;
    // The callback checks whether a box exists and answers one if there is.
    QTimer::singleShot(0, [&] {
        shown = test::DialogDriver::ShownMessageBox() != nullptr;
        test::DialogDriver::AnswerMessageBox(ui::IDYES);
    });
    // A signal fired before the call gives IDNO at once, without running a box's loop.
    EXPECT_EQ(ui::IDNO, ui::ShowMessage({"Send it?", "Attention", ui::MsgIcon::Question, ui::MsgButtons::YesNo, {}, gone}));
    // Because no box loop ran, the queued timer has not fired yet; processEvents runs it so that
    // shown can be checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(shown);
}

TEST_F(QtBoxes, TextIsShownFromWindows1252)
{
    // The check runs while the box is up. The expected text is the byte string below, read in that
    // code page.
    QTimer::singleShot(0, [] {
        EXPECT_EQ(QString::fromUtf8("VEYRAGATE\u2122 \u20ac"), test::DialogDriver::ShownMessageBox()->text());
        test::DialogDriver::AnswerMessageBox(ui::IDOK);
    });
    ui::MessageBox("VEYRAGATE\x99 \x80", "Attention", ui::MsgIcon::Information);
}

} // namespace
