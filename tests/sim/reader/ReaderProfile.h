#pragma once

#include <string>

namespace sim {

// What the simulated reader is and how it answers. Commands arrive as lines ended by
// CR; the answer (possibly empty) goes back on the line.
class ReaderProfile {
public:
    explicit ReaderProfile(std::string identity) : identity_(std::move(identity)) {}

    const std::string& Identity() const { return identity_; }

    // Answer to one received line (without its CR).
    std::string Answer(const std::string& line) const;

private:
    std::string identity_;
};

} // namespace sim
