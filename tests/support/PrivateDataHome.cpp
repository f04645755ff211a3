/*
 * Points XDG_DATA_HOME at a new temporary folder and deletes that folder on destruction.
 */
#include "tests/support/PrivateDataHome.h"

#include "platform/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace test {

PrivateDataHome::PrivateDataHome() : root(platform::CreateTempFolder("datahome"))
{
    // When no folder could be made, the variable is left as it was.
    if (!root.empty())
        setenv("XDG_DATA_HOME", root.c_str(), 1);
}

PrivateDataHome::~PrivateDataHome()
{
    if (root.empty())
        return;
    std::error_code error;
    std::filesystem::remove_all(root, error);
}

} // namespace test
