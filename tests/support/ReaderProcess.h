#pragma once

#include "tests/support/SimProcess.h"

namespace test {

// The simulated reader program (bin/reader) run for one test with its options.
class ReaderProcess : public SimProcess {
public:
    explicit ReaderProcess(const std::vector<std::string>& options) : SimProcess("reader", options) {}

    // The pseudo-terminal the reader listens on.
    const std::string& Path() const { return FirstLine(); }
};

} // namespace test
