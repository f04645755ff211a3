/*
 * Holds the backend-independent part of the serial layer: a process-wide backend pointer
 * defaulting to the termios backend, the open-and-configure path, and conversions of settings,
 * time-outs and results into the system's codes and messages. OpenConfiguredSerialPort opens
 * through the current backend and applies ConfigureLine. It then clears line errors, or closes the
 * device again when configuration fails. ConfigureLine starts from the device's current settings
 * and applies time-outs only after the line settings succeed.
 */
#include "platform/SerialDevice.h"

#include "platform/SystemError.h"
#include "platform/TermiosSerialDevice.h"

#include <atomic>

namespace platform {
namespace {

TermiosSerialBackend g_termiosBackend;
// Atomic so a backend swapped by SetSerialBackend is seen whole by readers on other threads; it
// never holds null because SetSerialBackend replaces null with the termios backend.
std::atomic<ISerialBackend*> g_backend{&g_termiosBackend};

} // namespace

bool IsValidLineSettings(const LineSettings& s)
{
    // Every field is checked against its enum range; for example 8 data bits with kStopOneAndHalf
    // is rejected, while 5 data bits with it passes.
    return s.baud > 0 && s.dataBits >= 5 && s.dataBits <= 8 && s.parity >= kParityNone && s.parity <= kParitySpace
           && s.stopBits >= kStopOne && s.stopBits <= kStopTwo
           // 1.5 stop bits exist only with 5 data bits.
           && (s.stopBits != kStopOneAndHalf || s.dataBits == 5);
}

SerialTimeouts SerialTimeouts::Uniform(int ms)
{
    SerialTimeouts timeouts;
    // For ms 500 the result is interval 500, read total constant 500 and write total constant 500
    // with both multipliers 0, so the limits do not grow with the byte count.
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

SerialOpenResult OpenConfiguredSerialPort(std::string_view portName, int baud, int parity, int dataBits,
                                          int stopBits, int timeoutMs)
{
    SerialOpenResult result = OpenSerialPort(portName);
    if (result.status != SerialOpenStatus::Ok)
        return result;
    // An Ok open without a device is treated like a refused configuration; the error is taken from
    // the device before reset destroys it, and is 0 when there was no device.
    if (!result.device || !ConfigureLine(*result.device, baud, parity, dataBits, stopBits, timeoutMs)) {
        result.error = result.device ? result.device->LastError() : 0;
        result.device.reset();
        result.status = SerialOpenStatus::Failure;
        return result;
    }
    result.device->ClearError();
    return result;
}

std::uint8_t SerialOpenCode(SerialOpenStatus status)
{
    // Failure, and any value outside the listed cases, maps to 255.
    switch (status) {
    case SerialOpenStatus::Ok:
        return 0;
    case SerialOpenStatus::NotPresent:
        return 1;
    case SerialOpenStatus::Busy:
        return 2;
    case SerialOpenStatus::Failure:
        break;
    }
    return 255;
}

std::string WriteFailureText(const ISerialDevice& device, int written, int count)
{
    // A negative count means the device failed, so its error number is reported; a short count
    // reports how many bytes went out.
    if (written < 0)
        return "Error Writing data on Seial Device, Error: " + ErrorNumberText(device.LastError());
    if (written < count)
        return "Error Writing data on Seial Device, Num Byte " + std::to_string(static_cast<long>(written));
    return {};
}

bool ConfigureLine(ISerialDevice& device, int baud, int parity, int dataBits, int stopBits, int timeoutMs)
{
    LineSettings line;
    // Starting from the device's current settings keeps every field not set here; a device that
    // cannot report them is left unconfigured.
    if (!device.GetLineSettings(line))
        return false;
    line.baud = baud;
    line.parity = parity;
    line.dataBits = dataBits;
    line.stopBits = stopBits;
    // Time-outs are applied only after the line settings were accepted.
    return device.SetLineSettings(line) && device.SetTimeouts(SerialTimeouts::Uniform(timeoutMs));
}

} // namespace platform
