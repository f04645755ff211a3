/*
 * Wraps HIDManager as a component that keeps the key of the locked device. The key is taken from
 * the manager's first entry on status 0 and cleared on status 1 or whenever scanning is switched;
 * every device method checks for key 0 first and then answers 0, false or "0". The filter
 * properties keep their own long values and pass them to the manager. A USB download runs as a
 * UsbFirmwareUpload whose steps are driven by the window timer until a step returns false.
 */
#include "loader/hid/USBBootDevice.h"

#include "loader/frames/FrameType.h"
#include "ui/WindowTimer.h"

namespace USBBootDeviceNamespace {

TUSBBootDevice::TUSBBootDevice(ui::IWindowTimer& stepTimer) : stepTimer_(stepTimer)
{
    // The component's filter values reach the manager from the start, as writing them would.
    manager_.setFilter(HIDManager::kFilterProduct, static_cast<std::uint16_t>(pid_));
    manager_.setFilter(HIDManager::kFilterUsage, static_cast<std::uint16_t>(usage_));
    // The VID and SN filters start at -1 and stay unset, matching the manager's empty defaults.
    manager_.setFilter(HIDManager::kFilterUsagePage, static_cast<std::uint16_t>(usagePage_));
}

TUSBBootDevice::~TUSBBootDevice()
{
    // The timer is killed first because its callback captures this and uses upload_.
    stepTimer_.Kill(kStepTimer);
    SetScanActive(false);
}

void TUSBBootDevice::SetScanActive(bool on)
{
    if (on == scanActive_)
        return;
    // Starting or stopping the scan makes the manager forget its table, so the old key is cleared
    // in either direction.
    key_ = 0;
    if (on) {
        // scanActive_ becomes true only if the manager's watch actually started.
        scanActive_ = manager_.startScanning(this);
        if (scanActive_)
            manager_.setAcceptFlag(lockEnabled_);
    } else {
        manager_.stopScanning();
        scanActive_ = false;
    }
}

void TUSBBootDevice::SetLockDeviceEnabled(bool on)
{
    if (on == lockEnabled_)
        return;
    lockEnabled_ = on;
    // The flag reaches the manager only while scanning; otherwise SetScanActive applies it at the
    // next start.
    if (scanActive_)
        manager_.setAcceptFlag(on);
}

void TUSBBootDevice::PassFilter(HIDManager::Filter which, long& field, long value)
{
    // A negative value becomes -1 and turns the filter off; any other value keeps its low 16 bits,
    // so 0x12345 becomes 0x2345.
    field = value < 0 ? -1 : value & 0xFFFF;
    manager_.setFilter(which, value < 0 ? std::nullopt : std::optional<std::uint16_t>(static_cast<std::uint16_t>(field)));
}

void TUSBBootDevice::SetFilterVID(long value) { PassFilter(HIDManager::kFilterVendor, vid_, value); }
void TUSBBootDevice::SetFilterPID(long value) { PassFilter(HIDManager::kFilterProduct, pid_, value); }
void TUSBBootDevice::SetFilterSN(long value) { PassFilter(HIDManager::kFilterVersion, sn_, value); }
void TUSBBootDevice::SetFilterUsage(long value) { PassFilter(HIDManager::kFilterUsage, usage_, value); }
void TUSBBootDevice::SetFilterUsagePage(long value) { PassFilter(HIDManager::kFilterUsagePage, usagePage_, value); }

void TUSBBootDevice::HIDStatusChanged(std::uint8_t status)
{
    if (status == 1) {
        key_ = 0;
        if (OnDeviceChanged)
            OnDeviceChanged(false);
    } else if (status == 0) {
        // Notify runs after the entry is stored and the manager holds at most one, so the first
        // key is the accepted device.
        key_ = manager_.keyAt(0);
        if (OnDeviceChanged)
            OnDeviceChanged(true);
    }
}

bool TUSBBootDevice::unlockDevice()
{
    return key_ != 0 && manager_.unlockDevice(key_);
}

bool TUSBBootDevice::sendOutputReport(const FramesNamespace::OVBHostFrame& frame)
{
    return key_ != 0 && manager_.sendOutputReport(key_, frame);
}

bool TUSBBootDevice::getInputReport(std::array<std::uint8_t, 65>& report, int timeoutMs)
{
    return key_ != 0 && manager_.getInputReport(key_, report, timeoutMs);
}

bool TUSBBootDevice::sendFrame(int frameType, std::uint32_t address, std::uint16_t length, const std::uint8_t* data,
                               std::uint16_t value)
{
    return key_ != 0 && manager_.sendFrame(key_, frameType, address, length, data, value);
}

bool TUSBBootDevice::getFrame(int& frameType, std::uint16_t& pid, char* text, int textSize, int timeoutMs)
{
    return key_ != 0 && manager_.getFrame(key_, frameType, pid, text, textSize, timeoutMs);
}

bool TUSBBootDevice::flushRx()
{
    return key_ != 0 && manager_.flushRx(key_);
}

std::uint16_t TUSBBootDevice::getDeviceOVPid()
{
    std::uint16_t pid = 0;
    // Gives 0 both when no device is locked and when the device answered a plain ECHO.
    return key_ != 0 && manager_.getPid(key_, pid) ? pid : 0;
}

std::string TUSBBootDevice::getDeviceBootInfo() const
{
    // The buffer holds 60 characters plus the NUL; a longer boot text makes getBootInfo fail and
    // "0" is returned.
    char text[61] {};
    return key_ != 0 && manager_.getBootInfo(key_, text, sizeof text) ? std::string(text) : "0";
}

const platform::HidDeviceInfo* TUSBBootDevice::Info() const
{
    return key_ != 0 ? manager_.deviceInfo(key_) : nullptr;
}

int TUSBBootDevice::getDeviceVendorID() const { return Info() ? Info()->vendorId : 0; }
int TUSBBootDevice::getDeviceProductID() const { return Info() ? Info()->productId : 0; }
int TUSBBootDevice::getDeviceVersionNumber() const { return Info() ? Info()->releaseNumber : 0; }
int TUSBBootDevice::getDeviceUsage() const { return Info() ? Info()->usage : 0; }
int TUSBBootDevice::getDeviceUsagePage() const { return Info() ? Info()->usagePage : 0; }
int TUSBBootDevice::getDeviceInputReportLen() const { return Info() ? Info()->inputReportLength : 0; }
int TUSBBootDevice::getDeviceOutputReportLen() const { return Info() ? Info()->outputReportLength : 0; }
int TUSBBootDevice::getDeviceFeatureReportLen() const { return Info() ? Info()->featureReportLength : 0; }

std::string TUSBBootDevice::getDeviceManufacturerString() const
{
    // The string is cut to at most 999 characters.
    return Info() ? Info()->manufacturer.substr(0, 999) : "0";
}

std::string TUSBBootDevice::getDeviceProductString() const
{
    return Info() ? Info()->product.substr(0, 999) : "0";
}

std::string TUSBBootDevice::getDeviceSerialNumberString() const
{
    return Info() ? Info()->serialNumber.substr(0, 999) : "0";
}

void TUSBBootDevice::StartUpload(BootLoaderEngineNamespace::TBootLoaderEngine& engine)
{
    // Assigning replaces any earlier upload and destroys it.
    upload_ = std::make_unique<BootLoaderEngineNamespace::UsbFirmwareUpload>(engine, *this);
    // With an interval of 0, a step runs on each turn of the timer until USBFirmwareUploadStep
    // returns false.
    stepTimer_.Start(kStepTimer, 0, [this] {
        if (upload_ && !upload_->USBFirmwareUploadStep())
            stepTimer_.Kill(kStepTimer);
    });
}

void TUSBBootDevice::ResetSteps()
{
    // The timer is stopped before the reset so no step can run on a half-reset upload.
    stepTimer_.Kill(kStepTimer);
    if (upload_)
        upload_->Reset();
}

} // namespace USBBootDeviceNamespace
