// Uploads through the real engine, a pseudo-terminal and the simulated device program.
#include "loader/engine/BootLoaderEngine.h"
#include "loader/engine/EngineRunner.h"
#include "loader/engine/LoaderErrors.h"
#include "tests/support/ReaderProcess.h"
#include "tests/support/ScopedPortMap.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

using namespace BootLoaderEngineNamespace;

namespace test {
namespace {

// Keeps only error and finish codes; the other callbacks keep the interface's own behaviour.
struct Errors : IBootLoaderEvents {
    void OnError(int code) override { errors.push_back(code); }
    void OnTaskFinished(int code) override { finished.push_back(code); }
    std::vector<int> errors;
    std::vector<int> finished;
};

// Reads the key=value lines the device program writes. The value is whatever follows the first
// '=', lines without '=' are skipped, and a repeated key keeps its last value.
std::map<std::string, std::string> Stats(const std::string& path)
{
    std::map<std::string, std::string> stats;
    std::istringstream in(ReadText(path));
    std::string line;
    while (std::getline(in, line))
        if (const auto eq = line.find('='); eq != std::string::npos)
            stats[line.substr(0, eq)] = line.substr(eq + 1);
    return stats;
}

// The device program on a terminal mapped to COM1, and an engine to load it.
class EndToEnd : public ::testing::Test {
protected:
    void Start(std::vector<std::string> options)
    {
        // Every run gets unpaced replies plus a dump file and a stats file in the scratch folder,
        // which the tests read back.
        options.insert(options.end(), {"--no-pace", "--dump", dir.File("dump"), "--stats", dir.File("stats")});
        device.emplace(options, "bootdevice");
        ASSERT_TRUE(device->Ok());
        // Maps COM1 to the terminal's path, so opening COM_PORT_1 reaches the device program.
        map.emplace("COM1=" + device->Path() + "\n");
        engine.SetEvents(&events);
        engine.CallType = PROG_DEVICE;
        engine.ComPortNumber = COM_PORT_1;
        engine.ComSpeed = COM_SPEED_BR115200;
    }
    // Returns -3 if the files fail to load, -2 if the task will not start, -1 if it has not ended
    // within 60 s, and the abort code otherwise.
    int Upload(const std::vector<std::string>& files)
    {
        std::vector<std::string> paths;
        for (const auto& f : files)
            paths.push_back(Fixture("loader/" + f));
        if (engine.InitializeFile(paths) != 0)
            return -3;
        engine.ClearBootArea();
        if (!engine.StartTask())
            return -2;
        EngineRunner runner(engine);
        // Ticks five times as often: the search and handshake take a second, not five.
        runner.SetTickDivisor(5);
        const bool ended = runner.Run(60 * 1000);
        // Ends the device program's input and waits for it to exit, so the dump and stats read
        // next are final.
        device->CloseInput();
        device->Wait();
        return ended ? engine.getLastAbortCode() : -1;
    }

    ScratchFolder dir;
    std::optional<ReaderProcess> device;
    std::optional<ScopedPortMap> map;
    Errors events;
    TBootLoaderEngine engine;
};

} // namespace

TEST_F(EndToEnd, SerialUploadLeavesTheDeviceHoldingTheFile)
{
    Start({"--rate", "4800", "--pid", "4431"});
    EXPECT_EQ(Upload({"h30.hex"}), ABORT_NONE);
    EXPECT_TRUE(events.errors.empty());
    EXPECT_EQ(ReadText(dir.File("dump")), ReadText(Fixture("loader/h30.app.bin")));
    const auto stats = Stats(dir.File("stats"));
    // The 48 application pages go in 8-page frames, giving 6 frames and a single line speed
    // change.
    EXPECT_EQ(stats.at("data_frames"), "6");
    EXPECT_EQ(stats.at("speed_changes"), "1");
    EXPECT_EQ(stats.at("end_frames"), "1");
}

TEST_F(EndToEnd, RadioLineThroughTheBase)
{
    Start({"--base", "--base-pid", "4F01"});
    EXPECT_EQ(Upload({"ZRF.BIN", "ZRFC.BIN", "ZRPIC.BIN"}), ABORT_NONE);
    EXPECT_TRUE(events.errors.empty());
    // In base mode each part is written to its own dump.<part> file and must match its source byte
    // for byte.
    for (const char* part : {"ZRF", "ZRFC", "ZRPIC"})
        EXPECT_EQ(ReadText(dir.File(std::string("dump.") + part)), ReadText(Fixture(std::string("loader/") + part + ".BIN")))
            << part;
}

TEST_F(EndToEnd, UnpluggedDeviceEndsTheTaskOnce)
{
    // The device starts in boot mode and drops off mid-upload; the engine must report one error
    // and finish once.
    Start({"--boot", "--pid", "4431", "--drop-after", "2"});
    EXPECT_EQ(Upload({"h30.hex"}), ABORT_TRANSFER);
    EXPECT_EQ(events.errors, std::vector<int>{ERR_PROGRAMMING_FAILURE});
    EXPECT_EQ(events.finished, std::vector<int>{ABORT_TRANSFER});
}

} // namespace test
