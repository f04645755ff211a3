/*
 * Makes a temporary root with a data folder in it and points the data and config variables at it,
 * then deletes the whole root on destruction.
 */
#include "tests/support/PrivateDataFolders.h"

#include "platform/TempDir.h"

#include <filesystem>
#include <system_error>

namespace test {

PrivateDataFolders::PrivateDataFolders(const std::string& prefix)
    : root(platform::CreateTempFolder(prefix))
{
    // Without a root, neither variable is set.
    if (root.empty())
        return;
    std::error_code error;
    // Only the data folder is created here; the config path is only named.
    std::filesystem::create_directories(DataFolder(), error);
    dataDir.emplace("QUENDRIX_DATA_DIR", DataFolder());
    configDir.emplace("QUENDRIX_CONFIG_DIR", root + "config/");
}

PrivateDataFolders::~PrivateDataFolders()
{
    if (root.empty())
        return;
    std::error_code error;
    std::filesystem::remove_all(root, error);
}

} // namespace test
