#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace test {

// A simulator program of bin/ run for one test with its options. It says where to
// reach it (a terminal's path, a port) on its first output line; it ends when its
// input closes. Whatever still runs at the end of the test is stopped.
class SimProcess {
public:
    SimProcess(const std::string& name, const std::vector<std::string>& options);
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    // False when the program did not start or said nothing in time.
    bool Ok() const { return !firstLine_.empty(); }
    const std::string& FirstLine() const { return firstLine_; }

    // Writes text to the program's input; false when it is closed or the write failed.
    bool WriteInput(const std::string& text);
    // Closes the program's input, which ends it.
    void CloseInput();
    // Waits for the program to end; its wait status, -1 when it was not running.
    int Wait();

private:
    pid_t pid_ = -1;
    int input_ = -1;
    std::string firstLine_;
};

} // namespace test
