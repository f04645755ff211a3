#pragma once

#include "model/readers/ReaderSetup.h"
#include "tests/model/readers/AdvancedReaderTestSupport.h"
#include "tests/model/readers/RowsTestModel.h"

#include <memory>
#include <string>
#include <vector>

namespace readertest {

// What the factory hands a reader model: trigger, technology and the IBM flag.
inline std::unique_ptr<CReaderSetup> MakeSetup(int ibm = 0, int trigger = 1)
{
    return std::make_unique<CReaderSetup>(3, 0, trigger, 0, 0, -1, ibm);
}

// A reader of a model line as the factory makes it: the constructor's arguments, then the type
// code the factory's caller stores.
struct Spec {
    int release = 310;
    int pdf = 0;
    int ibm = 0;
    int type = -1; // -1: the class's own

    template <class Model>
    std::unique_ptr<Model> Make(int classType) const
    {
        auto model = std::make_unique<Model>(pdf, release, classType, MakeSetup(ibm));
        if (type >= 0)
            model->readerType = type;
        return model;
    }
};

using Fixture = advreadertest::AdvancedReaderFixture;
using rowstest::ShownList;
using Rows = std::vector<std::string>;
using States = std::vector<int>;
using Labels = std::vector<std::string>;

} // namespace readertest
