#pragma once

#include "platform/SerialDevice.h"

namespace platform {

// Serial device on a POSIX terminal: raw mode, poll() for the time-outs, exclusive
// open (TIOCEXCL and flock) so a second opener sees Busy.
class TermiosSerialDevice final : public ISerialDevice {
public:
    // Opens a terminal device by path; name is what Name() reports.
    static SerialOpenResult OpenPath(const std::string& path, std::string_view name);

    ~TermiosSerialDevice() override;

    bool GetLineSettings(LineSettings& settings) override;
    bool SetLineSettings(const LineSettings& settings) override;
    bool SetTimeouts(const SerialTimeouts& timeouts) override;
    int Read(void* buffer, int count) override;
    int Write(const void* data, int count) override;
    bool SetDtr(bool on) override;
    bool SetRts(bool on) override;
    bool Purge(int flags) override;
    bool ClearError(SerialStatus* status) override;
    bool WaitForInput(int ms) override;
    int LastError() const override { return lastError_; }
    const std::string& Name() const override { return name_; }

    int Fd() const { return fd_; }

private:
    TermiosSerialDevice(int fd, std::string name);
    bool Fail(int error);
    bool SetModemLine(int bit, bool on);

    int fd_;
    std::string name_;
    // Drains that a real line cannot beat: the bytes written are on the wire at the
    // line rate at best. A pseudo-terminal reports an empty output queue at once.
    int UnsentByRate() const;

    LineSettings settings_;
    SerialTimeouts timeouts_;
    std::int64_t lineFreeUs_ = 0;
    int lastError_ = 0;
};

// The real backend: port name -> port map -> TermiosSerialDevice::OpenPath.
class TermiosSerialBackend final : public ISerialBackend {
public:
    SerialOpenResult Open(std::string_view portName) override;
};

// Raw termios speed handling, including rates without a B constant.
bool SetTermiosBaud(int fd, int baud);
bool GetTermiosBaud(int fd, int& baud);

} // namespace platform
