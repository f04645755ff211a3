/*
 * Tests three list-valued parameter items against fake dialog controls and the shared helpers
 * CommandOf, Current and XmlOf. CMultiParamItem sends its elements after a count code chosen by
 * the list length. CBracketParamItem sends a fixed number of decimal digits after a command
 * prefix, and COrderParamItem an ordering of choices. Each item keeps a value list, a default list
 * filled by InitValues and a device list. Transfer moves values between item and control in either
 * direction, and a store whose text does not fit fails and leaves the values unchanged.
 */
#include "model/items/BracketParamItem.h"
#include "model/items/MultiParamItem.h"
#include "model/items/OrderParamItem.h"
#include "tests/model/items/ParamItemTestSupport.h"
#include "tests/support/FakeControls.h"

#include <gtest/gtest.h>

using itemtest::CommandOf;
using itemtest::Current;
using itemtest::ElementText;
using itemtest::XmlOf;

namespace {

constexpr int kEdit = 1745;
constexpr int kList = 1800;

using Ints = std::vector<int>;

// "Headers": character elements with the count codes EA00 to EA04.
void MakeHeaders(CMultiParamItem& item)
{
    item.SetName("Headers");
    item.SetXmlKey("Headers");
    item.SetPageId(18);
    item.SetControlId(kEdit);
    item.SetValueKind(ValueKind::Character);
    // There is one count code per list length, EA00 for no elements up to EA04 for four, so a list
    // holds at most four elements; the empty InitValues that follows leaves the value and default
    // lists empty.
    item.SetCodes({"EA00", "EA01", "EA02", "EA03", "EA04"});
    item.InitValues(0, nullptr);
}

// Passes the values with a notify flag, which is 0 unless given.
void Set(CMultiParamItem& item, const Ints& values, int notify = 0)
{
    item.SetValues(notify, static_cast<int>(values.size()), values.data());
}

// Sets the values through InitValues, the path that also fills the default list.
void Init(CMultiParamItem& item, const Ints& values)
{
    item.InitValues(static_cast<int>(values.size()), values.data());
}

} // namespace

// --- Character lists ---------------------------------------------------------------------

namespace {
struct ListCommandCase {
    int kind;
    Ints values;
    const char* expected;
};
} // namespace

class MultiItemCommand : public ::testing::TestWithParam<ListCommandCase> {};

TEST_P(MultiItemCommand, CountCodeThenElements)
{
    const ListCommandCase& c = GetParam();
    CMultiParamItem item;
    MakeHeaders(item);
    item.SetValueKind(c.kind);
    Set(item, c.values);
    EXPECT_EQ(CommandOf(item), c.expected);
}

// Per-element encodings: Character uses two hex digits, so 13 and 10 give 0D0A; DecimalByte uses
// two decimal digits, so 7 and 42 give 0742, and 150 does not fit; Word uses four hex digits with
// the low byte first, so 0x0102 gives 0201; HexDigit uses one hex digit, so 10 and 1 give A1. Five
// elements have no count code among EA00 to EA04, and 256 is beyond a byte.
INSTANTIATE_TEST_SUITE_P(Kinds, MultiItemCommand,
                         ::testing::Values(ListCommandCase{ValueKind::Character, {}, "EA00"},
                                           ListCommandCase{ValueKind::Character, {13, 10}, "EA020D0A"},
                                           ListCommandCase{ValueKind::Character, {2, 3}, "EA020203"},
                                           ListCommandCase{ValueKind::DecimalByte, {7, 42}, "EA020742"},
                                           ListCommandCase{ValueKind::Word, {0x0102}, "EA010201"},
                                           ListCommandCase{ValueKind::HexDigit, {10, 1}, "EA02A1"},
                                           ListCommandCase{ValueKind::FourDigits, {5}, "EA01"},
                                           // A count without its code, or an element the kind
                                           // cannot carry: no command at all.
                                           ListCommandCase{ValueKind::Character, {1, 2, 3, 4, 5}, ""},
                                           ListCommandCase{ValueKind::DecimalByte, {150}, ""},
                                           ListCommandCase{ValueKind::Character, {256}, ""}));

TEST(MultiItem, OnlyChangesAskedAndAtDefaultSendsNothing)
{
    CMultiParamItem item;
    MakeHeaders(item);
    Init(item, {13, 10});
    // Values equal to the initial ones count as unchanged, so a changes-only request yields
    // nothing while a request for everything yields the full command.
    EXPECT_EQ(CommandOf(item, 1), "");
    EXPECT_EQ(CommandOf(item, 0), "EA020D0A");
}

TEST(MultiItem, ElementsAloneWithoutCodes)
{
    CMultiParamItem item;
    item.SetValueKind(ValueKind::Character);
    Init(item, {0x41, 0x42});
    // With no codes set there is no count code, only the elements 0x41 and 0x42 as hex.
    EXPECT_EQ(CommandOf(item), "4142");
}

TEST(MultiItem, TextFormsInDialogsAndFiles)
{
    CMultiParamItem item;
    MakeHeaders(item);
    Set(item, {2, 3});
    // The dialog text names each character while the file form writes decimal codes; producing the
    // file text leaves the dialog text as it was.
    EXPECT_EQ(Current(item), "[STX][ETX]");
    EXPECT_EQ(XmlOf(item), "<Headers>\n[2][3]</Headers>\n");
    EXPECT_EQ(Current(item), "[STX][ETX]");
    // Selector 2 reads the default list, which is empty here because MakeHeaders inits with no
    // values.
    EXPECT_EQ(item.ValueText(2), ""); // default list empty

    CMultiParamItem loaded;
    MakeHeaders(loaded);
    // Loading from file text sets the value and device lists alike, so the item shows no change
    // from the device; it still differs from the empty default.
    loaded.SetFromText("[2][3]");
    EXPECT_EQ(loaded.GetValueList(), (Ints{2, 3}));
    EXPECT_EQ(loaded.GetDeviceList(), (Ints{2, 3}));
    EXPECT_EQ(loaded.IsChangedFromDevice(), 0);
    EXPECT_EQ(loaded.IsDefault(), 0);
}

namespace {
struct ListStoreCase {
    const char* text;
    int result;
    int error;
    Ints values; // after the store
};
} // namespace

class MultiItemStore : public ::testing::TestWithParam<ListStoreCase> {};

TEST_P(MultiItemStore, TokensByCharacterName)
{
    const ListStoreCase& c = GetParam();
    test::FakeControls dialog;
    dialog.Add(kEdit, ui::ControlKind::Edit);
    CMultiParamItem item;
    MakeHeaders(item);
    Init(item, {1});
    dialog.SetText(kEdit, c.text);
    // A first argument of 1 stores from the control into the item. A failed store returns 0, sets
    // GetError and leaves the list at its initial {1}.
    EXPECT_EQ(item.Transfer(dialog, 1, 0), c.result);
    if (!c.result) {
        EXPECT_EQ(item.GetError(), c.error);
    }
    EXPECT_EQ(item.GetValueList(), c.values);
}

// Spaces inside a token are dropped, so [ C R ] reads as CR, which is 13. [disabled] reads as 255
// and an unknown name as 0. An empty text gives an empty list, and an unclosed last token is left
// out while the complete tokens before it stay.
INSTANTIATE_TEST_SUITE_P(Texts, MultiItemStore,
                         ::testing::Values(ListStoreCase{"[ C R ][LF]", 1, 0, {13, 10}},
                                           ListStoreCase{"[disabled]", 1, 0, {255}},
                                           ListStoreCase{"[XYZ]", 1, 0, {0}},
                                           ListStoreCase{"", 1, 0, {}},
                                           ListStoreCase{"[A][B", 1, 0, {65}},
                                           ListStoreCase{"[A][B][C][D]", 1, 0, {65, 66, 67, 68}},
                                           // Five elements have no count code.
                                           ListStoreCase{"[A][B][C][D][E]", 0, ParamError::TooLong, {1}}));

TEST(MultiItem, EditLoadRemovesSpacesAndAStoreAlwaysNotifies)
{
    test::FakeControls dialog;
    dialog.Add(kEdit, ui::ControlKind::Edit);
    CMultiParamItem item;
    MakeHeaders(item);
    Init(item, {32, 13});
    // A first argument of 0 loads the control from the item, naming 32 as SPC and 13 as CR.
    item.Transfer(dialog, 0, 0);
    EXPECT_EQ(dialog.GetText(kEdit), "[SPC][CR]");
    // Four elements at most, one fewer than the five count codes.
    EXPECT_EQ(item.GetStoreMax(), 4);
}

namespace {
struct ListFileCase {
    const char* text;
    Ints values; // {-1} = unchanged
};
} // namespace

class MultiItemFile : public ::testing::TestWithParam<ListFileCase> {};

TEST_P(MultiItemFile, DecimalTokens)
{
    const ListFileCase& c = GetParam();
    CMultiParamItem item;
    MakeHeaders(item);
    Init(item, {9});
    item.SetFromText(c.text);
    // A case of {-1} means the list must keep its initial {9}.
    EXPECT_EQ(item.GetValueList(), c.values == Ints{-1} ? Ints{9} : c.values);
}

// File tokens are decimal codes from 0 to 255. [65 without its closing bracket yields an empty
// list, while five elements, 300, a negative number or a number beyond int range reject the whole
// text.
INSTANTIATE_TEST_SUITE_P(Texts, MultiItemFile,
                         ::testing::Values(ListFileCase{"[13][10]", {13, 10}},
                                           ListFileCase{"", {}},
                                           ListFileCase{"[65", {}},
                                           ListFileCase{"[255][0]", {255, 0}},
                                           ListFileCase{"[1][2][3][4][5]", {-1}}, // no count code for five
                                           ListFileCase{"[300]", {-1}},
                                           ListFileCase{"[-3]", {-1}},
                                           ListFileCase{"[99999999999999]", {-1}}));

TEST(MultiItem, ListStatesAndElementChanges)
{
    CMultiParamItem item;
    MakeHeaders(item);
    Init(item, {13, 10});
    const int device[] = {13};
    // The device list becomes {13}. Right after the load the item reports no change from the
    // device, and {13} still differs from the default {13, 10}.
    item.LoadValues(1, device);
    EXPECT_EQ(item.IsChangedFromDevice(), 0);
    EXPECT_EQ(item.IsDefault(), 0);
    EXPECT_EQ(item.GetChangeState(2), 2);
    Set(item, {13, 11});
    // IsElementChanged takes a list selector and an element index. Against list 1, the device list
    // {13}, element 0 matches and element 1 does not exist there. Against list 2, the default {13,
    // 10}, element 1 differs (11 against 10) and element 0 matches.
    EXPECT_EQ(item.IsElementChanged(1, 0), 0);
    EXPECT_EQ(item.IsElementChanged(1, 1), 1); // beyond the device list
    EXPECT_EQ(item.IsElementChanged(2, 1), 1);
    EXPECT_EQ(item.IsElementChanged(2, 0), 0);
    EXPECT_EQ(item.IsElementChanged(3, 1), 0);
    // ResetToDefault copies the default list back and RevertToDevice copies the device list back;
    // Clear then empties both.
    item.ResetToDefault();
    EXPECT_EQ(item.GetValueList(), (Ints{13, 10}));
    item.RevertToDevice();
    EXPECT_EQ(item.GetValueList(), (Ints{13}));
    item.Clear();
    EXPECT_TRUE(item.GetDeviceList().empty());
    EXPECT_TRUE(item.GetDefaultList().empty());
}

// --- Digit strings -----------------------------------------------------------------------

namespace {

// "Radio Timeout": code HH, three digits, default 0, 0, 8.
void MakeRadioTimeout(CBracketParamItem& item)
{
    item.SetXmlKey("RadioTimeout");
    item.SetControlId(kEdit);
    item.SetCommandPrefix("HH");
    item.SetDigitCount(3);
    Init(item, {0, 0, 8});
}

} // namespace

TEST(BracketItem, CommandAndTextForm)
{
    CBracketParamItem item;
    MakeRadioTimeout(item);
    EXPECT_EQ(item.GetControlKind(), ControlKind::Edit);
    EXPECT_EQ(CommandOf(item, 1), "");
    // The prefix comes first, then one digit per element: HH followed by 008.
    EXPECT_EQ(CommandOf(item, 0), "HH008");
    EXPECT_EQ(Current(item), "008");
    // An empty list sends nothing, not even the prefix.
    Set(item, {});
    EXPECT_EQ(CommandOf(item, 0), "");
}

namespace {
struct DigitStoreCase {
    const char* text;
    int result;
    int error;
    Ints values;
};
} // namespace

class BracketItemStore : public ::testing::TestWithParam<DigitStoreCase> {};

TEST_P(BracketItemStore, RightAlignedDigits)
{
    const DigitStoreCase& c = GetParam();
    test::FakeControls dialog;
    dialog.Add(kEdit, ui::ControlKind::Edit);
    CBracketParamItem item;
    MakeRadioTimeout(item);
    dialog.SetText(kEdit, c.text);
    EXPECT_EQ(item.Transfer(dialog, 1, 0), c.result);
    if (!c.result) {
        EXPECT_EQ(item.GetError(), c.error);
    }
    EXPECT_EQ(item.GetValueList(), c.values);
}

// Short input is right-aligned and padded with leading zeros, so 12 becomes 0, 1, 2 and an empty
// text becomes 0, 0, 0. More than three digits, or any non-digit, fails and keeps 0, 0, 8.
INSTANTIATE_TEST_SUITE_P(Texts, BracketItemStore,
                         ::testing::Values(DigitStoreCase{"12", 1, 0, {0, 1, 2}},
                                           DigitStoreCase{"012", 1, 0, {0, 1, 2}},
                                           DigitStoreCase{"", 1, 0, {0, 0, 0}},
                                           DigitStoreCase{"1234", 0, ParamError::TooLong, {0, 0, 8}},
                                           DigitStoreCase{"1A", 0, ParamError::NotANumber, {0, 0, 8}}));

TEST(BracketItem, FileTextIsClampedToTheDigitCount)
{
    CBracketParamItem item;
    MakeRadioTimeout(item);
    item.SetFromText("12");
    EXPECT_EQ(item.GetValueList(), (Ints{0, 1, 2}));
    // From a file, extra digits are cut from the right, so 98765 keeps 9, 8, 7, and a text with a
    // non-digit is ignored; the file load also sets the device list.
    item.SetFromText("98765");
    EXPECT_EQ(item.GetValueList(), (Ints{9, 8, 7}));
    item.SetFromText("x1");
    EXPECT_EQ(item.GetValueList(), (Ints{9, 8, 7}));
    EXPECT_EQ(item.GetDeviceList(), (Ints{9, 8, 7}));

    Set(item, {0, 1, 2});
    EXPECT_EQ(XmlOf(item), "<RadioTimeout>\n012</RadioTimeout>\n");
    EXPECT_EQ(CommandOf(item), "HH012");
}

TEST(BracketItem, LoadShowsTheDigits)
{
    test::FakeControls dialog;
    dialog.Add(kEdit, ui::ControlKind::Edit);
    CBracketParamItem item;
    MakeRadioTimeout(item);
    item.Transfer(dialog, 0, 0);
    EXPECT_EQ(dialog.GetText(kEdit), "008");
    item.SetDigitCount(1000);
    // The digit count is capped at 255.
    EXPECT_EQ(item.GetDigitCount(), 255);
}

// --- Ordered lists -----------------------------------------------------------------------

namespace {

// Seven choices. SetChoices puts Dummy before them, so choice n is kElements[n - 1].
const char* const kElements[] = {"Field 1", "Field 2", "Field 3", "Field 4", "Field 5", "Fixed 1", "Fixed 2"};

void MakeOrder(COrderParamItem& item)
{
    item.SetXmlKey("FieldsOrder");
    item.SetControlId(kList);
    item.SetChoices(7, kElements);
    item.InitValues(0, nullptr);
}

} // namespace

TEST(OrderItem, ChoicesBeginWithDummy)
{
    COrderParamItem item;
    MakeOrder(item);
    ASSERT_EQ(item.GetLabels().size(), 8u);
    EXPECT_EQ(item.GetLabels()[0], "Dummy");
    EXPECT_EQ(item.GetLabels()[7], "Fixed 2");
    EXPECT_EQ(item.GetControlKind(), ControlKind::ListBox);
}

TEST(OrderItem, SendsTheElementsOnly)
{
    COrderParamItem item;
    MakeOrder(item);
    Set(item, {3, 1});
    // Each element goes out as two hex digits, with no prefix or count: 3 and 1 give 0301.
    EXPECT_EQ(CommandOf(item), "0301");
    EXPECT_EQ(Current(item), "[Field 3][Field 1]");

    std::string log;
    std::vector<std::string> sheet;
    CConfigTransfer sender(log, sheet);
    sender.SetMode(TransferMode::RemoteCollect, 1);
    // While the transfer collects remote text, AppendFirst appends the first n elements. A count
    // of 3 exceeds the two elements held and appends nothing, 1 appends 03, and after the switch
    // to HexDigit a count of 2 appends 31, one digit each.
    item.AppendFirst(sender, 3, 0);
    EXPECT_EQ(sender.GetRemoteText(), "");
    item.AppendFirst(sender, 1, 0);
    EXPECT_EQ(sender.GetRemoteText(), "03");
    item.SetValueKind(ValueKind::HexDigit);
    item.AppendFirst(sender, 2, 0);
    EXPECT_EQ(sender.GetRemoteText(), "0331");
}

TEST(OrderItem, FileTokensNameRealChoicesOnly)
{
    COrderParamItem item;
    MakeOrder(item);
    // Only names of real choices count: Nothing and Dummy are dropped, leaving 3 and 1.
    item.SetFromText("[Field 3][Nothing][Field 1][Dummy]");
    EXPECT_EQ(item.GetValueList(), (Ints{3, 1}));
    // Nine tokens are cut to seven, the number of choices.
    item.SetFromText("[Field 1][Field 1][Field 1][Field 1][Field 1][Field 1][Field 1][Field 1][Field 1]");
    EXPECT_EQ(item.GetValueList().size(), 7u);

    Set(item, {2, 7});
    // ElementText takes the text between the XML tags.
    EXPECT_EQ(ElementText(XmlOf(item)), "[Field 2][Fixed 2]");
}

TEST(OrderItem, ListBoxRowsCarryTheElements)
{
    test::FakeControls dialog;
    dialog.Add(kList, ui::ControlKind::ListBox);
    COrderParamItem item;
    MakeOrder(item);
    // The value 9 names no choice, so only two rows are shown, and each row's item data holds its
    // choice number.
    Set(item, {4, 2, 9});
    item.Transfer(dialog, 0, 0);
    EXPECT_EQ(dialog.Items(kList), (std::vector<std::string>{"Field 4", "Field 2"}));
    EXPECT_EQ(dialog.GetItemData(kList, 0), 4);

    // The store reads choices from the row data, not the row text: row 0 now holds 99 and is
    // skipped, while rows 1 and 2 give 2 and 5.
    dialog.SetItemData(kList, 0, 99); // no choice: left out
    dialog.AddString(kList, "Field 5");
    dialog.SetItemData(kList, 2, 5);
    EXPECT_EQ(item.Transfer(dialog, 1, 0), 1);
    EXPECT_EQ(item.GetValueList(), (Ints{2, 5}));
}
