#include "platform/SerialDevice.h"

#include "platform/TermiosSerialDevice.h"

#include <atomic>

namespace platform {
namespace {

TermiosSerialBackend g_termiosBackend;
std::atomic<ISerialBackend*> g_backend{&g_termiosBackend};

} // namespace

bool IsValidLineSettings(const LineSettings& s)
{
    return s.baud > 0 && s.dataBits >= 5 && s.dataBits <= 8 && s.parity >= kParityNone && s.parity <= kParitySpace
           && s.stopBits >= kStopOne && s.stopBits <= kStopTwo
           // 1.5 stop bits exist only with 5 data bits.
           && (s.stopBits != kStopOneAndHalf || s.dataBits == 5);
}

SerialTimeouts SerialTimeouts::Uniform(int ms)
{
    SerialTimeouts timeouts;
    if (ms <= 0) {
        // No limit at all would make a read wait forever for its last byte.
        timeouts.readIntervalMs = kReadReturnImmediately;
        return timeouts;
    }
    const auto t = static_cast<std::uint32_t>(ms);
    timeouts.readIntervalMs = t;
    timeouts.readTotalConstantMs = t;
    timeouts.writeTotalConstantMs = t;
    return timeouts;
}

ISerialBackend& GetSerialBackend()
{
    return *g_backend.load();
}

void SetSerialBackend(ISerialBackend* backend)
{
    g_backend.store(backend ? backend : &g_termiosBackend);
}

SerialOpenResult OpenSerialPort(std::string_view portName)
{
    return GetSerialBackend().Open(portName);
}

bool ConfigureLine(ISerialDevice& device, int baud, int parity, int dataBits, int stopBits, int timeoutMs)
{
    LineSettings line;
    if (!device.GetLineSettings(line))
        return false;
    line.baud = baud;
    line.parity = parity;
    line.dataBits = dataBits;
    line.stopBits = stopBits;
    return device.SetLineSettings(line) && device.SetTimeouts(SerialTimeouts::Uniform(timeoutMs));
}

} // namespace platform
