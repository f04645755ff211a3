#pragma once

#include "BootDeviceCore.h"
#include "platform/FakeSerialDevice.h"

#include <memory>

namespace test {

// The simulated boot device plugged into a fake serial port: it hears every write at the
// settings the program applied and answers at once; an unplugged device vanishes.
class FakeBootLink {
public:
    FakeBootLink(std::shared_ptr<platform::FakeSerialPort> port, sim::BootProfile profile)
        : port_(std::move(port)), core_(std::move(profile))
    {
        port_->SetResponder([this](platform::FakeSerialPort& p, const std::string& written) {
            const platform::LineSettings s = p.Settings();
            for (const auto& answer : core_.Receive(written, {s.baud, s.parity, s.stopBits}))
                p.Feed(answer.bytes);
            if (core_.Gone())
                p.Vanish();
        });
    }
    ~FakeBootLink() { port_->SetResponder(nullptr); }
    FakeBootLink(const FakeBootLink&) = delete;
    FakeBootLink& operator=(const FakeBootLink&) = delete;

    sim::BootDeviceCore& Core() { return core_; }

private:
    std::shared_ptr<platform::FakeSerialPort> port_;
    sim::BootDeviceCore core_;
};

} // namespace test
