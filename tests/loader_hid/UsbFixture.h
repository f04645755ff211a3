#pragma once

#include "FakeHidSystem.h"
#include "loader/engine/BootLoaderEngine.h"
#include "loader/hid/USBBootDevice.h"
#include "tests/loader/EngineFixture.h"
#include "ui/ManualUiThread.h"
#include "ui/ManualWindowTimer.h"

#include <gtest/gtest.h>

namespace test {

// The USB boot device component on the fake HID system, an engine that uses it, the test
// clock, a UI thread whose posted calls run when the test says and a step timer fired by
// hand.
class UsbTest : public ::testing::Test {
protected:
    UsbTest() : before(ui::SetUiThread(&uiThread)), usb(timer)
    {
        usb.OnDeviceChanged = [this](bool connected) { changes.push_back(connected); };
        engine.SetEvents(&events);
        engine.USBBootDevice = &usb;
        engine.InterfaceType = BootLoaderEngineNamespace::USB_INTERFACE;
        engine.CallType = BootLoaderEngineNamespace::PROG_DEVICE;
    }
    ~UsbTest() override
    {
        usb.SetScanActive(false);
        uiThread.RunPending();
        ui::SetUiThread(before);
    }

    std::string Plug(sim::HidBootProfile profile = {})
    {
        const std::string path = hid.Plug(std::move(profile));
        uiThread.RunPending();
        return path;
    }
    void Unplug(const std::string& path)
    {
        hid.Unplug(path);
        uiThread.RunPending();
    }
    void Load(const std::string& file)
    {
        ASSERT_EQ(engine.InitializeFile({LoaderFixture(file)}), 0);
        engine.ClearBootArea();
    }
    // Runs the task's steps to its end; its abort code, -1 when it was still running
    // after maxSteps, -2 when it did not start.
    int Run(int maxSteps = 100000, const std::function<void(int step)>& between = nullptr)
    {
        if (!engine.StartTask())
            return -2;
        for (int step = 0; step < maxSteps; ++step) {
            uiThread.RunPending();
            if (!timer.IsRunning(USBBootDeviceNamespace::TUSBBootDevice::kStepTimer))
                return engine.TaskRunning() ? -1 : engine.getLastAbortCode();
            if (between)
                between(step);
            timer.Fire(USBBootDeviceNamespace::TUSBBootDevice::kStepTimer);
        }
        return -1;
    }
    // The fake holds exactly the image's bytes.
    void ExpectDeviceHoldsImage(const sim::FakeHidBootDevice& device)
    {
        PageClass& image = engine.Image();
        image.RewindFrames();
        PageClass::Frame frame;
        std::size_t bytes = 0;
        const auto& memory = device.Store().Memory();
        while (image.GetNextFrame(0, frame)) {
            for (int i = 0; i < frame.length; ++i) {
                const auto it = memory.find(frame.address + static_cast<std::uint32_t>(i));
                ASSERT_NE(it, memory.end()) << std::hex << frame.address + i;
                ASSERT_EQ(it->second, frame.data[i]) << std::hex << frame.address + i;
            }
            bytes += static_cast<std::size_t>(frame.length);
        }
        EXPECT_EQ(memory.size(), bytes);
    }

    TestClock clock;
    ui::ManualUiThread uiThread;
    ui::IUiThread* before;
    sim::FakeHidSystem hid;
    ui::ManualWindowTimer timer;
    USBBootDeviceNamespace::TUSBBootDevice usb;
    RecordedEvents events;
    BootLoaderEngineNamespace::TBootLoaderEngine engine;
    std::vector<bool> changes;
};

} // namespace test
