/*
 * Tests CDeviceIdentifier against a fake serial port named COM4 and a private data folder holding
 * the shared device database. The fixture writes Devices.cfg, points the identifier at port 4 and
 * records message boxes, so each test can check the bytes written to the port, its settings and
 * timeouts, the time spent on the test clock, and that no box appeared. Reader tests go through a
 * simulated reader link; the other tests set a responder that answers every non-empty command line
 * with fixed bytes. TricklingClock takes the place of the global clock so that each look at the
 * time finds a second gone.
 */
#include "platform/FakeSerialDevice.h"
#include "tests/fuzz/AnswerFuzzInput.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/PrivateDataFolders.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestClock.h"
#include "tests/support/TestPaths.h"
#include "tests/utilities/devicelist/DeviceDatabase.h"
#include "utilities/devicelist/DeviceIdentifier.h"

#include "FakeReaderLink.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Every look at the time finds a second gone; sleeps go on to the clock before it.
class TricklingClock final : public platform::IClock {
public:
    // It installs itself and keeps the clock it replaced for the destructor to restore; copies are
    // deleted because each copy would restore the clock again.
    TricklingClock() : previous(&platform::GetClock()) { platform::SetClock(this); }
    ~TricklingClock() override { platform::SetClock(previous); }
    TricklingClock(const TricklingClock&) = delete;
    TricklingClock& operator=(const TricklingClock&) = delete;
    void SleepMs(int ms) override { previous->SleepMs(ms); }
    // Each call adds 1000, so the first reads 1000 and the second 2000.
    std::int64_t NowMs() override { return now += 1000; }

private:
    platform::IClock* previous;
    std::int64_t now = 0;
};

class DeviceIdentifierTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test stops if the private folders could not be made.
        ASSERT_TRUE(folders.Ok());
        // The identifier reads this Devices.cfg from the data folder, as
        // KnownAnswersComeFromDevicesCfgInTheProgramFolder checks.
        test::WriteText(folders.DataFolder() + "Devices.cfg", lumbreltest::kDevices);
        identifier.portNumber = 4;
    }

    // A device that answers each command line with the given bytes.
    void Answer(std::string bytes)
    {
        // Empty lines get no reply, so for "\r$+$!\r" only the line "$+$!" draws the bytes.
        com4->SetLineResponder([bytes](const std::string& line) { return line.empty() ? std::string() : bytes; });
    }

    test::TestClock clock;
    test::MessageBoxRecorder boxes;
    test::PrivateDataFolders folders{"lumbrel-id"};
    platform::FakeSerialBackend backend;
    std::shared_ptr<platform::FakeSerialPort> com4 = backend.AddPort("COM4");
    CDeviceIdentifier identifier;
};

} // namespace

TEST_F(DeviceIdentifierTest, QueriesAtNineSixHundredAndEndsAfterTwoSecondsOfSilence)
{
    sim::ReaderProfile profile;
    profile.identity = "TALVOR RS232 2.06";
    sim::FakeReaderLink reader(com4, profile);
    const std::int64_t start = clock.NowMs();
    // ReadDeviceAnswer returns 1 for a usable answer and keeps it for DeviceAnswer.
    ASSERT_EQ(identifier.ReadDeviceAnswer(), 1);
    EXPECT_EQ(identifier.DeviceAnswer(), "TALVOR RS232 2.06");
    // The query is framed by carriage returns: an empty line, then $+$!.
    EXPECT_EQ(com4->Written(), "\r$+$!\r");
    EXPECT_EQ(com4->Settings(), (platform::LineSettings{9600, 8, 0, 0}));
    EXPECT_EQ(com4->Timeouts(), platform::SerialTimeouts::Uniform(2000));
    EXPECT_EQ(clock.NowMs() - start, 2000) << "the answer came at once; the silence after it ends the read";
    EXPECT_TRUE(com4->IsOpen()) << "the port stays open until the next open or probe";
    EXPECT_EQ(identifier.IsKnownDevice(), 1);
    EXPECT_EQ(identifier.IsCradleOrCharger(), 0);
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(DeviceIdentifierTest, TheGunIsAskedThroughTheCradle)
{
    sim::ReaderProfile profile;
    profile.identity = "TCRADL 1.10";
    // The database lists only RADIOG 3.01, so 3.02 is read but not known.
    profile.gunIdentity = "RADIOG 3.02";
    sim::FakeReaderLink reader(com4, profile);
    ASSERT_EQ(identifier.ReadDeviceAnswer(), 1);
    EXPECT_EQ(identifier.IsKnownDevice(), 1);
    EXPECT_EQ(identifier.IsCradleOrCharger(), 1);
    ASSERT_EQ(identifier.ReadGunAnswer(), 1);
    EXPECT_EQ(identifier.GunAnswer(), "RADIOG 3.02");
    EXPECT_EQ(identifier.IsKnownGun(), 0);
    // The gun query $+RX1$- follows the device query, framed by carriage returns in the same way.
    EXPECT_EQ(com4->Written(), "\r$+$!\r\r$+RX1$-\r");
}

TEST_F(DeviceIdentifierTest, AnswerBytesAreCleanedAndFFEndsTheAnswer)
{
    const struct {
        std::string sent;
        std::string answer;
    } cases[] = {
        {std::string("TAL\0VOR\r\n 2\n.06\r\n", 17), "TALVOR 2.06"},
        {"\r\n", ""},
        {"PCHARG\xFFTAIL\r\n", "PCHARG"},
    };
    for (const auto& c : cases) {
        Answer(c.sent);
        EXPECT_EQ(identifier.Query(CDeviceIdentifier::kDeviceQuery), c.answer);
    }
}

TEST_F(DeviceIdentifierTest, AnswersNoRunCouldKeepAreRefused)
{
    // These are the kinds of text IsStorableAnswer refuses: =, brackets and ; inside, 100 bytes, a
    // trailing space, and control bytes.
    const std::string refused[] = {"A=B 1.0", "[SECTION]", "SEMI;COLON", std::string(100, 'X'), "TRAILING ",
                                   "\x15#?!\x7f@\x02~"};
    for (const std::string& bytes : refused) {
        Answer(bytes + "\r\n");
        identifier.Query(CDeviceIdentifier::kDeviceQuery);
        EXPECT_EQ(identifier.ReadDeviceAnswer(), 0) << bytes;
        EXPECT_EQ(identifier.DeviceAnswer(), "") << "left as it was";
    }
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(DeviceIdentifierTest, SilentEndlessAndAbsentDevicesGiveNoAnswer)
{
    sim::ReaderProfile profile;
    profile.identity = "TALVOR RS232 2.06";
    {
        sim::FakeReaderLink reader(com4, profile);
        ASSERT_EQ(identifier.ReadDeviceAnswer(), 1);
    }
    // Each fault must give 0 within kMaxQueryMs plus kSilenceMs of test time and leave the earlier
    // answer in place.
    for (const sim::Fault fault : {sim::Fault::Silent, sim::Fault::Endless, sim::Fault::Garbage}) {
        profile.fault = fault;
        sim::FakeReaderLink reader(com4, profile);
        const std::int64_t start = clock.NowMs();
        EXPECT_EQ(identifier.ReadDeviceAnswer(), 0) << static_cast<int>(fault);
        EXPECT_LE(clock.NowMs() - start, CDeviceIdentifier::kMaxQueryMs + CDeviceIdentifier::kSilenceMs);
    }
    EXPECT_EQ(identifier.DeviceAnswer(), "TALVOR RS232 2.06");

    // Port 6 has no fake port, so the gun read gets no port.
    identifier.portNumber = 6;
    EXPECT_EQ(identifier.ReadGunAnswer(), 0);
    com4->SetBusy(true);
    identifier.portNumber = 4;
    // The port stays open between reads, so it is closed here to make the next read reopen it,
    // which a busy COM4 refuses.
    identifier.Port().Close();
    EXPECT_EQ(identifier.ReadGunAnswer(), 0);
    EXPECT_EQ(boxes.Count(), 0) << "a port that does not open is a device that does not answer";
}

TEST_F(DeviceIdentifierTest, ALineThatKeepsSendingIsGivenUp)
{
    // More bytes than any answer holds, at once.
    Answer(std::string(CDeviceIdentifier::kMaxAnswerBytes + 1, 'A'));
    EXPECT_EQ(identifier.Query(CDeviceIdentifier::kDeviceQuery), "");

    // A short answer trickling in for longer than a query may take: every look at the time
    // finds a second gone.
    Answer("TRICKLE 1.00\r\n");
    // Made after Answer so only the query runs under it; its destructor puts the test clock back
    // when the test ends.
    TricklingClock trickling;
    EXPECT_EQ(identifier.Query(CDeviceIdentifier::kDeviceQuery), "");
}

TEST_F(DeviceIdentifierTest, KnownAnswersComeFromDevicesCfgInTheProgramFolder)
{
    identifier.LoadKnownAnswers();
    EXPECT_EQ(identifier.Path(), folders.DataFolder() + "Devices.cfg");
    // Five answers over four devices: two, one, one counted for the missing NumAnswer, and one.
    EXPECT_EQ(identifier.KnownAnswers().size(), 5u);
}

// The answers the fuzzer starts from and those it kept: each is kept cleaned or refused, and
// a kept one goes into the device database next to what was there.
TEST_F(DeviceIdentifierTest, AnswerFuzzFindingsReplay)
{
    // Seeds lie in the devicelist fixture folder and the inputs the fuzzer kept lie in its fuzz
    // subfolder; either folder may be absent.
    const std::filesystem::path seeds = test::Fixture("devicelist");
    int count = 0;
    for (const auto& folder : {seeds, seeds / "fuzz"}) {
        if (!std::filesystem::exists(folder))
            continue;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (!entry.is_regular_file())
                continue;
            const std::string bytes = test::ReadText(entry.path().string());
            EXPECT_TRUE(fuzzing::AnswerFuzzInput(lumbreltest::kDevices, reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                                 bytes.size()))
                << entry.path();
            ++count;
        }
    }
    // At least one input must have been replayed, so a missing fixture folder fails the test
    // rather than passing it.
    EXPECT_GT(count, 0);
}
