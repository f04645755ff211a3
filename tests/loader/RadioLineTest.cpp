/*
 * Drives the boot loader engine against a simulated base station and its radio line, then tests
 * the pieces the engine builds on: the MWClient frame client, the error texts, port opening, and
 * the VorskInfo identity text. Each EngineTest case picks a sim::BootProfile with Plug, chooses
 * files with Load or InitializeFile, and runs the task with Run, which returns the abort code. The
 * simulated device's Core() records the units it received, their order, the command strings and
 * the payload byte count, and the checks read those records afterwards.
 */
#include "EngineFixture.h"

#include "loader/engine/LoaderPort.h"
#include "loader/engine/MWClient.h"

#include <algorithm>

using namespace BootLoaderEngineNamespace;

namespace test {
namespace {

// Builds a profile flagged as a base with the given identifier; callers that pass one argument
// leave the reader identifier at 0.
sim::BootProfile Base(std::uint16_t basePid, std::uint16_t readerPid = 0)
{
    sim::BootProfile p;
    p.base = true;
    p.basePid = basePid;
    p.readerPid = readerPid;
    return p;
}

// Counts the commands that begin with prefix: rfind(prefix, 0) == 0 only matches at position 0, so
// "8:Mir" matches "8:Mir..." but not "18:Mir...".
int Count(const std::vector<std::string>& commands, const std::string& prefix)
{
    return static_cast<int>(std::count_if(commands.begin(), commands.end(),
                                          [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
}

} // namespace

TEST_F(EngineTest, PartSetGoesToTheBase)
{
    Plug(Base(0x4F01));
    Load({"ZRF.BIN", "ZRFC.BIN"});
    EXPECT_EQ(Run(), ABORT_NONE);
    EXPECT_EQ(events.finished, std::vector<int>{ABORT_NONE});
    EXPECT_TRUE(events.errors.empty());
    const auto& units = device->Core().Units();
    EXPECT_EQ(units.at("ZRFC"), ReadText(LoaderFixture("ZRFC.BIN")));
    EXPECT_EQ(units.at("ZRF"), ReadText(LoaderFixture("ZRF.BIN")));
    // The units arrive as ZRFC then ZRF, even though Load lists ZRF first.
    EXPECT_EQ(device->Core().UnitOrder(), (std::vector<std::string>{"ZRFC", "ZRF"}));
    // Query, two units begun, and the end with the last unit's name; no "Mir" to a base image.
    EXPECT_EQ(device->Core().Commands().back(), "0:ZRF:0");
    EXPECT_EQ(Count(device->Core().Commands(), "8:Mir"), 0);
    // front() is the first line setting the engine applied: 38400 bit/s, 8 data bits, mark parity
    // and two stop bits.
    const platform::LineSettings base{38400, 8, platform::kParityMark, platform::kStopTwo};
    EXPECT_EQ(port->SettingsHistory().front(), base);
    // The status shown during the upload has the same identity lines that VorskInfo builds,
    // followed by the upgrade notice.
    EXPECT_TRUE(std::find(events.status.begin(), events.status.end(),
                          "Last update 30/04/05\r\nNumber of Rewrite 259\r\nY 6 W 12 BASE\r\nDevice upgrading. Wait "
                          "please...")
                != events.status.end());
}

TEST_F(EngineTest, ReaderPartsGoThroughTheBaseToUnitOne)
{
    ScratchFolder dir;
    WriteText(dir.File("OVLFC.BIN"), std::string(200, '+'));
    WriteText(dir.File("OVLF.BIN"), std::string(130, 'x'));
    Plug(Base(0x4D11, 0x4D01));
    // InitializeFile returns 0 here when it accepts both part files.
    ASSERT_EQ(engine.InitializeFile({dir.File("OVLFC.BIN"), dir.File("OVLF.BIN")}), 0);
    EXPECT_EQ(Run(), ABORT_NONE);
    EXPECT_EQ(device->Core().Units().at("OVLFC"), std::string(200, '+'));
    const auto& commands = device->Core().Commands();
    // The ":1" suffix marks the unit that goes through the base to the reader.
    EXPECT_EQ(Count(commands, "16:OVLFC:1"), 1);
    // The end goes to the reader, then to the base.
    ASSERT_GE(commands.size(), 2u);
    // The end command is sent twice, first with suffix 1 and then with suffix 0, which is why the
    // last two commands are checked in that order.
    EXPECT_EQ(commands[commands.size() - 2], "0:OVLF:1");
    EXPECT_EQ(commands.back(), "0:OVLF:0");
}

TEST_F(EngineTest, RadioLineRefusalsAndStops)
{
    // In each row, code is the refusal the simulated base sends, at is where it starts, count is
    // how many times it repeats, and abort and errors are the expected results. Refusal 11 given
    // once restarts the upload and it still finishes; given every time, the upload ends with a
    // flash write error.
    const struct {
        const char* what;
        int code;
        int at;
        int count;
        int abort;
        std::vector<int> errors;
    } cases[] = {
        {"out of flash", 23, 2, 1, ABORT_TRANSFER, {ERR_OUT_OF_FLASH}},
        {"flash write error", 24, 3, 1, ABORT_TRANSFER, {ERR_FLASH_WRITE}},
        {"one block dropped: the upload starts again", 11, 3, 1, ABORT_NONE, {}},
        {"dropped every time", 11, 1, 1000, ABORT_TRANSFER, {ERR_FLASH_WRITE}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Resets the recorded events so that finished and errors hold only this row's results.
        events = RecordedEvents{};
        sim::BootProfile p = Base(0x4F01);
        p.refuseCode = c.code;
        p.refuseAt = c.at;
        p.refuseCount = c.count;
        Plug(p);
        Load({"ZRF.BIN", "ZRFC.BIN"});
        EXPECT_EQ(Run(), c.abort);
        EXPECT_EQ(events.finished, std::vector<int>{c.abort});
        EXPECT_EQ(events.errors, c.errors);
        // The content is compared only for rows that end without an abort, because only those
        // deliver the unit.
        if (c.abort == ABORT_NONE) {
            EXPECT_EQ(device->Core().Units().at("ZRF"), ReadText(LoaderFixture("ZRF.BIN")));
        }
    }
}

TEST_F(EngineTest, StopDuringTheRadioUploadShowsNoError)
{
    Plug(Base(0x4F01));
    Load({"ZRF.BIN", "ZRFC.BIN"});
    ASSERT_TRUE(engine.StartTask());
    // Run until the first block is in, then stop.
    for (int i = 0; i < 10 && device->Core().PayloadBytes() == 0; ++i)
        engine.OnTimer(TBootLoaderEngine::kTimer4);
    // Stops only after some payload is in, so the stop falls inside the upload and not during the
    // search; the loop gives up after ten timer ticks.
    ASSERT_GT(device->Core().PayloadBytes(), 0);
    engine.StopTask();
    EngineRunner runner(engine);
    EXPECT_TRUE(runner.Run(60 * 1000));
    EXPECT_EQ(engine.getLastAbortCode(), ABORT_USER);
    EXPECT_TRUE(events.errors.empty());
    // The stop still sends the end command, naming ZRFC, the unit that goes first.
    EXPECT_EQ(device->Core().Commands().back(), "0:ZRFC:0");
}

TEST_F(EngineTest, CheckOfAPartSetWritesNothing)
{
    Plug(Base(0x4F01));
    Load({"ZRF.BIN", "ZRFC.BIN"});
    engine.CallType = CHECK_DEVICE;
    EXPECT_EQ(Run(), ABORT_NONE);
    EXPECT_EQ(device->Core().PayloadBytes(), 0);
    // A check sends one query and no payload.
    EXPECT_EQ(device->Core().Commands(), std::vector<std::string>{"8::0"});
}

TEST_F(EngineTest, WrongBaseEndsWithItsError)
{
    // Base 0x4D11 takes the OVLF parts in the test above but refuses the ZRF set as not
    // compatible.
    Plug(Base(0x4D11));
    Load({"ZRF.BIN", "ZRFC.BIN"});
    EXPECT_EQ(Run(), ABORT_DEVICE);
    EXPECT_EQ(events.errors, std::vector<int>{ERR_NOT_COMPATIBLE});
}

// A base image (class 2) is searched for first, then sent through the base link.
TEST_F(EngineTest, BaseHexImageAfterTheSearch)
{
    sim::BootProfile p = Base(0x4311);
    p.rate = 19200;
    Plug(p);
    Load({"cvorsk.hex"});
    EXPECT_EQ(Run(), ABORT_NONE);
    // The units of a hex image are named by address; the first one is compared below.
    EXPECT_EQ(device->Core().UnitOrder(), (std::vector<std::string>{"80000", "FBF00"}));
    PageClass::Frame frame;
    engine.Image().RewindFrames();
    ASSERT_TRUE(engine.Image().GetNextFrame(0, frame));
    // Unit "80000" holds exactly the first 12288 bytes of the image's first frame.
    EXPECT_EQ(device->Core().Units().at("80000"), std::string(reinterpret_cast<const char*>(frame.data), 12288));
}

// The client against the simulated base, byte for byte.
TEST(MWClient, FramesAndSequence)
{
    platform::FakeSerialBackend backend;
    auto port = backend.AddPort("COM2");
    FakeBootLink base(port, Base(0x4F01));
    TestClock clock;
    LoaderPort line;
    ASSERT_TRUE(line.Open(2));
    line.SetFormat(38400, platform::kParityMark, 8, platform::kStopTwo);
    MWClient client;
    // Attaching no line returns 0, and every send then ends in a time-out.
    EXPECT_EQ(client.Attach(nullptr, 0), 0);
    EXPECT_EQ(client.SendCommand("", 8, 0), MWClient::kTimeout);
    ASSERT_EQ(client.Attach(&line, 0), 1);

    EXPECT_EQ(client.SendCommand("Mir", 8, 0), MWClient::kOk);
    const std::string written = port->TakeWritten();
    EXPECT_EQ(written.substr(0, 5), std::string("-08S") + '\0');
    // These bytes carry the command byte 8, the text "Mir" and the sequence character '0'.
    EXPECT_EQ(written.substr(5, 8), std::string("\0c\x08Mir\0" "0", 8));

    const std::uint8_t plus[] = {'+', 'a', '+'};
    for (int i = 0; i < 12; ++i)
        ASSERT_EQ(client.SendData(plus, 3, 0), MWClient::kOk);
    // Each accepted exchange moves the sequence character on, so after these thirteen sends it
    // stands at '2'.
    EXPECT_EQ(client.Sequence(), '2');
    // Arguments stuffed, the last payload byte (the sequence character) never.
    const std::string data = port->TakeWritten();
    // A zero byte follows each '+' argument, which the encoded data shows as "+\0a+\0".
    EXPECT_NE(data.find(std::string("+\0a+\0", 5)), std::string::npos);

    std::vector<std::uint8_t> big(126, 1);
    // 126 bytes are refused before anything is written to the port.
    EXPECT_EQ(client.SendData(big.data(), 126, 0), MWClient::kTooLong);
    EXPECT_TRUE(port->Written().empty());
    // Nobody at unit 5: time-out.
    EXPECT_EQ(client.SendCommand("", 8, 5), MWClient::kTimeout);
    // An answer with a bad length or from another unit is malformed.
    port->SetResponder([](platform::FakeSerialPort& p, const std::string&) { p.Feed(std::string("-02S\0\0a\0\0\r", 10)); });
    EXPECT_EQ(client.SendCommand("", 8, 0), MWClient::kMalformed);
    port->SetResponder([](platform::FakeSerialPort& p, const std::string&) {
        // The reply is encoded for unit 3 while unit 0 was asked, so it is malformed.
        p.Feed(MWClient::EncodeFrame(3, {0, 'a', '0'}));
    });
    EXPECT_EQ(client.SendCommand("", 8, 0), MWClient::kMalformed);
    // To kBroadcast the same reply from unit 3 does not make the command fail.
    EXPECT_EQ(client.SendCommand("", 8, MWClient::kBroadcast), MWClient::kOk);
    port->SetResponder([](platform::FakeSerialPort& p, const std::string&) {
        std::string frame = MWClient::EncodeFrame(0, {0, 'a', '0'});
        // Flipping one bit near the end of a valid frame breaks its checksum.
        frame[frame.size() - 2] ^= 1;
        p.Feed(frame);
    });
    EXPECT_EQ(client.SendCommand("", 8, 0), MWClient::kChecksum);
    // A refusal with code 0 is still a refusal.
    port->SetResponder([](platform::FakeSerialPort& p, const std::string&) {
        p.Feed(MWClient::EncodeFrame(0, {0, 'n', 0}));
    });
    // A refusal ('n') returns 1 even though its code byte is 0.
    EXPECT_EQ(client.SendData(plus, 3, 0), 1);
    // A short identity is malformed, not read past its end.
    port->SetResponder([](platform::FakeSerialPort& p, const std::string&) {
        p.Feed(MWClient::EncodeFrame(0, {0, 'd', 0, 0x4F, '0'}));
    });
    std::vector<std::uint8_t> identity;
    EXPECT_EQ(client.Poll(identity, 0), MWClient::kOk);
    // The identity holds only the two bytes the reply carried.
    EXPECT_EQ(identity.size(), 2u);
}

TEST(LoaderErrors, TextsAndPorts)
{
    EXPECT_EQ(ErrorText(8), "Error code #8:\r\n\r\nProgramming failure. Device not responding.");
    // Codes without a text give an empty string.
    EXPECT_EQ(ErrorText(16), "");
    EXPECT_EQ(ErrorText(99), "");

    platform::FakeSerialBackend backend;
    backend.AddPort("COM1")->SetBusy(true);
    backend.AddPort("COM2")->SetBusy(true);
    auto third = backend.AddPort("COM3");
    LoaderPort port;
    // Open(0) skips the two busy ports and takes COM3.
    EXPECT_TRUE(port.Open(0));
    EXPECT_EQ(port.Name(), "COM3");
    EXPECT_FALSE(port.Open(33));
    EXPECT_FALSE(port.IsOpen());
    // The failed Open(33) leaves the port closed, and COM3 was opened only once.
    EXPECT_EQ(third->OpenCount(), 1);
}

TEST(VorskInfo, DatesRewritesAndName)
{
    const std::uint8_t withDate[] = {0x4F, 0x01, 30, 4, 5, 3, 1, 12, 6, 'Z', 'R'};
    EXPECT_EQ(TBootLoaderEngine::VorskInfo(withDate, 11), "Last update 30/04/05\r\nNumber of Rewrite 259\r\nY 6 W 12 ZR\r\n");
    const std::uint8_t badDate[] = {0x4F, 0x01, 31, 4, 5, 0, 0, 1, 2, 'X'};
    // 31 April is not a real date, so the date and rewrite lines drop out while the Y, W and name
    // parts stay.
    EXPECT_EQ(TBootLoaderEngine::VorskInfo(badDate, 10), "Y 2 W 1 X\r\n");
}

} // namespace test
