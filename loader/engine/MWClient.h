#pragma once

#include <cstdint>
#include <string>
#include <vector>

class LoaderPort;

// Client of the radio line's base link: framed requests to the base (unit 0) and the
// radio reader behind it (unit 1), each answered by one frame. Every outcome is a
// result code; the client keeps no error state between requests.
class MWClient {
public:
    // Result codes (an "n" answer gives the unit's own code instead).
    static constexpr int kOk = 0;
    static constexpr int kTimeout = 1;
    static constexpr int kMalformed = 3;
    static constexpr int kChecksum = 4;
    static constexpr int kUnexpected = 5;
    static constexpr int kTooLong = -1;

    static constexpr int kMaxData = 125;
    static constexpr int kMaxPayload = 128;
    static constexpr int kBroadcast = 0xFF;

    MWClient() = default;

    // 1, or 0 when no port is given. Resets the sequence character.
    int Attach(LoaderPort* port, int station);
    void SetTimeout(int ms) { timeoutMs_ = ms; }
    int Timeout() const { return timeoutMs_; }
    int MaxData() const { return kMaxData; }
    int Station() const { return station_; }

    // "c": value, text (at most 123 characters), NUL, "0".
    int SendCommand(const std::string& text, int value, int destination);
    // SendCommand again while the result is 1 to 9, at most the retry count in all.
    int SendCommandRetry(const std::string& text, int value, int destination);
    // "d": data (1 to 125 bytes) and the sequence character.
    int SendData(const std::uint8_t* data, int length, int destination);
    // "p": the unit's data, the answer without destination, letter and sequence character.
    int Poll(std::vector<std::uint8_t>& data, int destination);

    char Sequence() const { return sequence_; }

    // The frame bytes of a payload (destination, letter, arguments) from a station, as on
    // the line: header, stuffed payload, checksum, CR. For the simulated base too.
    static std::string EncodeFrame(int source, const std::vector<std::uint8_t>& payload);
    static std::uint16_t Checksum(const std::string& lenDigits, int source, const std::vector<std::uint8_t>& payload);

private:
    // Sends the payload and reads the answer into answer_; a result code.
    int Transact(const std::vector<std::uint8_t>& payload);
    int ReadAnswer(int destination);
    bool ReadChar(std::uint8_t& c);
    void Drain();
    int Refusal() const;
    void Advance();

    LoaderPort* port_ = nullptr;
    int retries_ = 20;
    int timeoutMs_ = 50;
    int station_ = 0;
    char sequence_ = '0';
    std::vector<std::uint8_t> answer_; // payload of the last answer: destination, letter, arguments
};
