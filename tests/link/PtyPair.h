#pragma once

#include <string>

// A pseudo-terminal for serial tests: the program opens the slave through the port map,
// the test plays the reader on the master side.
class PtyPair {
public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    bool Ok() const { return master >= 0; }
    const std::string& SlavePath() const { return slavePath; }

    void Feed(const std::string& bytes);
    // What the program wrote, waiting up to waitMs for the first byte.
    std::string Drain(int waitMs = 200);

private:
    int master = -1;
    int slaveHold = -1;
    std::string slavePath;
};

// Points QUENDRIX_PORT_MAP at a private map file listing every port COM1..COM20: the given
// entries, every other port empty (not present). Restores the variable when it ends.
class ScopedPortMap {
public:
    explicit ScopedPortMap(const std::string& entries); // "COM3=/dev/pts/5\nCOM4=/dev/null\n"
    ~ScopedPortMap();
    ScopedPortMap(const ScopedPortMap&) = delete;
    ScopedPortMap& operator=(const ScopedPortMap&) = delete;

private:
    std::string path;
    std::string previous;
    bool hadPrevious = false;
};
