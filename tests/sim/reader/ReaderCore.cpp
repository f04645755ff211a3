/*
 * Splits the host's bytes into CR-ended commands and answers them from the profile, tracking the
 * line settings the reader listens at. Receive first decides whether the bytes were heard at
 * readable settings. It then cuts them into lines for HandleLine, which answers queries through
 * Answer or hands programming frames to ApplyFrame. Both "$*" and frames change settings only
 * through SetPending. Each call's answers come back in the returned vector, in order.
 */
#include "ReaderCore.h"

#include <array>

namespace sim {
namespace {

constexpr std::string_view kEnter = "$+";
// What a Bluetooth reader puts before its address.
constexpr std::string_view kAddressPrefix = "TALVOR BT address : ";
constexpr std::size_t kMaxLine = 4096; // a line that never ends must not eat memory

constexpr std::array kBauds{150, 300, 600, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
// Indexed by the code's digit: CC1 gives 2 (even) and CC2 gives 1 (odd) in Line's numbering.
constexpr std::array kParities{0, 2, 1}; // CC0 none, CC1 even, CC2 odd
constexpr std::array kDataBits{7, 8};
// CB0 gives code 0, one stop bit; CB1 gives 2, two stop bits.
constexpr std::array kStopBits{0, 2};

constexpr std::string_view kJunk = "\x15#?!\x7f@\x02~";
constexpr std::size_t kEndlessChunk = 1024;

template <std::size_t N>
bool Pick(const std::array<int, N>& table, char digit, int& value)
{
    // Digits past the table fail: with kDataBits, "CA9" gives index 9 of 2 entries, so false, and
    // value keeps its old setting.
    const int index = digit - '0';
    if (index < 0 || static_cast<std::size_t>(index) >= N)
        return false;
    value = table[static_cast<std::size_t>(index)];
    return true;
}

} // namespace

ReaderCore::ReaderCore(ReaderProfile profile) : profile_(std::move(profile)), active_(profile_.line)
{
}

std::vector<ReaderCore::Output> ReaderCore::Receive(std::string_view bytes, const std::optional<Line>& host)
{
    std::vector<Output> out;
    received_.append(bytes);
    if (host && *host != active_) {
        if (pending_ && *host == *pending_) {
            active_ = *pending_;
            pending_.reset();
        } else {
            // A garbled chunk also drops the half-received line, so a command split around it is
            // lost.
            ++garbled_;
            partial_.clear();
            return out;
        }
    } else if (!host && pending_) {
        // The line cannot tell: the host is taken to follow the reader at once.
        active_ = *pending_;
        pending_.reset();
    }
    for (char c : bytes) {
        if (c != '\r') {
            // Characters past kMaxLine are dropped; the line is still handled, cut short, at its
            // CR.
            if (partial_.size() < kMaxLine)
                partial_ += c;
            continue;
        }
        std::string line;
        line.swap(partial_);
        if (!line.empty())
            HandleLine(line, out);
    }
    return out;
}

void ReaderCore::Answer(std::string bytes, std::vector<Output>& out, bool image)
{
    switch (profile_.fault) {
    case Fault::Silent:
        return;
    case Fault::Garbage:
        // Faults replace every answer, the image too, and go out at the active settings rather
        // than kImageLine.
        out.push_back({std::string(kJunk) + "\r\n", active_});
        return;
    case Fault::Endless:
        out.push_back({std::string(kEndlessChunk, 'Z'), active_, false, true});
        return;
    case Fault::None:
        break;
    }
    out.push_back({std::move(bytes), image ? kImageLine : active_, image});
}

void ReaderCore::HandleLine(const std::string& line, std::vector<Output>& out)
{
    lines_.push_back(line);
    const bool framed = line.starts_with(kEnter);
    // "$+$!" becomes "$!"; an unframed line is matched as it stands.
    const std::string command = framed ? line.substr(kEnter.size()) : line;

    if (command == "$!") {
        Answer(profile_.identity + "\r\n", out);
    } else if (command == "RX1$-") {
        if (!profile_.gunIdentity.empty())
            Answer(profile_.gunIdentity + "\r\n", out);
    } else if (command == "QX1$-") {
        if (!profile_.bluetoothAddress.empty())
            Answer(std::string(kAddressPrefix) + profile_.bluetoothAddress + "\r\n", out);
    } else if (command == "ZZ0$-" || command == "ZZ3$-") {
        Answer(profile_.imageHeader + profile_.ImageFor(command == "ZZ3$-") + "$", out, true);
    } else if (command == "$*") {
        ++defaultsRestored_;
        SetPending(profile_.defaults);
    } else if (framed && (command.ends_with("$-") || command.ends_with("$)"))) {
        // The two closing characters come off: "$+CD8CC1$-" gives the body "CD8CC1".
        ApplyFrame(command.substr(0, command.size() - 2));
    }
}

void ReaderCore::ApplyFrame(const std::string& body)
{
    frames_.push_back(body);
    // Starts from the pending settings, so codes in successive frames add up before the reader
    // switches.
    Line next = pending_.value_or(active_);
    bool serial = false;
    for (std::size_t i = 0; i + 2 < body.size(); ++i) {
        if (body[i] != 'C')
            continue;
        const char which = body[i + 1];
        const char digit = body[i + 2];
        bool known = false;
        switch (which) {
        // Example "CD8CC1": CD8 picks kBauds[8], 38400, and CC1 picks even parity.
        case 'D': known = Pick(kBauds, digit, next.baud); break;
        case 'C': known = Pick(kParities, digit, next.parity); break;
        case 'A': known = Pick(kDataBits, digit, next.dataBits); break;
        case 'B': known = Pick(kStopBits, digit, next.stopBits); break;
        default: break;
        }
        if (known) {
            serial = true;
            // Steps over the code's letter and digit, so that digit cannot begin another code.
            i += 2;
        }
    }
    if (serial)
        SetPending(next);
}

void ReaderCore::SetPending(const Line& line)
{
    // Settings equal to the active ones cancel any pending change instead of setting one.
    if (line == active_)
        pending_.reset();
    else
        pending_ = line;
}

} // namespace sim
