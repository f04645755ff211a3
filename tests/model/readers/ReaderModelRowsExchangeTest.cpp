// Dialog exchange of the reader model root through the controls-by-id seam.
#include "tests/model/readers/RowsTestModel.h"
#include "tests/support/FakeControls.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using rowstest::RowsTestModel;
using test::FakeControls;
using Kind = ui::ControlKind;

// The reading dialog's controls that the root exchanges.
FakeControls ReadingDialog()
{
    // Five combo lists and two edits; an id not added here has no control for the root to
    // exchange.
    FakeControls dialog;
    for (int id : {2114, 1995, 1764, 1768, 1996})
        dialog.Add(id, Kind::ComboList);
    for (int id : {1966, 1785})
        dialog.Add(id, Kind::Edit);
    return dialog;
}

TEST(ReaderModelExchange, ReadingLoadFillsTheControlsAndDisablesTheUnusedOne)
{
    RowsTestModel model;
    FakeControls dialog = ReadingDialog();
    // Direction 0 loads the model into the controls and 1 stores them back; each call answers 1
    // when everything is accepted.
    EXPECT_EQ(model.ExchangeReadingControls(dialog, 0), 1);

    // The tone combo is filled from the item's labels and selected at its current index 1.
    EXPECT_EQ(dialog.Items(1768), (std::vector<std::string>{"Tone 1", "Tone 2", "Tone 3", "Tone 4"}));
    EXPECT_EQ(dialog.GetCurSel(1768), 1);
    EXPECT_EQ(dialog.GetCurSel(1764), 3);
    EXPECT_EQ(dialog.GetText(1785), "5");
    EXPECT_EQ(dialog.GetText(1966), "0");
    EXPECT_TRUE(dialog.IsEnabled(2114));
    EXPECT_TRUE(dialog.IsEnabled(1966));
    // Combo 1996 is disabled after a load of the default model.
    EXPECT_FALSE(dialog.IsEnabled(1996));
}

TEST(ReaderModelExchange, WithoutTriggerTheTriggerControlsAreDisabled)
{
    // A model built with 0 disables 2114 and 1966 but leaves 1785 enabled.
    RowsTestModel model(0);
    FakeControls dialog = ReadingDialog();
    model.ExchangeReadingControls(dialog, 0);
    EXPECT_FALSE(dialog.IsEnabled(2114));
    EXPECT_FALSE(dialog.IsEnabled(1966));
    EXPECT_TRUE(dialog.IsEnabled(1785));
}

TEST(ReaderModelExchange, ReadingStoreTakesTheUsersValues)
{
    RowsTestModel model;
    FakeControls dialog = ReadingDialog();
    model.ExchangeReadingControls(dialog, 0);
    // UserSelect and UserType act on the fake controls as a user would, returning false when the
    // control cannot take the input.
    ASSERT_TRUE(dialog.UserSelect(1768, 2));
    ASSERT_TRUE(dialog.UserType(1785, "12"));

    EXPECT_EQ(model.ExchangeReadingControls(dialog, 1), 1);
    EXPECT_EQ(model.beeperTone.GetCurrent(), 2);
    EXPECT_EQ(model.safetyTime.GetCurrent(), 12);
    // Intensity, untouched by the user, stays at 3 through the store.
    EXPECT_EQ(model.beeperIntensity.GetCurrent(), 3);
}

// Text typed into edit 1785, with the error code the safety-time item must record for it.
struct RefusedCase {
    const char* text;
    int error;

    // Lets gtest print each case as its quoted text.
    friend void PrintTo(const RefusedCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }
};

class RefusedStoreTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedStoreTest, ARefusedValueAnswersZeroAndStaysUnstored)
{
    RowsTestModel model;
    FakeControls dialog = ReadingDialog();
    model.ExchangeReadingControls(dialog, 0);
    ASSERT_TRUE(dialog.UserType(1785, GetParam().text));
    ASSERT_TRUE(dialog.UserSelect(1768, 3));

    // A refused text makes the store answer 0, keeps safety time at its loaded 5 and records the
    // error on the item.
    EXPECT_EQ(model.ExchangeReadingControls(dialog, 1), 0);
    EXPECT_EQ(model.safetyTime.GetCurrent(), 5);
    EXPECT_EQ(model.safetyTime.GetError(), GetParam().error);
    // The acceptable values are taken all the same.
    EXPECT_EQ(model.beeperTone.GetCurrent(), 3);

    // Corrected, the store goes through.
    ASSERT_TRUE(dialog.UserType(1785, "9"));
    // Once the text is valid, the same store answers 1.
    EXPECT_EQ(model.ExchangeReadingControls(dialog, 1), 1);
    EXPECT_EQ(model.safetyTime.GetCurrent(), 9);
}

// "abc" is not a number; "150" is a number outside the item's range.
INSTANTIATE_TEST_SUITE_P(BadTexts, RefusedStoreTest,
                         testing::Values(RefusedCase{"abc", ParamError::NotANumber},
                                         RefusedCase{"150", ParamError::OutOfRange}));

TEST(ReaderModelExchange, SerialPageExchangesTheLineSettings)
{
    // Reader types -1 and 19 exchange the same page; only 19 enables the six extra controls.
    for (int readerType : {-1, 19}) {
        RowsTestModel model;
        model.readerType = readerType;
        FakeControls dialog;
        for (int id : {1878, 1879, 1880, 1881, 1882, 1617, 1620})
            dialog.Add(id, Kind::ComboList);
        for (int id : {2162, 2163, 1885, 2237, 2238, 2239, 2236})
            dialog.Add(id, Kind::Check);

        // Page 0 loads with baud at index 6, its default.
        EXPECT_EQ(model.ExchangeInterfaceControls(dialog, 0, 0), 1);
        EXPECT_EQ(dialog.GetCurSel(1878), 6);
        ASSERT_TRUE(dialog.UserSelect(1878, 7));
        ASSERT_TRUE(dialog.UserSelect(1879, 1));
        EXPECT_EQ(model.ExchangeInterfaceControls(dialog, 0, 1), 1);
        EXPECT_EQ(model.baudRate.GetCurrent(), 7);
        EXPECT_EQ(model.parity.GetCurrent(), 1);

        // 2162, 2163 and 1885 are disabled for both reader types.
        for (int id : {2162, 2163, 1885})
            EXPECT_FALSE(dialog.IsEnabled(id)) << id;
        for (int id : {1617, 1620, 2237, 2238, 2239, 2236})
            EXPECT_EQ(dialog.IsEnabled(id), readerType == 19) << id << " type " << readerType;
    }
}

TEST(ReaderModelExchange, PenPageMovesTheDelayToItsEditAndDisablesIt)
{
    RowsTestModel model;
    model.characterDelay.SetValue(4, 0);
    FakeControls dialog;
    for (int id : {2116, 2112, 2113, 2114, 2115})
        dialog.Add(id, Kind::ComboList);
    dialog.Add(1745, Kind::Edit);
    dialog.Add(1743, Kind::Static, "INTER-BLOCK DELAY  (s/10)");

    // Page 1 binds the character-delay item to edit 1745, shows its value there and disables both
    // that edit and static 1743.
    EXPECT_EQ(model.ExchangeInterfaceControls(dialog, 1, 0), 1);
    EXPECT_EQ(model.characterDelay.GetControlId(), 1745);
    EXPECT_EQ(dialog.GetText(1745), "4");
    EXPECT_FALSE(dialog.IsEnabled(1745));
    EXPECT_FALSE(dialog.IsEnabled(1743));
    EXPECT_EQ(dialog.GetCurSel(2114), 2); // OutputPulse "600 us"
}

TEST(ReaderModelExchange, WedgePageRefusesABadDelay)
{
    RowsTestModel model;
    FakeControls dialog;
    for (int id : {1897, 1896, 1899, 1898})
        dialog.Add(id, Kind::ComboList);
    for (int id : {1900, 1901})
        dialog.Add(id, Kind::Edit);

    // Page 2 binds the same item to edit 1901 and leaves it enabled, so a later store reads it.
    EXPECT_EQ(model.ExchangeInterfaceControls(dialog, 2, 0), 1);
    EXPECT_EQ(model.characterDelay.GetControlId(), 1901);
    EXPECT_TRUE(dialog.IsEnabled(1901));
    ASSERT_TRUE(dialog.UserSelect(1898, 1));
    ASSERT_TRUE(dialog.UserType(1901, "x1"));

    // "x1" is refused with NotANumber and the store answers 0, yet the caps-lock selection is
    // still taken.
    EXPECT_EQ(model.ExchangeInterfaceControls(dialog, 2, 1), 0);
    EXPECT_EQ(model.characterDelay.GetError(), ParamError::NotANumber);
    EXPECT_EQ(model.capsLock.GetCurrent(), 1);

    ASSERT_TRUE(dialog.UserType(1901, "3"));
    EXPECT_EQ(model.ExchangeInterfaceControls(dialog, 2, 1), 1);
    EXPECT_EQ(model.characterDelay.GetCurrent(), 3);
}

TEST(ReaderModelExchange, SelectionPageExchangesTheInterfaceKind)
{
    RowsTestModel model;
    FakeControls dialog;
    dialog.Add(1579, Kind::ComboList);
    // Page -1 exchanges the interface-kind combo 1579.
    EXPECT_EQ(model.ExchangeInterfaceControls(dialog, -1, 0), 1);
    EXPECT_EQ(dialog.Items(1579), (std::vector<std::string>{"Serial RS232", "PEN Emulation", "Keyboard Wedge"}));
    ASSERT_TRUE(dialog.UserSelect(1579, 2));
    EXPECT_EQ(model.ExchangeInterfaceControls(dialog, -1, 1), 1);
    EXPECT_EQ(model.GetInterfaceKind(), 2);
}

TEST(ReaderModelExchange, AnUnknownPageTouchesNothing)
{
    RowsTestModel model;
    FakeControls dialog;
    dialog.Add(1579, Kind::ComboList);
    dialog.Add(1745, Kind::Edit);
    // Page 3 answers 1 and makes no call on any control.
    EXPECT_EQ(model.ExchangeInterfaceControls(dialog, 3, 1), 1);
    EXPECT_TRUE(dialog.Calls().empty());
}

TEST(ReaderModelExchange, DataFormatHidesTheIbmControls)
{
    RowsTestModel model;
    FakeControls dialog;
    dialog.Add(1996, Kind::ComboList);
    dialog.Add(1137, Kind::GroupBox, " IBM Devices");
    dialog.Add(1997, Kind::ComboList);

    // Loading hides group box 1137 and combo 1997, while the store still takes combo 1996 into the
    // code identifier.
    EXPECT_EQ(model.ExchangeDataFormatControls(dialog, 0), 1);
    EXPECT_FALSE(dialog.IsVisible(1137));
    EXPECT_FALSE(dialog.IsVisible(1997));
    ASSERT_TRUE(dialog.UserSelect(1996, 2));
    EXPECT_EQ(model.ExchangeDataFormatControls(dialog, 1), 1);
    EXPECT_EQ(model.codeIdentifier.GetCurrent(), 2);
}

TEST(ReaderModelExchange, DecodingDisablesTheUnusedControls)
{
    RowsTestModel model;
    FakeControls dialog;
    for (int id : {2115, 2116, 2117, 2118, 2119})
        dialog.Add(id, Kind::ComboList);

    // The load disables 2118 and 2119; combo 2115 stores ink spread.
    EXPECT_EQ(model.ExchangeDecodingControls(dialog, 0), 1);
    EXPECT_FALSE(dialog.IsEnabled(2118));
    EXPECT_FALSE(dialog.IsEnabled(2119));
    ASSERT_TRUE(dialog.UserSelect(2115, 0));
    EXPECT_EQ(model.ExchangeDecodingControls(dialog, 1), 1);
    EXPECT_EQ(model.inkSpread.GetCurrent(), 0);
}

TEST(ReaderModelExchange, RadioOnlyDisablesItsUnusedControls)
{
    RowsTestModel model;
    FakeControls dialog;
    for (int id : {2027, 1952, 2218, 1579})
        dialog.Add(id, Kind::ComboList);
    dialog.Add(2012, Kind::Edit, "9");

    // The store disables all four combos and leaves radio channel at 1.
    EXPECT_EQ(model.ExchangeRadioControls(dialog, 1), 1);
    for (int id : {2027, 1952, 2218, 1579})
        EXPECT_FALSE(dialog.IsEnabled(id)) << id;
    EXPECT_EQ(model.radioChannel.GetCurrent(), 1);
}

TEST(ReaderModelExchange, ADialogWithoutTheControlsAcceptsAndKeepsTheValues)
{
    RowsTestModel model;
    FakeControls empty;
    // With no controls present, each store answers 1 and the model keeps its values, so nothing
    // reads as changed.
    EXPECT_EQ(model.ExchangeReadingControls(empty, 1), 1);
    EXPECT_EQ(model.ExchangeInterfaceControls(empty, 0, 1), 1);
    EXPECT_EQ(model.ExchangeDataFormatControls(empty, 1), 1);
    EXPECT_EQ(model.ExchangeDecodingControls(empty, 1), 1);
    EXPECT_FALSE(model.HasReadingChanges());
    EXPECT_FALSE(model.HasInterfaceChanges());
}

} // namespace
