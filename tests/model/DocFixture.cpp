/*
 * Gives each document test its own temporary folder, pointing QUENDRIX_DATA_DIR at its data/
 * folder and QUENDRIX_CONFIG_DIR at its config path and resetting the global app object. TearDown
 * destroys the document, resets the app again, restores or unsets both variables and deletes the
 * folder. CopyFixture and WriteDataFile place files in data/ before MakeDoc builds a document.
 */
#include "tests/model/DocFixture.h"

#include "platform/TempDir.h"
#include "tests/support/TestPaths.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace doctest {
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

void DocFixture::SetUp()
{
    root = platform::CreateTempFolder("doctest");
    ASSERT_FALSE(root.empty());
    dataFolder = root + "data/";
    std::filesystem::create_directories(dataFolder);
    // Former values are saved before being overwritten so TearDown can restore them; a variable
    // that was unset stays unset.
    savedDataDir = Env("QUENDRIX_DATA_DIR");
    savedConfigDir = Env("QUENDRIX_CONFIG_DIR");
    setenv("QUENDRIX_DATA_DIR", dataFolder.c_str(), 1);
    setenv("QUENDRIX_CONFIG_DIR", (root + "config").c_str(), 1);
    GetApp() = CTVCConfigApp();
}

void DocFixture::TearDown()
{
    // The document goes first, before the app object is replaced and its folder removed.
    doc.reset();
    GetApp() = CTVCConfigApp();
    Restore("QUENDRIX_DATA_DIR", savedDataDir);
    Restore("QUENDRIX_CONFIG_DIR", savedConfigDir);
    if (!root.empty())
        std::filesystem::remove_all(root);
}

void DocFixture::CopyFixture(const std::string& name, const std::string& as)
{
    std::filesystem::copy_file(test::Fixture("doc/" + name), dataFolder + as,
                               std::filesystem::copy_options::overwrite_existing);
}

void DocFixture::WriteDataFile(const std::string& name, const std::string& text)
{
    std::ofstream(dataFolder + name, std::ios::binary) << text;
}

CTVCConfigDoc& DocFixture::MakeDoc()
{
    // The old document is destroyed before the new one is constructed, so the two never exist
    // together.
    doc.reset();
    doc = std::make_unique<CTVCConfigDoc>();
    return *doc;
}

} // namespace doctest
