#pragma once

#include "platform/SerialDevice.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// The loaders' one serial port: the few line operations the boot protocol and the base
// link need, over a serial device of any kind. Not thread-safe; one task uses it at a time.
class LoaderPort {
public:
    static constexpr int kLastComPort = 32;

    LoaderPort();
    ~LoaderPort();
    LoaderPort(const LoaderPort&) = delete;
    LoaderPort& operator=(const LoaderPort&) = delete;

    // Opens COM<number>; 0 tries COM1 to COM32 in order and keeps the first that opens.
    // Any other number fails without trying a port. Closes the port first.
    bool Open(int comPortNumber);
    void Close();
    bool IsOpen() const { return device_ != nullptr; }
    // The port's name ("COM3"); empty when closed.
    std::string Name() const;

    // Rate, parity (platform::SerialParity), data bits, stop bits (platform::SerialStopBits).
    // A format the port refuses leaves the previous one in effect.
    bool SetFormat(int rate, int parity, int dataBits, int stopBits);
    // The rate in effect (0 when closed).
    int Rate() const { return device_ ? settings_.baud : 0; }
    const platform::LineSettings& Format() const { return settings_; }

    bool Write(std::string_view bytes);
    bool WriteByte(std::uint8_t byte);
    // One byte within ms; false on a time-out (or a failed port).
    bool ReadByte(int ms, std::uint8_t& byte);
    // Up to count bytes within ms; the count read.
    int Read(std::uint8_t* buffer, int count, int ms);
    // Exactly the bytes waiting now (at most count), without waiting.
    std::string ReadWaiting(int count);

    int InQueue();
    int OutQueue();
    void Discard();
    void SetDtr(bool on);
    // Until the output queue is empty (bounded by the time the bytes need on the line).
    void WaitSent();
    // Until bytes are waiting, or ms passed.
    bool WaitForInput(int ms);

    // The device failed a read or write (unplugged): nothing more can be done on it.
    bool Lost() const { return lost_; }

    // For tests and tools: the device under the port.
    platform::ISerialDevice* Device() { return device_.get(); }

private:
    bool OpenOne(int number);
    void SetReadTimeout(int ms, bool interval);
    void Failed();

    std::unique_ptr<platform::ISerialDevice> device_;
    platform::LineSettings settings_;
    int timeoutMs_ = -2;
    bool timeoutInterval_ = false;
    bool lost_ = false;
};
