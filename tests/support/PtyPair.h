#pragma once

#include <string>

namespace test {

// A pseudo-terminal pair: the program opens the slave (through the port map),
// the test plays the device on the master end.
class PtyPair {
public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    bool Ok() const { return master_ >= 0; }
    const std::string& SlavePath() const { return slave_; }
    int Master() const { return master_; }
    // Unplugs the device: the program's reads and writes fail from then on.
    void CloseMaster();
    void Send(const std::string& bytes);
    // Bytes that arrived on the master: the first within waitMs, the rest of
    // their burst after it.
    std::string Receive(int waitMs);

private:
    int master_ = -1;
    int slaveHold_ = -1;
    std::string slave_;
};

} // namespace test
