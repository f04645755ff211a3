#pragma once

#include "tests/support/ScopedEnv.h"

#include <string>

namespace test {

// Points QUENDRIX_PORT_MAP at a private map file listing every port COM1..COM20: the given
// entries, every other port empty (not present). The variable gets its earlier value back and
// the file is removed when it ends.
class ScopedPortMap {
public:
    explicit ScopedPortMap(const std::string& entries); // "COM3=/dev/pts/5\nCOM4=/dev/null\n"
    ~ScopedPortMap();
    ScopedPortMap(const ScopedPortMap&) = delete;
    ScopedPortMap& operator=(const ScopedPortMap&) = delete;

private:
    std::string path_;
    ScopedEnv variable_;
};

} // namespace test
