/*
 * Wraps one serial device for the loader. Once a read or write returns an error, lost_ is set and
 * every call returns at once until the port is opened again. The read timeouts are set only when
 * they change. InQueue and OutQueue ask for the device's status by clearing its error state.
 */
#include "loader/engine/LoaderPort.h"

#include "platform/Clock.h"

#include <algorithm>

LoaderPort::LoaderPort() = default;
LoaderPort::~LoaderPort() = default;

bool LoaderPort::Open(int comPortNumber)
{
    Close();
    // Port 0 tries COM1 up to kLastComPort in order and keeps the first one that opens.
    if (comPortNumber == 0) {
        for (int n = 1; n <= kLastComPort; ++n)
            if (OpenOne(n))
                return true;
        return false;
    }
    if (comPortNumber < 1 || comPortNumber > kLastComPort)
        return false;
    return OpenOne(comPortNumber);
}

bool LoaderPort::OpenOne(int number)
{
    platform::SerialOpenResult result = platform::OpenSerialPort("COM" + std::to_string(number));
    if (result.status != platform::SerialOpenStatus::Ok || !result.device)
        return false;
    platform::SerialStatus status;
    // A device whose status cannot be read is rejected before it is kept.
    if (!result.device->ClearError(&status))
        return false;
    device_ = std::move(result.device);
    device_->GetLineSettings(settings_);
    // Makes the next SetReadTimeout with a usual value apply its timeouts to this device rather
    // than trust the cached ones.
    timeoutMs_ = -2;
    lost_ = false;
    return true;
}

void LoaderPort::Close()
{
    device_.reset();
    lost_ = false;
}

std::string LoaderPort::Name() const
{
    return device_ ? device_->Name() : std::string();
}

bool LoaderPort::SetFormat(int rate, int parity, int dataBits, int stopBits)
{
    if (!device_)
        return false;
    const platform::LineSettings wanted{rate, dataBits, parity, stopBits};
    if (!device_->SetLineSettings(wanted)) {
        // The device keeps what it had; put it back in case it half-applied.
        device_->SetLineSettings(settings_);
        return false;
    }
    settings_ = wanted;
    return true;
}

void LoaderPort::Failed()
{
    lost_ = true;
}

bool LoaderPort::Write(std::string_view bytes)
{
    if (!device_ || lost_)
        return false;
    const int n = device_->Write(bytes.data(), static_cast<int>(bytes.size()));
    // A short write returns false but does not mark the port lost; only an error does.
    if (n < 0)
        Failed();
    return n == static_cast<int>(bytes.size());
}

bool LoaderPort::WriteByte(std::uint8_t byte)
{
    return Write(std::string_view(reinterpret_cast<const char*>(&byte), 1));
}

void LoaderPort::SetReadTimeout(int ms, bool interval)
{
    // Calls with the same values skip the device call.
    if (ms == timeoutMs_ && interval == timeoutInterval_)
        return;
    platform::SerialTimeouts t;
    // A timeout of 0 or less makes a read return what is already waiting.
    if (ms <= 0) {
        t.readIntervalMs = platform::SerialTimeouts::kReadReturnImmediately;
    } else {
        t.readIntervalMs = interval ? static_cast<std::uint32_t>(ms) : 0;
        t.readTotalConstantMs = static_cast<std::uint32_t>(ms);
    }
    // Every timeout change also sets the write timeout to 2 s.
    t.writeTotalConstantMs = 2000;
    device_->SetTimeouts(t);
    timeoutMs_ = ms;
    timeoutInterval_ = interval;
}

bool LoaderPort::ReadByte(int ms, std::uint8_t& byte)
{
    return Read(&byte, 1, ms) == 1;
}

int LoaderPort::Read(std::uint8_t* buffer, int count, int ms)
{
    if (!device_ || lost_ || count <= 0)
        return 0;
    SetReadTimeout(ms, false);
    const int n = device_->Read(buffer, count);
    if (n < 0) {
        Failed();
        return 0;
    }
    return n;
}

std::string LoaderPort::ReadWaiting(int count)
{
    std::string bytes;
    // Reads no more than is waiting, so this read does not wait.
    const int waiting = std::min(InQueue(), count);
    if (waiting <= 0)
        return bytes;
    bytes.resize(static_cast<std::size_t>(waiting));
    SetReadTimeout(0, false);
    const int n = device_->Read(bytes.data(), waiting);
    if (n < 0)
        Failed();
    // Keeps only the bytes read; an error leaves the string empty.
    bytes.resize(static_cast<std::size_t>(std::max(n, 0)));
    return bytes;
}

int LoaderPort::InQueue()
{
    platform::SerialStatus status;
    if (!device_ || lost_)
        return 0;
    // A failed status query marks the port lost here, but not in OutQueue, which only returns 0.
    if (!device_->ClearError(&status)) {
        Failed();
        return 0;
    }
    return status.inQueue;
}

int LoaderPort::OutQueue()
{
    platform::SerialStatus status;
    if (!device_ || lost_ || !device_->ClearError(&status))
        return 0;
    return status.outQueue;
}

void LoaderPort::Discard()
{
    if (device_ && !lost_)
        device_->Purge(platform::kPurgeRx);
}

void LoaderPort::SetDtr(bool on)
{
    if (device_ && !lost_)
        device_->SetDtr(on);
}

void LoaderPort::WaitSent()
{
    // A full queue of 3000 bytes needs about 3 s at 9600 bit/s; nothing waits longer.
    const std::int64_t limit = platform::NowMs() + 4000;
    while (OutQueue() > 0 && platform::NowMs() < limit)
        platform::SleepMs(1);
}

bool LoaderPort::WaitForInput(int ms)
{
    if (!device_ || lost_)
        return false;
    return device_->WaitForInput(ms);
}
