/*
 * Tests how calls posted from worker threads reach the GUI thread. The Qt UI thread runs posts in
 * order, holds PostOutsideModal calls until no modal loop is running, and blocks an InvokeOnUi
 * caller until its call has run; the Qt window timer fires on the GUI thread whichever thread
 * started it. The manual UI thread and manual timer let a test run posts and fire timers itself.
 * UseUiThread installs a thread for one test and restores the previous one, so later tests, which
 * may run with no thread installed, see posts and invokes run at once.
 */
#include "tests/support/DialogDriver.h"
#include "tests/support/SpinUntil.h"
#include "ui/MessageBox.h"
#include "ui/ManualUiThread.h"
#include "ui/ManualWindowTimer.h"
#include "ui/qt/ModalScope.h"
#include "ui/qt/QtMessageBox.h"
#include "ui/qt/QtUiThread.h"
#include "ui/qt/QtWindowTimer.h"

#include <QMessageBox>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Installs a UI thread for one test and puts the one before back.
class UseUiThread {
public:
    // SetUiThread returns the thread it replaces, which the destructor installs again.
    explicit UseUiThread(ui::IUiThread* thread) : previous_(ui::SetUiThread(thread)) {}
    ~UseUiThread() { ui::SetUiThread(previous_); }

private:
    ui::IUiThread* previous_;
};

TEST(QtUiThread, PostedCallsRunOnTheGuiThreadInOrder)
{
    ui::qt::QtUiThread gui;
    UseUiThread use(&gui);
    std::vector<int> order;
    // It starts true, so a single call off the GUI thread turns it false for good.
    std::atomic<bool> allOnGui{true};
    std::thread worker([&] {
        EXPECT_FALSE(ui::IsUiThread());
        for (int i = 0; i < 3; ++i)
            ui::PostToUi([&, i] {
                allOnGui = allOnGui && ui::IsUiThread();
                order.push_back(i);
            });
    });
    worker.join();
    // The worker has joined, yet PostToUi only queued the calls; they run while the test thread
    // spins in SpinUntil.
    EXPECT_TRUE(order.empty()) << "queued, not run on the worker";
    ASSERT_TRUE(test::SpinUntil([&] { return order.size() == 3; }));
    EXPECT_EQ((std::vector<int>{0, 1, 2}), order);
    EXPECT_TRUE(allOnGui);
}

TEST(QtUiThread, CallsPostedOutsideModalLoopsNeverRunInsideOne)
{
    ui::qt::QtUiThread gui;
    UseUiThread use(&gui);
    ui::MessageHandler previous = ui::SetMessageHandler(ui::qt::QtMessageHandler);
    // Each call asks a question; the person answers each box one turn after it shows.
    std::vector<std::string> asked;
    std::vector<int> depths;
    std::vector<std::string> order;
    std::atomic<int> plainRan{0};
    QTimer person;
    // The timer plays the person: on the first tick that finds a box it records the text and the
    // modal depth, and on a later tick that finds the same text it answers OK, so each box is
    // recorded once and then closed.
    QObject::connect(&person, &QTimer::timeout, [&] {
        QMessageBox* box = test::DialogDriver::ShownMessageBox();
        if (!box)
            return;
        const std::string text = box->text().toStdString();
        if (!asked.empty() && asked.back() == text) {
            test::DialogDriver::AnswerMessageBox(ui::IDOK);
            return;
        }
        asked.push_back(text);
        depths.push_back(ui::qt::ModalDepth());
    });
    person.start(1);
    std::thread worker([&] {
        for (const char* name : {"one", "two", "three"})
            ui::PostOutsideModal([&, name] {
                order.push_back(name);
                ui::MessageBox(name, "Attention");
            });
        // A plain post still runs inside a box's loop.
        ui::PostToUi([&] { plainRan = ui::qt::ModalDepth(); });
    });
    worker.join();
    // The person timer is stopped only once all three calls ran and no box is left, so the last
    // box is still answered.
    ASSERT_TRUE(test::SpinUntil([&] { return order.size() == 3 && !test::DialogDriver::ShownMessageBox(); }));
    person.stop();
    // The previous handler is restored so later tests do not show Qt boxes.
    ui::SetMessageHandler(previous);
    EXPECT_EQ((std::vector<std::string>{"one", "two", "three"}), order);
    EXPECT_EQ((std::vector<std::string>{"one", "two", "three"}), asked);
    EXPECT_EQ((std::vector<int>{1, 1, 1}), depths) << "no box opened inside another";
    EXPECT_EQ(1, plainRan.load()) << "the plain post ran while the first box was up";
}

TEST(QtUiThread, InvokeBlocksTheWorkerUntilTheCallRan)
{
    ui::qt::QtUiThread gui;
    UseUiThread use(&gui);
    int value = 0; // written on the GUI thread, read by the worker after Invoke
    std::atomic<int> seen{-1};
    std::thread worker([&] {
        ui::InvokeOnUi([&] { value = 42; });
        // InvokeOnUi returns only after the lambda ran, so this plain read of value sees 42.
        seen = value;
    });
    ASSERT_TRUE(test::SpinUntil([&] { return seen.load() != -1; }));
    worker.join();
    EXPECT_EQ(42, seen.load());
    int direct = 0;
    ui::InvokeOnUi([&] { direct = 1; });
    EXPECT_EQ(1, direct) << "on the GUI thread itself the call runs at once";
}

TEST(QtWindowTimer, StartedFromAWorkerFiresOnTheGuiThread)
{
    ui::qt::QtWindowTimer timers;
    std::atomic<int> fired{0};
    std::atomic<bool> onGui{true};
    QThread* gui = QThread::currentThread();
    std::thread worker([&] {
        // Id 1 with a 5 ms interval, started from a thread other than the GUI thread.
        timers.Start(1, 5, [&] {
            onGui = onGui && QThread::currentThread() == gui;
            // Killing on the second firing keeps fired at exactly 2 however long SpinUntil goes
            // on.
            if (++fired == 2)
                timers.Kill(1); // the handler ends its own timer
        });
    });
    worker.join();
    ASSERT_TRUE(test::SpinUntil([&] { return fired.load() >= 2; }));
    EXPECT_TRUE(onGui);
    EXPECT_FALSE(timers.IsRunning(1));
    EXPECT_EQ(2, fired.load());
}

TEST(QtWindowTimer, RestartReplacesIntervalAndCallback)
{
    ui::qt::QtWindowTimer timers;
    int first = 0, second = 0;
    timers.Start(3, 100000, [&] { ++first; });
    // Starting id 3 again before the 100000 ms timer fires replaces both its interval and its
    // callback, so first stays 0.
    timers.Start(3, 1, [&] {
        ++second;
        timers.Kill(3);
    });
    ASSERT_TRUE(test::SpinUntil([&] { return second == 1; }));
    EXPECT_EQ(0, first);
}

TEST(ManualUiThread, RunsPostedCallsWhenTold)
{
    ui::ManualUiThread manual;
    UseUiThread use(&manual);
    std::vector<int> order;
    std::thread worker([&] {
        ui::PostToUi([&] { order.push_back(1); });
        ui::PostToUi([&] {
            order.push_back(2);
            ui::PostToUi([&] { order.push_back(3); }); // posted while running
        });
    });
    worker.join();
    // Only the two outer posts are queued; the nested one does not exist yet.
    EXPECT_EQ(2, manual.PendingCount());
    // RunPending also runs the call posted during the run, so it reports 3 and a post made mid-run
    // is drained in the same pass.
    EXPECT_EQ(3, manual.RunPending());
    EXPECT_EQ((std::vector<int>{1, 2, 3}), order);
}

TEST(ManualUiThread, InvokeFromAWorkerWaitsForTheOwner)
{
    ui::ManualUiThread manual;
    UseUiThread use(&manual);
    std::atomic<bool> done{false};
    int value = 0;
    std::thread worker([&] {
        ui::InvokeOnUi([&] { value = 7; });
        done = true;
    });
    // RunUntil runs pending calls on this thread until the predicate holds; the worker stays
    // blocked in InvokeOnUi until RunUntil runs its call.
    EXPECT_TRUE(manual.RunUntil([&] { return done.load(); }));
    worker.join();
    EXPECT_EQ(7, value);
}

TEST(UiThread, WithoutAnInstalledThreadCallsRunAtOnce)
{
    int ran = 0;
    // No UseUiThread here, so both calls run inline on this thread.
    ui::PostToUi([&] { ++ran; });
    ui::InvokeOnUi([&] { ++ran; });
    EXPECT_EQ(2, ran);
}

TEST(ManualWindowTimer, WorkerStartsTestFires)
{
    ui::ManualWindowTimer timers;
    int fired = 0;
    std::thread worker([&] {
        timers.Start(1, 100, [&] {
            ++fired;
            timers.Kill(1);
        });
    });
    worker.join();
    // The first argument of Start is the timer id and the second the interval; Interval gives -1
    // once the timer is killed.
    EXPECT_EQ(100, timers.Interval(1));
    EXPECT_TRUE(timers.Fire(1));
    EXPECT_FALSE(timers.Fire(1)) << "killed by its handler";
    EXPECT_EQ(1, fired);
    EXPECT_EQ(-1, timers.Interval(1));
}

} // namespace
