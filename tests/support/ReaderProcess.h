#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace test {

// A simulated device program (bin/reader unless another is named) run for one test with
// its options.
// It says its terminal's path on its first output line; it ends when its input
// closes. Whatever still runs at the end of the test is stopped.
class ReaderProcess {
public:
    explicit ReaderProcess(const std::vector<std::string>& options, const std::string& program = "reader");
    ~ReaderProcess();
    ReaderProcess(const ReaderProcess&) = delete;
    ReaderProcess& operator=(const ReaderProcess&) = delete;

    // False when the program did not start or said no path in time.
    bool Ok() const { return !path_.empty(); }
    // The pseudo-terminal the reader listens on.
    const std::string& Path() const { return path_; }

    // Closes the reader's input, which ends it.
    void CloseInput();
    // Waits for the reader to end; its wait status, -1 when it was not running.
    int Wait();

private:
    pid_t pid_ = -1;
    int input_ = -1;
    std::string path_;
};

} // namespace test
