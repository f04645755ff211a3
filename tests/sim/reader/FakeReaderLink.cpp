/*
 * Couples a ReaderCore to a fake serial port and to the clock. Each write the port receives goes
 * through the core at the port's current settings, and answers at those settings are fed back at
 * once. Answers at other settings are held until the next IoWait. At that point all of them are
 * fed, as '?' where the settings still differ.
 */
#include "FakeReaderLink.h"

namespace sim {
namespace {

// How much of an endless answer reaches the fake at a time: more than any reader answer.
constexpr int kEndlessRepeats = 16;

} // namespace

// previous is read from the clock still installed, before SetClock replaces it, so every clock
// call can be passed on to it.
FakeReaderLink::FakeReaderLink(std::shared_ptr<platform::FakeSerialPort> fakePort, ReaderProfile profile)
    : port(std::move(fakePort)), previous(&platform::GetClock()), core(std::move(profile))
{
    port->SetResponder([this](platform::FakeSerialPort&, const std::string& written) { OnWritten(written); });
    platform::SetClock(this);
}

FakeReaderLink::~FakeReaderLink()
{
    platform::SetClock(previous);
    port->SetResponder(nullptr);
}

Line FakeReaderLink::ToLine(const platform::LineSettings& s)
{
    return Line{s.baud, s.dataBits, s.parity, s.stopBits};
}

void FakeReaderLink::OnWritten(const std::string& written)
{
    std::lock_guard lock(mutex);
    for (auto& output : core.Receive(written, ToLine(port->Settings())))
        held.push_back(std::move(output));
    Deliver(true);
}

void FakeReaderLink::IoWait(int ms)
{
    {
        std::lock_guard lock(mutex);
        Deliver(false);
    }
    previous->IoWait(ms);
}

void FakeReaderLink::Deliver(bool onlyMatching)
{
    const Line listening = ToLine(port->Settings());
    std::vector<ReaderCore::Output> kept;
    for (auto& output : held) {
        const bool matching = output.line == listening;
        if (onlyMatching && !matching) {
            kept.push_back(std::move(output));
            continue;
        }
        // An answer at other settings keeps its length but none of its content, so a test sees as
        // many bytes as arrived, only unreadable.
        std::string bytes = matching ? output.bytes : std::string(output.bytes.size(), '?');
        if (output.endless) {
            const std::string once = bytes;
            for (int i = 1; i < kEndlessRepeats; ++i)
                bytes += once;
        }
        port->Feed(bytes);
    }
    held.swap(kept);
}

} // namespace sim
