/*
 * Each test connects the engine to a simulated boot device on a fake COM1 through the EngineTest
 * fixture. Plug installs a device profile, Load reads fixture images and clears their boot area,
 * and Run starts the task and drives it to its end on the test clock. The checks then read the
 * events the engine reported, the bytes the port saw, and the simulated core's counters and
 * memory. A test must plug a device and load an image before Run. Events keep piling up across
 * runs within a test unless it resets them.
 */
#include "EngineFixture.h"

#include "loader/engine/ProductTable.h"

#include <algorithm>
#include <cstdio>

using namespace BootLoaderEngineNamespace;

namespace test {
namespace {

// True only for an exact whole-string match, so status checks must quote the full message, line
// breaks included.
bool Contains(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Only rate and PID are set; every other field keeps its BootProfile default until a test
// overrides it.
sim::BootProfile Device(int rate, std::uint16_t pid)
{
    sim::BootProfile p;
    p.rate = rate;
    p.pid = pid;
    return p;
}

} // namespace

TEST_F(EngineTest, UploadFindsTheDeviceAtAnOddRateAndLeavesItHoldingTheImage)
{
    // The device answers only at 4800 while the engine is asked for 115200, so the engine must
    // find it at 4800 and then switch the line with a single SPEED request.
    Plug(Device(4800, 0x4431));
    Load({"h30.hex"});
    engine.ComSpeed = COM_SPEED_BR115200;
    EXPECT_EQ(Run(), ABORT_NONE);
    EXPECT_EQ(events.finished, std::vector<int>{ABORT_NONE});
    EXPECT_TRUE(events.errors.empty());
    EXPECT_TRUE(Contains(events.status, "Device detected at 4800 kbit/sec. Wait please .."));
    EXPECT_TRUE(Contains(events.status, "Setting speed."));
    EXPECT_EQ(events.started, 1);
    EXPECT_EQ(events.gauge.back(), 100);
    ExpectDeviceHoldsImage();
    EXPECT_EQ(device->Core().SpeedChanges(), 1);
    EXPECT_EQ(device->Core().EndFrames(), 1);
    EXPECT_EQ(port->Settings().baud, 115200);
    // A SPEED frame is 'E', 'j', one code byte and CR; the port's final baud confirms that the
    // switch took effect.
    EXPECT_NE(port->Written().find("Ej\x08\r"), std::string::npos);
    EXPECT_FALSE(port->IsOpen());
}

TEST_F(EngineTest, SpeedCapsAndPagesPerFrame)
{
    // PID 5051h is held to 38400 and gets one page per DATA frame.
    Plug(Device(9600, 0x5051));
    Load({"h30.hex"});
    // The PID override makes the engine apply 5051h's limits: SPEED code 19h and one page per DATA
    // frame. The 48 pages left after clearing therefore take 48 frames instead of 6.
    engine.Image().SetPid(0x5051);
    engine.ComSpeed = COM_SPEED_BR115200;
    EXPECT_EQ(Run(), ABORT_NONE);
    EXPECT_NE(port->Written().find("Ej\x19\r"), std::string::npos);
    EXPECT_EQ(device->Core().DataFrames(), 48);

    // A port that takes no rate above 9600: SPEED 67h and the upload at 9600.
    port->TakeWritten();
    // The TakeWritten call above drops the first run's bytes, so the search below sees only this
    // run.
    port->RefuseBaudsAbove(9600);
    Plug(Device(9600, 0x4431));
    Load({"h30.hex"});
    EXPECT_EQ(Run(), ABORT_NONE);
    EXPECT_NE(port->Written().find("Ej\x67\r"), std::string::npos);
    // The same 48 pages in 8-page frames: 48 / 8 = 6.
    EXPECT_EQ(device->Core().DataFrames(), 6);
    ExpectDeviceHoldsImage();
}

TEST_F(EngineTest, CheckTask)
{
    Plug(Device(19200, 0x4431));
    Load({"h30.hex"});
    engine.CallType = CHECK_DEVICE;
    EXPECT_EQ(Run(), ABORT_NONE);
    EXPECT_FALSE(device->Core().InBoot());

    sim::BootProfile silent;
    silent.silent = true;
    Plug(silent);
    const std::int64_t start = clock.NowMs();
    EXPECT_EQ(Run(), ABORT_DEVICE);
    // The delay is measured on the simulated clock, so waiting about 3.5 s for the engine to give
    // up costs no real time.
    EXPECT_NEAR(static_cast<double>(clock.NowMs() - start), 3500, 300);
    // events was not reset, so the first run's ABORT_NONE is still there; each run finished
    // exactly once.
    EXPECT_EQ(events.finished, (std::vector<int>{ABORT_NONE, ABORT_DEVICE}));
}

// Every refusal ends the task once, with its code and error, and closes the port.
TEST_F(EngineTest, RefusalsEndTheTaskOnce)
{
    // Each row starts from a 9600 device and changes the PID, the join answer or one failure
    // setting.
    const struct {
        const char* what;
        const char* file;
        std::uint16_t devicePid;
        std::string join;
        bool refuseSpeed;
        int nackFrom;
        int dropAfter;
        int code;
        std::vector<int> errors;
    } cases[] = {
        {"PID of another product", "h30.hex", 0x4432, "ack", false, 0, 0, ABORT_DEVICE, {ERR_NOT_COMPATIBLE}},
        {"radio reader image on a device that is no cradle", "k150.hex", 0x4431, "ack", false, 0, 0, ABORT_DEVICE,
         {ERR_NOT_CRADLE}},
        {"gun refused by the cradle", "k150.hex", 0x4F4D, "nack", false, 0, 0, ABORT_DEVICE, {ERR_GUN_NOT_COMPATIBLE}},
        {"gun with low batteries", "k150.hex", 0x4F4D, "lowbatt", false, 0, 0, ABORT_DEVICE, {ERR_LOW_BATTERIES}},
        {"SPEED refused every time", "h30.hex", 0x4431, "ack", true, 0, 0, ABORT_DEVICE, {ERR_PROGRAMMING_FAILURE}},
        {"every block refused", "h30.hex", 0x4431, "ack", false, 2, 0, ABORT_TRANSFER, {ERR_PROGRAMMING_FAILURE}},
        {"device unplugged mid-upload", "h30.hex", 0x4431, "ack", false, 0, 2, ABORT_TRANSFER,
         {ERR_PROGRAMMING_FAILURE}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh COM1. port is reassigned before Plug so that the new device
        // answers on the new port.
        backend.RemovePort("COM1");
        port = backend.AddPort("COM1");
        events = RecordedEvents{};
        sim::BootProfile p = Device(9600, c.devicePid);
        p.joinAnswer = c.join;
        p.refuseSpeed = c.refuseSpeed;
        p.nackFrom = c.nackFrom;
        p.dropAfter = c.dropAfter;
        Plug(p);
        Load({c.file});
        EXPECT_EQ(Run(), c.code);
        // Exactly one finish report with the case's code: no failure path may end the task twice.
        EXPECT_EQ(events.finished, std::vector<int>{c.code});
        EXPECT_EQ(events.errors, c.errors);
        EXPECT_FALSE(port->IsOpen());
    }
}

// An error that ends the task says what the device did: refused, garbled or left
// unanswered the line speed, refused or garbled a block. A block never answered keeps the
// code's own text, "Device not responding.".
TEST_F(EngineTest, FailuresSayWhatTheDeviceDid)
{
    // Reads ErrorDescription inside the callback, because afterwards it is empty, as the check
    // after Run shows.
    struct Recorder : RecordedEvents {
        void OnError(int code) override
        {
            RecordedEvents::OnError(code);
            descriptions.push_back(owner->ErrorDescription());
        }
        TBootLoaderEngine* owner = nullptr;
        std::vector<std::string> descriptions;
    };
    const std::string failure = "Programming failure. ";
    const struct {
        const char* what;
        std::string speed;
        int nackFrom, garbleFrom, muteFrom;
        int code;
        std::string description; // %s: the first block's address
    } cases[] = {
        {"SPEED refused", "nack", 0, 0, 0, ABORT_DEVICE,
         failure + "The device refused the line speed of 115200 bit/s. A lower \"MaxSpeed\" may help: choose a lower "
                   "Baud Rate under Actions, COM Interface."},
        {"SPEED garbled", "garble", 0, 0, 0, ABORT_DEVICE,
         failure + "The device's answers to the request for 115200 bit/s were garbled."},
        {"SPEED unanswered", "none", 0, 0, 0, ABORT_DEVICE,
         failure + "The device did not answer the request for 115200 bit/s."},
        {"block refused", "ack", 1, 0, 0, ABORT_TRANSFER, failure + "The device refused the block at %s."},
        {"block garbled", "ack", 0, 1, 0, ABORT_TRANSFER, failure + "The device's answers to the block at %s were garbled."},
        {"block unanswered", "ack", 0, 0, 1, ABORT_TRANSFER, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Recorder recorder;
        recorder.owner = &engine;
        engine.SetEvents(&recorder);
        sim::BootProfile p = Device(9600, 0x4431);
        p.speedAnswer = c.speed;
        p.nackFrom = c.nackFrom;
        p.garbleFrom = c.garbleFrom;
        p.muteFrom = c.muteFrom;
        Plug(p);
        Load({"h30.hex"});
        engine.ComSpeed = COM_SPEED_BR115200;
        PageClass::Frame first;
        engine.Image().RewindFrames();
        // The first unit's address is the block the description names; for h30.hex after clearing,
        // this is 80000h.
        ASSERT_TRUE(engine.Image().GetNextFrame(8, first));
        char address[16];
        std::snprintf(address, sizeof address, "%05Xh", static_cast<unsigned>(first.address));
        std::string description = c.description;
        // Rows without %s, including the empty one, are compared as written.
        if (const auto at = description.find("%s"); at != std::string::npos)
            description.replace(at, 2, address);
        EXPECT_EQ(Run(), c.code);
        EXPECT_EQ(recorder.errors, std::vector<int> {ERR_PROGRAMMING_FAILURE});
        EXPECT_EQ(recorder.descriptions, std::vector<std::string> {description});
        // Told during the error only.
        EXPECT_EQ(engine.ErrorDescription(), "");
    }
    // ErrorText puts a header with the code's number, then two CR LF pairs, then the description.
    EXPECT_EQ(ErrorText(ERR_PROGRAMMING_FAILURE, failure + "The device refused the block at C0000h."),
              "Error code #8:\r\n\r\nProgramming failure. The device refused the block at C0000h.");
}

TEST_F(EngineTest, RadioReaderThroughItsCradle)
{
    // A 4F4Dh device answers as a cradle; the engine asks it to join the reader with the image's
    // PID 4D31h, high byte first.
    Plug(Device(9600, 0x4F4D));
    Load({"k150.hex"});
    EXPECT_EQ(Run(), ABORT_NONE);
    EXPECT_NE(port->Written().find("Em\x4D\x31\r"), std::string::npos);
    EXPECT_TRUE(Contains(events.status, "Cradle detected.\r\nSearching radio device. Wait please..."));
    ExpectDeviceHoldsImage();
}

TEST_F(EngineTest, UnknownReleaseAsksFirst)
{
    Plug(Device(9600, 0x4431));
    // unknown.hex has PID 0, so the engine asks first; the default "no" ends the task with
    // ABORT_DEVICE and no error.
    Load({"unknown.hex"});
    EXPECT_EQ(Run(), ABORT_DEVICE);
    EXPECT_EQ(events.questions, std::vector<std::string>{"You are loading an unknown software release. Continue?"});
    EXPECT_TRUE(events.errors.empty());

    // Assigning a new object keeps its address, so the engine still reports here; the first Load's
    // image stays loaded.
    events = RecordedEvents{};
    events.answerYes = true;
    Plug(Device(9600, 0x4431));
    EXPECT_EQ(Run(), ABORT_NONE);
    ExpectDeviceHoldsImage();
}

TEST_F(EngineTest, SilentDeviceRunsUntilStopped)
{
    sim::BootProfile p = Device(9600, 0x4431);
    p.garble = true; // every echo answer is damaged
    Plug(p);
    Load({"h30.hex"});
    ASSERT_TRUE(engine.StartTask());
    EngineRunner runner(engine);
    // false means the time limit passed first: after a simulated minute the engine is still
    // searching.
    EXPECT_FALSE(runner.Run(60 * 1000));
    EXPECT_TRUE(Contains(events.status, "Device not responding.\r\nReset the device please."));
    engine.StopTask();
    EXPECT_TRUE(runner.Run(1000));
    EXPECT_EQ(engine.getLastAbortCode(), ABORT_USER);
    EXPECT_EQ(events.finished, std::vector<int>{ABORT_USER});
    EXPECT_TRUE(events.errors.empty());
}

TEST_F(EngineTest, NothingToUploadTouchesNoPort)
{
    Plug(Device(9600, 0x4431));
    // Linear records of a file without signature: PID 0, so the segment image is the one
    // uploaded, and it is empty.
    test::ScratchFolder dir;
    WriteText(dir.File("boot-only.hex"), ":020000040000FA\n:0100000042BD\n:00000001FF\n");
    // Loading succeeds, yet StartTask refuses before any port is opened or written.
    ASSERT_EQ(engine.InitializeFile({dir.File("boot-only.hex")}), 0);
    EXPECT_FALSE(engine.StartTask());
    EXPECT_EQ(events.errors, std::vector<int>{ERR_PROGRAM_FILE});
    EXPECT_EQ(port->OpenCount(), 0);
    EXPECT_TRUE(port->Written().empty());

    // Records wholly past the image: nothing placed, the file refused. Segment records in
    // the boot area followed by linear ones: loaded, and nothing left once it is cleared.
    EXPECT_EQ(engine.InitializeFile({LoaderFixture("past-the-image.hex")}), 1);
    // The refused load reports no error itself; the second ERR_PROGRAM_FILE comes from this
    // StartTask.
    EXPECT_FALSE(engine.StartTask());
    ASSERT_EQ(engine.InitializeFile({LoaderFixture("segment-then-linear.hex")}), 0);
    engine.ClearBootArea();
    // This file's pages all lie in the boot area, so clearing leaves nothing and starting fails a
    // third time.
    EXPECT_FALSE(engine.StartTask());
    EXPECT_EQ(events.errors, (std::vector<int>{ERR_PROGRAM_FILE, ERR_PROGRAM_FILE, ERR_PROGRAM_FILE}));
    EXPECT_EQ(port->OpenCount(), 0);

    // With a valid image and COM1 gone, the remaining failure is the port.
    backend.RemovePort("COM1");
    Load({"h30.hex"});
    EXPECT_FALSE(engine.StartTask());
    EXPECT_EQ(events.errors.back(), ERR_COM_PORT);
}

} // namespace test
