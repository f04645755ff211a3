/*
 * Wraps one platform serial device behind an open flag, a handle and the last settings used. Open
 * checks the port number, closes whatever was open, then opens and configures the named port; only
 * on success does it keep the handle and record the settings. Configure, Write and ReadByte then
 * work on that handle. ProbePort and ProbeAll test ports by opening and dropping them, which
 * closes the held port, so ProbeAll saves the settings first and reopens afterwards.
 */
#include "utilities/devicelist/SerialDevice.h"

#include "platform/PortMap.h"
#include "platform/SerialDevice.h"
#include "ui/MessageBox.h"

namespace {

void ShowError(const std::string& text)
{
    ui::MessageBox(text, "Error", ui::MsgIcon::Error);
}

// Port numbers count from 1, so both 0 and 156 are rejected.
bool IsPortNumber(int port)
{
    return port >= 1 && port <= CSerialDevice::kPortCount;
}

} // namespace

CSerialDevice::CSerialDevice() = default;

CSerialDevice::~CSerialDevice()
{
    Close();
}

std::uint8_t CSerialDevice::Open(int port, int baud, int parity, int dataBits, int stopBits, int timeoutMs)
{
    // An out-of-range port returns before Close, so a port that is already open stays open.
    if (!IsPortNumber(port))
        return kOtherFailure;
    Close();
    platform::SerialOpenResult result =
        platform::OpenConfiguredSerialPort(platform::PortName(port), baud, parity, dataBits, stopBits, timeoutMs);
    // On failure the previous port is already closed and the settings keep their old values.
    if (result.status != platform::SerialOpenStatus::Ok)
        return platform::SerialOpenCode(result.status);
    handle = std::move(result.device);
    settings = {port, baud, parity, dataBits, stopBits, timeoutMs};
    openFlag = 1;
    return kOpened;
}

int CSerialDevice::Configure(int baud, int parity, int dataBits, int stopBits, int timeoutMs)
{
    // Any failure, including a closed port, closes the port. Afterwards IsOpen is 0 and the
    // settings still hold the last successful values.
    if (!handle || !platform::ConfigureLine(*handle, baud, parity, dataBits, stopBits, timeoutMs)) {
        Close();
        return 0;
    }
    settings.baud = baud;
    settings.parity = parity;
    settings.dataBits = dataBits;
    settings.stopBits = stopBits;
    settings.timeoutMs = timeoutMs;
    return 1;
}

std::uint8_t CSerialDevice::Reopen(const Settings& saved)
{
    return Open(saved.port, saved.baud, saved.parity, saved.dataBits, saved.stopBits, saved.timeoutMs);
}

void CSerialDevice::Close()
{
    handle.reset();
    openFlag = 0;
}

std::uint8_t CSerialDevice::ProbePort(int port)
{
    Close();
    if (!IsPortNumber(port))
        return kNotPresent;
    // What opened is closed again as the result goes out of scope: a probe holds no port.
    const platform::SerialOpenResult result = platform::OpenSerialPort(platform::PortName(port));
    switch (result.status) {
    case platform::SerialOpenStatus::Ok:
        // An Ok status that comes without a device still counts as busy.
        return result.device ? kOpened : kBusy;
    case platform::SerialOpenStatus::NotPresent:
        return kNotPresent;
    case platform::SerialOpenStatus::Busy:
    case platform::SerialOpenStatus::Failure:
        // The port is there but cannot be used (held, or refused to this user).
        break;
    }
    return kBusy;
}

void CSerialDevice::ProbeAll(std::array<std::uint8_t, kPortCount>& states)
{
    const bool wasOpen = openFlag != 0;
    // Saved before the loop because every ProbePort closes the port. For example, COM3 open at
    // 19200 is reopened at 19200 after all 155 probes.
    const Settings saved = settings;
    for (int port = 1; port <= kPortCount; ++port)
        states[static_cast<std::size_t>(port - 1)] = ProbePort(port);
    if (wasOpen)
        Reopen(saved);
}

bool CSerialDevice::Write(const std::string& text)
{
    if (!openFlag || !handle || text.empty())
        return false;
    const int count = static_cast<int>(text.size());
    // WriteFailureText turns the write result and the expected count into a message; an empty
    // message is taken as every byte sent.
    const std::string failure = platform::WriteFailureText(*handle, handle->Write(text.data(), count), count);
    if (!failure.empty()) {
        ShowError(failure);
        return false;
    }
    return true;
}

std::uint8_t CSerialDevice::ReadByte()
{
    std::uint8_t byte = 0;
    // A closed port yields -1, so it is reported like a failed read.
    const int got = openFlag && handle ? handle->Read(&byte, 1) : -1;
    if (got < 0) {
        ShowError(std::string(platform::kReadFailureText));
        return kNoByte;
    }
    // A read of 0 bytes is the time-out.
    return got == 0 ? kNoByte : byte;
}
