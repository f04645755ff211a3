#pragma once

#include "platform/HidDevice.h"

#include <atomic>
#include <mutex>
#include <thread>

namespace platform {

// The machine's HID devices: hidraw nodes through hidapi, arrival and removal through a
// udev monitor of the "hidraw" subsystem, watched by a thread of its own.
class HidapiSystem final : public IHidSystem {
public:
    HidapiSystem();
    ~HidapiSystem() override;
    HidapiSystem(const HidapiSystem&) = delete;
    HidapiSystem& operator=(const HidapiSystem&) = delete;

    std::vector<HidDeviceInfo> Enumerate() override;
    std::unique_ptr<IHidDevice> Open(const std::string& path) override;
    bool StartWatch(ChangeCallback onChange) override;
    void StopWatch() override;

private:
    void Watch(int monitorFd, void* monitor);

    std::mutex mutex_;
    ChangeCallback callback_;
    std::thread watcher_;
    int wakePipe_[2] {-1, -1};
    void* udev_ = nullptr;
};

} // namespace platform
