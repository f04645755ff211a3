// Time of a firmware upload through the engine and a pseudo-terminal to the simulated
// device, which paces every byte at the line rate and counts what the line carried:
// payload against wire bytes, and the time the line stood idle waiting for us.
// Arguments: the rate the upload runs at; whether answers are taken as they arrive or
// only at the engine's 50 ms ticks.
#include "loader/engine/BootLoaderEngine.h"
#include "loader/engine/EngineRunner.h"
#include "tests/support/ReaderProcess.h"
#include "tests/support/ScopedPortMap.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestPaths.h"

#include <benchmark/benchmark.h>

#include <map>
#include <sstream>

using namespace BootLoaderEngineNamespace;

namespace {

std::map<std::string, double> Stats(const std::string& path)
{
    std::map<std::string, double> stats;
    std::istringstream in(test::ReadText(path));
    std::string line;
    while (std::getline(in, line))
        if (const auto eq = line.find('='); eq != std::string::npos)
            stats[line.substr(0, eq)] = std::stod(line.substr(eq + 1));
    return stats;
}

void Upload(benchmark::State& state, const std::vector<std::string>& files, std::vector<std::string> options)
{
    const int comSpeed = static_cast<int>(state.range(0));
    const bool ticksOnly = state.range(1) != 0;
    std::map<std::string, double> stats;
    for (auto _ : state) {
        test::ScratchFolder dir;
        options.insert(options.end(), {"--stats", dir.File("stats")});
        test::ReaderProcess device(options, "bootdevice");
        test::ScopedPortMap map("COM1=" + device.Path() + "\n");
        TBootLoaderEngine engine;
        engine.CallType = PROG_DEVICE;
        engine.ComPortNumber = COM_PORT_1;
        engine.ComSpeed = comSpeed;
        std::vector<std::string> paths;
        for (const auto& f : files)
            paths.push_back(test::Fixture("loader/" + f));
        engine.InitializeFile(paths);
        engine.ClearBootArea();
        engine.StartTask();
        EngineRunner runner(engine);
        runner.SetAnswersAtTicksOnly(ticksOnly);
        runner.Run(120 * 1000);
        if (engine.getLastAbortCode() != 0)
            state.SkipWithError("upload failed");
        device.CloseInput();
        device.Wait();
        stats = Stats(dir.File("stats"));
    }
    state.counters["payload_B"] = stats["payload"];
    state.counters["wire_B"] = stats["wire_data"];
    state.counters["payload_of_wire_pct"] = stats["wire_data"] > 0 ? 100.0 * stats["payload"] / stats["wire_data"] : 0;
    state.counters["data_ms"] = stats["data_ms"];
    state.counters["idle_data_ms"] = stats["idle_data_ms"];
    state.counters["idle_handshake_ms"] = stats["idle_handshake_ms"];
    state.counters["total_ms"] = stats["total_ms"];
}

void SerialUpload(benchmark::State& state)
{
    Upload(state, {"pelmar.hex"}, {"--pid", "4F30"});
}

void RadioLineUpload(benchmark::State& state)
{
    Upload(state, {"ZRF.BIN", "ZRFC.BIN", "ZRPIC.BIN"}, {"--base", "--boot"});
}

} // namespace

// ComSpeed 2 = 38400, 4 = 115200; second argument 1 = answers only at ticks.
BENCHMARK(SerialUpload)->Args({2, 0})->Args({4, 0})->Args({2, 1})->Args({4, 1})->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RadioLineUpload)->Args({2, 0})->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
