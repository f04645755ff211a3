/*
 * Checks the parameter items that CAdvFormat builds for formats 1 to 4. It covers which property
 * page each item lands on, the display names and XML keys that carry a field's number, and how the
 * extended flag adds a fourth field kind. It also checks that the match-code-type list is filled
 * first from the built-in code names and then from a code id table, and that Reset restores the
 * factory values. Tests call SetPageIds before BuildParameters, or use advtest::Build.
 */
#include "model/items/CharNames.h"
#include "symbology/formats/AdvFormat.h"
#include "symbology/identifiers/CodeIdTable.h"
#include "tests/symbology/formats/AdvFormatTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using advtest::Build;
using advtest::SetList;
using advtest::XmlOf;

TEST(AdvFormatBuild, PageIdsOfEachFormat)
{
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        CAdvFormat format;
        // For format 1, SetPageIds returns 50. The shared items sit on page 40, field f on 43+f
        // (44 to 48), fixed field 0 on 49, and fixed field 1's characters on 50, the returned id.
        EXPECT_EQ(format.SetPageIds(n), n * 7 + 43);
        format.BuildParameters(0);
        EXPECT_EQ(format.GetFormatNumber(), n);
        // The two casts give every element of the braced list the same type, which the range-for
        // needs in order to deduce its initializer_list.
        for (CParamItem* item : {&format.MatchCodeType(), &format.CodeLength(), &format.MatchLength(),
                                 static_cast<CParamItem*>(&format.MatchChars()), &format.Position(),
                                 &format.FieldsToTransmit(), static_cast<CParamItem*>(&format.Order()),
                                 &format.StandardFormatting()})
            EXPECT_EQ(item->GetPageId(), n + 39) << item->GetName();
        for (int f = 1; f <= 5; ++f) {
            CAdvField& field = format.Field(f - 1);
            field.ForEachItem([&](CParamItem& item) { EXPECT_EQ(item.GetPageId(), n * 7 + 36 + f) << item.GetName(); });
        }
        EXPECT_EQ(format.Fixed(0).Length().GetPageId(), n * 7 + 42);
        EXPECT_EQ(format.Fixed(0).Chars().GetPageId(), n * 7 + 42);
        EXPECT_EQ(format.Fixed(1).Chars().GetPageId(), n * 7 + 43);
        // The field count reports page -1 rather than one of the format's pages.
        EXPECT_EQ(format.FieldCount().GetPageId(), -1);
    }
    CAdvFormat first;
    first.SetPageIds(1);
    first.BuildParameters(0);
    EXPECT_EQ(first.Field(0).Kind().GetPageId(), 44);
    EXPECT_EQ(first.Fixed(1).Length().GetPageId(), 50);
}

TEST(AdvFormatBuild, FieldItemsCarryTheFieldNumber)
{
    CAdvFormat format;
    Build(format, 1, 0);
    CAdvField& field = format.Field(2);
    // Field(2) is the third field, so every name and key carries 3, and ForEachItem must yield the
    // pairs in exactly this order.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Define Field 3", "DefineField3"},
        {"Field 3 Length", "FieldLengthField3"},
        {"Field 3 Separator Character", "FieldSeparatorCharacterFiled3"},
        {"Field 3 Include - Discard Seprator", "FieldIncludeDiscardSepratorField3"},
        {"Field 3 Terminator Length", "FieldTerminatorLengthField3"},
        {"Field 3 Terminator Characters", "FieldTerminatorCharactersField3"},
    };
    std::vector<std::pair<std::string, std::string>> got;
    field.ForEachItem([&](CParamItem& item) { got.emplace_back(item.GetName(), item.GetXmlKey()); });
    EXPECT_EQ(got, expected);
    EXPECT_EQ(format.FieldCount().GetName(), std::string("Divide code into Fields"));
    EXPECT_EQ(format.Fixed(0).Chars().GetXmlKey(), "FirstFixedFiledCharacters");
}

TEST(AdvFormatBuild, ExtendedFlagDecidesTheFourthFieldKind)
{
    for (int extended : {0, 1}) {
        SCOPED_TRACE(extended);
        CAdvFormat format;
        Build(format, 1, extended);
        EXPECT_EQ(format.GetExtendedFlag(), extended);
        for (int f = 0; f < CAdvFormat::kFields; ++f) {
            const auto& labels = format.Field(f).Kind().GetLabels();
            ASSERT_EQ(labels.size(), extended ? 4u : 3u);
            EXPECT_EQ(labels[2], "Last Field");
            if (extended) {
                EXPECT_EQ(labels[3], "Match Charcter");
            }
        }
        // Kind 3 is the fourth label, so SetField answers 1 only when the extended build created
        // that label.
        EXPECT_EQ(format.SetField(0, 3, 0, '-', 1, 0, 0, 0), extended);
    }
}

TEST(AdvFormatBuild, MatchCodeTypesFromTheCodeNamesThenFromTheTable)
{
    CAdvFormat format;
    Build(format, 1, 0);
    const auto& names = format.MatchCodeType().GetLabels();
    // There are 39 labels: "Any Code Type" followed by 38 code names. Label and code i+1 belong to
    // built-in code i, so code 38 takes letter 37.
    ASSERT_EQ(names.size(), 39u);
    EXPECT_EQ(names[0], "Any Code Type");
    EXPECT_EQ(format.MatchCodeType().GetCodes()[0], "HB0");
    EXPECT_EQ(names[1], "Match Code " + GetCodeName(0));
    EXPECT_EQ(format.MatchCodeType().GetCodes()[38], "HB" + GetCodeIdLetter(37));

    const auto table = CreateCodeIdTable(2, 310, 0);
    ASSERT_TRUE(table);
    // SetCodeTypes replaces the list with the leading "Any" row plus one row per table row, with
    // the same +1 offset.
    format.SetCodeTypes(*table);
    const int rows = table->GetRowCount();
    const auto& labels = format.MatchCodeType().GetLabels();
    ASSERT_EQ(static_cast<int>(labels.size()), rows + 1);
    EXPECT_EQ(labels[0], "Any Code Type");
    for (int r = 0; r < rows; ++r) {
        EXPECT_EQ(labels[r + 1], "Match Code " + table->GetName(r));
        EXPECT_EQ(format.MatchCodeType().GetCodes()[r + 1], "HB" + table->GetLetter(r));
    }
    EXPECT_EQ(format.MatchCodeType().GetXmlKey(), "MatchCodeType");
    EXPECT_EQ(format.MatchCodeType().GetControlId(), 2136);
    EXPECT_EQ(format.MatchCodeType().GetPageId(), 40);
}

TEST(AdvFormatBuild, ResetBringsBackTheFactoryValues)
{
    CAdvFormat format;
    Build(format, 1, 1);
    format.MatchLength().SetValue(1, 0);
    SetList(format.MatchChars(), {'A'});
    format.FieldCount().SetValue(3, 0);
    format.Field(3).Length().SetValue(9, 0);
    SetList(format.Order(), {});
    format.Fixed(1).Length().SetValue(1, 0);
    // After Reset no item differs from its default, so XmlOf is empty. Field 4's length returns to
    // 1, and the emptied order list returns to {1} in both its value and device lists.
    format.Reset();
    EXPECT_EQ(XmlOf(format), "");
    EXPECT_EQ(format.Field(3).Length().GetCurrent(), 1);
    EXPECT_EQ(format.Order().GetValueList(), std::vector<int>{1});
    EXPECT_EQ(format.Order().GetDeviceList(), std::vector<int>{1});
}
