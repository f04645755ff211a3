// The loader's engine by the older loader's rules, on the simulated device in a fake port.
#include "loader/legacy/LegacyProducts.h"
#include "tests/loader/EngineFixture.h"

#include <algorithm>

using namespace BootLoaderEngineNamespace;

namespace test {
namespace {

// Linear search; true only when some entry equals text exactly, so a status line that merely
// starts with text does not count.
bool Contains(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Rate 9600 with the given PID; the join answer defaults to "ack", while the refusal cases pass
// "nack" or "lowbatt" to make the device turn the device down.
sim::BootProfile Device(std::uint16_t pid, const std::string& join = "ack")
{
    sim::BootProfile p;
    p.rate = 9600;
    p.pid = pid;
    p.joinAnswer = join;
    return p;
}

// The port is opened by the owner and stays open, as the older loader's settings dialog does.
class LegacyEngine : public EngineTest {
protected:
    // The legacy profile, the keep-open flag and the window rules are set before any Load so the
    // image is read by the older rules; the port is opened here, before any Plug, so each test
    // starts with an open port as the older settings dialog leaves it.
    LegacyEngine()
    {
        engine.SetProfile(BootLoaderEngineNamespace::EngineProfile::Legacy());
        engine.KeepPortOpen = true;
        engine.Image().SetRules(PageClass::Window(Brenvik::LegacyProducts()));
        engine.Port().Open(1);
    }
};

TEST_F(LegacyEngine, UploadsInFourPageUnitsWithItsTextsAndKeepsThePortOpen)
{
    Plug(Device(0x4431));
    Load({"legacy-h30.hex"});
    engine.ComSpeed = COM_SPEED_BR115200;
    // Both intervals are read before Run, at 115200, and are expected to be 20.
    EXPECT_EQ(engine.TimerInterval(TBootLoaderEngine::kTimer1), 20);
    EXPECT_EQ(engine.TimerInterval(TBootLoaderEngine::kTimer3), 20);
    EXPECT_EQ(Run(), ABORT_NONE);
    ExpectDeviceHoldsImage();
    PageClass::Frame frame;
    // Rewinds so the count starts from the first frame whatever position the run left; the
    // expected number of data frames is derived from the image in 4-page units (at most 1024 bytes
    // each) rather than written as a constant.
    engine.Image().RewindFrames();
    int units = 0;
    while (engine.Image().GetNextFrame(4, frame)) {
        EXPECT_LE(frame.length, 1024);
        ++units;
    }
    EXPECT_EQ(device->Core().DataFrames(), units);
    EXPECT_TRUE(Contains(events.status, "Searching device. Wait please .."));
    EXPECT_TRUE(Contains(events.status, "Device upgrading. Wait please .."));
    // With KeepPortOpen the run leaves the port open, still at the speed it switched to.
    EXPECT_TRUE(engine.Port().IsOpen());
    EXPECT_EQ(engine.Port().Rate(), 115200);
}

TEST_F(LegacyEngine, At9600TheSpeedFrameCarries67hAndTheUploadStaysAt9600)
{
    Plug(Device(0x4431));
    Load({"legacy-h30.hex"});
    engine.ComSpeed = COM_SPEED_BR9600;
    EXPECT_EQ(Run(), ABORT_NONE);
    // Searches everything written to the fake port; npos would mean the frame was never sent.
    EXPECT_NE(port->Written().find("Ej\x67\r"), std::string::npos);
    EXPECT_EQ(engine.Port().Rate(), 9600);
}

TEST_F(LegacyEngine, RefusalsByTheOlderRules)
{
    struct Case {
        const char* name;
        const char* file;
        std::uint16_t devicePid;
        const char* join;
        std::vector<int> errors;
    };
    const Case cases[] = {
        // No error 17 here: a gun the cradle refuses is error 6.
        {"gun refused by the cradle", "legacy-k150.hex", 0x4F4D, "nack", {ERR_NOT_COMPATIBLE}},
        {"gun with low batteries", "legacy-k150.hex", 0x4F4D, "lowbatt", {ERR_LOW_BATTERIES}},
        // Only two cradles are known to the older loader.
        {"a cradle it does not know", "legacy-k150.hex", 0x5060, "ack", {ERR_NOT_CRADLE}},
        {"another product", "legacy-h30.hex", 0x4432, "ack", {ERR_NOT_COMPATIBLE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Events are cleared and a fresh device plugged per case, so errors and finished hold only
        // this case's results.
        events = {};
        Plug(Device(c.devicePid, c.join));
        Load({c.file});
        EXPECT_EQ(Run(), ABORT_DEVICE);
        EXPECT_EQ(events.errors, c.errors);
        EXPECT_EQ(events.finished, std::vector<int> {ABORT_DEVICE});
        // Zero data frames: each refusal happens before any upload starts.
        EXPECT_EQ(device->Core().DataFrames(), 0);
        EXPECT_TRUE(Contains(events.status, "Searching device. Wait please .."));
    }
}

TEST_F(LegacyEngine, AnImageWithoutAKnownPidAsksAboutAnOlderRelease)
{
    Plug(Device(0x4431));
    Load({"legacy-unknown.hex"});
    // GetPid gives 0 because the image's PID is not in the window's product table.
    EXPECT_EQ(engine.Image().GetPid(), 0);
    EXPECT_EQ(Run(), ABORT_DEVICE);
    EXPECT_EQ(events.questions, std::vector<std::string> {"You are loading an older software release. Continue?"});
    EXPECT_TRUE(events.errors.empty());

    // The first run got the default answer to the question (no) and ended with ABORT_DEVICE and no
    // error; with answerYes set and a fresh device the same image uploads.
    events = {};
    events.answerYes = true;
    Plug(Device(0x4431));
    EXPECT_EQ(Run(), ABORT_NONE);
    ExpectDeviceHoldsImage();
}

TEST_F(LegacyEngine, ACheckOfAPartSetWritesNothing)
{
    sim::BootProfile base;
    base.base = true;
    base.basePid = 0x4F01;
    base.readerPid = 0x4F11;
    Plug(base);
    Load({"ZRF.BIN", "ZRFC.BIN", "ZRPIC.BIN"});
    engine.CallType = CHECK_DEVICE;
    Run();
    // A check must leave the device with no units and zero payload bytes, even with three part
    // files loaded.
    EXPECT_TRUE(device->Core().Units().empty());
    EXPECT_EQ(device->Core().PayloadBytes(), 0);
}

} // namespace
} // namespace test
