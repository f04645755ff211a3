/*
 * Builds, sends and reads the framed requests of the base link over a LoaderPort. Each request
 * builds a payload of destination, letter and arguments. Transact discards old input, writes the
 * frame from EncodeFrame and waits for it to go out. ReadAnswer then parses one answer into
 * answer_, whose letter the caller checks. Data and poll requests share sequence_: it is sent with
 * each, must come back in the answer, advances only on success, and is reset to '0' by Attach and
 * by every command.
 */
#include "loader/engine/MWClient.h"

#include "loader/engine/LoaderPort.h"
#include "platform/HexDigits.h"

#include <algorithm>

namespace {

constexpr std::uint8_t kStart = '-';
// After a '+' among the arguments one NUL goes on the line, which ReadAnswer drops; the length
// digits and checksum count only the unstuffed payload.
constexpr std::uint8_t kStuffed = '+';
constexpr std::uint8_t kCr = 0x0D;
// Destination, letter, value, NUL and '0' take 5 bytes, so 123 + 5 = 128, exactly kMaxPayload.
constexpr int kMaxCommandText = 123;
// Characters read while looking for the start of an answer.
constexpr int kStartSearch = 10;

std::string LenDigits(std::size_t length)
{
    return {platform::HexDigit(static_cast<int>(length >> 4)), platform::HexDigit(static_cast<int>(length))};
}

} // namespace

int MWClient::Attach(LoaderPort* port, int station)
{
    if (!port)
        return 0;
    port_ = port;
    station_ = station;
    sequence_ = '0';
    return 1;
}

// The sum is rotated left one bit, then the byte is added; it runs over the length digits, 'S',
// the source and the unstuffed payload. Example: '0', '3', 'S' give 0x30, then 0x60 + 0x33 = 0x93,
// then 0x126 + 0x53 = 0x179.
std::uint16_t MWClient::Checksum(const std::string& lenDigits, int source, const std::vector<std::uint8_t>& payload)
{
    std::uint16_t sum = 0;
    auto add = [&sum](std::uint8_t byte) { sum = static_cast<std::uint16_t>(((sum << 1) | (sum >> 15)) + byte); };
    for (char c : lenDigits)
        add(static_cast<std::uint8_t>(c));
    add('S');
    add(static_cast<std::uint8_t>(source));
    for (std::uint8_t b : payload)
        add(b);
    return sum;
}

std::string MWClient::EncodeFrame(int source, const std::vector<std::uint8_t>& payload)
{
    const std::string len = LenDigits(payload.size());
    std::string frame;
    // Room for every payload byte stuffed, plus 8 fixed bytes for the header, checksum and CR.
    frame.reserve(payload.size() * 2 + 10);
    frame += static_cast<char>(kStart);
    frame += len;
    frame += 'S';
    frame += static_cast<char>(source);
    for (std::size_t i = 0; i < payload.size(); ++i) {
        frame += static_cast<char>(payload[i]);
        // Arguments are stuffed; destination, letter and the last byte never are.
        if (payload[i] == kStuffed && i >= 2 && i + 1 < payload.size())
            frame += '\0';
    }
    const std::uint16_t sum = Checksum(len, source, payload);
    frame += static_cast<char>(sum >> 8);
    frame += static_cast<char>(sum & 0xFF);
    frame += static_cast<char>(kCr);
    return frame;
}

bool MWClient::ReadChar(std::uint8_t& c)
{
    return port_->ReadByte(timeoutMs_, c);
}

// Reads until one ReadChar times out, so the rest of a rejected frame cannot start the next answer
// search.
void MWClient::Drain()
{
    std::uint8_t c;
    while (ReadChar(c)) {
    }
}

int MWClient::Transact(const std::vector<std::uint8_t>& payload)
{
    if (!port_ || !port_->IsOpen())
        return kTimeout;
    // Old input goes before the request: an answer may come back before a discard
    // after the write would run, and would be lost with it.
    port_->Discard();
    if (!port_->Write(EncodeFrame(station_, payload)))
        return kTimeout;
    // Reading starts only once the request has left, so no per-byte time-out of ReadAnswer is
    // spent while sending.
    port_->WaitSent();
    return ReadAnswer(payload[0]);
}

// Up to nine bytes may come before '-'; the tenth gives kMalformed. The six header bytes are the
// length digits, 'S', the source, then the answer's destination and letter, which start answer_.
// The source must be the unit asked (any unit for kBroadcast), the destination this station and
// the length 3 to 128; otherwise the frame is drained.
int MWClient::ReadAnswer(int destination)
{
    std::uint8_t c = 0;
    int seen = 0;
    for (;;) {
        if (!ReadChar(c))
            return kTimeout;
        if (c == kStart)
            break;
        if (++seen >= kStartSearch)
            return kMalformed;
    }
    std::uint8_t head[6];
    for (std::uint8_t& h : head)
        if (!ReadChar(h))
            return kTimeout;
    const int high = platform::HexDigitValue(static_cast<char>(head[0]));
    const int low = platform::HexDigitValue(static_cast<char>(head[1]));
    const int length = high * 16 + low;
    const bool sourceOk = destination == kBroadcast || head[3] == destination;
    if (high < 0 || low < 0 || head[2] != 'S' || !sourceOk || head[4] != station_ || length < 3
        || length > kMaxPayload) {
        Drain();
        return kMalformed;
    }
    answer_.assign({head[4], head[5]});
    // Payload bytes 2 to length-2 are read here, each '+' followed by one dropped byte of any
    // value. Example: length 5 reads two bytes here. The last payload byte comes with the tail,
    // which matches EncodeFrame never stuffing it.
    for (int i = 2; i < length - 1; ++i) {
        if (!ReadChar(c))
            return kTimeout;
        answer_.push_back(c);
        std::uint8_t stuffing;
        if (c == kStuffed && !ReadChar(stuffing))
            return kTimeout;
    }
    std::uint8_t tail[4];
    for (std::uint8_t& t : tail)
        if (!ReadChar(t))
            return kTimeout;
    answer_.push_back(tail[0]);
    const std::uint16_t received = static_cast<std::uint16_t>(tail[1] << 8 | tail[2]);
    const std::string len{static_cast<char>(head[0]), static_cast<char>(head[1])};
    if (Checksum(len, head[3], answer_) != received)
        return kChecksum;
    return kOk;
}

int MWClient::Refusal() const
{
    // A refusal is never success, even when the unit's code is 0.
    const int code = answer_.size() > 2 ? answer_[2] : 0;
    // A code of 0 becomes 1, so SendCommandRetry retries it like a time-out.
    return code == 0 ? 1 : code;
}

void MWClient::Advance()
{
    sequence_ = sequence_ == '9' ? '0' : static_cast<char>(sequence_ + 1);
}

// Resetting the sequence makes data and poll exchanges after a command start again at '0'.
int MWClient::SendCommand(const std::string& text, int value, int destination)
{
    sequence_ = '0';
    const std::size_t n = std::min<std::size_t>(text.size(), kMaxCommandText);
    // Reserved whole: GCC 12 reads a growing brace-initialised vector as out of bounds.
    std::vector<std::uint8_t> payload;
    payload.reserve(n + 5);
    payload.assign({static_cast<std::uint8_t>(destination), 'c', static_cast<std::uint8_t>(value)});
    payload.insert(payload.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n));
    payload.push_back(0);
    payload.push_back('0');
    const int result = Transact(payload);
    if (result != kOk)
        return result;
    if (answer_[1] == 'a')
        return kOk;
    if (answer_[1] == 'n')
        return Refusal();
    return kUnexpected;
}

// Stops on success, on kTooLong or on a unit code outside 1 to 9; otherwise up to retries_ (20)
// tries, and the last result is returned.
int MWClient::SendCommandRetry(const std::string& text, int value, int destination)
{
    int result = kTimeout;
    for (int i = 0; i < retries_; ++i) {
        result = SendCommand(text, value, destination);
        if (result < 1 || result > 9)
            break;
    }
    return result;
}

// A negative length sends no data bytes. At 125 bytes the payload is 128. The sequence advances
// only when the 'a' answer echoes it, so a block sent again after a failure carries the same
// character.
int MWClient::SendData(const std::uint8_t* data, int length, int destination)
{
    if (length > kMaxData)
        return kTooLong;
    std::vector<std::uint8_t> payload;
    payload.reserve(static_cast<std::size_t>(std::max(length, 0)) + 3);
    payload.assign({static_cast<std::uint8_t>(destination), 'd'});
    payload.insert(payload.end(), data, data + std::max(length, 0));
    payload.push_back(static_cast<std::uint8_t>(sequence_));
    const int result = Transact(payload);
    if (result != kOk)
        return result;
    if (answer_[1] == 'n')
        return Refusal();
    if (answer_[1] != 'a' || answer_.size() < 3 || answer_[2] != static_cast<std::uint8_t>(sequence_))
        return kUnexpected;
    Advance();
    return kOk;
}

// The answer must be a 'd' that ends with the current sequence character. The bytes between the
// letter and that character become data, possibly none.
int MWClient::Poll(std::vector<std::uint8_t>& data, int destination)
{
    const std::vector<std::uint8_t> payload{static_cast<std::uint8_t>(destination), 'p',
                                            static_cast<std::uint8_t>(sequence_)};
    const int result = Transact(payload);
    if (result != kOk)
        return result;
    if (answer_[1] == 'n')
        return Refusal();
    if (answer_[1] != 'd' || answer_.back() != static_cast<std::uint8_t>(sequence_))
        return kUnexpected;
    data.assign(answer_.begin() + 2, answer_.end() - 1);
    Advance();
    return kOk;
}
