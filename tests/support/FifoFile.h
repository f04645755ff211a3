#pragma once

#include <functional>
#include <string>

namespace test {

// A FIFO (named pipe) where a test's code expects a file, to show that the code refuses
// it at once instead of waiting for a writer or reader that never comes.
class FifoFile {
public:
    explicit FifoFile(std::string path); // fails the test when it cannot be made
    ~FifoFile();
    FifoFile(const FifoFile&) = delete;
    FifoFile& operator=(const FifoFile&) = delete;

    const std::string& Path() const { return path_; }

    // Runs operation; false when it was still blocked after a few seconds and had to be
    // released by opening both ends of the FIFO.
    bool ReturnsPromptly(const std::function<void()>& operation) const;

private:
    std::string path_;
};

} // namespace test
