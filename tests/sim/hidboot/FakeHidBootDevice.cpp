/*
 * A fake HID boot device that takes host frames as HID reports and answers with queued input
 * reports, driven by a fault profile. TakeFeatureReport and TakeOutputReport check the report
 * envelope, then hand the frame to Frame, which logs its letter in received_ and queues answers
 * through Answer. NextInputReport hands the queued answers out one at a time, oldest first. Once
 * SetGone is called, each take returns false and the queue is emptied. DATA payloads that pass
 * every check land in store_.
 */
#include "FakeHidBootDevice.h"

#include <algorithm>
#include <cstring>

namespace sim {
namespace {

constexpr int kInputReportLength = 65;
constexpr int kDataReportLength = 2058;
constexpr std::uint8_t kCr = 0x0D;

} // namespace

int FakeHidBootDevice::Count(char letter) const
{
    // Counts over every frame logged so far, including frames whose layout was rejected, since the
    // letter is logged before any check.
    return static_cast<int>(std::count(received_.begin(), received_.end(), letter));
}

// Builds one 65-byte input report: byte 0 stays 0, then 'L', the code, at most 60 field bytes and
// a CR. With 60 fields the CR lands at index 63 and index 64 stays 0.
void FakeHidBootDevice::Answer(std::uint8_t code, const std::string& fields)
{
    std::vector<std::uint8_t> report(kInputReportLength, 0);
    report[1] = 'L';
    report[2] = code;
    std::memcpy(report.data() + 3, fields.data(), std::min<std::size_t>(fields.size(), 60));
    report[3 + std::min<std::size_t>(fields.size(), 60)] = kCr;
    input_.push_back(std::move(report));
}

bool FakeHidBootDevice::TakeFeatureReport(const std::uint8_t* report, int length)
{
    if (gone_)
        return false;
    // A short or unknown feature report is still accepted (true); only a device that is gone
    // refuses.
    if (length != 6 || report[0] != 0 || report[1] != 'E')
        return true; // taken, not understood
    Frame(report + 1, length - 1);
    return true;
}

bool FakeHidBootDevice::TakeOutputReport(const std::uint8_t* report, int length)
{
    if (gone_)
        return false;
    // Output reports carry only DATA: 2058 bytes with report ID 0, 'E' and 'k'. Anything else
    // counts as a bad frame.
    if (length != kDataReportLength || report[0] != 0 || report[1] != 'E' || report[2] != 'k') {
        ++badFrames_;
        return true;
    }
    Frame(report + 1, length - 1);
    return true;
}

void FakeHidBootDevice::Frame(const std::uint8_t* f, int length)
{
    // Frames start at the 'E' byte, so the letter is f[1].
    const char letter = static_cast<char>(f[1]);
    received_.push_back(letter);
    switch (letter) {
    case 'i':
        if (profile_.silentEcho)
            return;
        if (profile_.echoWithoutPid)
            Answer(0x41);
        else
            Answer(0x42, std::string {static_cast<char>(profile_.pid >> 8), static_cast<char>(profile_.pid & 0xFF)});
        return;
    case 'o':
        if (profile_.answerInfo) {
            // 59 characters plus the NUL fill exactly the 60 field bytes Answer keeps.
            std::string text = profile_.info.substr(0, 59);
            text.push_back('\0');
            Answer(0x33, text);
        }
        return;
    case 'm':
        for (std::uint8_t code : profile_.joinAnswers)
            Answer(code);
        return;
    case 'n':
        if (profile_.answerReject)
            Answer(0x07);
        return;
    case 'l': return;
    case 'k': {
        // Length is little-endian in f[2..3] and the address in f[4..7]; the payload starts at
        // f[8] and must be followed by a CR. From an output report length is 2057, so n = 2048
        // puts the CR at f[2056], the last byte.
        const std::uint32_t n = f[2] | f[3] << 8;
        const std::uint32_t address = f[4] | f[5] << 8 | f[6] << 16 | static_cast<std::uint32_t>(f[7]) << 24;
        if (n == 0 || n > 2048 || static_cast<int>(8 + n) >= length || f[8 + n] != kCr) {
            ++badFrames_;
            return;
        }
        // Counted before the fault checks, so the profile's "n-th DATA frame" counts from 1 over
        // well-formed frames only.
        ++dataFrames_;
        // Unplugging wins over every other fault and queues nothing, because SetGone empties the
        // queue.
        if (profile_.unplugAtData > 0 && dataFrames_ >= profile_.unplugAtData) {
            SetGone();
            if (onVanish_)
                onVanish_();
            return;
        }
        if (profile_.noEtxFrom > 0 && dataFrames_ >= profile_.noEtxFrom)
            return;
        Answer(0x03);
        // NACK follows ETX and the payload is not stored. With nackFrom = 3, frames 1 and 2 are
        // stored and ACKed, and frames 3 onward get ETX plus NACK.
        if (profile_.nackFrom > 0 && dataFrames_ >= profile_.nackFrom) {
            Answer(0x15);
            return;
        }
        if (profile_.noAckFrom > 0 && dataFrames_ >= profile_.noAckFrom)
            return;
        store_.Store(address, f + 8, n);
        Answer(0x06);
        return;
    }
    default: return;
    }
}

bool FakeHidBootDevice::NextInputReport(std::uint8_t* report, int length)
{
    if (input_.empty())
        return false;
    const auto& next = input_.front();
    // Zero-fills the caller's whole buffer first, so a longer buffer never keeps old bytes past
    // the 65-byte report.
    std::memset(report, 0, static_cast<std::size_t>(length));
    std::memcpy(report, next.data(), std::min<std::size_t>(next.size(), static_cast<std::size_t>(length)));
    input_.pop_front();
    return true;
}

} // namespace sim
