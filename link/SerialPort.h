#pragma once

#include "link/SerialSettings.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class ISerialDevice;
}

// The one serial connection to the reader, owned by the document. No lock: one thread at
// a time uses it. Its message boxes (caption "Error") may be shown from a worker thread.
class CSerialPort {
public:
    static constexpr int kPortCount = 20; // COM1 to COM20

    // Open and probe results.
    static constexpr std::uint8_t kOpened = 0;
    static constexpr std::uint8_t kNotPresent = 1;
    static constexpr std::uint8_t kBusy = 2;
    static constexpr std::uint8_t kOtherFailure = 255;

    // Single-byte read result when nothing came in time (also a data byte 0xFF).
    static constexpr std::uint8_t kNoByte = 255;

    CSerialPort();
    ~CSerialPort();
    CSerialPort(const CSerialPort&) = delete;
    CSerialPort& operator=(const CSerialPort&) = delete;

    // Closes any open port, then opens COM<portNumber> and configures it. Port numbers
    // outside 1..20 are refused with 255 and leave the current port as it is.
    std::uint8_t Open(int portNumber, int baud, int parity, int dataBits, int stopBits, int timeoutMs);
    // Line settings and time-outs on the open port; 1 ok, 0 failure (the port is then closed).
    int Configure(int baud, int parity, int dataBits, int stopBits, int timeoutMs);
    std::uint8_t Reopen(const SerialSettings& settings);
    // errno of the last Open that failed (0 after one that succeeded).
    int LastOpenError() const { return openError; }
    void Close();
    int IsOpen() const { return openFlag; }

    void SaveSettings();
    void RestoreSettings();

    // 1 when every byte was written; 0 on a closed port or an empty text (silently) or on
    // a failed or short write (with a message).
    int Write(const std::string& text);
    // 1 when the byte was written; 0 on a closed port (silently) or a failed write (message).
    int WriteByte(std::uint8_t byte);
    // The byte read, or 255 after the time-out. A closed port or a failing read shows
    // "Error reading from serial port" and gives 255.
    std::uint8_t ReadByte();
    // Waits up to ms for bytes without taking them: true when some wait (or the device failed,
    // which the next read reports); false after ms or on a closed port.
    bool WaitForInput(int ms);
    // One byte without a message: 1 read into byte, 0 none within the time-out, -1 a closed
    // port or a failed read.
    int TryReadByte(std::uint8_t& byte);
    // Up to count bytes in one read ended by the time-outs; 0 when closed or on failure.
    int Read(char* buffer, int count);

    // Whether COM<portNumber> can be opened; closes the current port first.
    std::uint8_t Probe(int portNumber);
    // Probe for COM1..COM20 into elements 0..19; the port ends as it was (reopened with
    // its settings, or closed).
    void ProbeAll(std::array<std::uint8_t, kPortCount>& states);

    int GetPortNumber() const { return settings.portNumber; }
    int GetBaud() const { return settings.baud; }
    int GetParity() const { return settings.parity; }
    int GetDataBits() const { return settings.dataBits; }
    int GetStopBits() const { return settings.stopBits; }
    int GetTimeout() const { return settings.timeout; }
    SerialSettings GetSettings() const { return settings; }
    const SerialSettings& GetSavedSettings() const { return savedSettings; }

private:
    // One write call of every byte; a failed or short write shows its message and gives 0.
    int WriteAll(const void* data, int count);

    int openFlag = 0;
    int openError = 0;
    std::unique_ptr<platform::ISerialDevice> handle;
    // Port number, baud, parity, data bits, stop bits and time-out of the port.
    SerialSettings settings;
    SerialSettings savedSettings;
};
