#pragma once

#include "FakeHidBootDevice.h"
#include "platform/HidDevice.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace sim {

// A HID system with fake boot devices plugged in by the test: Plug reports an arrival,
// Unplug (or a device that vanishes by its profile) a removal, through the watch callback
// as udev would. A read that finds no answer lets the test clock pass its time-out.
// Installs itself as the HID system for its lifetime.
class FakeHidSystem final : public platform::IHidSystem {
public:
    FakeHidSystem();
    ~FakeHidSystem() override;
    FakeHidSystem(const FakeHidSystem&) = delete;
    FakeHidSystem& operator=(const FakeHidSystem&) = delete;

    // Plugs a device in; its node's path. Reports the arrival when a watch runs.
    std::string Plug(HidBootProfile profile);
    void Unplug(const std::string& path);
    // Unplugs the device and drops it with what it stored.
    void Forget(const std::string& path);
    std::shared_ptr<FakeHidBootDevice> Device(const std::string& path) const;
    // The last device plugged in.
    FakeHidBootDevice& Last() const;

    bool Watching() const;
    // Opening fails (no permission on the node).
    void SetOpenFails(bool fails) { openFails_ = fails; }
    int OpenDevices() const { return open_; }

    std::vector<platform::HidDeviceInfo> Enumerate() override;
    std::unique_ptr<platform::IHidDevice> Open(const std::string& path) override;
    bool StartWatch(ChangeCallback onChange) override;
    void StopWatch() override;

private:
    class Handle;
    platform::HidDeviceInfo InfoOf(const std::string& path, const HidBootProfile& p) const;
    void Report(platform::HidChange change, const std::string& path);

    platform::IHidSystem* before_;
    mutable std::mutex mutex_;
    ChangeCallback callback_;
    std::map<std::string, std::shared_ptr<FakeHidBootDevice>> devices_;
    std::string last_;
    int next_ = 0;
    int open_ = 0;
    bool openFails_ = false;
};

} // namespace sim
