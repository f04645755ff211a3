/*
 * Holds the shared setup for the engine tests. RecordedEvents stores, in order, everything the
 * engine reports, and EngineTest connects an engine to COM1 on a fake serial backend. The fixture
 * also offers helpers to plug a simulated device, load fixture images, run the task to its end and
 * compare the device's memory with the image.
 */
#pragma once

#include "FakeBootLink.h"
#include "loader/engine/BootLoaderEngine.h"
#include "loader/engine/EngineRunner.h"
#include "loader/engine/LoaderErrors.h"
#include "tests/support/TestClock.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace test {

// What the engine reported to its owner.
struct RecordedEvents : BootLoaderEngineNamespace::IBootLoaderEvents {
    void OnTaskFinished(int abortType) override { finished.push_back(abortType); }
    // Only status and protocol messages are kept; other message types are dropped.
    void OnShowMessage(const std::string& msg, int type) override
    {
        if (type == BootLoaderEngineNamespace::MSG_STATUS)
            status.push_back(msg);
        if (type == BootLoaderEngineNamespace::MSG_PROTOCOL)
            protocol.push_back(msg);
    }
    void OnGaugeUpdate(int percentage) override { gauge.push_back(percentage); }
    void OnDownloadStarted() override { ++started; }
    void OnError(int code) override { errors.push_back(code); }
    // Returns answerYes, which is false by default, so every question is declined unless the test
    // sets it.
    bool OnQuestion(const std::string& text) override
    {
        questions.push_back(text);
        return answerYes;
    }

    std::vector<int> finished;
    std::vector<std::string> status;
    std::vector<std::string> protocol;
    std::vector<int> gauge;
    std::vector<int> errors;
    std::vector<std::string> questions;
    int started = 0;
    bool answerYes = false;
};

inline std::string LoaderFixture(const std::string& name)
{
    return Fixture("loader/" + name);
}

// An engine on COM1, a fake port there with the simulated device, the test clock.
class EngineTest : public ::testing::Test {
protected:
    // port is taken from backend in the initializer, so backend must stay declared before port.
    EngineTest() : port(backend.AddPort("COM1"))
    {
        engine.SetEvents(&events);
        engine.ComPortNumber = BootLoaderEngineNamespace::COM_PORT_1;
        engine.CallType = BootLoaderEngineNamespace::PROG_DEVICE;
    }

    // emplace first destroys any previous device, which detaches its responder, and then attaches
    // the new one to the current port.
    void Plug(sim::BootProfile profile) { device.emplace(port, std::move(profile)); }

    void Load(const std::vector<std::string>& files)
    {
        std::vector<std::string> paths;
        for (const auto& f : files)
            paths.push_back(LoaderFixture(f));
        // A failed ASSERT here returns only from Load; the calling test goes on.
        ASSERT_EQ(engine.InitializeFile(paths), 0);
        engine.ClearBootArea();
    }

    // Runs the task to its end (at most a simulated hour); its abort code, -1 if it hung.
    int Run(std::int64_t limitMs = 3600 * 1000)
    {
        if (!engine.StartTask())
            return -2;
        EngineRunner runner(engine);
        // -2 if StartTask refuses, -1 if the limit passes before the task ends.
        return runner.Run(limitMs) ? engine.getLastAbortCode() : -1;
    }

    // The device holds exactly the image's units.
    void ExpectDeviceHoldsImage()
    {
        PageClass& image = engine.Image();
        image.RewindFrames();
        PageClass::Frame frame;
        std::size_t bytes = 0;
        // Max pages 0 walks whole units; each byte must sit at its address with the image's value.
        while (image.GetNextFrame(0, frame)) {
            for (int i = 0; i < frame.length; ++i) {
                const auto it = device->Core().Memory().find(frame.address + static_cast<std::uint32_t>(i));
                ASSERT_NE(it, device->Core().Memory().end()) << std::hex << frame.address + i;
                ASSERT_EQ(it->second, frame.data[i]) << std::hex << frame.address + i;
            }
            bytes += static_cast<std::size_t>(frame.length);
        }
        // The device's memory matches the image's byte count, so it holds nothing outside the
        // image.
        EXPECT_EQ(device->Core().Memory().size(), bytes);
    }

    TestClock clock;
    platform::FakeSerialBackend backend;
    std::shared_ptr<platform::FakeSerialPort> port;
    std::optional<FakeBootLink> device;
    RecordedEvents events;
    BootLoaderEngineNamespace::TBootLoaderEngine engine;
};

} // namespace test
