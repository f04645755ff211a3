#pragma once

#include "model/document/TVCConfigDoc.h"
#include "model/readers/AdvancedReader.h"
#include "model/readers/ReaderSetup.h"
#include "model/readers/StandardReader.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/FakeListRows.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/PrivateDataFolders.h"
#include "tests/support/TestClock.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace symtest {

// One document per test in private folders, message boxes recorded, the test clock installed;
// the test makes a Standard or an Advanced reader its current model.
class ModelDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folders.emplace("symdlg");
        ASSERT_TRUE(folders->Ok());
        doc = std::make_unique<CTVCConfigDoc>();
    }
    void TearDown() override
    {
        doc.reset();
        folders.reset();
    }

    template <class Model>
    Model* Use(std::unique_ptr<Model> owned)
    {
        Model* raw = owned.get();
        doc->SetMainModel(std::move(owned));
        return raw;
    }
    CStandardReader* UseStandard(int classType = 1, int release = 600)
    {
        return Use(std::make_unique<CStandardReader>(0, release, classType, ReaderSetup()));
    }
    CAdvancedReader* UseAdvanced(int classType = 0, int release = 206)
    {
        return Use(std::make_unique<CAdvancedReader>(0, release, classType, ReaderSetup()));
    }
    void NoModel() { doc->SetMainModel(nullptr); }

    // The names of the items in the change list, in order.
    std::vector<std::string> Changes() const
    {
        std::vector<std::string> names;
        for (const CParamItem* item : doc->changeList)
            names.push_back(item->GetName());
        return names;
    }

    test::TestClock clock;
    test::MessageBoxRecorder boxes;
    std::unique_ptr<CTVCConfigDoc> doc;
    test::FakeListRows list{"Parameter", "Value"};

private:
    static std::unique_ptr<CReaderSetup> ReaderSetup() { return std::make_unique<CReaderSetup>(3, 0, 1, 0, 0, -1, 0); }

    std::optional<test::PrivateDataFolders> folders;
};

} // namespace symtest
