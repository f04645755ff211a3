#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class ISerialDevice;
}

// The device-list program's serial port: the four line settings and one time-out, ports
// COM1 to COM155 as Windows numbers them (this system's port map names COM1 to COM20; the
// others never exist here). One thread uses it.
class CSerialDevice {
public:
    static constexpr int kPortCount = 155;

    // Open and probe results.
    static constexpr std::uint8_t kOpened = 0;
    static constexpr std::uint8_t kNotPresent = 1;
    static constexpr std::uint8_t kBusy = 2;
    static constexpr std::uint8_t kOtherFailure = 255;
    // ReadByte when nothing came in time (also a data byte 0xFF).
    static constexpr std::uint8_t kNoByte = 255;

    struct Settings {
        int port = 1;
        int baud = 9600;
        int parity = 0;   // none
        int dataBits = 8;
        int stopBits = 0; // one
        int timeoutMs = 2000;
        bool operator==(const Settings&) const = default;
    };

    CSerialDevice();
    ~CSerialDevice();
    CSerialDevice(const CSerialDevice&) = delete;
    CSerialDevice& operator=(const CSerialDevice&) = delete;

    // Closes the port, then opens COM<port> and configures it: 0 open, 1 no such port, 2 in
    // use, 255 any other failure (also a port outside 1..155, which opens nothing).
    std::uint8_t Open(int port, int baud, int parity, int dataBits, int stopBits, int timeoutMs);
    // Line settings and time-outs (interval, total and write total all timeoutMs) on the open
    // port; 1, or 0 with the port closed.
    int Configure(int baud, int parity, int dataBits, int stopBits, int timeoutMs);
    std::uint8_t Reopen(const Settings& saved);
    void Close();
    int IsOpen() const { return openFlag; }

    // Whether COM<port> can be opened now: 0 available, 1 not present, 2 busy or refused. The
    // probe closes what it opened, and closes the port object first.
    std::uint8_t ProbePort(int port);
    // ProbePort for ports 1..155 into elements 0..154; an open port is opened again with its
    // settings afterwards.
    void ProbeAll(std::array<std::uint8_t, kPortCount>& states);

    // True when every byte went out. Nothing (false) on a closed port or an empty text; a
    // failed or short write shows its message box.
    bool Write(const std::string& text);
    // The byte read, or 255 after the time-out; a closed port or a failed read shows "Error
    // reading from serial port" and gives 255.
    std::uint8_t ReadByte();

    const Settings& GetSettings() const { return settings; }

private:
    int openFlag = 0;
    std::unique_ptr<platform::ISerialDevice> handle;
    Settings settings;
};
