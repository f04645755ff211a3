/*
 * A fake HID system that installs itself as the platform's HID system for its lifetime and serves
 * fake boot devices that the test plugs in. Devices live in a path-keyed map guarded by mutex_.
 * Each Open hands out a Handle that shares ownership of its device and forwards report calls to
 * it. Arrivals and removals reach the watch callback through Report, including a removal that a
 * device triggers itself through its vanish hook. open_ counts live handles.
 */
#include "FakeHidSystem.h"

#include "platform/Clock.h"

namespace sim {

class FakeHidSystem::Handle final : public platform::IHidDevice {
public:
    // The handle shares ownership of the device, so a device dropped by Forget stays usable
    // through handles still open. Construction and destruction keep OpenDevices in step with live
    // handles.
    Handle(FakeHidSystem& system, std::shared_ptr<FakeHidBootDevice> device, platform::HidDeviceInfo info)
        : system_(system), device_(std::move(device)), info_(std::move(info))
    {
        ++system_.open_;
    }
    ~Handle() override { --system_.open_; }

    const platform::HidDeviceInfo& Info() const override { return info_; }
    bool WriteOutputReport(const std::uint8_t* report, int length, int) override
    {
        return device_->TakeOutputReport(report, length);
    }
    bool SendFeatureReport(const std::uint8_t* report, int length) override
    {
        return device_->TakeFeatureReport(report, length);
    }
    // Returns -1 once the device is gone, and the full buffer length when an answer was queued.
    // With no answer it waits the whole time-out on the platform clock and returns 0, so a test
    // clock decides how long a silent device takes.
    int ReadInputReport(std::uint8_t* report, int length, int timeoutMs) override
    {
        if (device_->Gone())
            return -1;
        if (device_->NextInputReport(report, length))
            return length;
        platform::GetClock().IoWait(timeoutMs);
        return 0;
    }
    void FlushInput() override { device_->Flush(); }

private:
    FakeHidSystem& system_;
    std::shared_ptr<FakeHidBootDevice> device_;
    platform::HidDeviceInfo info_;
};

// Keeps the previous HID system so the destructor can restore it; instances must therefore be
// destroyed in reverse order of creation.
FakeHidSystem::FakeHidSystem() : before_(platform::SetHidSystem(this)) {}

FakeHidSystem::~FakeHidSystem()
{
    platform::SetHidSystem(before_);
}

platform::HidDeviceInfo FakeHidSystem::InfoOf(const std::string& path, const HidBootProfile& p) const
{
    platform::HidDeviceInfo info;
    info.path = path;
    info.vendorId = p.vendorId;
    info.productId = p.productId;
    info.releaseNumber = p.releaseNumber;
    info.usagePage = p.usagePage;
    info.usage = p.usage;
    info.inputReportLength = 65;
    info.outputReportLength = 2058;
    info.featureReportLength = 6;
    info.manufacturer = p.manufacturer;
    info.product = p.product;
    info.serialNumber = p.serialNumber;
    return info;
}

std::string FakeHidSystem::Plug(HidBootProfile profile)
{
    std::string path;
    {
        std::lock_guard lock(mutex_);
        // Paths come from a counter that is never reset (/dev/hidraw0, /dev/hidraw1, ...), so a
        // path is never reused even after Forget.
        path = "/dev/hidraw" + std::to_string(next_++);
        auto device = std::make_shared<FakeHidBootDevice>(std::move(profile));
        // The hook fires from Frame when the profile unplugs the device at a DATA frame, so the
        // removal is reported just as for Unplug.
        device->SetOnVanish([this, path] { Report(platform::HidChange::Removed, path); });
        devices_[path] = device;
        last_ = path;
    }
    // Reported after the lock is released: Report takes mutex_ itself, and a callback calling back
    // into Enumerate or Open would block on the non-recursive mutex.
    Report(platform::HidChange::Arrived, path);
    return path;
}

void FakeHidSystem::Unplug(const std::string& path)
{
    {
        std::lock_guard lock(mutex_);
        const auto it = devices_.find(path);
        // An unknown path or a device already gone reports nothing, so each device's removal is
        // reported at most once.
        if (it == devices_.end() || it->second->Gone())
            return;
        it->second->SetGone();
    }
    Report(platform::HidChange::Removed, path);
}

void FakeHidSystem::Forget(const std::string& path)
{
    Unplug(path);
    std::lock_guard lock(mutex_);
    devices_.erase(path);
}

void FakeHidSystem::Report(platform::HidChange change, const std::string& path)
{
    ChangeCallback callback;
    {
        std::lock_guard lock(mutex_);
        // The callback is copied under the lock and called outside it, so StopWatch or StartWatch
        // may run meanwhile without a deadlock.
        callback = callback_;
    }
    if (callback)
        callback(change, path);
}

std::shared_ptr<FakeHidBootDevice> FakeHidSystem::Device(const std::string& path) const
{
    std::lock_guard lock(mutex_);
    const auto it = devices_.find(path);
    return it == devices_.end() ? nullptr : it->second;
}

FakeHidBootDevice& FakeHidSystem::Last() const
{
    std::lock_guard lock(mutex_);
    // at throws std::out_of_range when nothing was plugged or the last device was forgotten.
    return *devices_.at(last_);
}

bool FakeHidSystem::Watching() const
{
    std::lock_guard lock(mutex_);
    return static_cast<bool>(callback_);
}

std::vector<platform::HidDeviceInfo> FakeHidSystem::Enumerate()
{
    std::lock_guard lock(mutex_);
    std::vector<platform::HidDeviceInfo> all;
    // Devices already gone stay in the map until Forget but are left out here, as they are in
    // Open.
    for (const auto& [path, device] : devices_)
        if (!device->Gone())
            all.push_back(InfoOf(path, device->Profile()));
    return all;
}

std::unique_ptr<platform::IHidDevice> FakeHidSystem::Open(const std::string& path)
{
    std::lock_guard lock(mutex_);
    const auto it = devices_.find(path);
    if (openFails_ || it == devices_.end() || it->second->Gone())
        return nullptr;
    return std::make_unique<Handle>(*this, it->second, InfoOf(path, it->second->Profile()));
}

bool FakeHidSystem::StartWatch(ChangeCallback onChange)
{
    std::lock_guard lock(mutex_);
    // Replaces any earlier callback and never fails.
    callback_ = std::move(onChange);
    return true;
}

void FakeHidSystem::StopWatch()
{
    std::lock_guard lock(mutex_);
    callback_ = nullptr;
}

} // namespace sim
