// The scan loops on the fake serial backend with the test clock: every line setting is seen.
#include "link/PortScan.h"
#include "link/ScanReport.h"
#include "tests/link/TricklingClock.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TestClock.h"

#include "FakeReaderLink.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <functional>

namespace {

// Records the settings of each trial the scan reports. If onTrial is set, it is called with the
// running count starting at 1; tests use that count to change a fake port part-way through a scan.
class Trials final : public IScanObserver {
public:
    void OnTrial(const SerialSettings& s) override
    {
        seen.push_back(s);
        if (onTrial)
            onTrial(static_cast<int>(seen.size()));
    }
    std::vector<SerialSettings> seen;
    std::function<void(int)> onTrial;
};

// Holds twenty fake ports, with ports[n-1] holding COMn. The scan reuses one port object and is
// given two known answers and a shared abort flag.
class Scan : public ::testing::Test {
protected:
    Scan()
    {
        for (int n = 1; n <= 20; ++n)
            ports[static_cast<std::size_t>(n - 1)] = backend.AddPort("COM" + std::to_string(n));
    }

    // Every port flag is set; the other options keep their defaults.
    ScanOptions AllPorts() const
    {
        ScanOptions options;
        options.ports.fill(true);
        return options;
    }

    int Run(const ScanOptions& options)
    {
        // Runs the scan without findings. The matched reply lands in answer; the result is 0 on a
        // match and -1 otherwise.
        return RunPortScan(port, answers, options, abort, &trials, answer);
    }

    test::TestClock clock;
    test::MessageBoxRecorder boxes;
    platform::FakeSerialBackend backend;
    std::array<std::shared_ptr<platform::FakeSerialPort>, 20> ports;
    CSerialPort port;
    std::vector<std::string> answers{"OTHER 2.00", "TEST READER 1.00"};
    std::atomic<int> abort{0};
    Trials trials;
    std::string answer;
};

// Builds a simulated reader that answers with identity only at the given line. The Line lists
// baud, data bits, parity and stop bits, in that order.
sim::ReaderProfile ReaderAt(sim::Line line, std::string identity = "TEST READER 1.00")
{
    sim::ReaderProfile profile;
    profile.identity = std::move(identity);
    profile.line = line;
    return profile;
}

} // namespace

TEST_F(Scan, ReaderIsFoundAtItsSettingsAfterEveryCombinationBefore)
{
    // ports[2] is COM3.
    sim::FakeReaderLink reader(ports[2], ReaderAt({38400, 7, 1, 2}));
    ScanOptions options;
    options.ports[2] = true;
    options.settleMs = 500;
    ASSERT_EQ(Run(options), 0);
    EXPECT_EQ(answer, "TEST READER 1.00");
    // The time-out is the scan's 1000 ms for 38400 baud, not a value taken from the reader.
    EXPECT_EQ(port.GetSettings(), (SerialSettings{3, 38400, 1, 7, 2, 1000})) << "left open at the match";
    EXPECT_EQ(port.IsOpen(), 1);

    // 38400 is the third baud, odd the second parity, 7 the second data bits, two the second stop bits.
    ASSERT_EQ(trials.seen.size(), 2u * 12 + 4 + 2 + 1 + 1);
    // Parity is tried as even (2), odd (1), then none (0); data bits as 8 then 7; stop bits as 0
    // then 2, varied fastest.
    EXPECT_EQ(trials.seen[0], (SerialSettings{3, 9600, 2, 8, 0, 1000}));
    EXPECT_EQ(trials.seen[1], (SerialSettings{3, 9600, 2, 8, 2, 1000}));
    EXPECT_EQ(trials.seen[2], (SerialSettings{3, 9600, 2, 7, 0, 1000}));
    EXPECT_EQ(trials.seen[4], (SerialSettings{3, 9600, 1, 8, 0, 1000}));
    EXPECT_EQ(trials.seen[12], (SerialSettings{3, 19200, 2, 8, 0, 1000}));
    // The reader ignores the query at every other setting, so only one line reached it.
    EXPECT_EQ(reader.Core().Lines(), std::vector<std::string>{"$+$!"}) << "only the matching trial was heard";
    // The query is framed by carriage returns.
    EXPECT_EQ(ports[2]->Written().substr(0, 6), "\r$+$!\r");
    // The test clock records one settle pause of settleMs for each trial.
    EXPECT_EQ(clock.Sleeps(), std::vector<int>(trials.seen.size(), 500));
}

TEST_F(Scan, TimeOutsFollowTheBaud)
{
    // From 1200 baud up the time-out is 1000 ms; each halving below that adds 200 ms: 600 gives
    // 1200 and 300 gives 1400.
    EXPECT_EQ(ScanTimeoutMs(9600), 1000);
    EXPECT_EQ(ScanTimeoutMs(1200), 1000);
    EXPECT_EQ(ScanTimeoutMs(600), 1200);
    EXPECT_EQ(ScanTimeoutMs(300), 1400);
    // The status text gives port, baud, parity letter, data bits, stop-bit value and time-out;
    // parity 1 shows as O.
    EXPECT_EQ(ScanStatusText({4, 38400, 1, 7, 2, 1000}), "COM: 4, 38400, O, 7, 2, 1000");
}

TEST_F(Scan, NoReaderOnTwentyPortsEndsClosedAndQuickly)
{
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Run(AllPorts()), -1);
    const auto took = std::chrono::steady_clock::now() - start;
    // There are kTrialsPerPort trials on each of the twenty ports with no match anywhere. The last
    // trial is COM20's final combination: 300 baud, no parity, 7 data bits, stop value 2, with its
    // 1400 ms time-out.
    EXPECT_EQ(trials.seen.size(), 20u * kTrialsPerPort);
    EXPECT_EQ(trials.seen.back(), (SerialSettings{20, 300, 0, 7, 2, 1400}));
    EXPECT_EQ(port.IsOpen(), 0);
    // This bound is on wall time, measured with steady_clock.
    EXPECT_LT(took, std::chrono::seconds(5));
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(Scan, OnlyChosenPortsAreOpened)
{
    ScanOptions options;
    options.ports[4] = true;
    EXPECT_EQ(Run(options), -1);
    for (int n = 0; n < 20; ++n)
        EXPECT_EQ(ports[static_cast<std::size_t>(n)]->OpenCount(), n == 4 ? kTrialsPerPort : 0) << n;
}

TEST_F(Scan, PortsThatCannotBeOpenedAreSkipped)
{
    // COM1 is busy and COM2 is missing. Neither opens, and no trial is reported for them, so the
    // first trial seen is on COM3.
    ports[0]->SetBusy(true);
    ports[1]->SetPresent(false);
    sim::FakeReaderLink reader(ports[2], ReaderAt({9600, 8, 0, 0}));
    EXPECT_EQ(Run(AllPorts()), 0);
    EXPECT_EQ(trials.seen.front().portNumber, 3);
    EXPECT_EQ(port.GetSettings(), (SerialSettings{3, 9600, 0, 8, 0, 1000}));
}

TEST_F(Scan, PortsItCouldNotOpenAreKeptForTheReport)
{
    // COM1 held all along, COM2 gone, COM3 taken by another program after 10 trials, COM4 silent.
    ports[0]->SetBusy(true);
    ports[1]->SetPresent(false);
    // Only trials that opened reach the observer. With COM1 and COM2 failing from the start, the
    // tenth count is COM3's tenth trial.
    trials.onTrial = [this](int count) {
        if (count == 10)
            ports[2]->SetBusy(true);
    };
    ScanOptions options;
    options.ports[0] = options.ports[1] = options.ports[2] = options.ports[3] = true;
    ScanFindings findings;
    ASSERT_EQ(RunPortScan(port, answers, options, abort, &trials, answer, &findings), -1);
    ASSERT_EQ(findings.unopened.size(), 3u);
    const UnopenedPort& held = findings.unopened[0];
    EXPECT_EQ(held.portNumber, 1);
    EXPECT_EQ(held.status, CSerialPort::kBusy);
    // failed and trials count attempts per port; a port held all along failed every attempt.
    EXPECT_EQ(held.failed, kTrialsPerPort);
    EXPECT_EQ(held.trials, kTrialsPerPort);
    EXPECT_EQ(findings.unopened[1].portNumber, 2);
    EXPECT_EQ(findings.unopened[1].status, CSerialPort::kNotPresent);
    EXPECT_EQ(findings.unopened[1].error, ENOENT);
    const UnopenedPort& taken = findings.unopened[2];
    EXPECT_EQ(taken.portNumber, 3);
    EXPECT_EQ(taken.status, CSerialPort::kBusy);
    // COM3 opened for its first ten combinations, then failed the rest.
    EXPECT_EQ(taken.failed, kTrialsPerPort - 10);
    EXPECT_EQ(taken.trials, kTrialsPerPort);
    EXPECT_TRUE(findings.heard.empty());
}

TEST_F(Scan, APortTheQuickTryAlsoOpenedIsToldOfItsOwnLineSettings)
{
    // The quick try asks COM1 at its own settings before the full scan tries its 108.
    const std::string held = "was held by another program during the scan (";
    struct Case {
        const char* what;
        bool busyFromStart;
        int takenAtTrial;    // the port is taken after this trial opened it; 0: never
        int releasedAtTrial; // the port is free again after this trial (of another port); 0: never
        int quickPort;
        std::string says;    // empty: the port is not told as unopened
    };
    const Case cases[] = {
        {"taken after the quick try and nine settings", false, 10, 0, 1,
         held + "99 of the 108 line settings could not be tried)."},
        {"taken right after the quick try", false, 1, 0, 1,
         held + "108 of the 108 line settings could not be tried)."},
        {"held from the start", true, 0, 0, 1, "is held by another program, so the scan could not open it."},
        {"held for the quick try only", true, 0, kTrialsPerPort, 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every port is freed and the observer replaced, so each case starts fresh and counts
        // trials from 1.
        for (const auto& p : ports)
            p->SetBusy(false);
        trials = Trials();
        const std::shared_ptr<platform::FakeSerialPort> quick = ports[static_cast<std::size_t>(c.quickPort - 1)];
        quick->SetBusy(c.busyFromStart);
        // Captures c and quick by reference. It takes the quick port after one trial count and
        // frees it after another.
        trials.onTrial = [&](int count) {
            if (count == c.takenAtTrial)
                quick->SetBusy(true);
            if (count == c.releasedAtTrial)
                quick->SetBusy(false);
        };
        ScanOptions options;
        options.ports[0] = true;
        options.ports[static_cast<std::size_t>(c.quickPort - 1)] = true;
        options.quickTry = true;
        // The quick try's settings name the quick port itself; COM1 is chosen for the full scan as
        // well.
        options.quickSettings = SerialSettings{c.quickPort, 9600, 0, 8, 0, 1000};
        ScanFindings findings;
        ASSERT_EQ(RunPortScan(port, answers, options, abort, &trials, answer, &findings), -1);
        // ScannedPorts lists the quick port first.
        const std::string text = NoReaderFoundText(findings, ScannedPorts(options, c.quickPort), "/data/Devices.cfg");
        // In the last case, COM2 is busy for the quick try and is freed after COM1's full run of
        // trials. It then opens for all its own trials, so nothing is reported as unopened.
        if (c.says.empty()) {
            EXPECT_TRUE(findings.unopened.empty()) << text;
            EXPECT_TRUE(text.starts_with("No device answered the identity query on COM2")) << text;
        } else {
            // The quick try is trial 1 and nine full-scan settings follow before the port is
            // taken, so 99 of 108 fail; a port taken at trial 1 fails all 108.
            EXPECT_NE(text.find("COM" + std::to_string(c.quickPort)), std::string::npos) << text;
            EXPECT_NE(text.find(c.says), std::string::npos) << text;
        }
        // The quick try's own attempt is never added to the 108 line settings.
        EXPECT_EQ(text.find("109"), std::string::npos) << text;
    }
    // c and quick live only inside the loop; clearing the callback leaves nothing holding
    // references to them.
    trials.onTrial = nullptr;
}

TEST_F(Scan, AbortEndsTheScanAfterTheCurrentTrial)
{
    // Abort is set inside the third trial; the scan finishes that trial and then stops.
    trials.onTrial = [this](int count) {
        if (count == 3)
            abort = 1;
    };
    EXPECT_EQ(Run(AllPorts()), -1);
    EXPECT_EQ(trials.seen.size(), 3u);
    EXPECT_EQ(port.IsOpen(), 0);
    int opens = 0;
    for (const auto& p : ports)
        opens += p->OpenCount();
    EXPECT_EQ(opens, 3) << "the remaining combinations are skipped without opening";
}

TEST_F(Scan, QuickTryUsesThePortsCurrentSettings)
{
    sim::FakeReaderLink reader(ports[0], ReaderAt({19200, 8, 0, 0}));
    // The port is opened before the scan at 19200 with a 2000 ms time-out. The quick try reuses
    // exactly these settings, time-out included, and matches on its first trial.
    ASSERT_EQ(port.Open(1, 19200, 0, 8, 0, 2000), 0);
    ScanOptions options = AllPorts();
    options.quickTry = true;
    options.settleMs = 500;
    ASSERT_EQ(Run(options), 0);
    EXPECT_EQ(trials.seen, (std::vector<SerialSettings>{{1, 19200, 0, 8, 0, 2000}}));
    // Only one query is sent: the full scan never ran after the quick try matched.
    EXPECT_EQ(ports[0]->Written(), "\r$+$!\r");
}

TEST_F(Scan, QuickTryGivesUpALineThatKeepsSending)
{
    // COM1 answers the query with 100000 'A's, a reply that has not ended when the quick try stops
    // reading.
    ports[0]->SetLineResponder(
        [](const std::string& line) { return line == "$+$!" ? std::string(100000, 'A') : std::string(); });
    ASSERT_EQ(port.Open(1, 9600, 0, 8, 0, 2000), 0);
    ScanOptions options;
    options.quickTry = true;
    TricklingClock trickling;
    EXPECT_EQ(Run(options), -1);
    // Almost all of the reply is still pending in the fake port after the scan closed it.
    EXPECT_GT(ports[0]->PendingInput(), 100000u - 20u) << "cut off by time, not after a full buffer";
    EXPECT_EQ(port.IsOpen(), 0);
}

TEST_F(Scan, FailingReadersAreNotFound)
{
    // A garbled reply, a never-ending line and silence each run through all of COM1's combinations
    // without a match. The reader link is rebuilt for each fault.
    for (sim::Fault fault : {sim::Fault::Garbage, sim::Fault::Endless, sim::Fault::Silent}) {
        sim::ReaderProfile profile = ReaderAt({9600, 8, 2, 0});
        profile.fault = fault;
        sim::FakeReaderLink reader(ports[0], profile);
        ScanOptions options;
        options.ports[0] = true;
        // seen is cleared so each fault's count starts at zero.
        trials.seen.clear();
        EXPECT_EQ(Run(options), -1);
        EXPECT_EQ(trials.seen.size(), static_cast<std::size_t>(kTrialsPerPort));
        EXPECT_EQ(port.IsOpen(), 0);
    }
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(Scan, DialogKeepsEveryReplyAsItsAnswer)
{
    sim::FakeReaderLink reader(ports[0], ReaderAt({9600, 8, 2, 0}, "STRANGER 9"));
    ScanOptions options;
    options.ports[0] = true;
    // With this flag any reply becomes the answer. The result stays -1 because STRANGER 9 is not
    // among the answers.
    options.answerFromEveryReply = true;
    EXPECT_EQ(Run(options), -1);
    EXPECT_EQ(answer, "STRANGER 9");
}

TEST_F(Scan, WorkerThreadHandsBackItsExitCode)
{
    CScanThread thread;
    EXPECT_EQ(thread.Wait(), -1) << "no worker";
    // Start runs the function on a worker, and Wait returns the function's result.
    ASSERT_TRUE(thread.Start([] { return 0; }));
    EXPECT_EQ(thread.Wait(), 0);
    // With the scan itself as the worker and no reader present, the result is -1.
    ASSERT_TRUE(thread.Start([this] { return Run(AllPorts()); }));
    EXPECT_EQ(thread.Wait(), -1);
}

TEST_F(Scan, RepliesThatMatchNothingAreKeptOncePerPortAndText)
{
    // An unknown reader at 9600 8N1 on COM2; junk and a line that never stops on COM4 and COM5.
    sim::FakeReaderLink unknown(ports[1], ReaderAt({9600, 8, 0, 0}, "SIM-READER 1.00"));
    // One profile serves both faulty readers; only the fault changes between the two links.
    sim::ReaderProfile junk = ReaderAt({9600, 8, 0, 0});
    junk.fault = sim::Fault::Garbage;
    sim::FakeReaderLink garbage(ports[3], junk);
    junk.fault = sim::Fault::Endless;
    sim::FakeReaderLink endless(ports[4], junk);
    ScanOptions options;
    options.ports[1] = options.ports[3] = options.ports[4] = true;
    ScanFindings findings;
    ASSERT_EQ(RunPortScan(port, answers, options, abort, &trials, answer, &findings), -1);
    const std::vector<HeardReply>& heard = findings.heard;
    EXPECT_EQ(answer, "") << "only a match sets the answer";
    ASSERT_EQ(heard.size(), 3u);
    // The unknown reader replies only at its own line, so its reply is kept once, with those
    // settings.
    EXPECT_EQ(heard[0].settings, (SerialSettings{2, 9600, 0, 8, 0, 1000})) << "heard where it answers";
    EXPECT_EQ(heard[0].text, "SIM-READER 1.00");
    EXPECT_FALSE(heard[0].endless);
    EXPECT_EQ(heard[1].settings.portNumber, 4);
    EXPECT_FALSE(heard[1].text.empty());
    EXPECT_EQ(heard[2].settings.portNumber, 5);
    EXPECT_TRUE(heard[2].endless);
    // The endless line's text is kept short: at most 40 characters.
    EXPECT_LE(heard[2].text.size(), 40u);

    // The list stops growing at its bound.
    std::vector<std::unique_ptr<sim::FakeReaderLink>> readers;
    for (int n = 6; n <= 15; ++n)
        readers.push_back(std::make_unique<sim::FakeReaderLink>(ports[static_cast<std::size_t>(n - 1)],
                                                                ReaderAt({9600, 8, 0, 0}, "OWN " + std::to_string(n))));
    // findings is reset in place, so the reference heard sees the new run's list.
    findings = {};
    ASSERT_EQ(RunPortScan(port, answers, AllPorts(), abort, &trials, answer, &findings), -1);
    // Thirteen ports now reply with different texts; the list holds no more than
    // kMostHeardReplies.
    ASSERT_EQ(heard.size(), kMostHeardReplies);
    // Entries follow port order: COM2, COM4 and COM5 first, then the replies of COM6 and COM7.
    EXPECT_EQ(heard[3].text, "OWN 6") << "one entry a port";
    EXPECT_EQ(heard[4].text, "OWN 7");
}

// Not a test: the time of a full scan of 20 ports without a reader on the fake backend with
// the real clock and no pause after opening (the dialog's scan): what the loops themselves
// cost. Run by hand with --gtest_also_run_disabled_tests.
TEST(ScanTiming, DISABLED_FullScanWithTheRealClock)
{
    platform::FakeSerialBackend backend;
    for (int n = 1; n <= 20; ++n)
        backend.AddPort("COM" + std::to_string(n));
    CSerialPort port;
    std::atomic<int> abort{0};
    std::string answer;
    Trials trials;
    ScanOptions options;
    options.ports.fill(true);
    const auto start = std::chrono::steady_clock::now();
    // A single answer that no fake port gives, so no scan can match.
    EXPECT_EQ(RunPortScan(port, {"X"}, options, abort, &trials, answer), -1);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // Prints the trial count and the elapsed milliseconds, to be read by hand.
    std::printf("%zu trials: %.1f ms\n", trials.seen.size(), ms);
}
