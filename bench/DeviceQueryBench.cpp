// Time of the device-list program's identity query through a pseudo-terminal to the
// simulated reader program, at the real two seconds of silence that end an answer: what the
// user waits beyond that silence (open, write, the answer, the clean-up), per query.
#include "tests/support/ReaderProcess.h"
#include "tests/support/ScopedPortMap.h"
#include "utilities/devicelist/DeviceIdentifier.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

void DeviceQuery(benchmark::State& state)
{
    test::ReaderProcess reader({"--identity", "TALVOR RS232 2.06"});
    test::ScopedPortMap map("COM1=" + reader.Path() + "\n");
    CDeviceIdentifier identifier;
    identifier.portNumber = 1;
    double beyondMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!identifier.ReadDeviceAnswer())
            state.SkipWithError("no answer");
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        beyondMs += took.count() - CDeviceIdentifier::kSilenceMs;
    }
    state.counters["beyond_silence_ms"] = benchmark::Counter(beyondMs, benchmark::Counter::kAvgIterations);
}

} // namespace

BENCHMARK(DeviceQuery)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
