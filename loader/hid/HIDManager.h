#pragma once

#include "loader/hid/IHIDEventNotified.h"
#include "platform/HidDevice.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace FramesNamespace {
class OVBHostFrame;
}

// An accepted boot device: the open device, the PID its echo gave (0 when none) and its
// boot information text.
struct HID_DEVICE_EXT {
    std::unique_ptr<platform::IHidDevice> device;
    std::uint16_t pid = 0;
    std::string bootInfo;
};

// Watches for HID boot devices, identifies a newly arrived one (ECHO, INFO), keeps the one
// accepted device under a small handle key and speaks boot frames with it. Arrivals and
// removals come from the HID system's watch on any thread and are handled on the UI
// thread (ui::PostToUi), where every device operation runs as well. Every operation that
// takes a key fails for a key not in the table.
class HIDManager {
public:
    enum Filter { kFilterVendor = 0, kFilterProduct, kFilterVersion, kFilterUsage, kFilterUsagePage, kFilterCount };

    static constexpr int kEchoWaitMs = 1000;
    static constexpr int kInfoWaitMs = 1000;
    // Writing a DATA report: the caller's 500 ms and the write's own 1000 ms disagreed;
    // the longer one keeps a slow device from failing a block it would have taken.
    static constexpr int kWriteTimeoutMs = 1000;

    HIDManager();
    ~HIDManager();
    HIDManager(const HIDManager&) = delete;
    HIDManager& operator=(const HIDManager&) = delete;

    // Frames: type (FramesNamespace::FrameType), DATA's address, length and data, and the
    // value of JOIN (the PID) and INFO.
    bool sendFrame(std::uint16_t key, int frameType, std::uint32_t address, std::uint16_t length,
                   const std::uint8_t* data, std::uint16_t value);
    // One device frame within timeoutMs: its type, the PID of a NEW_ECHO, the text of an
    // INFO (with its NUL; it must fit in textSize).
    bool getFrame(std::uint16_t key, int& frameType, std::uint16_t& pid, char* text, int textSize, int timeoutMs);
    bool sendOutputReport(std::uint16_t key, const FramesNamespace::OVBHostFrame& frame);
    // One raw 65-byte input report within timeoutMs.
    bool getInputReport(std::uint16_t key, std::array<std::uint8_t, 65>& report, int timeoutMs);
    bool flushRx(std::uint16_t key);
    bool unlockDevice(std::uint16_t key);

    bool getPid(std::uint16_t key, std::uint16_t& pid) const;
    bool getBootInfo(std::uint16_t key, char* buffer, int size) const;
    // The device's attributes, capabilities and strings; nothing for a key not in the table.
    const platform::HidDeviceInfo* deviceInfo(std::uint16_t key) const;

    // Key of the n-th entry, 0 when there is none.
    std::uint16_t keyAt(int n) const;
    int entryCount() const { return static_cast<int>(table_.size()); }

    // Starts the watch with the sink to tell; forgets (with END) any device still in the
    // table. False without a sink or when the HID system cannot watch.
    bool startScanning(IHIDEventNotified* sink);
    // Stops the watch; each device in the table gets END and is forgotten.
    void stopScanning();
    bool isScanning() const { return scanning_; }

    // The accept flag: arrivals are examined only while it is set. Returns the previous value.
    bool setAcceptFlag(bool accept);
    bool acceptFlag() const { return accept_; }
    void setFilter(Filter which, std::optional<std::uint16_t> value);
    std::optional<std::uint16_t> filter(Filter which) const { return filters_[which]; }

private:
    using Entry = std::shared_ptr<HID_DEVICE_EXT>;

    Entry Find(std::uint16_t key) const;
    void OnChange(platform::HidChange change, const std::string& path);
    void Arrival(const std::string& path);
    void Removal(const std::string& path);
    bool PassesFilters(const platform::HidDeviceInfo& info) const;
    bool Identify(HID_DEVICE_EXT& device);
    void Notify(std::uint8_t status);
    void ForgetAll();
    static bool SendOn(platform::IHidDevice& device, const FramesNamespace::OVBHostFrame& frame);
    static bool ReadOn(platform::IHidDevice& device, int& frameType, std::uint16_t& pid, char* text, int textSize,
                       int timeoutMs);

    IHIDEventNotified* sink_ = nullptr;
    std::map<std::uint16_t, Entry> table_;
    std::map<std::uint16_t, std::string> paths_;
    std::uint16_t counter_ = 0;
    bool accept_ = false;
    bool scanning_ = false;
    std::array<std::optional<std::uint16_t>, kFilterCount> filters_ {};
    // Calls posted to the UI thread check this before touching the manager.
    std::shared_ptr<HIDManager*> self_;
};
