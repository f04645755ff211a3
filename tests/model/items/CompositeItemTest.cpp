/*
 * Tests a composite item that builds one command from a prefix and the values of its sub-items,
 * how many of which take part being set by a separate count item. PrinterFormat wires three
 * two-choice parameters and a count of 0-4 into the composite, which keeps pointers to them, so
 * the struct must stay where it was built. The tests check the composite's flags, the command it
 * produces for several counts, and when it counts as default.
 */
#include "model/items/CompositeParamItem.h"
#include "tests/model/items/ParamItemTestSupport.h"

#include <gtest/gtest.h>

#include <array>

using itemtest::CommandOf;

namespace {

// Five count choices, 0 to 4, one more than there are parameters, so a count beyond the sub-items
// can be chosen.
constexpr ParamChoice kCount[] = {{"0", nullptr}, {"1", nullptr}, {"2", nullptr}, {"3", nullptr}, {"4", nullptr}};
constexpr ParamChoice kParameter[] = {{"Data", nullptr}, {"Code ID", nullptr}};

// The printer format: code QI0, a count item and three parameters.
struct PrinterFormat {
    CParamItem count;
    std::array<CParamItem, 3> parameters;
    // Declared after count and parameters, so both exist by the time the constructor hands their
    // addresses to the composite.
    CCompositeParamItem composite;

    PrinterFormat()
    {
        count.Define({"ZebraFormatParametersNumber", "Parameters", 87, ControlKind::Combo, 0, 0, 0, 0, nullptr,
                      nullptr, kCount});
        count.InitValue(0);
        for (CParamItem& p : parameters) {
            p.Define({"Parameter", "Parameter", 87, ControlKind::Combo, 0, 0, 0, 0, nullptr, nullptr, kParameter});
            p.InitValue(0);
            composite.AddSubItem(&p);
        }
        composite.SetCommandPrefix("QI0");
        composite.SetCountItem(&count);
    }
};

} // namespace

TEST(CompositeItem, HiddenAndMarksItsSubItems)
{
    PrinterFormat f;
    // The composite itself is hidden while the parameters it holds report being sub-items; the
    // count item does not.
    EXPECT_EQ(f.composite.IsHidden(), 1);
    EXPECT_EQ(f.parameters[0].IsSubItem(), 1);
    EXPECT_EQ(f.count.IsSubItem(), 0);
    EXPECT_EQ(f.composite.IsChangedFromDevice(), 0);
}

TEST(CompositeItem, CountThenOneDigitPerTakingPartSubItem)
{
    PrinterFormat f;
    EXPECT_EQ(CommandOf(f.composite, 0), ""); // count 0
    f.count.SetValue(2, 0);
    f.parameters[0].SetValue(1, 0);
    // With count 2 the first two parameters take part: "QI0" then their values 1 and 0 give
    // "QI010".
    EXPECT_EQ(CommandOf(f.composite, 1), "QI010");
    f.count.SetValue(3, 0);
    f.parameters[2].SetValue(1, 0);
    EXPECT_EQ(CommandOf(f.composite), "QI0101");
    // Only the three parameters that exist are used, so a count of 4 gives the same "QI0101" as a
    // count of 3.
    f.count.SetValue(4, 0); // more than there are: only those present
    EXPECT_EQ(CommandOf(f.composite), "QI0101");
}

TEST(CompositeItem, DefaultWhenCountAndSubItemsAre)
{
    PrinterFormat f;
    EXPECT_EQ(f.composite.IsDefault(), 1);
    f.parameters[1].SetValue(1, 0);
    EXPECT_EQ(f.composite.IsDefault(), 0);
    f.parameters[1].ResetToDefault();
    // InitValue makes 2 the count's default, so the composite is default again; with 1 as the
    // second argument it then gives no command, with 0 it gives "QI000".
    f.count.InitValue(2);
    EXPECT_EQ(f.composite.IsDefault(), 1);
    EXPECT_EQ(CommandOf(f.composite, 1), "");
    EXPECT_EQ(CommandOf(f.composite, 0), "QI000");
}
