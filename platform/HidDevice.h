#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// What the system knows of a HID device without opening it for reports.
struct HidDeviceInfo {
    std::string path;              // the node that opens it ("/dev/hidraw3")
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    std::uint16_t releaseNumber = 0; // the device's version number (bcdDevice)
    std::uint16_t usagePage = 0;
    std::uint16_t usage = 0;
    // Report lengths with the report ID byte, as the device's descriptor declares them
    // (0 when it declares none of that kind).
    int inputReportLength = 0;
    int outputReportLength = 0;
    int featureReportLength = 0;
    std::string manufacturer;      // Windows-1252 (characters outside it become "?")
    std::string product;
    std::string serialNumber;
};

// One opened HID device. Reports carry their report ID in byte 0, also for devices
// without numbered reports (ID 0), whatever the operating system passes on.
class IHidDevice {
public:
    virtual ~IHidDevice() = default;
    virtual const HidDeviceInfo& Info() const = 0;
    // Writes an output report; false on a failure or when it is not taken within ms.
    virtual bool WriteOutputReport(const std::uint8_t* report, int length, int timeoutMs) = 0;
    virtual bool SendFeatureReport(const std::uint8_t* report, int length) = 0;
    // Reads one input report into report (with its ID in byte 0) within ms: the bytes
    // read, 0 on a time-out, -1 on a failure (the device is gone).
    virtual int ReadInputReport(std::uint8_t* report, int length, int timeoutMs) = 0;
    // Drops the input reports queued so far.
    virtual void FlushInput() = 0;
};

enum class HidChange { Arrived, Removed };

// The HID devices of the machine: opening by path and the watch for arrival and removal.
class IHidSystem {
public:
    virtual ~IHidSystem() = default;
    virtual std::vector<HidDeviceInfo> Enumerate() = 0;
    // Null when the node cannot be opened (missing, no permission).
    virtual std::unique_ptr<IHidDevice> Open(const std::string& path) = 0;
    // Reports every arrival and removal of a HID node until StopWatch; the call may come
    // on any thread. False when the watch cannot start. Starting again replaces the callback.
    using ChangeCallback = std::function<void(HidChange, const std::string& path)>;
    virtual bool StartWatch(ChangeCallback onChange) = 0;
    // After it returns no callback runs any more.
    virtual void StopWatch() = 0;
};

// The machine's HID system (hidraw nodes through hidapi, the watch through udev), or the
// one a test installed.
IHidSystem& HidSystem();
// Installs another HID system (not owned) and returns the one before; null restores the
// machine's.
IHidSystem* SetHidSystem(IHidSystem* system);

} // namespace platform
