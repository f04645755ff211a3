// The time our code adds per USB unit: a USB download of the H30 image to the fake HID
// boot device, which answers every frame at once, with the steps fired back to back as an
// idle event loop fires a zero-interval timer. What remains is the engine, the HID
// manager, frame encoding and parsing, and the page store of the fake.
#include "FakeHidSystem.h"
#include "loader/engine/BootLoaderEngine.h"
#include "loader/hid/USBBootDevice.h"
#include "tests/support/TestPaths.h"
#include "ui/ManualUiThread.h"
#include "ui/ManualWindowTimer.h"

#include <benchmark/benchmark.h>

using namespace BootLoaderEngineNamespace;

namespace {

void UsbUpload(benchmark::State& state)
{
    ui::ManualUiThread uiThread;
    ui::IUiThread* before = ui::SetUiThread(&uiThread);
    sim::FakeHidSystem hid;
    ui::ManualWindowTimer timer;
    USBBootDeviceNamespace::TUSBBootDevice usb(timer);
    TBootLoaderEngine engine;
    engine.USBBootDevice = &usb;
    engine.InterfaceType = USB_INTERFACE;
    engine.CallType = PROG_DEVICE;
    engine.InitializeFile({test::Fixture("loader/h30.hex")});
    engine.ClearBootArea();
    usb.SetScanActive(true);
    int units = 0;
    for (auto _ : state) {
        const std::string path = hid.Plug({});
        uiThread.RunPending();
        engine.StartTask();
        while (timer.Fire(USBBootDeviceNamespace::TUSBBootDevice::kStepTimer)) {
        }
        units += hid.Device(path)->DataFrames();
        if (engine.getLastAbortCode() != ABORT_NONE)
            state.SkipWithError("the download failed");
        hid.Forget(path);
        uiThread.RunPending();
    }
    state.counters["units"] = benchmark::Counter(units, benchmark::Counter::kAvgIterations);
    state.counters["per_unit"] = benchmark::Counter(units, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    usb.SetScanActive(false);
    ui::SetUiThread(before);
}

} // namespace

BENCHMARK(UsbUpload)->Unit(benchmark::kMicrosecond);
