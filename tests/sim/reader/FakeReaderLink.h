#pragma once

#include "ReaderCore.h"
#include "platform/Clock.h"
#include "platform/FakeSerialDevice.h"

#include <memory>
#include <mutex>
#include <vector>

namespace sim {

// The simulated reader plugged into a fake serial port, for in-process tests that must see
// line settings (a pseudo-terminal has none). The reader hears every write at the settings
// the program applied; an answer at the program's settings is fed at once, one at other
// settings (the image, sent at 9600 8N1) waits until the program next waits for input and
// arrives readable only when the program listens at those settings, garbled otherwise.
//
// It installs itself as the clock while it lives, passing everything on to the clock before
// (the test clock), to see those waits: create it after the test clock, destroy it before.
class FakeReaderLink final : public platform::IClock {
public:
    FakeReaderLink(std::shared_ptr<platform::FakeSerialPort> port, ReaderProfile profile);
    ~FakeReaderLink() override;
    FakeReaderLink(const FakeReaderLink&) = delete;
    FakeReaderLink& operator=(const FakeReaderLink&) = delete;

    // The reader's state (lock-free reads: use it while the program is not running).
    ReaderCore& Core() { return core; }

    void SleepMs(int ms) override { previous->SleepMs(ms); }
    std::int64_t NowMs() override { return previous->NowMs(); }
    void IoWait(int ms) override;

    static Line ToLine(const platform::LineSettings& settings);

private:
    void OnWritten(const std::string& written);
    void Deliver(bool onlyMatching);

    std::shared_ptr<platform::FakeSerialPort> port;
    platform::IClock* previous;
    std::mutex mutex;
    ReaderCore core;
    std::vector<ReaderCore::Output> held;
};

} // namespace sim
