/*
 * Per-test set-up and tear-down for the document tests: fresh private folders, application
 * settings reset to defaults before and after each test, and helpers that put files into the data
 * folder.
 */
#include "tests/model/document/DocFixture.h"

#include "tests/support/ScratchFolder.h"
#include "tests/support/TestPaths.h"

#include <filesystem>

namespace doctest {

void DocFixture::SetUp()
{
    folders.emplace("doctest");
    ASSERT_TRUE(folders->Ok());
    dataFolder = folders->DataFolder();
    // Settings are reset here too, so a test never starts with values left by an earlier one.
    GetAppSettings() = AppSettings();
}

void DocFixture::TearDown()
{
    // The document goes first, so its destructor runs while the test's settings and folders are
    // still in place.
    doc.reset();
    GetAppSettings() = AppSettings();
    folders.reset();
}

void DocFixture::CopyFixture(const std::string& name, const std::string& as)
{
    std::filesystem::copy_file(test::Fixture("doc/" + name), dataFolder + as,
                               std::filesystem::copy_options::overwrite_existing);
}

void DocFixture::WriteDataFile(const std::string& name, const std::string& text)
{
    test::WriteText(dataFolder + name, text);
}

CTVCConfigDoc& DocFixture::MakeDoc()
{
    // The old document is destroyed before the new one is built, so only one document exists at a
    // time.
    doc.reset();
    doc = std::make_unique<CTVCConfigDoc>();
    return *doc;
}

} // namespace doctest
