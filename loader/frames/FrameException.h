#pragma once

#include <stdexcept>
#include <string>

namespace FramesNamespace {

// Faults of the HID layer; what() is the message.
class HIDException : public std::runtime_error {
public:
    explicit HIDException(const std::string& message) : std::runtime_error(message) {}
};

// A frame that cannot be encoded into, or parsed from, a report.
class FrameException : public HIDException {
public:
    explicit FrameException(const std::string& message) : HIDException(message) {}
};

} // namespace FramesNamespace
