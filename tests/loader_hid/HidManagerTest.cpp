// The HID device manager through the USB boot device component: arrival, identification,
// locking, a second device, removal, scanning and filters.
#include "UsbFixture.h"

#include "loader/frames/FrameType.h"

namespace test {
namespace {

using USBBootDeviceNamespace::TUSBBootDevice;

struct IdentifyCase {
    const char* name;
    sim::HidBootProfile profile;
    bool locked;
    std::uint16_t pid;
    const char* info;
    const char* framesSeen; // host frames the device received
};

std::vector<IdentifyCase> IdentifyCases()
{
    sim::HidBootProfile plain;
    sim::HidBootProfile noPid;
    noPid.echoWithoutPid = true;
    sim::HidBootProfile noInfo;
    noInfo.answerInfo = false;
    sim::HidBootProfile silent;
    silent.silentEcho = true;
    sim::HidBootProfile keyboard; // another HID device: not examined at all
    keyboard.usagePage = 0x0001;
    keyboard.usage = 0x0006;
    sim::HidBootProfile otherProduct;
    otherProduct.productId = 0x0701;
    return {
        {"echo and info", plain, true, 0x4431, "BOOT 2.01 (12/03/2005)", "io"},
        {"echo without PID", noPid, true, 0, "(Not Available)", "i"},
        {"info unanswered", noInfo, true, 0x4431, "(Unable to obtain this information", "io"},
        {"echo unanswered", silent, false, 0, "0", "i"},
        {"other usage", keyboard, false, 0, "0", ""},
        {"other product id", otherProduct, false, 0, "0", ""},
    };
}

TEST_F(UsbTest, ArrivingDeviceIsIdentifiedAndLockedOrLeftAlone)
{
    for (const IdentifyCase& c : IdentifyCases()) {
        SCOPED_TRACE(c.name);
        changes.clear();
        usb.SetScanActive(true);
        ASSERT_TRUE(usb.ScanActive());
        const std::string path = Plug(c.profile);
        EXPECT_EQ(usb.IsDeviceLocked(), c.locked);
        EXPECT_EQ(changes, c.locked ? std::vector<bool> {true} : std::vector<bool> {});
        EXPECT_EQ(usb.getDeviceOVPid(), c.pid);
        EXPECT_EQ(usb.getDeviceBootInfo(), c.info);
        EXPECT_EQ(hid.Device(path)->Received(), c.framesSeen);
        // A device not accepted is closed again.
        EXPECT_EQ(hid.OpenDevices(), c.locked ? 1 : 0);
        if (c.locked) {
            EXPECT_EQ(usb.getDeviceProductID(), 0x0700);
            EXPECT_EQ(usb.getDeviceUsagePage(), 0xFE45);
            EXPECT_EQ(usb.getDeviceOutputReportLen(), 2058);
            EXPECT_EQ(usb.getDeviceManufacturerString(), "Orvane");
        }
        usb.SetScanActive(false);
        Unplug(path);
    }
}

TEST_F(UsbTest, OneDeviceAtATimeAndRemovalReportedOnce)
{
    usb.SetScanActive(true);
    const std::string first = Plug();
    ASSERT_TRUE(usb.IsDeviceLocked());
    const std::string second = Plug();
    EXPECT_EQ(hid.Device(second)->Received(), ""); // never examined
    EXPECT_EQ(hid.OpenDevices(), 1);

    // The second one leaving is none of the manager's business.
    Unplug(second);
    EXPECT_EQ(changes, (std::vector<bool> {true}));
    Unplug(first);
    Unplug(first);
    EXPECT_EQ(changes, (std::vector<bool> {true, false}));
    EXPECT_FALSE(usb.IsDeviceLocked());
    EXPECT_EQ(usb.getDeviceBootInfo(), "0");
    EXPECT_EQ(usb.Manager().entryCount(), 0);

    // A new device can be accepted now.
    Plug();
    EXPECT_TRUE(usb.IsDeviceLocked());
    EXPECT_EQ(changes, (std::vector<bool> {true, false, true}));
}

TEST_F(UsbTest, LockingSwitchedOffLeavesArrivalsAloneAndScanningAgainForgetsTheDeviceWithEnd)
{
    usb.SetScanActive(true);
    usb.SetLockDeviceEnabled(false);
    const std::string ignored = Plug();
    EXPECT_FALSE(usb.IsDeviceLocked());
    EXPECT_EQ(hid.Device(ignored)->Received(), "");
    usb.SetLockDeviceEnabled(true);
    const std::string path = Plug();
    ASSERT_TRUE(usb.IsDeviceLocked());

    // Stopping the scan sends END (the device leaves boot mode); a new scan starts empty
    // and still works, however often it is stopped and started.
    usb.SetScanActive(false);
    EXPECT_FALSE(usb.IsDeviceLocked());
    EXPECT_EQ(hid.Device(path)->Received(), "iol");
    EXPECT_FALSE(hid.Watching());
    for (int round = 0; round < 3; ++round) {
        usb.SetScanActive(true);
        const std::string again = Plug();
        EXPECT_TRUE(usb.IsDeviceLocked()) << round;
        usb.SetScanActive(false);
        Unplug(again);
    }
    // Without a scan the methods answer 0, false or "0".
    EXPECT_FALSE(usb.unlockDevice());
    EXPECT_FALSE(usb.flushRx());
    EXPECT_EQ(usb.getDeviceVendorID(), 0);
    EXPECT_EQ(usb.getDeviceSerialNumberString(), "0");
}

TEST_F(UsbTest, FilterPropertiesTurnOffWithANegativeValue)
{
    EXPECT_EQ(usb.FilterVID(), -1);
    EXPECT_EQ(usb.FilterPID(), 0x0700);
    EXPECT_EQ(usb.FilterSN(), -1);
    EXPECT_EQ(usb.FilterUsage(), 0x4B00);
    EXPECT_EQ(usb.FilterUsagePage(), 0xFE45);
    usb.SetFilterUsage(-5);
    EXPECT_EQ(usb.FilterUsage(), -1);
    EXPECT_FALSE(usb.Manager().filter(HIDManager::kFilterUsage).has_value());

    // A vendor filter set to another maker's id keeps the device out.
    usb.SetFilterVID(0x1234);
    usb.SetScanActive(true);
    const std::string path = Plug();
    EXPECT_FALSE(usb.IsDeviceLocked());
    usb.SetFilterVID(0x1A2B);
    usb.SetScanActive(false);
    usb.SetScanActive(true);
    Unplug(path);
    Plug();
    EXPECT_TRUE(usb.IsDeviceLocked());
}

TEST_F(UsbTest, ADeviceThatCannotBeOpenedIsNotReported)
{
    usb.SetScanActive(true);
    hid.SetOpenFails(true);
    Plug();
    EXPECT_FALSE(usb.IsDeviceLocked());
    EXPECT_TRUE(changes.empty());
}

TEST_F(UsbTest, FramesOnTheLockedDevice)
{
    usb.SetScanActive(true);
    Plug();
    ASSERT_TRUE(usb.IsDeviceLocked());
    namespace fr = FramesNamespace;
    int type = 0;
    std::uint16_t pid = 0;
    char text[61] {};
    ASSERT_TRUE(usb.sendFrame(fr::HostEcho, 0, 0, nullptr, 0));
    ASSERT_TRUE(usb.getFrame(type, pid, text, sizeof text, 100));
    EXPECT_EQ(type, fr::DeviceNewEcho);
    EXPECT_EQ(pid, 0x4431);
    // An INFO text too long for the caller's buffer is a failure, not a cut text.
    ASSERT_TRUE(usb.sendFrame(fr::HostInfo, 0, 0, nullptr, 1));
    EXPECT_FALSE(usb.getFrame(type, pid, text, 5, 100));
    // Nothing to read: a time-out, on the clock.
    const auto start = clock.NowMs();
    EXPECT_FALSE(usb.getFrame(type, pid, text, sizeof text, 700));
    EXPECT_EQ(clock.NowMs() - start, 700);
    // An unknown frame type is refused.
    EXPECT_FALSE(usb.sendFrame(2, 0, 0, nullptr, 0));
    std::array<std::uint8_t, 65> report {};
    ASSERT_TRUE(usb.sendFrame(fr::HostReject, 0, 0, nullptr, 0));
    ASSERT_TRUE(usb.getInputReport(report, 100));
    EXPECT_EQ(report[1], 'L');
    EXPECT_EQ(report[2], 0x07);
}

} // namespace
} // namespace test
