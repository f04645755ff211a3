#pragma once

#include "model/document/AppSettings.h"
#include "model/document/TVCConfigDoc.h"
#include "model/readers/ReaderModel.h"
#include "tests/support/PrivateDataFolders.h"
#include "tests/support/TestClock.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace doctest {

// A private data folder (QUENDRIX_DATA_DIR) and settings folder (QUENDRIX_CONFIG_DIR) per
// test, the application's settings back at their defaults, the test clock installed, and one
// document created on demand and destroyed at the end of the test.
class DocFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Copies tests/fixtures/doc/<name> into the data folder under the name as.
    void CopyFixture(const std::string& name, const std::string& as);
    void CopyFixture(const std::string& name) { CopyFixture(name, name); }
    // Writes text as a file of the data folder.
    void WriteDataFile(const std::string& name, const std::string& text);

    CTVCConfigDoc& MakeDoc();
    void DestroyDoc() { doc.reset(); }

    std::string dataFolder;
    test::TestClock clock;
    std::unique_ptr<CTVCConfigDoc> doc;

private:
    std::optional<test::PrivateDataFolders> folders;
};

// A reader model that counts its destructions.
class CountingModel : public CReaderModel {
public:
    explicit CountingModel(int& deaths) : CReaderModel(0, 100, 1), deaths(deaths) {}
    ~CountingModel() override { ++deaths; }

private:
    int& deaths;
};

} // namespace doctest
