#pragma once

#include "loader/engine/BootLoaderEngine.h"
#include "loader/engine/UsbUpload.h"
#include "loader/hid/HIDManager.h"

#include <functional>
#include <memory>
#include <string>

namespace ui {
class IWindowTimer;
}

namespace USBBootDeviceNamespace {

// The USB boot device component: owns the HID device manager, watches for boot devices
// while ScanActive, locks the one accepted device and tells its owner when a device
// arrives or leaves; runs the engine's USB download on the locked device, one step per
// turn of a window timer. Every device operation needs a locked device, else it answers
// 0, false or "0".
class TUSBBootDevice final : public IHIDEventNotified,
                             public BootLoaderEngineNamespace::IUsbBootDevice,
                             public BootLoaderEngineNamespace::IUsbBootLink {
public:
    // The timer that runs the download's steps (on the UI thread); not owned.
    explicit TUSBBootDevice(ui::IWindowTimer& stepTimer);
    ~TUSBBootDevice() override;
    TUSBBootDevice(const TUSBBootDevice&) = delete;
    TUSBBootDevice& operator=(const TUSBBootDevice&) = delete;

    // Published properties.
    bool ScanActive() const override { return scanActive_; }
    void SetScanActive(bool on);
    bool LockDeviceEnabled() const { return lockEnabled_; }
    void SetLockDeviceEnabled(bool on);
    bool IsDeviceLocked() const override { return key_ != 0; }
    // Filters: a negative value turns one off (it then reads -1); 0 or more turns it on.
    // The vendor id has no known value: it is off until set.
    long FilterVID() const { return vid_; }
    long FilterPID() const { return pid_; }
    long FilterSN() const { return sn_; }
    long FilterUsage() const { return usage_; }
    long FilterUsagePage() const { return usagePage_; }
    void SetFilterVID(long value);
    void SetFilterPID(long value);
    void SetFilterSN(long value);
    void SetFilterUsage(long value);
    void SetFilterUsagePage(long value);
    // OnDeviceChanged(connectedDevice): true when a device was locked, false when it left.
    std::function<void(bool)> OnDeviceChanged;

    // Published methods.
    bool unlockDevice();
    bool sendOutputReport(const FramesNamespace::OVBHostFrame& frame);
    bool getInputReport(std::array<std::uint8_t, 65>& report, int timeoutMs);
    bool sendFrame(int frameType, std::uint32_t address, std::uint16_t length, const std::uint8_t* data,
                   std::uint16_t value) override;
    bool getFrame(int& frameType, std::uint16_t& pid, char* text, int textSize, int timeoutMs) override;
    bool flushRx() override;
    std::uint16_t getDeviceOVPid() override;
    std::string getDeviceBootInfo() const;
    int getDeviceVendorID() const;
    int getDeviceProductID() const;
    int getDeviceVersionNumber() const;
    int getDeviceUsage() const;
    int getDeviceUsagePage() const;
    int getDeviceInputReportLen() const;
    int getDeviceOutputReportLen() const;
    int getDeviceFeatureReportLen() const;
    std::string getDeviceManufacturerString() const;
    std::string getDeviceProductString() const;
    std::string getDeviceSerialNumberString() const;

    // The manager's notification.
    void HIDStatusChanged(std::uint8_t status) override;

    // The engine's hook.
    bool IsDeviceLocked() override { return key_ != 0; }
    void StartUpload(BootLoaderEngineNamespace::TBootLoaderEngine& engine) override;
    void ResetSteps() override;

    HIDManager& Manager() { return manager_; }

    static constexpr int kStepTimer = 0x5B0;

private:
    void PassFilter(HIDManager::Filter which, long& field, long value);
    const platform::HidDeviceInfo* Info() const;

    HIDManager manager_;
    ui::IWindowTimer& stepTimer_;
    std::unique_ptr<BootLoaderEngineNamespace::UsbFirmwareUpload> upload_;
    bool scanActive_ = false;
    bool lockEnabled_ = true;
    std::uint16_t key_ = 0;
    long vid_ = -1;
    long pid_ = 0x0700;
    long sn_ = -1;
    long usage_ = 0x4B00;
    long usagePage_ = 0xFE45;
};

} // namespace USBBootDeviceNamespace
