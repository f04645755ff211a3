/*
 * Checks CAdvFormat::ExchangePage against fake controls. With a last argument of 0 it fills the
 * page's controls from the items, and with 1 it stores the controls back into the items. The page
 * id picks the items: 1 for match code, 2 for field count, 3 for fixed fields, 4 for order and
 * transmission, and 100 plus n for field n's separator page. Any other id touches no control. A
 * store answers 1 when every item accepts its text, and 0 when one refuses; the refused item keeps
 * its value and records an error.
 */
#include "model/items/ParamItem.h"
#include "symbology/formats/AdvFormat.h"
#include "tests/support/FakeControls.h"
#include "tests/symbology/formats/AdvFormatTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using advtest::Build;
using advtest::SetList;
using test::FakeControls;
using UiKind = ui::ControlKind;
using Ints = std::vector<int>;

namespace {

// Controls of page 1, as the test shows: 2136 is the code type list, 2137 the code length, 2138
// the position, 2140 the match characters and 2141 the match length.
FakeControls MatchCodePage()
{
    FakeControls page;
    page.Add(2136, UiKind::ComboList);
    page.Add(2137, UiKind::Edit);
    page.Add(2138, UiKind::Edit);
    page.Add(2140, UiKind::Edit);
    page.Add(2141, UiKind::ComboList);
    return page;
}

// Controls of a field's separator page: 2148 kind, 2149 include, 2150 length, 2151 separator, 2152
// terminators and 2153 terminator count.
FakeControls SeparatorPage()
{
    FakeControls page;
    page.Add(2148, UiKind::ComboList);
    page.Add(2149, UiKind::Check);
    page.Add(2150, UiKind::Edit);
    page.Add(2151, UiKind::ComboList);
    page.Add(2152, UiKind::Edit);
    page.Add(2153, UiKind::ComboList);
    return page;
}

} // namespace

TEST(AdvFormatPages, MatchCodePageLoadsAndStores)
{
    CAdvFormat format;
    Build(format, 1, 0);
    format.MatchCodeType().SetValue(3, 0);
    format.CodeLength().SetValue(12, 0);
    format.MatchLength().SetValue(2, 0);
    SetList(format.MatchChars(), {'A', 13});
    FakeControls page = MatchCodePage();
    EXPECT_EQ(format.ExchangePage(page, 1, 0), 1);
    EXPECT_EQ(page.Items(2136).size(), 39u);
    EXPECT_EQ(page.GetCurSel(2136), 3);
    EXPECT_EQ(page.GetText(2137), "12");
    EXPECT_EQ(page.GetText(2138), "0");
    // Characters show as bracketed names, with 13 as [CR].
    EXPECT_EQ(page.GetText(2140), "[A][CR]");
    EXPECT_EQ(page.Items(2141).front(), "No Match");
    // The list index equals the match length, with the "No Match" entry at index 0.
    EXPECT_EQ(page.GetCurSel(2141), 2);

    page.SetCurSel(2136, 0);
    page.SetText(2138, "7");
    page.SetText(2140, "[B]");
    page.SetCurSel(2141, 1);
    EXPECT_EQ(format.ExchangePage(page, 1, 1), 1);
    EXPECT_EQ(format.MatchCodeType().GetCurrent(), 0);
    EXPECT_EQ(format.Position().GetCurrent(), 7);
    EXPECT_EQ(format.MatchChars().GetValueList(), Ints{'B'});
    EXPECT_EQ(format.MatchLength().GetCurrent(), 1);
}

TEST(AdvFormatPages, RefusedStoresAnswerZeroAndKeepTheValue)
{
    CAdvFormat format;
    Build(format, 1, 0);
    FakeControls page = MatchCodePage();
    format.ExchangePage(page, 1, 0);
    // 100 is out of range for the code length, and five characters are too many for the match
    // list, so the store answers 0.
    page.SetText(2137, "100");
    page.SetText(2140, "[A][B][C][D][E]");
    page.SetText(2138, "9");
    EXPECT_EQ(format.ExchangePage(page, 1, 1), 0);
    EXPECT_EQ(format.CodeLength().GetCurrent(), 0);
    EXPECT_EQ(format.CodeLength().GetError(), ParamError::OutOfRange);
    EXPECT_TRUE(format.MatchChars().GetValueList().empty());
    EXPECT_EQ(format.MatchChars().GetError(), ParamError::TooLong);
    EXPECT_EQ(format.Position().GetCurrent(), 9); // the other items are stored
}

TEST(AdvFormatPages, DivideCodePageIsTheFieldCount)
{
    CAdvFormat format;
    Build(format, 1, 0);
    FakeControls page;
    for (int id = 2143; id <= 2147; ++id)
        page.Add(id, UiKind::Radio);
    format.FieldCount().SetValue(2, 0);
    EXPECT_EQ(format.ExchangePage(page, 2, 0), 1);
    // GetRadio reports the checked button's index among the five starting at 2143, which equals
    // the field count.
    EXPECT_EQ(page.GetRadio(2143, 5), 2);
    page.SetRadio(2143, 5, 4);
    EXPECT_EQ(format.ExchangePage(page, 2, 1), 1);
    EXPECT_EQ(format.FieldCount().GetCurrent(), 4);
}

TEST(AdvFormatPages, SeparatorPagesReachTheirOwnField)
{
    CAdvFormat format;
    Build(format, 1, 1);
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        FakeControls page = SeparatorPage();
        // Page 100+n reaches Field(n-1), and the extended build gives the kind list four entries.
        EXPECT_EQ(format.ExchangePage(page, 100 + n, 0), 1);
        EXPECT_EQ(page.Items(2148).size(), 4u);
        EXPECT_EQ(page.GetText(2150), "1");
        EXPECT_EQ(page.GetCount(2151), 129); // the characters 0 to 127 and "Disabled"
        page.SetCurSel(2148, 1);
        page.SetText(2150, std::to_string(n * 10));
        // The separator list starts at character 0, so selecting index ',' picks that character.
        page.SetCurSel(2151, ',');
        page.SetCheck(2149, 1);
        page.SetCurSel(2153, 1);
        page.SetText(2152, "[CR]");
        EXPECT_EQ(format.ExchangePage(page, 100 + n, 1), 1);
        CAdvField& field = format.Field(n - 1);
        EXPECT_EQ(field.Kind().GetCurrent(), 1);
        EXPECT_EQ(field.Length().GetCurrent(), n * 10);
        EXPECT_EQ(field.Separator().GetCurrent(), ',');
        EXPECT_EQ(field.Include().GetCurrent(), 1);
        EXPECT_EQ(field.TerminatorCount().GetCurrent(), 1);
        EXPECT_EQ(field.Terminators().GetValueList(), Ints{13});
    }
    // A third terminator never fits.
    FakeControls page = SeparatorPage();
    format.ExchangePage(page, 101, 0);
    page.SetText(2152, "[CR][LF][TAB]");
    // The refused store answers 0, and the terminators keep the earlier {13}.
    EXPECT_EQ(format.ExchangePage(page, 101, 1), 0);
    EXPECT_EQ(format.Field(0).Terminators().GetValueList(), Ints{13});
}

TEST(AdvFormatPages, AdditionalFieldsAndOrderPages)
{
    CAdvFormat format;
    Build(format, 1, 0);
    FakeControls fixed;
    fixed.Add(1620, UiKind::ComboList);
    fixed.Add(2154, UiKind::Edit);
    fixed.Add(1621, UiKind::ComboList);
    fixed.Add(2156, UiKind::Edit);
    EXPECT_EQ(format.ExchangePage(fixed, 3, 0), 1);
    EXPECT_EQ(fixed.Items(1621).back(), "6 Character Second Fixed Field");
    // Selecting index 2 stores length 2 for fixed field 1, while fixed field 0 stays 0.
    fixed.SetCurSel(1621, 2);
    fixed.SetText(2156, "[#][$]");
    EXPECT_EQ(format.ExchangePage(fixed, 3, 1), 1);
    EXPECT_EQ(format.Fixed(1).Length().GetCurrent(), 2);
    EXPECT_EQ(format.Fixed(1).Chars().GetValueList(), (Ints{'#', '$'}));
    EXPECT_EQ(format.Fixed(0).Length().GetCurrent(), 0);

    FakeControls order;
    order.Add(1579, UiKind::ComboList);
    order.Add(2157, UiKind::ListBox);
    order.Add(1637, UiKind::Check);
    SetList(format.Order(), {2, 7});
    EXPECT_EQ(format.ExchangePage(order, 4, 0), 1);
    // Order values show as names: 2 as "Field 2" and 7 as "Fixed Field 2".
    EXPECT_EQ(order.Items(2157), (std::vector<std::string>{"Field 2", "Fixed Field 2"}));
    EXPECT_EQ(order.Items(1579).size(), 7u);
    // Storing reads each row's item data rather than its text, so changing row 0's data to 6 gives
    // the order {6, 7}.
    order.SetItemData(2157, 0, 6);
    // Index 1 of the seven-entry list stores FieldsToTransmit 1, and the check box stores
    // StandardFormatting 1.
    order.SetCurSel(1579, 1);
    order.SetCheck(1637, 1);
    EXPECT_EQ(format.ExchangePage(order, 4, 1), 1);
    EXPECT_EQ(format.Order().GetValueList(), (Ints{6, 7}));
    EXPECT_EQ(format.FieldsToTransmit().GetCurrent(), 1);
    EXPECT_EQ(format.StandardFormatting().GetCurrent(), 1);
}

TEST(AdvFormatPages, OtherPageIdsDoNothing)
{
    CAdvFormat format;
    Build(format, 1, 0);
    FakeControls page = SeparatorPage();
    // 100 and 106 lie just outside the separator pages 101 to 105. Each id answers 1 in both
    // directions and makes no control call.
    for (int id : {0, 5, 100, 106, -1}) {
        EXPECT_EQ(format.ExchangePage(page, id, 0), 1);
        EXPECT_EQ(format.ExchangePage(page, id, 1), 1);
    }
    EXPECT_TRUE(page.Calls().empty());
}
