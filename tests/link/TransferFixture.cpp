#include "tests/link/TransferFixture.h"

#include "platform/TempDir.h"

#include <cstdlib>
#include <filesystem>

namespace {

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

void TransferFixture::SetUp()
{
    folder = platform::CreateTempFolder("linktest");
    ASSERT_FALSE(folder.empty());
    std::filesystem::create_directories(folder + "data");
    savedDataDir = Env("QUENDRIX_DATA_DIR");
    savedConfigDir = Env("QUENDRIX_CONFIG_DIR");
    setenv("QUENDRIX_DATA_DIR", (folder + "data/").c_str(), 1);
    setenv("QUENDRIX_CONFIG_DIR", (folder + "config/").c_str(), 1);

    doc = std::make_unique<CTVCConfigDoc>();
    ASSERT_EQ(Port().Open(1, 9600, 0, 8, 0, 2000), 0);
    transfer = std::make_unique<CConfigTransfer>(log, sheet);
    clock.ClearSleeps();
}

void TransferFixture::TearDown()
{
    transfer.reset();
    doc.reset();
    Restore("QUENDRIX_DATA_DIR", savedDataDir);
    Restore("QUENDRIX_CONFIG_DIR", savedConfigDir);
    if (!folder.empty())
        std::filesystem::remove_all(folder);
}
