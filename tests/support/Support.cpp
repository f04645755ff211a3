/*
 * Resolves test paths from environment variables, and falls back to build-time default macros when
 * a variable is unset.
 */
#include "tests/support/TestPaths.h"

#include <cstdlib>

namespace test {

std::string SourceDir()
{
    const char* dir = std::getenv("Q_SOURCE_DIR");
    return dir ? dir : Q_SOURCE_DIR_DEFAULT;
}

std::string BinDir()
{
    const char* dir = std::getenv("Q_TEST_BIN");
    return dir ? dir : Q_BIN_DIR_DEFAULT;
}

std::string Fixture(const std::string& name)
{
    return SourceDir() + "/tests/fixtures/" + name;
}

} // namespace test
