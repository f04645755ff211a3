#pragma once

#include <string>
#include <vector>

// The simulated reader program (bin/reader) run for one test: started with its options,
// its terminal path read from its first output line, stopped by closing its input.
class SimProcess {
public:
    explicit SimProcess(const std::vector<std::string>& options);
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    bool Ok() const { return !path.empty(); }
    // The pseudo-terminal the reader listens on.
    const std::string& Path() const { return path; }

private:
    int pid = -1;
    int input = -1;
    std::string path;
};
