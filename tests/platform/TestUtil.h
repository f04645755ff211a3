#pragma once

#include <optional>
#include <string>

namespace platform_test {

// Sets (or unsets, with nullopt) an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(std::string name, std::optional<std::string> value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

// A fresh private folder, removed with everything in it afterwards. Path ends in '/'.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + name; }

private:
    std::string path_;
};

void WriteText(const std::string& path, const std::string& content);
std::string ReadText(const std::string& path);

// A pseudo-terminal pair; the test plays the device on the master end.
class PtyPair {
public:
    PtyPair();
    ~PtyPair();
    const std::string& SlavePath() const { return slave_; }
    int Master() const { return master_; }
    void CloseMaster();
    void Send(const std::string& bytes);
    // Bytes that arrived on the master within waitMs.
    std::string Receive(int waitMs);

private:
    int master_ = -1;
    int slaveHold_ = -1;
    std::string slave_;
};

} // namespace platform_test
