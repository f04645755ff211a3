/*
 * Wraps one platform serial device behind the port numbers 1..20. Opening records the settings
 * only once the device opened, and every read and write first checks the open flag and the handle.
 * Failed writes and ReadByte failures show an error box, while TryReadByte, Read and WaitForInput
 * report failure only through their results. Probe and ProbeAll test whether ports can be opened,
 * closing the current port; ProbeAll then reopens it with the settings it had.
 */
#include "link/SerialPort.h"

#include "platform/PortMap.h"
#include "platform/SerialDevice.h"
#include "ui/MessageBox.h"

namespace {

constexpr const char* kErrorCaption = "Error";

bool IsPortNumber(int n)
{
    return n >= platform::kFirstPortNumber && n <= platform::kLastPortNumber;
}

void ShowError(const std::string& text)
{
    ui::MessageBox(text, kErrorCaption, ui::MsgIcon::Error);
}

} // namespace

CSerialPort::CSerialPort() = default;

CSerialPort::~CSerialPort()
{
    Close();
}

std::uint8_t CSerialPort::Open(int number, int newBaud, int newParity, int newDataBits, int newStopBits,
                               int timeoutMs)
{
    if (!IsPortNumber(number))
        return kOtherFailure;
    // Closing first means a failed open leaves no port open, while settings keep the values of the
    // previous successful open.
    Close();

    platform::SerialOpenResult result = platform::OpenConfiguredSerialPort(
        platform::PortName(number), newBaud, newParity, newDataBits, newStopBits, timeoutMs);
    // The error is stored on success too, so LastOpenError always reflects the latest Open that
    // reached the platform.
    openError = result.error;
    if (result.status != platform::SerialOpenStatus::Ok)
        return platform::SerialOpenCode(result.status);
    handle = std::move(result.device);
    settings = {number, newBaud, newParity, newDataBits, newStopBits, timeoutMs};
    openFlag = 1;
    return kOpened;
}

int CSerialPort::Configure(int newBaud, int newParity, int newDataBits, int newStopBits, int timeoutMs)
{
    // The device runs raw 8-bit, without flow control, with DTR and RTS raised.
    if (!handle || !platform::ConfigureLine(*handle, newBaud, newParity, newDataBits, newStopBits, timeoutMs)) {
        // A failed reconfigure closes the port, so later reads and writes return their closed-port
        // results.
        Close();
        return 0;
    }
    settings.baud = newBaud;
    settings.parity = newParity;
    settings.dataBits = newDataBits;
    settings.stopBits = newStopBits;
    settings.timeout = timeoutMs;
    return 1;
}

std::uint8_t CSerialPort::Reopen(const SerialSettings& s)
{
    return Open(s.portNumber, s.baud, s.parity, s.dataBits, s.stopBits, s.timeout);
}

void CSerialPort::Close()
{
    handle.reset();
    openFlag = 0;
}

void CSerialPort::SaveSettings()
{
    savedSettings = settings;
}

void CSerialPort::RestoreSettings()
{
    // The handle keeps its line settings.
    settings = savedSettings;
}

int CSerialPort::WriteAll(const void* data, int count)
{
    // WriteAll dereferences the handle without a check, so its callers test openFlag and handle
    // first; an empty failure text means every byte went out.
    const std::string failure = platform::WriteFailureText(*handle, handle->Write(data, count), count);
    if (!failure.empty()) {
        ShowError(failure);
        return 0;
    }
    return 1;
}

int CSerialPort::Write(const std::string& text)
{
    if (!openFlag || !handle || text.empty())
        return 0;
    return WriteAll(text.data(), static_cast<int>(text.size()));
}

int CSerialPort::WriteByte(std::uint8_t byte)
{
    if (!openFlag || !handle)
        return 0;
    return WriteAll(&byte, 1);
}

std::uint8_t CSerialPort::ReadByte()
{
    std::uint8_t byte = 0;
    // A closed port is treated like a failed read and shows the message; a time-out with got 0
    // gives 255 silently, the same value as a received 0xFF.
    const int got = openFlag && handle ? handle->Read(&byte, 1) : -1;
    if (got < 0) {
        ShowError(std::string(platform::kReadFailureText));
        return kNoByte;
    }
    return got == 0 ? kNoByte : byte;
}

bool CSerialPort::WaitForInput(int ms)
{
    return openFlag && handle && handle->WaitForInput(ms);
}

int CSerialPort::TryReadByte(std::uint8_t& byte)
{
    if (!openFlag || !handle)
        return -1;
    const int got = handle->Read(&byte, 1);
    return got < 0 ? -1 : got;
}

int CSerialPort::Read(char* buffer, int count)
{
    if (!openFlag || !handle || !buffer || count <= 0)
        return 0;
    const int got = handle->Read(buffer, count);
    return got < 0 ? 0 : got;
}

std::uint8_t CSerialPort::Probe(int number)
{
    if (!IsPortNumber(number))
        return kOtherFailure;
    Close();
    platform::SerialOpenResult result = platform::OpenSerialPort(platform::PortName(number));
    // Success closes the device again as the result goes out of scope.
    if (result.status == platform::SerialOpenStatus::Ok && !result.device)
        return kOtherFailure;
    return platform::SerialOpenCode(result.status);
}

void CSerialPort::ProbeAll(std::array<std::uint8_t, kPortCount>& states)
{
    const bool wasOpen = openFlag != 0;
    // The settings are taken before probing because each Probe closes the port; a port that was
    // closed stays closed.
    const SerialSettings before = GetSettings();
    for (int n = 1; n <= kPortCount; ++n)
        states[static_cast<std::size_t>(n - 1)] = Probe(n);
    if (wasOpen)
        Reopen(before);
}
