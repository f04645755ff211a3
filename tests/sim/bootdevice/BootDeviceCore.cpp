/*
 * Simulates a device that takes firmware over a serial line. Receive gets the host's bytes with
 * the line settings they were sent at. It routes each byte, by those settings and the current
 * mode, to the application command parser, the boot-frame assembler BootByte/BootFrame or the
 * base-link assembler BaseByte/BaseFrame. Each assembler buffers bytes in frame_ or baseFrame_
 * until a frame is whole; its handler then checks the frame, updates counters, phase_, store_ or
 * units_, and queues answers through Emit, which applies the garble fault. The profile's fault
 * settings choose refusals, silence, delays and the moment the device is gone; from then on
 * Receive returns nothing.
 */
#include "BootDeviceCore.h"

#include <algorithm>

namespace sim {
namespace {

constexpr std::uint8_t kCr = 0x0D;
// Largest DATA block accepted. A frame declaring more is counted bad and dropped as soon as its
// length field arrives, before its data is buffered.
constexpr int kMaxBlock = 2048;
// Fixed settings of the base link in BootLine's encoding: 38400 baud, mark parity, two stop bits.
const BootLine kBaseLine{38400, 3, 2};

// Builds the three-byte boot-mode answer 'L', code, CR, used for ACK, NACK, ETX and the JOIN
// results.
std::string Answer3(std::uint8_t code)
{
    return std::string{'L', static_cast<char>(code), '\r'};
}

// Maps a SPEED frame's code byte to a baud rate. Any other code gives 0, which BootFrame answers
// with NACK.
int RateOfSpeedCode(std::uint8_t code)
{
    switch (code) {
    case 0x67: return 9600;
    case 0x33: return 19200;
    case 0x19: return 38400;
    case 0x10: return 57600;
    case 0x08: return 115200;
    default: return 0;
    }
}

// Reads `bytes` bytes starting at `at` as a little-endian number, taking the highest index first;
// e.g. 0x00 0x02 gives 0x0200 = 512. Callers read only once s holds at + bytes characters.
std::uint32_t Le(const std::string& s, std::size_t at, int bytes)
{
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | static_cast<std::uint8_t>(s[at + static_cast<std::size_t>(i)]);
    return v;
}

// Returns -1 for a non-hex character, which BaseByte treats as a broken length field.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Base-link checksum: the 16-bit sum is rotated left by one before each byte is added. For
// example, a sum of 0x8001 rotates to 0x0003 and then takes the byte. It covers the two length
// digits, 'S', the source unit and the unstuffed payload; BaseFrame checks incoming frames with it
// and BaseAnswer signs outgoing ones the same way.
std::uint16_t BaseChecksum(const std::string& digits, std::uint8_t source, const std::vector<std::uint8_t>& payload)
{
    std::uint16_t sum = 0;
    auto add = [&sum](std::uint8_t b) { sum = static_cast<std::uint16_t>(((sum << 1) | (sum >> 15)) + b); };
    for (char c : digits)
        add(static_cast<std::uint8_t>(c));
    add('S');
    add(source);
    for (std::uint8_t b : payload)
        add(b);
    return sum;
}

// Bytes sent at the host's settings reach a device listening at its own.
bool Hears(const BootLine& device, const BootLine& host)
{
    // Parity counts only when the host's is known. A pseudo-terminal reports -1, so there only the
    // rate and the stop bits decide.
    return device.baud == host.baud && device.stopBits == host.stopBits
           && (host.parity < 0 || device.parity == host.parity);
}

} // namespace

BootDeviceCore::BootDeviceCore(BootProfile profile) : profile_(std::move(profile))
{
    // Starting without a search, a base profile opens on the base link and any other profile opens
    // in boot mode; both begin in the handshake phase.
    boot_ = profile_.startInBoot && !profile_.base;
    baseLink_ = profile_.startInBoot && profile_.base;
    if (boot_ || baseLink_)
        phase_ = Phase::Handshake;
}

// Base link: the fixed base settings. Boot mode: bootRate_, which SPEED changes. Otherwise: the
// profile's application rate. The last two use no parity and one stop bit.
BootLine BootDeviceCore::Listening() const
{
    if (baseLink_)
        return kBaseLine;
    if (boot_)
        return {bootRate_, 0, 0};
    return {profile_.rate, 0, 0};
}

void BootDeviceCore::Emit(std::string bytes, std::vector<Answer>& out, int delayMs)
{
    // The garble fault changes the second byte, or the only one, so 'L' ACK CR arrives with its
    // code altered.
    if (profile_.garble && !bytes.empty())
        bytes[bytes.size() > 1 ? 1 : 0] ^= 0x5A;
    out.push_back({std::move(bytes), delayMs});
}

std::vector<BootDeviceCore::Answer> BootDeviceCore::Receive(std::string_view bytes, const BootLine& host)
{
    std::vector<Answer> out;
    // A silent or gone device drops all input and leaves its buffers as they are.
    if (profile_.silent || gone_)
        return out;
    for (char c : bytes) {
        const auto byte = static_cast<std::uint8_t>(c);
        // A base profile tests the base settings first on every byte, so a host at 38400 with two
        // stop bits reaches the base even before "#+PROG" and latches baseLink_.
        if (profile_.base && Hears(kBaseLine, host)) {
            baseLink_ = true;
            BaseByte(byte, out);
        } else if (!baseLink_ && Hears(Listening(), host)) {
            if (boot_) {
                BootByte(byte, out);
                continue;
            }
            // Application mode: command lines.
            if (byte != kCr) {
                line_ += static_cast<char>(byte);
                continue;
            }
            // The whole line is compared as received. "\r#+ABD\r" still matches because its
            // leading CR first ends an empty line.
            if (line_ == "#+ABD") {
                Emit(std::string(1, '\x06'), out);
            } else if (line_ == "#+PROG") {
                phase_ = Phase::Handshake;
                if (profile_.base)
                    baseLink_ = true;
                else
                    boot_ = true;
                // Boot mode always begins at 9600, whatever the application rate was.
                bootRate_ = 9600;
            }
            line_.clear();
        } else {
            // Heard at other settings: garbled, whatever was being received is lost.
            line_.clear();
            frame_.clear();
            baseFrame_.clear();
        }
        // The rest of the chunk after the device is gone is dropped.
        if (gone_)
            break;
    }
    return out;
}

void BootDeviceCore::BootByte(std::uint8_t byte, std::vector<Answer>& out)
{
    // Boot frames start with 'E'. Bytes before one are skipped and not counted as bad.
    if (frame_.empty() && byte != 'E')
        return; // noise between frames
    frame_ += static_cast<char>(byte);
    if (frame_.size() < 2)
        return;
    std::size_t need = 0;
    // The second byte fixes the frame size: ECHO and END are 3 bytes (E, letter, CR), SPEED is 4
    // and JOIN is 5.
    switch (static_cast<char>(frame_[1])) {
    case 'i':
    case 'l': need = 3; break;
    case 'j': need = 4; break;
    case 'm': need = 5; break;
    case 'k':
        if (frame_.size() < 4)
            return;
        if (Le(frame_, 2, 2) > kMaxBlock) {
            ++badFrames_;
            frame_.clear();
            return;
        }
        // DATA is 'E' 'k', 2 length bytes, 4 address bytes, the data, 4 checksum bytes and CR, so
        // length + 13; e.g. a 256-byte block takes 269 bytes.
        need = Le(frame_, 2, 2) + 13;
        break;
    // An unknown letter drops the frame without counting it bad.
    default: frame_.clear(); return;
    }
    if (frame_.size() < need)
        return;
    BootFrame(out);
    frame_.clear();
}

void BootDeviceCore::BootFrame(std::vector<Answer>& out)
{
    const std::string& f = frame_;
    // A frame that does not end in CR is counted bad and gets no answer.
    if (static_cast<std::uint8_t>(f.back()) != kCr) {
        ++badFrames_;
        return;
    }
    switch (f[1]) {
    case 'i': {
        const std::string answer = profile_.echoWithoutPid
                                       ? std::string("LA\r")
                                       : std::string{'L', 'B', static_cast<char>(profile_.pid >> 8),
                                                     static_cast<char>(profile_.pid & 0xFF), '\r'};
        // The split applies only until the first accepted SPEED; after that, ECHO is always
        // answered whole.
        if (profile_.echoSplitMs <= 0 || speedChanges_ > 0) {
            Emit(answer, out);
            return;
        }
        // Busy answering: the ECHO that comes meanwhile goes unheard.
        if (deafToEcho_) {
            deafToEcho_ = false;
            return;
        }
        deafToEcho_ = true;
        // 'L' and its code go at once; the rest follows echoSplitMs later.
        Emit(answer.substr(0, 2), out);
        Emit(answer.substr(2), out, profile_.echoSplitMs);
        return;
    }
    case 'j': {
        const int rate = RateOfSpeedCode(static_cast<std::uint8_t>(f[2]));
        const std::string& a = profile_.speedAnswer;
        if (a == "none")
            return;
        if (a == "garble") {
            Emit("L\x06\x06", out);
            return;
        }
        // Order of tests: "none" gives no answer and "garble" a fixed bad answer. Otherwise the
        // refuse flag, "nack", an unknown code or a rate above maxRate all get NACK.
        if (profile_.refuseSpeed || a == "nack" || rate == 0 || rate > profile_.maxRate) {
            Emit(Answer3(0x15), out);
            return;
        }
        // The ACK is queued before bootRate_ changes, and the device hears the next byte at the
        // new rate.
        Emit(Answer3(0x06), out);
        bootRate_ = rate;
        ++speedChanges_;
        return;
    }
    case 'm': {
        ++joinFrames_;
        const std::string& a = profile_.joinAnswer;
        // Any answer name not listed here gets ACK. "none" sends nothing, but the frame is still
        // counted.
        const std::uint8_t code = a == "nack" ? 0x15 : a == "lowbatt" ? 0x23 : a == "sgn1" ? 0x21 : a == "sgn2" ? 0x22 : 0x06;
        if (a != "none")
            Emit(Answer3(code), out);
        return;
    }
    case 'l':
        ++endFrames_;
        phase_ = Phase::Done;
        Emit(Answer3(0x06), out);
        return;
    case 'k': {
        // Any CR-terminated DATA frame switches to the data phase, even one whose checksum then
        // fails.
        phase_ = Phase::Data;
        const std::uint32_t length = Le(f, 2, 2);
        const std::uint32_t address = Le(f, 4, 4);
        std::uint32_t sum = 0;
        // The checksum is the plain 32-bit sum of all bytes from the length field through the
        // data. For example, length 1, address 0 and data 10h sum to 01h + 10h = 11h.
        for (std::size_t i = 2; i < 8 + length; ++i)
            sum += static_cast<std::uint8_t>(f[i]);
        if (sum != Le(f, 8 + length, 4)) {
            ++badFrames_;
            return; // no ETX: the host sends it again
        }
        // Compares stored frames before this one: with dropAfter 3, the fourth good frame makes
        // the device gone.
        if (profile_.dropAfter > 0 && dataFrames_ >= profile_.dropAfter) {
            gone_ = true;
            return;
        }
        // dataHeard_ counts every good-checksum frame, so muteFrom and garbleFrom count muted and
        // garbled frames too. nackFrom counts dataFrames_, which includes NACKed frames that were
        // never stored.
        ++dataHeard_;
        if (profile_.muteFrom > 0 && dataHeard_ >= profile_.muteFrom)
            return;
        if (profile_.garbleFrom > 0 && dataHeard_ >= profile_.garbleFrom) {
            Emit("L\x03\x03", out);
            return;
        }
        ++dataFrames_;
        largestBlock_ = std::max(largestBlock_, static_cast<int>(length));
        // ETX always comes first, then either NACK or, once stored, an ACK delayed by ackDelayMs.
        Emit(Answer3(0x03), out);
        if (profile_.nackFrom > 0 && dataFrames_ >= profile_.nackFrom) {
            Emit(Answer3(0x15), out);
            return;
        }
        // The block's data starts after 'E', 'k', length and address, at offset 8.
        store_.Store(address, reinterpret_cast<const std::uint8_t*>(f.data()) + 8, length);
        Emit(Answer3(0x06), out, profile_.ackDelayMs);
        return;
    }
    default: return;
    }
}

void BootDeviceCore::BaseByte(std::uint8_t byte, std::vector<Answer>& out)
{
    // Base frames start with '-'; bytes before one are skipped.
    if (baseFrame_.empty() && byte != '-')
        return;
    baseFrame_ += static_cast<char>(byte);
    const std::string& f = baseFrame_;
    // Waits for the fixed header: '-', two hex length digits, 'S', the source, and the first two
    // payload bytes.
    if (f.size() < 7)
        return;
    const int high = HexValue(f[1]);
    const int low = HexValue(f[2]);
    const int length = high * 16 + low;
    // The length counts payload bytes, from 3 to 128. A bad header is discarded silently, without
    // counting a bad frame.
    if (high < 0 || low < 0 || f[3] != 'S' || length < 3 || length > 128) {
        baseFrame_.clear();
        return;
    }
    // Walk the stuffed arguments to see whether the frame is whole.
    std::size_t at = 7;
    // The first two payload bytes sit at 5 and 6. The next length - 3 bytes may each be '+'
    // followed by one extra byte. The last payload byte is followed by two checksum bytes and CR.
    // For example, length 3 needs 11 bytes in all.
    for (int i = 2; i < length - 1; ++i) {
        if (at >= f.size())
            return;
        if (f[at] == '+')
            ++at;
        ++at;
    }
    if (f.size() < at + 4)
        return;
    BaseFrame(out);
    baseFrame_.clear();
}

void BootDeviceCore::BaseFrame(std::vector<Answer>& out)
{
    const std::string& f = baseFrame_;
    const int length = HexValue(f[1]) * 16 + HexValue(f[2]);
    const auto source = static_cast<std::uint8_t>(f[4]);
    // Payload bytes 0 and 1 are the addressed unit and the request letter, never stuffed.
    std::vector<std::uint8_t> payload{static_cast<std::uint8_t>(f[5]), static_cast<std::uint8_t>(f[6])};
    std::size_t at = 7;
    for (int i = 2; i < length - 1; ++i) {
        payload.push_back(static_cast<std::uint8_t>(f[at]));
        // A '+' is kept in the payload and the byte after it is skipped.
        at += f[at] == '+' ? 2 : 1;
    }
    // The last payload byte is never stuffed. The checksum follows it, high byte first.
    payload.push_back(static_cast<std::uint8_t>(f[at]));
    const std::uint16_t sum = static_cast<std::uint16_t>(static_cast<std::uint8_t>(f[at + 1]) << 8
                                                         | static_cast<std::uint8_t>(f[at + 2]));
    if (BaseChecksum(f.substr(1, 2), source, payload) != sum || f[at + 3] != '\r') {
        ++badFrames_;
        return;
    }
    const int unit = payload[0];
    // Unit 0 is always the base; unit 1 answers only when a reader PID is set. Any other unit is
    // ignored, even in a valid frame.
    if (unit != 0 && !(unit == 1 && profile_.readerPid != 0))
        return; // nobody there
    const char letter = static_cast<char>(payload[1]);
    std::vector<std::uint8_t> answer{source};
    if (letter == 'c') {
        const int value = payload[2];
        std::string text;
        for (std::size_t i = 3; i < payload.size() && payload[i] != 0; ++i)
            text += static_cast<char>(payload[i]);
        commands_.push_back(std::to_string(value) + ":" + text + ":" + std::to_string(unit));
        // Value 16 begins the unit named by the text. Restarting a unit clears its bytes but keeps
        // its first place in unitOrder_.
        if (value == 16) {
            phase_ = Phase::Data;
            currentUnit_ = text;
            if (!units_.count(text))
                unitOrder_.push_back(text);
            units_[text].clear(); // a unit begun again starts afresh
        } else if (value == 0 && unit == 0) {
            phase_ = Phase::Done;
        }
        // Resetting the sequence lets the first "d" after any command be stored, unless its
        // sequence character is 00h.
        lastSequence_ = 0;
        answer.insert(answer.end(), {'a', '0'});
    } else if (letter == 'p') {
        const std::string id = Identity(unit);
        answer.push_back('d');
        answer.insert(answer.end(), id.begin(), id.end());
        // The request's last byte, its sequence character, is echoed back.
        answer.push_back(payload.back());
    } else if (letter == 'd') {
        ++dataRequests_;
        // Counts every request, including repeats and refused ones: with dropAfter 3, the fourth
        // request makes the device gone.
        if (profile_.dropAfter > 0 && dataRequests_ > profile_.dropAfter) {
            gone_ = true;
            return;
        }
        const char sequence = static_cast<char>(payload.back());
        // Requests refuseAt through refuseAt + refuseCount - 1 are refused; e.g. 5@3x2 refuses the
        // third and fourth with code 5.
        if (profile_.refuseCode > 0 && dataRequests_ >= profile_.refuseAt
            && dataRequests_ < profile_.refuseAt + profile_.refuseCount) {
            answer.insert(answer.end(), {'n', static_cast<std::uint8_t>(profile_.refuseCode)});
        } else {
            // A request repeated after a lost answer is taken once.
            if (sequence != lastSequence_) {
                // Stores the payload without the unit, the letter and the trailing sequence byte,
                // hence size - 3 bytes.
                units_[currentUnit_].append(payload.begin() + 2, payload.end() - 1);
                unitPayload_ += static_cast<long>(payload.size()) - 3;
                lastSequence_ = sequence;
            }
            answer.insert(answer.end(), {'a', static_cast<std::uint8_t>(sequence)});
        }
    } else {
        // Any other letter is refused with code 5.
        answer.insert(answer.end(), {'n', 5});
    }
    Emit(BaseAnswer(unit, answer), out);
}

std::string BootDeviceCore::BaseAnswer(int unit, const std::vector<std::uint8_t>& payload) const
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // The length is written as two uppercase hex digits; e.g. a 3-byte answer gives "03".
    const std::string digits{kDigits[payload.size() >> 4], kDigits[payload.size() & 15]};
    // The answering unit becomes the source, and the payload begins with the requester's unit.
    std::string frame = "-" + digits + "S" + static_cast<char>(unit);
    for (std::size_t i = 0; i < payload.size(); ++i) {
        frame += static_cast<char>(payload[i]);
        // Stuffing mirrors BaseByte: a '+' after the first two bytes and before the last one is
        // followed by 00h.
        if (payload[i] == '+' && i >= 2 && i + 1 < payload.size())
            frame += '\0';
    }
    // The checksum covers the unstuffed payload, as BaseFrame expects.
    const std::uint16_t sum = BaseChecksum(digits, static_cast<std::uint8_t>(unit), payload);
    frame += static_cast<char>(sum >> 8);
    frame += static_cast<char>(sum & 0xFF);
    frame += '\r';
    return frame;
}

std::string BootDeviceCore::Identity(int unit) const
{
    // A placeholder identity is 00h followed by the seven-character text, with no PID.
    if (unit == 0 ? profile_.basePlaceholder : profile_.readerPlaceholder)
        return std::string(1, '\0') + (unit == 0 ? "______?" : "___gun?");
    const std::uint16_t pid = unit == 0 ? profile_.basePid : profile_.readerPid;
    // PID, last update 30/04/05, 259 rewrites, week 12 of year 6, name.
    std::string id{'\0', static_cast<char>(pid >> 8), static_cast<char>(pid & 0xFF), 30, 4, 5, 3, 1, 12, 6};
    return id + (unit == 0 ? profile_.baseName : profile_.readerName);
}

} // namespace sim
