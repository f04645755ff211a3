#pragma once

#include "model/readers/AdvancedReader.h"
#include "symbology/identifiers/CodeIdTable.h"
#include "tests/model/readers/StandardReaderTestSupport.h"
#include "tests/model/readers/TestReaderModel.h"

#include <memory>
#include <string>

namespace advreadertest {

// An advanced reader of a class type and release, with trigger and a reader technology.
inline std::unique_ptr<CAdvancedReader> MakeReader(int classType = 0, int release = 206, int trigger = 1,
                                                   int pdf = 0)
{
    return std::make_unique<CAdvancedReader>(pdf, release, classType,
                                             std::make_unique<CReaderSetup>(3, 0, trigger, 0, 0, -1, 0));
}

// The row of the reader's code-identifier table whose name is name; -1 when none.
inline int RowNamed(const CReaderModel& model, const std::string& name)
{
    const CCodeIdTable* table = model.GetCodeIdTable();
    for (int row = 0; table && row < table->GetRowCount(); ++row)
        if (table->GetName(row) == name)
            return row;
    return -1;
}

// The document, a port on a fake COM1 and a sender straight to it (see rmtest).
class AdvancedReaderFixture : public rmtest::ReaderModelFixture {
protected:
    // What a whole write of the model puts on the line.
    std::string WriteAll(CReaderModel& model)
    {
        const std::string before = Wire();
        model.WriteConfiguration(*sender, 0);
        return Wire().substr(before.size());
    }

    // What one group's framed commands put on the line.
    std::string WriteGroup(CReaderModel& model, int group)
    {
        const std::string before = Wire();
        model.WriteGroupCommands(group, *sender, 1, 1);
        return Wire().substr(before.size());
    }
};

using rmtest::Element;
using rmtest::HaveXmllint;
using rmtest::XmllintAccepts;
using stdtest::Hex;

} // namespace advreadertest
