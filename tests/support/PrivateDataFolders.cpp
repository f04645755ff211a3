#include "tests/support/PrivateDataFolders.h"

#include "platform/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace test {
namespace {

constexpr const char* kDataDir = "QUENDRIX_DATA_DIR";
constexpr const char* kConfigDir = "QUENDRIX_CONFIG_DIR";

std::optional<std::string> Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

void Restore(const char* name, const std::optional<std::string>& value)
{
    if (value)
        setenv(name, value->c_str(), 1);
    else
        unsetenv(name);
}

} // namespace

PrivateDataFolders::PrivateDataFolders(const std::string& prefix)
    : root(platform::CreateTempFolder(prefix))
{
    if (root.empty())
        return;
    std::error_code error;
    std::filesystem::create_directories(DataFolder(), error);
    savedDataDir = Env(kDataDir);
    savedConfigDir = Env(kConfigDir);
    setenv(kDataDir, DataFolder().c_str(), 1);
    setenv(kConfigDir, (root + "config/").c_str(), 1);
}

PrivateDataFolders::~PrivateDataFolders()
{
    if (root.empty())
        return;
    Restore(kDataDir, savedDataDir);
    Restore(kConfigDir, savedConfigDir);
    std::error_code error;
    std::filesystem::remove_all(root, error);
}

} // namespace test
