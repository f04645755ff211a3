#pragma once

#include <cstdint>
#include <map>

namespace sim {

// The flash of a simulated boot-mode device: what DATA frames wrote, byte by byte,
// whichever transport carried them (serial line or HID reports).
class BootPageStore {
public:
    void Store(std::uint32_t address, const std::uint8_t* data, std::uint32_t length)
    {
        for (std::uint32_t i = 0; i < length; ++i)
            memory_[address + i] = data[i];
        payload_ += length;
    }
    // Address -> byte.
    const std::map<std::uint32_t, std::uint8_t>& Memory() const { return memory_; }
    // Bytes stored, a block sent twice counting twice.
    long PayloadBytes() const { return payload_; }

private:
    std::map<std::uint32_t, std::uint8_t> memory_;
    long payload_ = 0;
};

} // namespace sim
