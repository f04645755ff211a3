// Time of an update by the on-line upgrade utility beyond its pauses: three files of
// 256 KB downloaded from the simulated web server on the loopback interface, backed up,
// replaced and reported. The pauses (one before each download, one before the backup and
// one before the replacement) pass on a test clock, so the time is the work alone.
#include "tests/support/PrivateDataFolders.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestClock.h"
#include "tests/support/WebServiceProcess.h"
#include "utilities/upgrade/UpgradeConfig.h"
#include "utilities/upgrade/UpgradeRun.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

class NoProgress : public IUpgradeProgress {
public:
    void Status(const std::string&) override {}
    void RowImage(int, int) override {}
};

void UpdateThreeFiles(benchmark::State& state)
{
    test::ScratchFolder served;
    const char* names[] = {"DEVICES.CFG", "REMOTING.CFG", "QUENDRIX.CHM"};
    for (const char* name : names)
        test::WriteText(served.File(name), std::string(256 * 1024, 'n'));
    test::WebServiceProcess server({"--files", served.Path(), "--version", "DEVICES.CFG=2", "--version",
                                    "REMOTING.CFG=2", "--version", "QUENDRIX.CHM=2"});
    test::PrivateDataFolders folders("upgrade-bench");
    test::TestClock clock;
    std::atomic<int> abort{0};
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(folders.DataFolder() + "Backup");
        std::string cfg = "[LOCATION]\r\nhttp=" + server.BaseUrl() + "\r\n[FILES]\r\nFileNum=3\r\n";
        std::vector<UpgradeConfig::Row> rows;
        for (int i = 0; i < 3; ++i) {
            cfg += "File" + std::to_string(i + 1) + "=" + names[i] + "\r\n";
            test::WriteText(folders.DataFolder() + names[i], std::string(256 * 1024, 'o'));
            rows.push_back({names[i], names[i], 1, 2, -1});
        }
        test::WriteText(folders.DataFolder() + "Upgrade.cfg", cfg);
        UpgradeRun run(folders.DataFolder(), rows);
        run.user = "bench";
        NoProgress progress;
        state.ResumeTiming();
        if (!run.Run(abort, progress).Succeeded())
            state.SkipWithError("the update failed");
    }
}

} // namespace

BENCHMARK(UpdateThreeFiles)->Unit(benchmark::kMillisecond)->UseRealTime();
