// libFuzzer target: any bytes a device sends back to the device-list program's identity
// query give the cleaned answer or none, and a kept answer goes into "Devices.cfg" and is
// found there again without disturbing any other entry.
#include "platform/Clock.h"
#include "tests/fuzz/AnswerFuzzInput.h"
#include "tests/utilities/devicelist/DeviceDatabase.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

// Sleeps and waits for bytes pass at once.
class InstantClock final : public platform::IClock {
public:
    void SleepMs(int ms) override { now_ += ms; }
    std::int64_t NowMs() override { return now_; }
    void IoWait(int ms) override { now_ += ms; }

private:
    std::int64_t now_ = 0;
};

bool Prepared()
{
    static InstantClock clock;
    platform::SetClock(&clock);
    char folder[] = "/tmp/fuzz-answers-XXXXXX";
    if (!mkdtemp(folder) || setenv("QUENDRIX_DATA_DIR", folder, 1) != 0)
        std::abort();
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool prepared = Prepared();
    (void)prepared;
    if (!fuzzing::AnswerFuzzInput(lumbreltest::kDevices, data, size)) {
        std::fprintf(stderr, "fuzz_answers: an invariant broke\n");
        std::abort();
    }
    return 0;
}
