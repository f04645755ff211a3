// The USB download: the engine's step machine on the locked fake device.
#include "UsbFixture.h"

#include "loader/engine/LoaderErrors.h"

#include <algorithm>

using namespace BootLoaderEngineNamespace;

namespace test {
namespace {

// Single bytes queued as the cradle's answers through HidBootProfile::joinAnswers; each case table
// below picks an outcome by their order.
constexpr std::uint8_t kAck = 0x06, kEtx = 0x03, kNack = 0x15, kSgn1 = 0x21, kSgn2 = 0x22, kLowBatt = 0x23;

class UsbDownload : public UsbTest {
protected:
    // Turns the scan on and plugs a fake with the given profile; the fixture's Plug runs the
    // posted UI calls, so the arrival is already handled when the lock is checked.
    sim::FakeHidBootDevice& Lock(sim::HidBootProfile profile = {})
    {
        usb.SetScanActive(true);
        path = Plug(std::move(profile));
        EXPECT_TRUE(usb.IsDeviceLocked());
        return *hid.Device(path);
    }
    // Counts status texts that match exactly, so a test can tell a message shown once from one
    // repeated on every retry.
    int Statuses(const std::string& text) const
    {
        return static_cast<int>(std::count(events.status.begin(), events.status.end(), text));
    }
    // Set by Lock; a case must unplug this device before the next Lock, since a second device is
    // not examined while one is locked.
    std::string path;
};

TEST_F(UsbDownload, DeviceEndsHoldingExactlyTheFileInEightPageUnits)
{
    Load("h30.hex");
    sim::FakeHidBootDevice& device = Lock();
    EXPECT_EQ(Run(), ABORT_NONE);
    ExpectDeviceHoldsImage(device);
    EXPECT_EQ(events.finished, std::vector<int> {ABORT_NONE});
    EXPECT_EQ(events.started, 1);
    EXPECT_TRUE(events.errors.empty());
    EXPECT_EQ(device.Count('l'), 1); // one END, no answer awaited
    EXPECT_EQ(device.Received().back(), 'l');
    EXPECT_EQ(device.BadFrames(), 0);
    // The frames are rewound before counting so the count starts at the first one whatever the
    // upload left behind; the count with 8 must equal the data frames the fake received.
    PageClass::Frame frame;
    engine.Image().RewindFrames();
    int units = 0;
    while (engine.Image().GetNextFrame(8, frame))
        ++units;
    EXPECT_EQ(device.DataFrames(), units);
    EXPECT_EQ(events.gauge.back(), 100);
    // The device stays locked (it left boot mode and will be removed by itself).
    EXPECT_TRUE(usb.IsDeviceLocked());
}

TEST_F(UsbDownload, TaskRefusedWithoutALockedDeviceOrForACheck)
{
    Load("h30.hex");
    usb.SetScanActive(true);
    // Run gives -2 when StartTask refuses: first because no device is locked, which reports
    // ERR_USB_NOT_READY; then because CHECK_DEVICE is not a task for this component, which reports
    // no end at all.
    EXPECT_EQ(Run(), -2);
    EXPECT_EQ(events.errors, std::vector<int> {ERR_USB_NOT_READY});
    Lock();
    engine.CallType = CHECK_DEVICE;
    EXPECT_EQ(Run(), -2);
    EXPECT_TRUE(events.finished.empty());
}

TEST_F(UsbDownload, RadioReaderThroughTheCradle)
{
    struct Case {
        const char* name;
        std::vector<std::uint8_t> join;
        int code;
        std::vector<int> errors;
        bool uploads;
    };
    // join lists the bytes the fake answers to the single join request ('m'); an empty list means
    // no answer at all.
    const Case cases[] = {
        {"ACK", {kAck}, ABORT_NONE, {}, true},
        {"SGN_1 then ACK", {kSgn1, kAck}, ABORT_NONE, {}, true},
        {"SGN_2, SGN_1, ACK", {kSgn2, kSgn1, kAck}, ABORT_NONE, {}, true},
        {"NACK", {kNack}, ABORT_USER, {ERR_GUN_NOT_COMPATIBLE}, false},
        {"LOW_BATT", {kLowBatt}, ABORT_USER, {ERR_LOW_BATTERIES}, false},
        // No answer: the task ends (it used to stop without an end).
        {"silence", {}, ABORT_DEVICE, {ERR_PROGRAMMING_FAILURE}, false},
        // An answer that confirms nothing is not taken for ACK.
        {"ETX only", {kEtx}, ABORT_DEVICE, {ERR_PROGRAMMING_FAILURE}, false},
        {"ETX then ACK", {kEtx, kAck}, ABORT_NONE, {}, true},
    };
    Load("k150.hex");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events = {};
        sim::HidBootProfile profile;
        profile.pid = 0x4F4D; // a cradle
        profile.joinAnswers = c.join;
        sim::FakeHidBootDevice& device = Lock(profile);
        // Taken on the test clock so the failing cases can show that the task waited exactly
        // kJoinWaitMs before it ended.
        const auto start = clock.NowMs();
        EXPECT_EQ(Run(), c.code);
        EXPECT_EQ(events.errors, c.errors);
        EXPECT_EQ(events.finished.size(), 1u);
        EXPECT_EQ(device.Count('m'), 1);
        EXPECT_EQ(device.DataFrames() > 0, c.uploads);
        EXPECT_EQ(device.Count('l'), 1);
        EXPECT_EQ(Statuses("Cradle detected.\r\nSearching radio device. Wait please..."), 1);
        if (c.code == ABORT_DEVICE) {
            EXPECT_EQ(clock.NowMs() - start, UsbFirmwareUpload::kJoinWaitMs);
        }
        if (c.uploads) {
            ExpectDeviceHoldsImage(device);
        }
        // The scan is stopped and the device unplugged so the next case's Lock finds an empty
        // manager.
        usb.SetScanActive(false);
        Unplug(path);
    }
}

TEST_F(UsbDownload, SgnTextIsShownAndTheUploadStartsOnTheStepAfterTheAck)
{
    Load("k150.hex");
    sim::HidBootProfile profile;
    profile.pid = 0x4F4D;
    profile.joinAnswers = {kSgn1};
    // Only SGN_1 is queued at first; the between callback runs before the step timer fires, so the
    // ACK arrives on step 40 and the upload follows on a later step.
    sim::FakeHidBootDevice& device = Lock(profile);
    // The reader is put into the cradle a while later.
    EXPECT_EQ(Run(100000, [&](int step) {
                  if (step == 40)
                      device.Queue(kAck);
              }),
              ABORT_NONE);
    EXPECT_EQ(Statuses("The cradle is unable to detect the radio device.\r\nPlease insert the device into the cradle."),
              1);
    ExpectDeviceHoldsImage(device);
}

TEST_F(UsbDownload, StopWhileTheCradleLooksForItsReaderEndsWithCodeOne)
{
    Load("k150.hex");
    sim::HidBootProfile profile;
    profile.pid = 0x4F4D;
    profile.joinAnswers = {kSgn2};
    sim::FakeHidBootDevice& device = Lock(profile);
    // SGN_2 is queued again on steps 5, 15, 25 and so on, which keeps the cradle searching;
    // StopTask on step 60 ends the task as ABORT_USER with no error box, no data frame and END
    // last.
    EXPECT_EQ(Run(100000, [&](int step) {
                  if (step % 10 == 5)
                      device.Queue(kSgn2); // the cradle keeps saying so
                  if (step == 60)
                      engine.StopTask();
              }),
              ABORT_USER);
    EXPECT_TRUE(events.errors.empty());
    EXPECT_EQ(events.finished, std::vector<int> {ABORT_USER});
    EXPECT_EQ(device.DataFrames(), 0);
    EXPECT_EQ(device.Received().back(), 'l');
}

TEST_F(UsbDownload, UnitsThatFailFiveTimesEndWithErrorEightAfterTheirWaits)
{
    struct Case {
        const char* name;
        sim::HidBootProfile profile;
        std::int64_t elapsedMs;
        int rejects;
    };
    // Per-unit failures set in the fake's profile; each unit is tried five times, and every failed
    // try sends one reject ('n').
    sim::HidBootProfile noAck;
    noAck.noAckFrom = 1;
    sim::HidBootProfile noAckNoRejAck = noAck;
    noAckNoRejAck.answerReject = false;
    sim::HidBootProfile noEtx;
    noEtx.noEtxFrom = 1;
    sim::HidBootProfile nack;
    nack.nackFrom = 2;
    // Worked times: 250 + 4 × 30000 = 120250 ms; adding 5 × 1800 gives 129250 ms; without ETX, 5 ×
    // 200 = 1000 ms. An elapsedMs of -1 skips the time check.
    const Case cases[] = {
        // First unit: 250 ms for its ACK on the first try, 30000 ms on each retry.
        {"ETX, never ACK", noAck, 250 + 4 * 30000, 5},
        // ... and up to 3 x 600 ms for each REJ_ACK that does not come.
        {"ETX, never ACK nor REJ_ACK", noAckNoRejAck, 250 + 4 * 30000 + 5 * 1800, 5},
        {"no ETX", noEtx, 5 * 200, 5},
        {"NACK from the second unit", nack, -1, 5},
    };
    Load("h30.hex");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events = {};
        sim::FakeHidBootDevice& device = Lock(c.profile);
        const auto start = clock.NowMs();
        EXPECT_EQ(Run(), ABORT_TRANSFER);
        if (c.elapsedMs >= 0) {
            EXPECT_EQ(clock.NowMs() - start, c.elapsedMs);
        }
        EXPECT_EQ(events.errors, std::vector<int> {ERR_PROGRAMMING_FAILURE});
        EXPECT_EQ(events.finished, std::vector<int> {ABORT_TRANSFER});
        EXPECT_EQ(device.Count('n'), c.rejects);
        EXPECT_EQ(device.Count('l'), 1);
        usb.SetScanActive(false);
        Unplug(path);
    }
}

TEST_F(UsbDownload, UnpluggedAtAnyStepEndsTheTaskOnceAsFailed)
{
    Load("h30.hex");
    // Mid-upload, by the device's own doing.
    sim::HidBootProfile drop;
    drop.unplugAtData = 3;
    Lock(drop);
    // The fake removes itself at its third data frame; changes then holds one arrival and one
    // removal, so the removal is reported once.
    EXPECT_EQ(Run(), ABORT_TRANSFER);
    EXPECT_EQ(events.finished, std::vector<int> {ABORT_TRANSFER});
    EXPECT_EQ(events.errors, std::vector<int> {ERR_PROGRAMMING_FAILURE});
    EXPECT_EQ(changes, (std::vector<bool> {true, false}));

    // Between the start and the first step.
    events = {};
    Lock();
    // Unplugging before the first timer fire ends the task as ABORT_DEVICE with ERR_USB_NOT_READY,
    // not as a transfer failure.
    EXPECT_EQ(Run(10, [&](int step) {
                  if (step == 0)
                      Unplug(path);
              }),
              ABORT_DEVICE);
    EXPECT_EQ(events.finished, std::vector<int> {ABORT_DEVICE});
    EXPECT_EQ(events.errors, std::vector<int> {ERR_USB_NOT_READY});

    // While the cradle looks for its reader.
    events = {};
    Load("k150.hex");
    sim::HidBootProfile cradle;
    cradle.pid = 0x4F4D;
    cradle.joinAnswers = {kSgn1};
    Lock(cradle);
    // hid.Unplug is called without running the UI calls; Run runs them at the start of the next
    // step, before it checks the step timer.
    EXPECT_EQ(Run(1000, [&](int step) {
                  if (step == 5)
                      hid.Unplug(path);
              }),
              ABORT_DEVICE);
    EXPECT_EQ(events.finished, std::vector<int> {ABORT_DEVICE});
}

TEST_F(UsbDownload, WrongImageForTheDeviceIsRefusedWithCodeThree)
{
    Load("h30.hex");
    sim::HidBootProfile other;
    // A PID that differs from the default profile's; the task stops before any data frame is sent.
    other.pid = 0x4432;
    sim::FakeHidBootDevice& device = Lock(other);
    EXPECT_EQ(Run(), ABORT_DEVICE);
    EXPECT_EQ(events.errors, std::vector<int> {ERR_NOT_COMPATIBLE});
    EXPECT_EQ(events.finished, std::vector<int> {ABORT_DEVICE});
    EXPECT_EQ(device.DataFrames(), 0);
}

} // namespace
} // namespace test
