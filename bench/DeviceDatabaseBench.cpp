// What a user waits for at start-up: the document reads every identity answer of the device
// database "Devices.cfg" (3 answers per device). Cold: the file is parsed, as at the first
// start-up; warm: it is unchanged since an earlier read, as when the document is made again.
// KeyByKey reads one key of every device through the profile functions, as the single-key
// readers do. Each should grow linearly with the number of devices.
#include "model/document/TVCConfigDoc.h"
#include "platform/Clock.h"
#include "platform/IniFileCache.h"
#include "platform/Profile.h"
#include "platform/TempDir.h"
#include "tests/support/DeviceDatabaseText.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>

namespace {

// The document waits half a second when it goes; not part of what is measured.
class NoPauses : public platform::IClock {
public:
    void SleepMs(int) override {}
    std::int64_t NowMs() override
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
};

struct Database {
    std::string folder;
    std::chrono::steady_clock::time_point written;
};

// One data folder per size, written on first use and removed at exit.
struct Databases : std::map<int, Database> {
    ~Databases()
    {
        for (const auto& [devices, database] : *this)
            std::filesystem::remove_all(database.folder);
    }
};

const Database& DatabaseOf(int devices)
{
    static Databases databases;
    auto found = databases.find(devices);
    if (found == databases.end()) {
        Database database{platform::CreateTempFolder("bench-devices-"), std::chrono::steady_clock::now()};
        std::ofstream(database.folder + "Devices.cfg", std::ios::binary) << test::DeviceDatabaseText(devices);
        found = databases.emplace(devices, database).first;
    }
    return found->second;
}

// A file read within seconds of its last change is compared byte for byte on every read;
// the warm figures are those of a file older than that, as on a user's machine.
void WaitUntilSettled(const Database& database)
{
    std::this_thread::sleep_until(database.written + std::chrono::milliseconds(3500));
}

void UseDataFolder(const Database& database)
{
    static NoPauses clock;
    platform::SetClock(&clock);
    setenv("QUENDRIX_DATA_DIR", database.folder.c_str(), 1);
}

void DocumentCreationCold(benchmark::State& state)
{
    const int devices = static_cast<int>(state.range(0));
    UseDataFolder(DatabaseOf(devices));
    for (auto _ : state) {
        state.PauseTiming();
        platform::ForgetIniFiles();
        state.ResumeTiming();
        auto document = std::make_unique<CTVCConfigDoc>();
        benchmark::DoNotOptimize(document->identityAnswers.data());
        state.PauseTiming();
        if (document->identityAnswers.size() != static_cast<std::size_t>(devices) * 3)
            state.SkipWithError("answers missing");
        document.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(devices);
}
BENCHMARK(DocumentCreationCold)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

void DocumentCreationWarm(benchmark::State& state)
{
    const int devices = static_cast<int>(state.range(0));
    const Database& database = DatabaseOf(devices);
    UseDataFolder(database);
    WaitUntilSettled(database);
    for (auto _ : state) {
        auto document = std::make_unique<CTVCConfigDoc>();
        benchmark::DoNotOptimize(document->identityAnswers.data());
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(devices);
}
BENCHMARK(DocumentCreationWarm)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

void KeyByKey(benchmark::State& state)
{
    const int devices = static_cast<int>(state.range(0));
    const Database& database = DatabaseOf(devices);
    WaitUntilSettled(database);
    const std::string file = database.folder + "Devices.cfg";
    for (auto _ : state) {
        int sum = 0;
        for (int i = 0; i < devices; ++i)
            sum += platform::GetPrivateProfileInt("Reader " + std::to_string(i), "Kind", 0, file);
        if (sum != 2 * devices)
            state.SkipWithError("keys missing");
    }
    state.SetComplexityN(devices);
}
BENCHMARK(KeyByKey)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace
