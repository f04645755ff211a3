/*
 * Implements the HID system with hidapi for listing, opening and report transfer, and with a
 * libudev monitor on a worker thread for arrivals and removals of hidraw nodes. Enumerate and Open
 * both build device info through InfoOf, which also reads the report descriptor from sysfs to get
 * the report lengths. The watch thread waits on the monitor and on a wake pipe. StopWatch writes
 * to the pipe, joins the thread and releases the pipe and the udev context. The callback is shared
 * between StartWatch, StopWatch and the thread under mutex_.
 */
#include "platform/HidapiSystem.h"

#include "platform/Cp1252.h"
#include "platform/HidReportDescriptor.h"

#include <hidapi/hidapi.h>
#include <libudev.h>

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <unistd.h>

namespace platform {
namespace {

std::string Narrow(const wchar_t* text)
{
    if (!text)
        return {};
    std::u32string wide;
    // Each wchar_t is taken as one code point before the Windows-1252 conversion; a null string
    // gives an empty one.
    for (const wchar_t* p = text; *p; ++p)
        wide.push_back(static_cast<char32_t>(*p));
    return Utf32ToCp1252(wide);
}

// The report descriptor of a hidraw node, from sysfs (hidapi of this release has no call
// for it): "/dev/hidraw3" -> /sys/class/hidraw/hidraw3/device/report_descriptor.
std::vector<std::uint8_t> ReportDescriptor(const std::string& path)
{
    const auto slash = path.rfind('/');
    const std::string node = slash == std::string::npos ? path : path.substr(slash + 1);
    // Uses only the last path component and refuses an empty one or one containing ".."; an
    // unreadable file also gives an empty vector, which parses to all-zero lengths.
    if (node.empty() || node.find("..") != std::string::npos)
        return {};
    std::ifstream in("/sys/class/hidraw/" + node + "/device/report_descriptor", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

HidDeviceInfo InfoOf(const hid_device_info& d)
{
    HidDeviceInfo info;
    info.path = d.path ? d.path : "";
    info.vendorId = d.vendor_id;
    info.productId = d.product_id;
    info.releaseNumber = d.release_number;
    info.usagePage = d.usage_page;
    info.usage = d.usage;
    info.manufacturer = Narrow(d.manufacturer_string);
    info.product = Narrow(d.product_string);
    info.serialNumber = Narrow(d.serial_number);
    const HidReportLayout layout = ParseHidReportDescriptor(ReportDescriptor(info.path));
    info.inputReportLength = layout.inputLength;
    info.outputReportLength = layout.outputLength;
    info.featureReportLength = layout.featureLength;
    return info;
}

class HidapiDevice final : public IHidDevice {
public:
    HidapiDevice(hid_device* handle, HidDeviceInfo info) : handle_(handle), info_(std::move(info)) {}
    ~HidapiDevice() override { hid_close(handle_); }

    const HidDeviceInfo& Info() const override { return info_; }

    bool WriteOutputReport(const std::uint8_t* report, int length, int timeoutMs) override
    {
        // hidraw's write blocks until the report is handed to the device; the kernel
        // bounds that itself, so the time-out is not enforced here.
        (void)timeoutMs;
        return hid_write(handle_, report, static_cast<std::size_t>(length)) == length;
    }

    bool SendFeatureReport(const std::uint8_t* report, int length) override
    {
        return hid_send_feature_report(handle_, report, static_cast<std::size_t>(length)) == length;
    }

    int ReadInputReport(std::uint8_t* report, int length, int timeoutMs) override
    {
        // Needs room for byte 0 plus at least one data byte. Example: a read of 8 data bytes
        // returns 9 with report[0] set to 0; a time-out (0) or a failure (-1) is passed through.
        if (length < 2)
            return -1;
        // hidraw leaves out report ID 0: read behind byte 0 and put it back.
        const int n = hid_read_timeout(handle_, report + 1, static_cast<std::size_t>(length - 1), timeoutMs);
        if (n <= 0)
            return n;
        report[0] = 0;
        return n + 1;
    }

    void FlushInput() override
    {
        std::uint8_t scrap[4096];
        // Reads with a zero time-out until nothing comes back, throwing each report away.
        while (hid_read_timeout(handle_, scrap, sizeof scrap, 0) > 0) {
        }
    }

private:
    hid_device* handle_;
    HidDeviceInfo info_;
};

} // namespace

HidapiSystem::HidapiSystem()
{
    hid_init();
}

HidapiSystem::~HidapiSystem()
{
    // The watch thread is stopped before hid_exit releases hidapi.
    StopWatch();
    hid_exit();
}

std::vector<HidDeviceInfo> HidapiSystem::Enumerate()
{
    std::vector<HidDeviceInfo> all;
    hid_device_info* list = hid_enumerate(0, 0);
    for (hid_device_info* d = list; d; d = d->next)
        all.push_back(InfoOf(*d));
    hid_free_enumeration(list);
    return all;
}

std::unique_ptr<IHidDevice> HidapiSystem::Open(const std::string& path)
{
    HidDeviceInfo info;
    bool found = false;
    // The path must appear in the current enumeration, which supplies the info; a path that is not
    // listed returns null without an open attempt.
    hid_device_info* list = hid_enumerate(0, 0);
    for (hid_device_info* d = list; d; d = d->next)
        if (d->path && path == d->path) {
            info = InfoOf(*d);
            found = true;
            break;
        }
    hid_free_enumeration(list);
    if (!found)
        return nullptr;
    hid_device* handle = hid_open_path(path.c_str());
    if (!handle)
        return nullptr;
    return std::make_unique<HidapiDevice>(handle, std::move(info));
}

bool HidapiSystem::StartWatch(ChangeCallback onChange)
{
    {
        std::lock_guard lock(mutex_);
        callback_ = std::move(onChange);
        // With a watch already running, only the callback is replaced, under the same lock the
        // thread holds when it calls it.
        if (watcher_.joinable())
            return true;
    }
    auto* udev = udev_new();
    if (!udev)
        return false;
    udev_monitor* monitor = udev_monitor_new_from_netlink(udev, "udev");
    if (!monitor || udev_monitor_filter_add_match_subsystem_devtype(monitor, "hidraw", nullptr) < 0
        || udev_monitor_enable_receiving(monitor) < 0 || pipe2(wakePipe_, O_CLOEXEC) != 0) {
        if (monitor)
            udev_monitor_unref(monitor);
        udev_unref(udev);
        return false;
    }
    // udev_ is kept for StopWatch to release; the monitor goes to the thread, which releases it
    // when it ends.
    udev_ = udev;
    const int fd = udev_monitor_get_fd(monitor);
    watcher_ = std::thread([this, fd, monitor] { Watch(fd, monitor); });
    return true;
}

void HidapiSystem::Watch(int monitorFd, void* opaque)
{
    auto* monitor = static_cast<udev_monitor*>(opaque);
    for (;;) {
        pollfd fds[2] = {{monitorFd, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
        // Blocks with no time-out; an interrupted poll retries, and any other poll failure ends
        // the watch.
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        // An event on the wake pipe ends the loop, even when monitor events are still pending.
        if (fds[1].revents)
            break;
        udev_device* dev = udev_monitor_receive_device(monitor);
        if (!dev)
            continue;
        const char* action = udev_device_get_action(dev);
        const char* node = udev_device_get_devnode(dev);
        if (action && node) {
            const std::string what = action;
            if (what == "add" || what == "remove") {
                // Only add and remove are reported. The callback runs with mutex_ held, so
                // StopWatch's clearing cannot overlap a call, and a callback must not call
                // StartWatch or StopWatch.
                std::lock_guard lock(mutex_);
                if (callback_)
                    callback_(what == "add" ? HidChange::Arrived : HidChange::Removed, node);
            }
        }
        udev_device_unref(dev);
    }
    udev_monitor_unref(monitor);
}

void HidapiSystem::StopWatch()
{
    if (watcher_.joinable()) {
        const char wake = 1;
        // The byte's value does not matter; its arrival wakes poll. The pipe is closed only after
        // the join, because the thread polls its read end.
        [[maybe_unused]] const auto n = write(wakePipe_[1], &wake, 1);
        watcher_.join();
        close(wakePipe_[0]);
        close(wakePipe_[1]);
        wakePipe_[0] = wakePipe_[1] = -1;
        udev_unref(static_cast<udev*>(udev_));
        udev_ = nullptr;
    }
    // Cleared even when no thread was running, so a later StartWatch needs its own callback.
    std::lock_guard lock(mutex_);
    callback_ = nullptr;
}

namespace {
IHidSystem* g_installed = nullptr;
} // namespace

IHidSystem& HidSystem()
{
    // An installed system takes precedence; the hidapi one is created on the first call made
    // without one and lives until exit.
    if (g_installed)
        return *g_installed;
    static HidapiSystem machine;
    return machine;
}

IHidSystem* SetHidSystem(IHidSystem* system)
{
    IHidSystem* before = g_installed;
    g_installed = system;
    return before;
}

} // namespace platform
