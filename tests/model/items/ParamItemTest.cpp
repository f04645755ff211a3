/*
 * Checks CParamItem across its jobs: building the command for a value, converting values to and
 * from text and XML, exchanging values with dialog controls through a FakeControls dialog, and
 * keeping its current, device and default values. Helpers define items through Define with one
 * catalogue-like record. InitValue sets all three values at once, SetValue changes only the
 * current one, and a changes-only command request compares the current value with the default.
 * Text read from a file is parsed more loosely than text typed into an edit box, but both refuse
 * values the value kind cannot send.
 */
#include "model/items/EEPROMLocation.h"
#include "model/items/ParamItem.h"
#include "tests/model/items/ParamItemTestSupport.h"
#include "tests/support/FakeControls.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>

using itemtest::CommandOf;
using itemtest::Current;
using itemtest::XmlOf;

namespace {

// Control ids; each test adds only the controls it needs, and an item whose id has no control
// leaves both itself and the dialog alone.
constexpr int kEdit = 1540;
constexpr int kCombo = 1579;
constexpr int kCheck = 2085;
constexpr int kRadio = 1127;
constexpr int kList = 1700;

// Two labels, so a labelled item's value is an index 0 or 1 and each label carries its own code.
constexpr ParamChoice kKeyboardType[] = {{"Typewriter", "FK0"}, {"Advanced", "FK1"}};

// A numeric item: code prefix, value kind, range.
void MakeNumeric(CParamItem& item, const char* prefix, int kind, int minimum = 0, int maximum = 0)
{
    // A range of 0..0 leaves the limits to the value kind, as the store cases show: 0..0 with
    // FourDigits takes 9999 and refuses 10000.
    item.Define({"RXTimeout", "RX Timeout", 17, ControlKind::Edit, kEdit, kind, minimum, maximum, "sec.", prefix, {}});
}

void MakeKeyboardType(CParamItem& item, int controlKind = ControlKind::Combo, int controlId = kCombo)
{
    item.Define({"KeyboardType", "Keyboard Type", 17, controlKind, controlId, ValueKind::DecimalByte, 0, 0, nullptr,
                 nullptr, kKeyboardType});
}

// A character item without labels (a serial trigger character).
void MakeCharacter(CParamItem& item, int controlKind, int controlId)
{
    // No labels and no code: the value is a character code shown by name, such as CR for 13.
    item.Define({"SerialTriggerEnableCharacter", "Serial Trigger Enable Character", 17, controlKind, controlId,
                 ValueKind::Character, 0, 0, nullptr, nullptr, {}});
}

} // namespace

// --- Commands ---------------------------------------------------------------------------

namespace {
struct NumericCommandCase {
    int kind;
    int value;
    const char* expected;
};
} // namespace

class NumericCommand : public ::testing::TestWithParam<NumericCommandCase> {};

TEST_P(NumericCommand, CodeThenValueInItsKind)
{
    const NumericCommandCase c = GetParam();
    CParamItem item;
    MakeNumeric(item, "CL", c.kind);
    item.InitValue(c.value);
    EXPECT_EQ(CommandOf(item), c.expected);
}

// The code prefix comes first, then DecimalByte sends two decimal digits (5 as 05), Character two
// hex digits (13 as 0D), Word four hex digits, HexDigit one hex digit (11 as B) and FourDigits
// four decimal digits.
INSTANTIATE_TEST_SUITE_P(Kinds, NumericCommand,
                         ::testing::Values(NumericCommandCase{ValueKind::DecimalByte, 5, "CL05"},
                                           NumericCommandCase{ValueKind::DecimalByte, 50, "CL50"},
                                           NumericCommandCase{ValueKind::DecimalByte, 99, "CL99"},
                                           NumericCommandCase{ValueKind::Character, 13, "CL0D"},
                                           NumericCommandCase{ValueKind::Character, 255, "CLFF"},
                                           NumericCommandCase{ValueKind::Word, 0x1234, "CL1234"},
                                           NumericCommandCase{ValueKind::HexDigit, 11, "CLB"},
                                           NumericCommandCase{ValueKind::FourDigits, 7, "CL0007"},
                                           NumericCommandCase{ValueKind::FourDigits, 42, "CL0042"},
                                           // Values the kind cannot carry send nothing at all.
                                           NumericCommandCase{ValueKind::DecimalByte, 150, ""},
                                           NumericCommandCase{ValueKind::DecimalByte, -1, ""},
                                           NumericCommandCase{ValueKind::HexDigit, 16, ""},
                                           NumericCommandCase{ValueKind::FourDigits, 10000, ""},
                                           NumericCommandCase{ValueKind::Character, 256, ""}));

TEST(ParamItemCommand, LabelledItemSendsItsLabelsCode)
{
    CParamItem item;
    MakeKeyboardType(item);
    item.InitValue(0);
    EXPECT_EQ(CommandOf(item, 1), "");     // at its default, only changes asked
    EXPECT_EQ(CommandOf(item, 0), "FK0");  // all items asked
    item.SetValue(1, 0);
    // Now the current value differs from the default 0, so a changes-only request sends the
    // label's code.
    EXPECT_EQ(CommandOf(item, 1), "FK1");
}

TEST(ParamItemCommand, LabelWithoutCodeOrOutsideTheLabelsSendsNothing)
{
    CParamItem item;
    // A null code means the label has nothing to send, so value 0 yields an empty command.
    item.AddChoice("European", nullptr);
    item.AddChoice("USA", nullptr);
    item.AddChoice("Japan", "RN2");
    item.InitValue(0);
    EXPECT_EQ(CommandOf(item), "");
    item.SetValue(2, 0);
    EXPECT_EQ(CommandOf(item), "RN2");
    // 7 is past the three labels, so neither a command nor a text form exists for it.
    item.SetValue(7, 0);
    EXPECT_EQ(CommandOf(item), "");
    EXPECT_EQ(Current(item), "");
}

TEST(ParamItemCommand, WithoutCodeTheValueGoesAlone)
{
    CParamItem item;
    item.SetValueKind(ValueKind::Character);
    // Without a prefix the command is only the two hex digits of 0x41.
    item.InitValue(0x41);
    EXPECT_EQ(CommandOf(item), "41");
}

TEST(ParamItemCommand, AppendCommandIfSkipsDisabledItemsOnlyWhenAsked)
{
    CParamItem item;
    MakeNumeric(item, "CL", ValueKind::DecimalByte);
    item.InitValue(3);
    item.SetEnabled(0);
    std::string log;
    std::vector<std::string> sheet;
    CConfigTransfer sender(log, sheet);
    // RemoteCollect mode gathers appended commands in GetRemoteText, so the test can read what
    // AppendCommandIf sent.
    sender.SetMode(TransferMode::RemoteCollect, 1);
    // With the last argument 1 the disabled item is skipped; with 0 it is sent although disabled.
    item.AppendCommandIf(sender, 0, 1);
    EXPECT_EQ(sender.GetRemoteText(), "");
    item.AppendCommandIf(sender, 0, 0);
    EXPECT_EQ(sender.GetRemoteText(), "CL03");
}

// --- Text forms and files ----------------------------------------------------------------

TEST(ParamItemText, TextFormByKind)
{
    CParamItem item;
    MakeCharacter(item, ControlKind::Combo, kCombo);
    item.InitValue(13);
    EXPECT_EQ(Current(item), "CR");
    // SetValueKind changes only how the same 13 is shown: four decimal digits for FourDigits, and
    // no text at all for Word.
    item.SetValueKind(ValueKind::FourDigits);
    EXPECT_EQ(Current(item), "0013");
    item.SetValueKind(ValueKind::Word);
    EXPECT_EQ(Current(item), "");
    item.SetValueKind(ValueKind::HexDigit);
    // SetValue changes the current value only, so index 0 reads 11 in decimal while the device and
    // default values keep 13.
    item.SetValue(11, 0);
    EXPECT_EQ(item.ValueText(0), "11");
    EXPECT_EQ(item.ValueText(1), "13"); // device
    EXPECT_EQ(item.ValueText(2), "13"); // default
}

TEST(ParamItemXml, CharacterIsWrittenAsNumberAndReadBack)
{
    CParamItem item;
    MakeCharacter(item, ControlKind::Combo, kCombo);
    item.InitValue(255);
    // An item at its default writes no element.
    EXPECT_EQ(XmlOf(item), ""); // at its default
    item.SetValue(13, 0);
    EXPECT_EQ(XmlOf(item), "<SerialTriggerEnableCharacter>\n13</SerialTriggerEnableCharacter>\n");
    // A character item is written as its decimal number, not as a name like CR, and reads back the
    // same way.
    EXPECT_EQ(item.IsXmlTextMode(), 0);
    EXPECT_EQ(Current(item), "CR");

    CParamItem loaded;
    MakeCharacter(loaded, ControlKind::Combo, kCombo);
    loaded.InitValue(255);
    loaded.SetFromText("13");
    EXPECT_EQ(loaded.GetCurrent(), 13);
    EXPECT_EQ(loaded.GetDevice(), 13); // a loaded value counts as the device's
    EXPECT_EQ(loaded.IsChangedFromDevice(), 0);
}

TEST(ParamItemXml, MarkupCharactersOfALabelBecomeUnderscoresAndStillMatch)
{
    constexpr ParamChoice choices[] = {{"Off", "XY0"}, {"<auto>", "XY1"}, {"Tone\x99", "XY2"}};
    CParamItem item;
    item.Define({"Mode", "Mode", 37, ControlKind::Combo, kCombo, 0, 0, 0, nullptr, nullptr, choices});
    item.InitValue(0);
    item.SetValue(1, 0);
    // '<' and '>' in a label become underscores in the file text, and so does the escaped byte
    // after Tone.
    EXPECT_EQ(XmlOf(item), "<Mode>\n_auto_</Mode>\n");
    item.SetValue(2, 0);
    EXPECT_EQ(XmlOf(item), "<Mode>\nTone_</Mode>\n");

    item.InitValue(0);
    // A file text is compared with each label after the label's replacement, so "_auto_" matches
    // index 1.
    item.SetFromText("_auto_");
    EXPECT_EQ(item.GetCurrent(), 1);
    item.SetFromText("<auto>"); // the text is compared after the replacement only on the label side
    EXPECT_EQ(item.GetCurrent(), 1);
    // An unknown label leaves the value as it was, here 1.
    item.SetFromText("Nothing");
    EXPECT_EQ(item.GetCurrent(), 1);
}

TEST(ParamItemXml, LastEqualLabelWins)
{
    CParamItem item;
    item.AddChoice("Same", "A0");
    item.AddChoice("Other", "A1");
    item.AddChoice("Same", "A2");
    // Two labels read "Same"; the later one, index 2, is taken.
    item.SetFromText("Same");
    EXPECT_EQ(item.GetCurrent(), 2);
}

namespace {
struct NumericFileCase {
    int kind;
    int minimum;
    int maximum;
    const char* text;
    int expected; // -1: unchanged (stays 3)
};
} // namespace

class NumericFromFile : public ::testing::TestWithParam<NumericFileCase> {};

TEST_P(NumericFromFile, TakesOnlyWhatADialogWouldTake)
{
    const NumericFileCase c = GetParam();
    CParamItem item;
    MakeNumeric(item, "CL", c.kind, c.minimum, c.maximum);
    item.InitValue(3);
    item.SetFromText(c.text);
    EXPECT_EQ(item.GetCurrent(), c.expected == -1 ? 3 : c.expected);
}

// The file parse skips leading blanks and a plus sign and stops at the first non-digit, so "
// +42xyz" reads 42 and "abc" reads 0. A result the kind or range cannot hold, such as 150 for
// DecimalByte, 61 for 1..60 or 256 for -1..255, leaves the value at 3, and the Word case refuses
// "12".
INSTANTIATE_TEST_SUITE_P(Texts, NumericFromFile,
                         ::testing::Values(NumericFileCase{ValueKind::DecimalByte, 0, 0, "42", 42},
                                           NumericFileCase{ValueKind::DecimalByte, 0, 0, "  +42xyz", 42},
                                           NumericFileCase{ValueKind::DecimalByte, 0, 0, "abc", 0},
                                           NumericFileCase{ValueKind::DecimalByte, 0, 0, "150", -1},
                                           NumericFileCase{ValueKind::DecimalByte, 0, 0, "-5", -1},
                                           NumericFileCase{ValueKind::DecimalByte, 0, 0, "99999999999999999999", -1},
                                           NumericFileCase{ValueKind::DecimalByte, 1, 60, "61", -1},
                                           NumericFileCase{ValueKind::DecimalByte, 5, 60, "3", 3},
                                           NumericFileCase{ValueKind::FourDigits, 0, 0, "0042", 42},
                                           NumericFileCase{ValueKind::FourDigits, -1, 255, "256", -1},
                                           NumericFileCase{ValueKind::Character, 0, 0, "300", -1},
                                           NumericFileCase{ValueKind::Word, 0, 0, "12", -1}));

// --- Dialog exchange ---------------------------------------------------------------------

namespace {
struct NumericStoreCase {
    int minimum;
    int maximum;
    const char* text;
    int result;
    int error;
    int value; // after the store (3 when refused)
};
} // namespace

class EditStore : public ::testing::TestWithParam<NumericStoreCase> {};

TEST_P(EditStore, DigitsRangeAndEncoding)
{
    const NumericStoreCase c = GetParam();
    test::FakeControls dialog;
    dialog.Add(kEdit, ui::ControlKind::Edit);
    CParamItem item;
    MakeNumeric(item, "CL", ValueKind::FourDigits, c.minimum, c.maximum);
    item.InitValue(3);
    dialog.SetText(kEdit, c.text);
    // Store direction; a refused store returns 0 with its error and keeps the value at 3.
    EXPECT_EQ(item.Transfer(dialog, 1, 0), c.result);
    if (!c.result) {
        EXPECT_EQ(item.GetError(), c.error);
    }
    EXPECT_EQ(item.GetCurrent(), c.value);
}

// In the edit box only digits pass: a sign, a leading blank or a letter gives NotANumber, while an
// empty box stores 0. FourDigits caps at 9999, so 10000 and an overflowing number give OutOfRange.
// A bound of -1 leaves that end to the kind: with 5..-1, 5000 is taken and 4 refused.
INSTANTIATE_TEST_SUITE_P(Texts, EditStore,
                         ::testing::Values(NumericStoreCase{0, 0, "0", 1, 0, 0},
                                           NumericStoreCase{0, 0, "", 1, 0, 0},
                                           NumericStoreCase{0, 0, "9999", 1, 0, 9999},
                                           NumericStoreCase{0, 0, "-5", 0, ParamError::NotANumber, 3},
                                           NumericStoreCase{0, 0, " 5", 0, ParamError::NotANumber, 3},
                                           NumericStoreCase{0, 0, "12a", 0, ParamError::NotANumber, 3},
                                           NumericStoreCase{0, 0, "10000", 0, ParamError::OutOfRange, 3},
                                           NumericStoreCase{0, 0, "99999999999999999999", 0, ParamError::OutOfRange, 3},
                                           NumericStoreCase{-1, 255, "255", 1, 0, 255},
                                           NumericStoreCase{-1, 255, "256", 0, ParamError::OutOfRange, 3},
                                           NumericStoreCase{5, -1, "4", 0, ParamError::OutOfRange, 3},
                                           NumericStoreCase{5, -1, "5000", 1, 0, 5000},
                                           NumericStoreCase{1, 60, "0", 0, ParamError::OutOfRange, 3},
                                           NumericStoreCase{1, 60, "61", 0, ParamError::OutOfRange, 3},
                                           NumericStoreCase{1, 60, "60", 1, 0, 60}));

TEST(ParamItemDialog, DecimalByteWithoutRangeRefusesWhatItCannotSend)
{
    test::FakeControls dialog;
    dialog.Add(kEdit, ui::ControlKind::Edit);
    CParamItem item;
    MakeNumeric(item, "CL", ValueKind::DecimalByte);
    item.InitValue(50);
    dialog.SetText(kEdit, "150");
    // 150 is above the store limit of 99 for DecimalByte; the refused store leaves 50, which still
    // goes out as CL50.
    EXPECT_EQ(item.Transfer(dialog, 1, 1), 0);
    EXPECT_EQ(item.GetError(), ParamError::OutOfRange);
    EXPECT_EQ(item.GetStoreMin(), 0);
    EXPECT_EQ(item.GetStoreMax(), 99);
    EXPECT_EQ(CommandOf(item), "CL50");

    item.SetRange(0, 100); // a range wider than the kind: the kind wins
    EXPECT_EQ(item.GetStoreMax(), 99);
    EXPECT_EQ(item.GetMax(), 100);
    // A range inside the kind narrows the store limits to 5..60.
    item.SetRange(5, 60);
    EXPECT_EQ(item.GetStoreMin(), 5);
    EXPECT_EQ(item.GetStoreMax(), 60);
}

TEST(ParamItemDialog, EditLoadShowsTheTextFormAndAppliesTheEnabledFlag)
{
    test::FakeControls dialog;
    dialog.Add(kEdit, ui::ControlKind::Edit);
    CParamItem item;
    MakeNumeric(item, "CL", ValueKind::FourDigits);
    item.InitValue(42);
    item.SetEnabled(0);
    // A load writes the four-digit text form and disables the control because the item is
    // disabled.
    EXPECT_EQ(item.Transfer(dialog, 0, 0), 1);
    EXPECT_EQ(dialog.GetText(kEdit), "0042");
    EXPECT_FALSE(dialog.IsEnabled(kEdit));
    item.SetEnabled(1);
    // A store applies the enabled flag too, so the control is enabled again.
    EXPECT_EQ(item.Transfer(dialog, 1, 0), 1);
    EXPECT_TRUE(dialog.IsEnabled(kEdit));
}

TEST(ParamItemDialog, MissingControlChangesNothing)
{
    test::FakeControls dialog;
    CParamItem item;
    MakeNumeric(item, "CL", ValueKind::DecimalByte);
    item.InitValue(7);
    // Without the control, load and store still return 1, and EnableControl and ShowControl do
    // nothing.
    EXPECT_EQ(item.Transfer(dialog, 1, 1), 1);
    EXPECT_EQ(item.Transfer(dialog, 0, 0), 1);
    item.EnableControl(dialog, 0);
    item.ShowControl(dialog, 0);
    EXPECT_EQ(item.GetCurrent(), 7);
}

TEST(ParamItemDialog, LabelledCombo)
{
    test::FakeControls dialog;
    dialog.Add(kCombo, ui::ControlKind::ComboList);
    CParamItem item;
    MakeKeyboardType(item);
    item.InitValue(1);
    // Load fills the combo with the labels in order and selects the entry at the value's index.
    EXPECT_EQ(item.Transfer(dialog, 0, 0), 1);
    EXPECT_EQ(dialog.Items(kCombo), (std::vector<std::string>{"Typewriter", "Advanced"}));
    EXPECT_EQ(dialog.GetCurSel(kCombo), 1);
    ASSERT_TRUE(dialog.UserSelect(kCombo, 0));
    EXPECT_EQ(item.Transfer(dialog, 1, 0), 1);
    EXPECT_EQ(item.GetCurrent(), 0);

    item.SetValue(5, 0); // not a label index: the first entry is shown
    item.Transfer(dialog, 0, 0);
    EXPECT_EQ(dialog.GetCurSel(kCombo), 0);
}

TEST(ParamItemDialog, CharacterComboListsDisabledLast)
{
    test::FakeControls dialog;
    dialog.Add(kCombo, ui::ControlKind::ComboList);
    CParamItem item;
    MakeCharacter(item, ControlKind::Combo, kCombo);
    item.InitValue(255);
    // A character item lists codes 0 to 127 by name and adds "Disabled" as entry 128.
    item.Transfer(dialog, 0, 0);
    ASSERT_EQ(dialog.GetCount(kCombo), 129);
    EXPECT_EQ(dialog.GetItemText(kCombo, 13), "CR");
    EXPECT_EQ(dialog.GetItemText(kCombo, 127), "DEL");
    EXPECT_EQ(dialog.GetItemText(kCombo, 128), "Disabled");
    // The value 255 selects the Disabled entry, and storing that entry gives back 255, not 128.
    EXPECT_EQ(dialog.GetCurSel(kCombo), 128);

    // Entry 65 stores as the character 65.
    dialog.UserSelect(kCombo, 65);
    EXPECT_EQ(item.Transfer(dialog, 1, 0), 1);
    EXPECT_EQ(item.GetCurrent(), 65);
    dialog.UserSelect(kCombo, 128);
    item.Transfer(dialog, 1, 0);
    EXPECT_EQ(item.GetCurrent(), 255);
}

TEST(ParamItemDialog, CharacterListBoxAgreesWithTheCombo)
{
    test::FakeControls dialog;
    dialog.Add(kList, ui::ControlKind::ListBox);
    CParamItem item;
    MakeCharacter(item, ControlKind::ListBox, kList);
    item.InitValue(127);
    item.Transfer(dialog, 0, 0);
    ASSERT_EQ(dialog.GetCount(kList), 129);
    EXPECT_EQ(dialog.GetItemText(kList, 127), "DEL");
    EXPECT_EQ(dialog.GetItemText(kList, 128), "Disabled");
    EXPECT_EQ(dialog.GetCurSel(kList), 127);
    item.Transfer(dialog, 1, 0);
    EXPECT_EQ(item.GetCurrent(), 127); // DEL stays DEL

    // 255 selects the Disabled entry here as in the combo, and the store returns it as 255.
    item.SetValue(255, 0);
    item.Transfer(dialog, 0, 0);
    EXPECT_EQ(dialog.GetCurSel(kList), 128);
    item.Transfer(dialog, 1, 0);
    EXPECT_EQ(item.GetCurrent(), 255);
}

TEST(ParamItemDialog, LabelledListBox)
{
    test::FakeControls dialog;
    dialog.Add(kList, ui::ControlKind::ListBox);
    CParamItem item;
    MakeKeyboardType(item, ControlKind::ListBox, kList);
    item.InitValue(1);
    item.Transfer(dialog, 0, 0);
    EXPECT_EQ(dialog.Items(kList), (std::vector<std::string>{"Typewriter", "Advanced"}));
    EXPECT_EQ(dialog.GetCurSel(kList), 1);
    dialog.UserSelect(kList, 0);
    item.Transfer(dialog, 1, 0);
    EXPECT_EQ(item.GetCurrent(), 0);
}

TEST(ParamItemDialog, CheckBox)
{
    test::FakeControls dialog;
    dialog.Add(kCheck, ui::ControlKind::Check);
    CParamItem item;
    item.Define({"Lock", "Serial Trigger Lock", 17, ControlKind::Check, kCheck, 0, 0, 0, nullptr, nullptr,
                 std::span<const ParamChoice>(kKeyboardType)});
    // The check state mirrors the value: 1 checks the box, and a click followed by a store gives
    // 0.
    item.InitValue(1);
    item.Transfer(dialog, 0, 0);
    EXPECT_EQ(dialog.GetCheck(kCheck), 1);
    dialog.UserClick(kCheck);
    item.Transfer(dialog, 1, 0);
    EXPECT_EQ(item.GetCurrent(), 0);
}

TEST(ParamItemDialog, RadioGroup)
{
    test::FakeControls dialog;
    // The three buttons use consecutive ids from kRadio, one per label, and only the first carries
    // the Group style.
    dialog.Add(kRadio, ui::ControlKind::Radio, "No change before beep", ui::style::Group);
    dialog.Add(kRadio + 1, ui::ControlKind::Radio, "Off before beep");
    dialog.Add(kRadio + 2, ui::ControlKind::Radio, "Disabled");
    constexpr ParamChoice choices[] = {{"No change", "BC0"}, {"Off", "BC1"}, {"Disabled", "BC2"}};
    CParamItem item;
    item.Define({"Standby", "Standby", 35, ControlKind::Radio, kRadio, 0, 0, 0, nullptr, nullptr, choices});
    item.InitValue(2);
    item.Transfer(dialog, 0, 0);
    // Value 2 checks the third button, so GetRadio over the three ids reports index 2.
    EXPECT_EQ(dialog.GetRadio(kRadio, 3), 2);
    dialog.UserClick(kRadio + 1);
    // Clicking the second button stores 1, and the command becomes that label's code.
    EXPECT_EQ(item.Transfer(dialog, 1, 0), 1);
    EXPECT_EQ(item.GetCurrent(), 1);
    EXPECT_EQ(CommandOf(item), "BC1");
}

TEST(ParamItemDialog, ClassHandledKindsAreLeftAlone)
{
    test::FakeControls dialog;
    dialog.Add(kEdit, ui::ControlKind::Edit, "77");
    CParamItem item;
    MakeNumeric(item, "CL", ValueKind::DecimalByte);
    item.SetControlKind(ControlKind::ClassHandled);
    item.InitValue(5);
    // A ClassHandled item returns 1 from both directions without touching its value 5 or the
    // control's text "77".
    EXPECT_EQ(item.Transfer(dialog, 1, 0), 1);
    EXPECT_EQ(item.Transfer(dialog, 0, 0), 1);
    EXPECT_EQ(item.GetCurrent(), 5);
    EXPECT_EQ(dialog.GetText(kEdit), "77");
}

// --- Values, image and set-up ------------------------------------------------------------

TEST(ParamItemValues, ThreeValuesAndTheirStates)
{
    CParamItem item;
    MakeNumeric(item, "CL", ValueKind::DecimalByte, 1, 60);
    item.InitValue(10);
    // Right after InitValue the current, device and default values agree and both change-state
    // queries return 0.
    EXPECT_EQ(item.GetChangeState(1), 0);
    EXPECT_EQ(item.GetChangeState(2), 0);
    item.SetValue(20, 0);
    // After SetValue only the current value differs; queries 1 and 2 now report 1 and 2 while
    // query 3 stays 0.
    EXPECT_EQ(item.GetChangeState(1), 1);
    EXPECT_EQ(item.GetChangeState(2), 2);
    EXPECT_EQ(item.GetChangeState(3), 0);
    // LoadValue sets the device value and leaves the default at 10.
    item.LoadValue(30);
    EXPECT_EQ(item.GetDevice(), 30);
    EXPECT_EQ(item.GetDefault(), 10);
    item.SetValue(40, 0);
    // RevertToDevice brings back 30 over 40; ResetToDefault then brings back 10.
    item.RevertToDevice();
    EXPECT_EQ(item.GetCurrent(), 30);
    item.ResetToDefault();
    EXPECT_EQ(item.GetCurrent(), 10);
    item.SetValue(99, 0);
    // 99 lies outside 1..60.
    EXPECT_EQ(item.IsInRange(), 0);
    item.InitValue(0); // outside 1-60, but the default
    EXPECT_EQ(item.IsInRange(), 1);
    // Describe gives the bracketed name followed by the current text form.
    EXPECT_EQ(item.Describe(), "[RX Timeout]0");
}

TEST(ParamItemValues, MappingHoldsTenPairs)
{
    CParamItem item;
    for (int i = 0; i < 9; ++i)
        item.AddValueMapping(200 + i, i);
    // AddValueMapping returns the count of kept pairs: the tenth pair brings it to 10, and the
    // eleventh is dropped while still returning 10.
    EXPECT_EQ(item.AddValueMapping(128, 255), 10);
    EXPECT_EQ(item.AddValueMapping(129, 254), 10);
    EXPECT_EQ(item.MapValue(128), 128); // mapping off
    item.SetMappingEnabled(1);
    EXPECT_EQ(item.MapValue(128), 255);
    EXPECT_EQ(item.MapValue(129), 129); // the eleventh pair was not kept
    // A value without a mapping stays itself.
    EXPECT_EQ(item.MapValue(5), 5);
}

TEST(ParamItemValues, CopyFromKeepsControlKindAndLocation)
{
    CParamItem source;
    MakeKeyboardType(source);
    source.InitValue(1);
    CParamItem target;
    target.SetControl(ControlKind::ListBox, kList);
    target.SetLocation(std::make_unique<CByteLocation>(3));
    // CopyFrom takes the name, labels, value, control id and page from the source but keeps the
    // target's control kind and location.
    target.CopyFrom(source);
    EXPECT_EQ(target.GetControlKind(), ControlKind::ListBox);
    EXPECT_EQ(target.GetControlId(), kCombo);
    ASSERT_NE(target.GetLocation(), nullptr);
    EXPECT_EQ(target.GetLabels(), source.GetLabels());
    EXPECT_EQ(target.GetCurrent(), 1);
    EXPECT_STREQ(target.GetName(), "Keyboard Type");
    EXPECT_EQ(target.GetPageId(), 17);
    // Equal items do not compare as less.
    EXPECT_EQ(target.LessThan(source), 0);
}

TEST(ParamItemValues, ImageValueLoadsOnlyWhatTheItemCanHold)
{
    // Location n reads byte n of the image: byte 1 is 1 and byte 2 is 9.
    std::array<std::uint8_t, 8> image{0, 1, 9, 0xFF, 0, 0, 0, 0};
    CParamItem item;
    MakeKeyboardType(item);
    item.InitValue(0);
    item.ApplyImage(image); // no location: nothing
    EXPECT_EQ(item.GetCurrent(), 0);
    item.SetLocation(std::make_unique<CByteLocation>(1));
    item.ApplyImage(image);
    // A value taken from the image sets both the current and the device value.
    EXPECT_EQ(item.GetCurrent(), 1);
    EXPECT_EQ(item.GetDevice(), 1);
    item.SetLocation(std::make_unique<CByteLocation>(2)); // 9 names no label
    item.ApplyImage(image);
    EXPECT_EQ(item.GetCurrent(), 1);
}

TEST(ParamItemValues, ClearEmptiesNamesListsAndValues)
{
    CParamItem item;
    MakeKeyboardType(item);
    item.InitValue(1);
    // Clear empties the labels, codes, name and XML key and sets the value to 0, but leaves the
    // control kind Combo.
    item.Clear();
    EXPECT_TRUE(item.GetLabels().empty());
    EXPECT_TRUE(item.GetCodes().empty());
    EXPECT_STREQ(item.GetName(), "");
    EXPECT_EQ(item.GetXmlKey(), "");
    EXPECT_EQ(item.GetCurrent(), 0);
    EXPECT_EQ(item.GetControlKind(), ControlKind::Combo);
}
