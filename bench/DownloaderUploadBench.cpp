// Time of a firmware upload through the downloader library, as the main program runs it,
// to the simulated device, which paces every byte at the line rate and counts what the line
// carried: payload against wire bytes, and the time the line stood idle waiting for us.
#include "engines/downloader/Downloader.h"
#include "tests/support/ReaderProcess.h"
#include "tests/support/ScopedPortMap.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestPaths.h"

#include <benchmark/benchmark.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <sstream>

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

// Waits for the task's end and keeps its result.
class EndWaiter : public IDownloaderNotify {
public:
    void NotifyError(char*) override {}
    void NotifyMessage(char*) override {}
    void SetRange(unsigned, unsigned) override {}
    void StepIt(unsigned) override {}
    void NotifyEndDownload(int ok) override { Finish(ok); }
    void NotifyAborted() override { Finish(0); }

    int Wait()
    {
        std::unique_lock lock(mutex_);
        ended_.wait(lock, [&] { return done_; });
        return success_;
    }

private:
    void Finish(int ok)
    {
        std::lock_guard lock(mutex_);
        success_ = ok;
        done_ = true;
        ended_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    int success_ = 0;
};

// A desk reader found at 38400 and loaded at the library's fixed 38400.
void LibraryUpload(benchmark::State& state)
{
    std::map<std::string, double> stats;
    for (auto _ : state) {
        test::ScratchFolder dir;
        test::ReaderProcess device({"--rate", "38400", "--pid", "4431", "--stats", dir.File("stats")}, "bootdevice");
        test::ScopedPortMap map("COM1=" + device.Path() + "\n");
        std::string file = test::Fixture("downloader/d4431.hex");
        std::string end;
        char* list[] = {file.data(), end.data()};
        EndWaiter waiter;
        {
            CDownloader downloader(list, 1);
            downloader.RegisterNotify(&waiter);
            if (!downloader.Download() || !waiter.Wait())
                state.SkipWithError("upload failed");
        }
        device.CloseInput();
        device.Wait();
        stats = Stats(dir.File("stats"));
    }
    state.counters["payload_B"] = stats["payload"];
    state.counters["wire_B"] = stats["wire_data"];
    state.counters["payload_of_wire_pct"] = stats["wire_data"] > 0 ? 100.0 * stats["payload"] / stats["wire_data"] : 0;
    state.counters["data_ms"] = stats["data_ms"];
    state.counters["idle_data_ms"] = stats["idle_data_ms"];
    state.counters["idle_search_ms"] = stats["idle_search_ms"];
    state.counters["idle_handshake_ms"] = stats["idle_handshake_ms"];
    state.counters["total_ms"] = stats["total_ms"];
}

} // namespace

BENCHMARK(LibraryUpload)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
