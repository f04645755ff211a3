#pragma once

#include <string>

namespace test {

// Root of the source tree (fixtures live below it).
std::string SourceDir();
// Folder of the built programs (the simulators among them).
std::string BinDir();
// Path of a file in tests/fixtures.
std::string Fixture(const std::string& name);

} // namespace test
