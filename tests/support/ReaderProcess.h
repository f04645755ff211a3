#pragma once

#include "tests/support/SimProcess.h"

namespace test {

// A simulated device program (bin/reader unless another is named) run for one test with
// its options.
class ReaderProcess : public SimProcess {
public:
    explicit ReaderProcess(const std::vector<std::string>& options, const std::string& program = "reader")
        : SimProcess(program, options)
    {
    }

    // The pseudo-terminal the reader listens on.
    const std::string& Path() const { return FirstLine(); }
};

} // namespace test
