#pragma once

#include "link/ConfigTransfer.h"
#include "model/document/TVCConfigDoc.h"
#include "model/items/SettingsItem.h"
#include "platform/FakeSerialDevice.h"
#include "symbology/formats/AdvFormat.h"
#include "tests/link/WrittenXml.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/PrivateDataFolders.h"
#include "tests/support/TestClock.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace advtest {

// A format set up as the reader model sets one up, without a code-identifier table.
inline void Build(CAdvFormat& format, int number, int extended, int codeTypes = 38)
{
    format.SetPageIds(number);
    format.SetCodeTypeCount(codeTypes);
    format.BuildParameters(extended);
}

inline void SetList(CMultiParamItem& item, const std::vector<int>& values)
{
    item.SetValues(0, static_cast<int>(values.size()), values.data());
}

// One document with its port open on a fake COM1 and the test clock installed, so that a
// transfer writes the exact bytes a reader would get, carriage returns included, without
// pausing.
class CommandFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        folders.emplace("advformat");
        ASSERT_TRUE(folders->Ok());
        doc = std::make_unique<CTVCConfigDoc>();
        ASSERT_EQ(doc->serialPort.Open(1, 9600, 0, 8, 0, 2000), 0);
    }

    void TearDown() override
    {
        doc.reset();
        folders.reset();
    }

    // The bytes the format's commands put on the line.
    std::string Commands(CAdvFormat& format)
    {
        std::string log;
        std::vector<std::string> sheet;
        CConfigTransfer sender(log, sheet);
        sender.SetMode(TransferMode::Direct, 0);
        const std::string before = com1->Written();
        format.AppendCommands(sender);
        return com1->Written().substr(before.size());
    }

    test::TestClock clock;
    test::MessageBoxRecorder boxes;
    platform::FakeSerialBackend backend;
    std::shared_ptr<platform::FakeSerialPort> com1 = backend.AddPort("COM1");
    std::unique_ptr<CTVCConfigDoc> doc;

private:
    std::optional<test::PrivateDataFolders> folders;
};

// The text the format writes into a configuration file.
using test::XmlOf;

// Rows and states as a settings item gets them; the field number the format fills is the
// item's sub-index.
class RowRecorder : public CSettingsItem {
public:
    struct Row {
        int row;
        std::string name;
        std::string value;
        bool operator==(const Row&) const = default;
    };

    void AddRow(int row, const std::string& name, const std::string& value) override
    {
        rows.push_back({row, name, value});
    }
    void SetRowState(int row, int state) override { states.emplace_back(row, state); }

    RowRecorder& Field(int field)
    {
        m_subIndex = field;
        return *this;
    }

    std::vector<Row> rows;
    std::vector<std::pair<int, int>> states;
};

} // namespace advtest
