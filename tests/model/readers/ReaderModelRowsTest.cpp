// Settings rows and row marks of the reader model root.
#include "model/items/QuendryxException.h"
#include "tests/model/readers/RowsTestModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using rowstest::RowsTestModel;
using rowstest::ShownList;
using Rows = std::vector<std::string>;
using States = std::vector<int>;

// One parameter of the group-rows suite: name labels the test, fill runs one of the model's
// Fill...Rows calls into the shown list's item, and rows is the expected list in order, each row
// written as "name|value".
struct GroupCase {
    const char* name;
    std::function<void(CReaderModel&, CSettingsItem&)> fill;
    Rows rows;

    // Lets gtest print a failing parameter by its name rather than as raw bytes.
    friend void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name; }
};

class GroupRowsTest : public testing::TestWithParam<GroupCase> {};

// Each case fills a fresh model at its factory values, so the value column of every expected row
// is a default; the Gate and Network cases expect an empty list.
TEST_P(GroupRowsTest, ListsTheGroupsShownMembersWithTheirCurrentValues)
{
    RowsTestModel model;
    ShownList shown;
    GetParam().fill(model, shown.item);
    EXPECT_EQ(shown.Rows(), GetParam().rows);
}

// The last lambda turns each case name into the test-name suffix, so case names must stay unique
// and use only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    EveryRootGroup, GroupRowsTest,
    testing::Values(
        GroupCase{"PowerSave", [](CReaderModel& m, CSettingsItem& i) { m.FillPowerSaveRows(i); },
                  // The hidden "Sleep Part" leaves no hole: "Wake Up" is row 2.
                  {"Standby Time|10", "Sleep Mode|Off", "Wake Up|Trigger"}},
        GroupCase{"Reading", [](CReaderModel& m, CSettingsItem& i) { m.FillReadingRows(i); },
                  {"Trigger Signal|Level", "Trigger Time Out|0", "Read per Cycle|One Read", "Safety Time|5",
                   "Beeper Intensity|High intensity", "Beeper Tone|Tone 2"}},
        GroupCase{"Decoding", [](CReaderModel& m, CSettingsItem& i) { m.FillDecodingRows(i); },
                  {"Ink-Spread|Enabled", "Overflow Control|Enabled", "Interdigit Control|Enabled"}},
        GroupCase{"Radio", [](CReaderModel& m, CSettingsItem& i) { m.FillRadioRows(i); },
                  {"Radio Channel|1", "Radio Power|High"}},
        GroupCase{"Display", [](CReaderModel& m, CSettingsItem& i) { m.FillDisplayRows(i); },
                  {"Display Contrast|7"}},
        GroupCase{"AddressStamping", [](CReaderModel& m, CSettingsItem& i) { m.FillAddressStampingRows(i); },
                  {"Address Stamp|0"}},
        GroupCase{"Gate", [](CReaderModel& m, CSettingsItem& i) { m.FillVeyraGateRows(i); }, {}},
        GroupCase{"Network", [](CReaderModel& m, CSettingsItem& i) { m.FillGroupRows(i, GroupCode::Network); }, {}}),
    [](const testing::TestParamInfo<GroupCase>& info) { return std::string(info.param.name); });

TEST(ReaderModelRows, DataFormatListsCodeIdentifierHeadersAndTerminators)
{
    RowsTestModel model;
    ShownList shown;
    model.FillDataFormatRows(shown.item);
    // ASSERT rather than EXPECT, so the indexed reads below never run past a shorter list.
    ASSERT_EQ(shown.list.Count(), 3);
    EXPECT_EQ(shown.list.RowText(0), "Code Identifier|Disable");
    EXPECT_EQ(shown.list.Text(1, 0), "Headers");
    EXPECT_EQ(shown.list.Text(2, 0), "Terminators");
    // The terminators row is compared with the item's own ValueText(0), so this check does not
    // depend on how the terminator list is rendered as text.
    EXPECT_EQ(shown.list.Text(2, 1), model.terminators.ValueText(0));
}

TEST(ReaderModelRows, WithoutTriggerTheReadingListHasNoTriggerSignal)
{
    // With the argument 0 the reading list shrinks from six rows to five and begins with Trigger
    // Time Out, so Trigger Signal is the row that is left out.
    RowsTestModel model(0);
    ShownList shown;
    model.FillReadingRows(shown.item);
    ASSERT_EQ(shown.list.Count(), 5);
    EXPECT_EQ(shown.list.RowText(0), "Trigger Time Out|0");
}

TEST(ReaderModelRows, WithoutAListNothingIsFilledOrMarked)
{
    RowsTestModel model;
    CSettingsItem item;
    model.FillPowerSaveRows(item);
    model.MarkPowerSaveRows(item, 2);
    // A bare CSettingsItem has no list, and neither filling nor marking may attach one.
    EXPECT_EQ(item.GetList(), nullptr);
}

TEST(ReaderModelRows, MarksAgainstTheDefaultsAndTheDevice)
{
    RowsTestModel model;
    ShownList shown;
    model.FillReadingRows(shown.item);

    // Mode 2 compares each shown member with its default and writes state 2 where they differ; at
    // the factory values all six rows stay 0.
    model.MarkReadingRows(shown.item, 2);
    EXPECT_EQ(shown.States(), (States{0, 0, 0, 0, 0, 0}));

    // Beeper Tone is the sixth reading row, so only index 5 can change.
    model.beeperTone.SetValue(2, 0);
    model.MarkReadingRows(shown.item, 2);
    EXPECT_EQ(shown.States(), (States{0, 0, 0, 0, 0, 2}));
    // Mode 1 compares with the device value instead, and a differing member gets state 1.
    model.MarkReadingRows(shown.item, 1);
    EXPECT_EQ(shown.States(), (States{0, 0, 0, 0, 0, 1}));

    // Read from the device: no longer changed against it, still not the default.
    model.beeperTone.LoadValue(2);
    // LoadValue(2) makes the device value 2 as well, so mode 1 sees no difference, while mode 2
    // still sees the value differ from its default.
    model.MarkReadingRows(shown.item, 1);
    EXPECT_EQ(shown.States(), (States{0, 0, 0, 0, 0, 0}));
    model.MarkReadingRows(shown.item, 2);
    EXPECT_EQ(shown.States(), (States{0, 0, 0, 0, 0, 2}));

    // SetDefaults brings the tone back to its default, and mode 2 clears the mark again.
    model.SetDefaults();
    model.MarkReadingRows(shown.item, 2);
    EXPECT_EQ(shown.States(), (States{0, 0, 0, 0, 0, 0}));
}

TEST(ReaderModelRows, MarksSkipHiddenMembersAndHitTheRowOfTheirItem)
{
    RowsTestModel model;
    ShownList shown;
    model.FillPowerSaveRows(shown.item);

    model.sleepPart.SetValue(5, 0); // hidden: marks no row
    model.wakeUp.SetValue(1, 0);
    // Only three rows exist because Sleep Part is hidden, so the Wake Up change lands on index 2
    // rather than 3.
    model.MarkPowerSaveRows(shown.item, 2);
    EXPECT_EQ(shown.States(), (States{0, 0, 2}));
    EXPECT_EQ(shown.list.RowText(2), "Wake Up|Trigger");
}

TEST(ReaderModelRows, TheItemOfARowIsTheItemThatRowShows)
{
    // The editor of a registry group asks for the item of the selected row.
    RowsTestModel model;
    ShownList shown;
    model.FillPowerSaveRows(shown.item);
    ASSERT_EQ(shown.list.Count(), 3);
    for (int row = 0; row < shown.list.Count(); ++row)
        EXPECT_EQ(shown.list.Text(row, 0), model.GetGroupItem(row, GroupCode::PowerSave)->GetName()) << row;
    EXPECT_EQ(model.GetGroupItem(2, GroupCode::PowerSave), &model.wakeUp);
    // Row 3 is one past the three shown rows, and the lookup throws instead of returning null.
    EXPECT_THROW(model.GetGroupItem(3, GroupCode::PowerSave), CIndexOutOfBoundsException);
}

TEST(ReaderModelRows, EveryGroupWrapperMarksItsOwnGroup)
{
    // One member is changed in each of five groups; a mark call that read another group's members
    // would put a 2 on a wrong row below.
    RowsTestModel model;
    model.inkSpread.SetValue(0, 0);
    model.codeIdentifier.SetValue(1, 0);
    model.contrast.SetValue(3, 0);
    model.stamp.SetValue(4, 0);
    model.standby.SetValue(20, 0);

    // Takes pointers to member functions, fills a fresh list with one group and marks it in mode
    // 2, so each pair is checked in isolation.
    const auto marked = [&](auto fill, auto mark) {
        ShownList shown;
        (model.*fill)(shown.item);
        (model.*mark)(shown.item, 2);
        return shown.States();
    };
    // Ink-Spread, Code Identifier and Standby Time are the first rows of their lists, which gives
    // {2, 0, 0}; Display and Address Stamping have one row each.
    EXPECT_EQ(marked(&CReaderModel::FillDecodingRows, &CReaderModel::MarkDecodingRows), (States{2, 0, 0}));
    EXPECT_EQ(marked(&CReaderModel::FillDataFormatRows, &CReaderModel::MarkDataFormatRows), (States{2, 0, 0}));
    EXPECT_EQ(marked(&CReaderModel::FillDisplayRows, &CReaderModel::MarkDisplayRows), (States{2}));
    EXPECT_EQ(marked(&CReaderModel::FillAddressStampingRows, &CReaderModel::MarkAddressStampingRows), (States{2}));
    EXPECT_EQ(marked(&CReaderModel::FillPowerSaveRows, &CReaderModel::MarkPowerSaveRows), (States{2, 0, 0}));
}

TEST(ReaderModelRows, RadioRowsAreMarkedAgainstTheDeviceInBothModes)
{
    RowsTestModel model;
    ShownList shown;
    model.FillRadioRows(shown.item);

    model.radioChannel.LoadValue(5); // read from the device: not the default, not changed
    model.radioPower.SetValue(0, 0); // changed by the user
    // Both modes give {0, 1}: the channel read from the device stays unmarked although it is not
    // the default, and the user's power change is marked 1 even in mode 2, so radio rows are
    // compared with the device in either mode.
    for (int mode : {1, 2}) {
        model.MarkRadioRows(shown.item, mode);
        EXPECT_EQ(shown.States(), (States{0, 1})) << "mode " << mode;
    }
}

TEST(ReaderModelRows, AGroupWithoutMembersMarksNoRow)
{
    RowsTestModel model;
    ShownList shown;
    model.FillPowerSaveRows(shown.item);
    model.standby.SetValue(20, 0);
    // The list holds power-save rows with a changed Standby Time; a gate mark with no members
    // touches no row, so the 0 stays.
    model.MarkVeyraGateRows(shown.item, 2); // no gate members: the power-save rows stay unmarked
    EXPECT_EQ(shown.States(), (States{0, 0, 0}));
}

// --- Interface ------------------------------------------------------------------------------------

TEST(ReaderModelInterfaceRows, SerialKeepsTheEmptyRowOnTop)
{
    RowsTestModel model;
    ShownList shown;
    model.FillInterfaceRows(shown.item);
    // In the serial layout the empty "|" row comes first, so data rows start at index 1 and Parity
    // is row 2.
    EXPECT_EQ(shown.Rows(), (Rows{"|", "Baud Rate|9600", "Parity|Disabled", "Data Bits|8", "Stop Bits|1",
                                  "HandShaking|Disabled"}));

    // Parity is changed by the user, while Hand Shaking is loaded from the device; both differ
    // from their defaults.
    model.parity.SetValue(2, 0);
    model.handShaking.LoadValue(1);
    model.MarkInterfaceRows(shown.item, 2);
    // Mode 2 marks both rows 2 and 5, and mode 1 marks only Parity, because Hand Shaking matches
    // the device.
    EXPECT_EQ(shown.States(), (States{0, 0, 2, 0, 0, 2}));
    model.MarkInterfaceRows(shown.item, 1);
    EXPECT_EQ(shown.States(), (States{0, 0, 1, 0, 0, 0}));
}

TEST(ReaderModelInterfaceRows, PenPutsTheEmptyRowLast)
{
    RowsTestModel model;
    model.kindOfInterface.SetValue(1, 0);
    ShownList shown;
    model.FillInterfaceRows(shown.item);
    // Kind 1 gives the pen layout with the empty row last, so Inter-Character Delay sits at index
    // 5.
    EXPECT_EQ(shown.Rows(), (Rows{"Output Pulse|600 us", "Code Conversion|Disabled", "Output Level|Normal",
                                  "Idle Level|Normal", "Overflow|Medium", "Inter-Character Delay|0", "|"}));

    model.characterDelay.SetValue(3, 0);
    model.MarkInterfaceRows(shown.item, 2);
    EXPECT_EQ(shown.States(), (States{0, 0, 0, 0, 0, 2, 0}));
}

TEST(ReaderModelInterfaceRows, WedgeListsCapsLock)
{
    RowsTestModel model;
    model.kindOfInterface.SetValue(2, 0);
    ShownList shown;
    model.FillInterfaceRows(shown.item);
    // Kind 2 gives the wedge layout, where Caps Lock is the third row and Inter-Code Delay the
    // fifth.
    EXPECT_EQ(shown.Rows(), (Rows{"Num Lock|Unchanged", "Keyboard Nationality|USA    ", "Caps Lock|OFF",
                                  "Inter-Character Delay|0", "Inter-Code Delay|0", "|"}));

    model.capsLock.SetValue(1, 0);
    model.codeDelay.SetValue(4, 0);
    model.controlCharacterEmulation.SetValue(1, 0); // the root lists no row for it
    model.MarkInterfaceRows(shown.item, 2);
    // Caps Lock (row 2) and Inter-Code Delay (row 4) are marked, and the changed control-character
    // emulation has no row to mark.
    EXPECT_EQ(shown.States(), (States{0, 0, 2, 0, 2, 0}));
}

TEST(ReaderModelInterfaceRows, UsbKeyboardWedgeListsNoCapsLockAndMarksEachItemsOwnRow)
{
    // This model's wedge list has no Caps Lock row, which moves Inter-Code Delay up to index 3.
    RowsTestModel model(1, 1);
    model.kindOfInterface.SetValue(2, 0);
    ShownList shown;
    model.FillInterfaceRows(shown.item);
    EXPECT_EQ(shown.Rows(), (Rows{"Num Lock|Unchanged", "Keyboard Nationality|USA    ", "Inter-Character Delay|0",
                                  "Inter-Code Delay|0", "|"}));

    model.capsLock.SetValue(1, 0); // not listed: marks nothing
    model.codeDelay.SetValue(4, 0);
    model.MarkInterfaceRows(shown.item, 2);
    // Inter-Code Delay is marked on row 3, its own row in this list, not on row 4 where it sits in
    // the other wedge layout.
    EXPECT_EQ(shown.States(), (States{0, 0, 0, 2, 0}));
}

TEST(ReaderModelInterfaceRows, SelectionRowShowsTheChosenInterface)
{
    RowsTestModel model;
    model.kindOfInterface.SetValue(1, 0);
    ShownList shown;
    model.FillInterfaceSelectionRows(shown.item);
    // The selection list has one row, showing the label of kindOfInterface value 1.
    EXPECT_EQ(shown.Rows(), (Rows{"Serial Interface|PEN Emulation"}));
    model.MarkInterfaceSelectionRows(shown.item, 2);
    EXPECT_EQ(shown.States(), (States{2}));
    // After the device also reports value 1, mode 1 sees no difference and clears the mark.
    model.kindOfInterface.LoadValue(1);
    model.MarkInterfaceSelectionRows(shown.item, 1);
    EXPECT_EQ(shown.States(), (States{0}));
}

// --- Code selection -------------------------------------------------------------------------------

TEST(ReaderModelCodeSelectionRows, TheItemsSlotFillsAndMarksTheRows)
{
    RowsTestModel model;
    // Slot numbers run from 1 to kSlotCount, so the slot array is indexed with slot - 1, and the
    // item's m_index tells the model which slot to show.
    for (int slot = 1; slot <= CReaderModel::kSlotCount; ++slot) {
        ShownList viaModel;
        viaModel.item.m_index = slot;
        model.FillCodeSelectionRows(viaModel.item);
        model.MarkCodeSelectionRows(viaModel.item, 2);

        ShownList viaSlot;
        // The same slot's own FillSummary and MarkChangedRows fill a second list, and the model's
        // output must match it row for row and state for state.
        model.codeSlots[slot - 1].FillSummary(viaSlot.item);
        model.codeSlots[slot - 1].MarkChangedRows(viaSlot.item, 2);
        // A non-empty list keeps the comparison from passing between two empty lists.
        EXPECT_GT(viaModel.list.Count(), 0) << "slot " << slot;
        EXPECT_EQ(viaModel.Rows(), viaSlot.Rows()) << "slot " << slot;
        EXPECT_EQ(viaModel.States(), viaSlot.States()) << "slot " << slot;
    }
}

TEST(ReaderModelCodeSelectionRows, ANumberOutsideTheSlotsDoesNothing)
{
    RowsTestModel model;
    // 0 and -1 lie below the first slot number and 6 above the last; none of them fills a row, and
    // marking an empty list adds none.
    for (int number : {0, -1, 6}) {
        ShownList shown;
        shown.item.m_index = number;
        model.FillCodeSelectionRows(shown.item);
        model.MarkCodeSelectionRows(shown.item, 2);
        EXPECT_EQ(shown.list.Count(), 0) << number;
    }
}

} // namespace
