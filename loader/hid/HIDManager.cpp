/*
 * Manages at most one HID boot device. The platform watch reports arrivals and removals from any
 * thread, and each report is reposted to the UI thread through a weak copy of self_, so reports
 * for a destroyed manager are dropped. Arrival opens a device, applies the filters, identifies it
 * with ECHO and INFO, and stores it with its path under a fresh key. Removal finds the key by
 * path. Every keyed operation looks its entry up through Find, then encodes host frames with
 * SendOn or parses device frames with ReadOn; both turn an HIDException into false.
 */
#include "loader/hid/HIDManager.h"

#include "loader/frames/FrameException.h"
#include "loader/frames/OVBFrame.h"
#include "ui/UiThread.h"

#include <cstring>
#include <vector>

namespace fr = FramesNamespace;

// self_ points back at this object and dies with it, so posted calls whose weak_ptr no longer
// locks do nothing.
HIDManager::HIDManager() : self_(std::make_shared<HIDManager*>(this)) {}

HIDManager::~HIDManager()
{
    // Sends END to any device still held and ends the watch before the members go.
    stopScanning();
}

HIDManager::Entry HIDManager::Find(std::uint16_t key) const
{
    const auto it = table_.find(key);
    return it == table_.end() ? nullptr : it->second;
}

bool HIDManager::SendOn(platform::IHidDevice& device, const fr::OVBHostFrame& frame)
{
    try {
        // DATA frames go out as output reports of kDataReportLength bytes; every other frame type
        // goes as a feature report of kFeatureReportLength bytes.
        if (frame.frameType() == fr::HostData) {
            std::vector<std::uint8_t> report(fr::kDataReportLength);
            frame.encode(report.data(), static_cast<std::uint16_t>(report.size()));
            return device.WriteOutputReport(report.data(), static_cast<int>(report.size()), kWriteTimeoutMs);
        }
        std::uint8_t report[fr::kFeatureReportLength];
        frame.encode(report, sizeof report);
        return device.SendFeatureReport(report, sizeof report);
    } catch (const fr::HIDException&) {
        return false;
    }
}

bool HIDManager::ReadOn(platform::IHidDevice& device, int& frameType, std::uint16_t& pid, char* text, int textSize,
                        int timeoutMs)
{
    try {
        // Zero-filled, so bytes past a short read parse as zeros.
        std::uint8_t report[fr::kInputReportLength] {};
        const int n = device.ReadInputReport(report, sizeof report, timeoutMs);
        // A negative count means a read error and zero means the timeout passed; both throw before
        // any parsing.
        if (n < 0)
            throw fr::FrameException("Error Reading from device");
        if (n == 0)
            throw fr::FrameException("Timeout elapsed");
        const std::unique_ptr<fr::OVBDeviceFrame> frame = fr::ParseInputReport(report, sizeof report);
        if (!frame)
            throw fr::FrameException("Frame Unknown");
        frameType = frame->frameType();
        // pid is written only for NEW_ECHO, so for any other frame the caller's value stays as it
        // was.
        if (frameType == fr::DeviceNewEcho)
            pid = static_cast<const fr::OVBDeviceNewEchoFrame&>(*frame).pid();
        if (frameType == fr::DeviceInfo) {
            const auto& info = static_cast<const fr::OVBDeviceInfoFrame&>(*frame);
            // The text is copied only if textSize is at least the frame's length; for example, an
            // INFO of length 20 needs textSize of 20 or more.
            if (!text || textSize < info.length())
                throw fr::FrameException("No Enough Space for Info Frame");
            std::memcpy(text, info.text(), info.length());
        }
        // frameType is set even for types outside DeviceEcho..DeviceInfo, but those return false.
        return frameType >= fr::DeviceEcho && frameType <= fr::DeviceInfo;
    } catch (const fr::HIDException&) {
        return false;
    }
}

bool HIDManager::sendFrame(std::uint16_t key, int frameType, std::uint32_t address, std::uint16_t length,
                           const std::uint8_t* data, std::uint16_t value)
{
    const Entry entry = Find(key);
    if (!entry)
        return false;
    std::unique_ptr<fr::OVBHostFrame> frame;
    switch (frameType) {
    case fr::HostEcho: frame = std::make_unique<fr::OVBHostEchoFrame>(); break;
    case fr::HostData: frame = std::make_unique<fr::OVBHostDataFrame>(address, length, data); break;
    case fr::HostEnd: frame = std::make_unique<fr::OVBHostEndFrame>(); break;
    case fr::HostJoin: frame = std::make_unique<fr::OVBHostJoinFrame>(value); break;
    case fr::HostReject: frame = std::make_unique<fr::OVBHostRejectFrame>(); break;
    case fr::HostInfo: frame = std::make_unique<fr::OVBHostInfoFrame>(value); break;
    default: return false; // "Unknown FrameType"
    }
    return SendOn(*entry->device, *frame);
}

bool HIDManager::getFrame(std::uint16_t key, int& frameType, std::uint16_t& pid, char* text, int textSize,
                          int timeoutMs)
{
    const Entry entry = Find(key);
    return entry && ReadOn(*entry->device, frameType, pid, text, textSize, timeoutMs);
}

bool HIDManager::sendOutputReport(std::uint16_t key, const fr::OVBHostFrame& frame)
{
    const Entry entry = Find(key);
    return entry && SendOn(*entry->device, frame);
}

bool HIDManager::getInputReport(std::uint16_t key, std::array<std::uint8_t, 65>& report, int timeoutMs)
{
    const Entry entry = Find(key);
    if (!entry)
        return false;
    // Only a positive byte count succeeds, so both a timeout (0) and an error (negative) give
    // false.
    report.fill(0);
    return entry->device->ReadInputReport(report.data(), static_cast<int>(report.size()), timeoutMs) > 0;
}

bool HIDManager::flushRx(std::uint16_t key)
{
    const Entry entry = Find(key);
    if (!entry)
        return false;
    entry->device->FlushInput();
    return true;
}

bool HIDManager::unlockDevice(std::uint16_t key)
{
    // Unlocking is just an END frame with every other field zero.
    return sendFrame(key, fr::HostEnd, 0, 0, nullptr, 0);
}

bool HIDManager::getPid(std::uint16_t key, std::uint16_t& pid) const
{
    const Entry entry = Find(key);
    if (!entry)
        return false;
    pid = entry->pid;
    return true;
}

bool HIDManager::getBootInfo(std::uint16_t key, char* buffer, int size) const
{
    const Entry entry = Find(key);
    // size must exceed the text length to leave room for the NUL; for example, a 60-character text
    // needs size 61.
    if (!entry || !buffer || size <= static_cast<int>(entry->bootInfo.size()))
        return false;
    std::memcpy(buffer, entry->bootInfo.c_str(), entry->bootInfo.size() + 1);
    return true;
}

const platform::HidDeviceInfo* HIDManager::deviceInfo(std::uint16_t key) const
{
    const Entry entry = Find(key);
    return entry ? &entry->device->Info() : nullptr;
}

std::uint16_t HIDManager::keyAt(int n) const
{
    // std::map iterates in ascending key order, so n counts from the smallest key by walking the
    // map.
    if (n < 0 || n >= entryCount())
        return 0;
    auto it = table_.begin();
    std::advance(it, n);
    return it->first;
}

void HIDManager::ForgetAll()
{
    // END is sent to each device before it is forgotten; a failed send is ignored.
    for (auto& [key, entry] : table_)
        SendOn(*entry->device, fr::OVBHostEndFrame());
    table_.clear();
    paths_.clear();
}

bool HIDManager::startScanning(IHIDEventNotified* sink)
{
    if (!sink)
        return false;
    sink_ = sink;
    ForgetAll();
    std::weak_ptr<HIDManager*> self = self_;
    // The callback may run on the watch's thread, so it only posts; all work happens in OnChange
    // on the UI thread.
    const bool watching = platform::HidSystem().StartWatch([self](platform::HidChange change, const std::string& path) {
        ui::PostToUi([self, change, path] {
            if (const auto alive = self.lock())
                (*alive)->OnChange(change, path);
        });
    });
    // A failed watch returns false before accept_ and scanning_ are set, though sink_ is already
    // stored and the table already emptied.
    if (!watching)
        return false;
    accept_ = true;
    scanning_ = true;
    return true;
}

void HIDManager::stopScanning()
{
    if (scanning_)
        platform::HidSystem().StopWatch();
    ForgetAll();
    accept_ = false;
    scanning_ = false;
}

bool HIDManager::setAcceptFlag(bool accept)
{
    const bool before = accept_;
    accept_ = accept;
    return before;
}

void HIDManager::setFilter(Filter which, std::optional<std::uint16_t> value)
{
    // Values outside the enum range are ignored.
    if (which >= 0 && which < kFilterCount)
        filters_[which] = value;
}

void HIDManager::OnChange(platform::HidChange change, const std::string& path)
{
    if (!scanning_)
        return; // a report that was on its way when the watch stopped
    if (change == platform::HidChange::Arrived)
        Arrival(path);
    else
        Removal(path);
}

bool HIDManager::PassesFilters(const platform::HidDeviceInfo& info) const
{
    // Same order as Filter: vendor, product, version (releaseNumber), usage, usage page. An unset
    // filter passes any value; a product filter of 0x0700 rejects a device with productId 0x0701.
    const std::uint16_t values[kFilterCount] = {info.vendorId, info.productId, info.releaseNumber, info.usage,
                                                info.usagePage};
    for (int i = 0; i < kFilterCount; ++i)
        if (filters_[i] && *filters_[i] != values[i])
            return false;
    return true;
}

bool HIDManager::Identify(HID_DEVICE_EXT& ext)
{
    platform::IHidDevice& device = *ext.device;
    if (!PassesFilters(device.Info()))
        return false;
    int type = 0;
    std::uint16_t pid = 0;
    if (!SendOn(device, fr::OVBHostEchoFrame()) || !ReadOn(device, type, pid, nullptr, 0, kEchoWaitMs))
        return false;
    // A plain ECHO reply is accepted with PID 0 and a fixed text.
    if (type == fr::DeviceEcho) {
        ext.pid = 0;
        ext.bootInfo = "(Not Available)";
        return true;
    }
    // Any reply other than ECHO or NEW_ECHO rejects the device.
    if (type != fr::DeviceNewEcho)
        return false;
    ext.pid = pid;
    // Zero-filled, so a text shorter than the buffer still ends in a NUL.
    char text[fr::kInfoTextSize] {};
    // A device that answered NEW_ECHO is accepted even if the INFO exchange fails; only its text
    // differs.
    if (SendOn(device, fr::OVBHostInfoFrame(1)) && ReadOn(device, type, pid, text, sizeof text, kInfoWaitMs)
        && type == fr::DeviceInfo)
        ext.bootInfo = text;
    else
        ext.bootInfo = "(Unable to obtain this information";
    return true;
}

void HIDManager::Arrival(const std::string& path)
{
    // Only one device at a time: a second one is left alone, unexamined.
    if (!table_.empty() || !accept_)
        return;
    auto ext = std::make_shared<HID_DEVICE_EXT>();
    ext->device = platform::HidSystem().Open(path);
    // On failure, ext and the device it opened are released and nothing is stored.
    if (!ext->device || !Identify(*ext))
        return;
    // Pre-increment makes the first key 1, which keeps 0 free to mean "no device" for keyAt and
    // its callers.
    const std::uint16_t key = ++counter_;
    table_[key] = std::move(ext);
    paths_[key] = path;
    Notify(0);
}

void HIDManager::Removal(const std::string& path)
{
    // A path that was never accepted, such as an unexamined second device, matches nothing and is
    // ignored.
    for (const auto& [key, entryPath] : paths_)
        if (entryPath == path) {
            // The key is copied first because the structured binding refers into the entry that
            // erase destroys.
            const std::uint16_t gone = key;
            table_.erase(gone);
            paths_.erase(gone);
            Notify(1);
            return;
        }
}

void HIDManager::Notify(std::uint8_t status)
{
    if (!sink_)
        return;
    const bool before = accept_;
    // accept_ is cleared while the sink runs, so any arrival handled during the callback is not
    // examined.
    accept_ = false;
    sink_->HIDStatusChanged(status);
    // The sink may have stopped the scan meanwhile; then nothing is to be accepted.
    if (scanning_)
        accept_ = before;
}
