/*
 * Tests a text item through its send, store, file, image and change paths. Define and the Make
 * helpers set the item's code, value kind, length range and character rules; CommandOf renders
 * what it sends, Transfer moves text between the item and a fake edit box, XmlOf and SetFromText
 * cover the file, and ApplyImage reads bytes at a location. A store checks its rules in order and,
 * on failure, keeps the previous text and records an error, and each file load is expected to
 * accept and reject exactly what a store does.
 */
#include "model/items/EEPROMLocation.h"
#include "model/items/QuendryxException.h"
#include "model/items/TextParamItem.h"
#include "tests/model/items/ParamItemTestSupport.h"
#include "tests/support/FakeControls.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

using itemtest::CommandOf;
using itemtest::Current;
using itemtest::XmlOf;

namespace {

constexpr int kEdit = 2300;

// "FriendlyName": up to 20 printable characters, sent in hexadecimal, filled with spaces.
void MakeFriendlyName(CTextParamItem& item)
{
    // The range 0 to 20 is what a store checks: 21 characters fail with TooLong.
    item.Define({"FriendlyName", "Friendly Name", 88, ControlKind::ClassHandled, kEdit, ValueKind::Character, 0, 20,
                 nullptr, "QN", {}});
    item.SetCharSet(CTextParamItem::Printable);
    item.SetFillChar(' ');
    item.InitText(0, "");
}

// "RemoteDaviceAddress": exactly 12 hexadecimal digits, sent as they are.
void MakeRemoteAddress(CTextParamItem& item)
{
    item.Define({"RemoteDaviceAddress", "Remote Device Address", 88, ControlKind::ClassHandled, kEdit,
                 ValueKind::RawChar, 12, 12, nullptr, "QS", {}});
    // With a fixed length of 12, an 11-digit text fails with FixedLength.
    item.SetFixedLength(1);
    item.SetCharSet(CTextParamItem::HexDigits);
    item.InitText(12, "000000000000");
}

void SetText(CTextParamItem& item, const std::string& text)
{
    item.SetText(0, static_cast<int>(text.size()), text.data());
}

std::string Repeat(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

struct TextStoreCase {
    int kind; // 0 friendly name, 1 remote address, 2 any characters sent raw
    std::string text;
    int error; // 0 = accepted
};

} // namespace

TEST(TextItem, FriendlyNameIsFilledUpToItsMaximum)
{
    CTextParamItem item;
    MakeFriendlyName(item);
    EXPECT_EQ(CommandOf(item, 1), "");
    EXPECT_EQ(CommandOf(item, 0), "QN"); // empty: neither characters nor fill
    SetText(item, "AB");
    // Worked fill: A and B go out as 41 and 42, then 18 spaces as 20 bring the text to its maximum
    // of 20 characters.
    EXPECT_EQ(CommandOf(item, 1), "QN4142" + Repeat("20", 18));
    SetText(item, std::string(20, 'Z'));
    EXPECT_EQ(CommandOf(item), "QN" + Repeat("5A", 20));
    item.SetFillEnabled(0);
    SetText(item, "AB");
    EXPECT_EQ(CommandOf(item), "QN4142");
}

TEST(TextItem, RemoteAddressGoesOutUnchanged)
{
    CTextParamItem item;
    MakeRemoteAddress(item);
    SetText(item, "0123456789AB");
    EXPECT_EQ(CommandOf(item, 1), "QS0123456789AB");
}

TEST(TextItem, RawTextThatCouldEndACommandIsNeverSent)
{
    CTextParamItem item;
    MakeRemoteAddress(item);
    const char image[] = "12\r$-$*4567";
    // LoadText sets the device text directly, without the store's character checks; a text holding
    // a carriage return and $ gives an empty command.
    item.LoadText(11, image); // a device or image can hold anything
    EXPECT_EQ(CommandOf(item), "");
}

class TextItemStore : public ::testing::TestWithParam<TextStoreCase> {};

TEST_P(TextItemStore, RulesInTheirOrder)
{
    const TextStoreCase& c = GetParam();
    test::FakeControls dialog;
    dialog.Add(kEdit, ui::ControlKind::Edit);
    CTextParamItem item;
    if (c.kind == 0) {
        MakeFriendlyName(item);
    } else if (c.kind == 1) {
        MakeRemoteAddress(item);
    } else {
        item.Define({"Raw", "Raw", 88, ControlKind::ClassHandled, kEdit, ValueKind::RawChar, -1, -1, nullptr, "QX", {}});
    }
    const std::string before = item.TextOf(0);
    dialog.SetText(kEdit, c.text);
    // Transfer with 1 stores from the dialog and returns 1 when the text is accepted, 0 when a
    // rule rejects it.
    EXPECT_EQ(item.Transfer(dialog, 1, 0), c.error ? 0 : 1);
    if (c.error) {
        EXPECT_EQ(item.GetError(), c.error);
        EXPECT_EQ(item.TextOf(0), before);
    } else {
        EXPECT_EQ(item.TextOf(0), c.text);
    }
    // A file brings in exactly what a store takes.
    CTextParamItem loaded;
    if (c.kind == 0) {
        MakeFriendlyName(loaded);
    } else if (c.kind == 1) {
        MakeRemoteAddress(loaded);
    } else {
        loaded.Define({"Raw", "Raw", 88, ControlKind::ClassHandled, kEdit, ValueKind::RawChar, -1, -1, nullptr, "QX", {}});
    }
    std::string file;
    // Each character becomes its signed value in brackets, so AB gives [65][66] and a byte above
    // 127 gives a negative number.
    for (char ch : c.text)
        file += "[" + std::to_string(static_cast<signed char>(ch)) + "]";
    loaded.SetFromText(file);
    EXPECT_EQ(loaded.TextOf(0), c.error ? before : c.text);
}

// Friendly-name cases reject tab, delete, a byte above 127 and a carriage return; remote-address
// cases accept lower-case hex, reject 11 digits with FixedLength and a G with NotHex.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextItemStore,
    ::testing::Values(TextStoreCase{0, "Reader 7", 0}, TextStoreCase{0, "", 0},
                      TextStoreCase{0, std::string(21, 'x'), ParamError::TooLong},
                      TextStoreCase{0, "tab\there", ParamError::InvalidChars},
                      TextStoreCase{0, "del\x7f", ParamError::InvalidChars},
                      TextStoreCase{0, "caf\xe9", ParamError::InvalidChars},
                      TextStoreCase{0, "line\r", ParamError::InvalidChars},
                      TextStoreCase{1, "0123456789ab", 0},
                      TextStoreCase{1, "0123456789A", ParamError::FixedLength},
                      TextStoreCase{1, "0123456789AG", ParamError::NotHex},
                      TextStoreCase{1, "0123456789AB", 0},
                      // Sent unchanged, a text holds no control character and no "$".
                      TextStoreCase{2, "a b", 0}, TextStoreCase{2, "x$-", ParamError::InvalidChars},
                      TextStoreCase{2, "x\r$*", ParamError::InvalidChars}));

TEST(TextItem, MinimumLengthIsCheckedAfterTheCharacters)
{
    test::FakeControls dialog;
    dialog.Add(kEdit, ui::ControlKind::Edit);
    CTextParamItem item;
    MakeFriendlyName(item);
    item.SetRange(3, 20);
    dialog.SetText(kEdit, "ab");
    // ab has two characters against a minimum of 3, so the store fails with TooShort.
    EXPECT_EQ(item.Transfer(dialog, 1, 0), 0);
    EXPECT_EQ(item.GetError(), ParamError::TooShort);
    // a\t is just as short, yet InvalidChars is reported, so the character rule runs before the
    // minimum length.
    dialog.SetText(kEdit, "a\t");
    item.Transfer(dialog, 1, 0);
    EXPECT_EQ(item.GetError(), ParamError::InvalidChars);
}

TEST(TextItem, EditLoadAndMissingControl)
{
    test::FakeControls dialog;
    dialog.Add(kEdit, ui::ControlKind::Edit);
    CTextParamItem item;
    MakeFriendlyName(item);
    SetText(item, "Gun 1");
    // Transfer with 0 fills the edit box from the item and succeeds.
    EXPECT_EQ(item.Transfer(dialog, 0, 0), 1);
    EXPECT_EQ(dialog.GetText(kEdit), "Gun 1");
    test::FakeControls empty;
    // With no edit box in the dialog the store still returns 1.
    EXPECT_EQ(item.Transfer(empty, 1, 1), 1);
}

TEST(TextItem, FileHoldsOneNumberPerCharacter)
{
    CTextParamItem item;
    MakeFriendlyName(item);
    EXPECT_EQ(XmlOf(item), "");
    SetText(item, "AB");
    EXPECT_EQ(XmlOf(item), "<FriendlyName>\n[65][66]</FriendlyName>\n");
    EXPECT_EQ(Current(item), "AB");

    CTextParamItem raw;
    raw.SetXmlKey("Name");
    raw.SetRange(-1, -1);
    SetText(raw, "\xe9");
    EXPECT_EQ(XmlOf(raw), "<Name>\n[-23]</Name>\n"); // characters above 127 are negative
    raw.InitText(0, "");
    raw.SetFromText("[-23][321]"); // 321 mod 256 = 'A'
    EXPECT_EQ(raw.TextOf(0), "\xe9"
                             "A");
    EXPECT_EQ(raw.IsChangedFromDevice(), 0);
}

TEST(TextItem, TextStatesAndCharacterChanges)
{
    CTextParamItem item;
    MakeFriendlyName(item);
    // Here the default is abc, the device text ab and the current text aXc.
    item.InitText(3, "abc");
    item.LoadText(2, "ab");
    SetText(item, "aXc");
    EXPECT_EQ(item.IsChangedFromDevice(), 1);
    EXPECT_EQ(item.GetChangeState(2), 2);
    // Character 1 is X in the current text but b in the device text.
    EXPECT_EQ(item.IsCharChanged(1, 1), 1);
    EXPECT_EQ(item.IsCharChanged(1, 0), 0);
    EXPECT_EQ(item.IsCharChanged(1, 2), 1); // beyond the device text
    EXPECT_EQ(item.IsCharChanged(2, 2), 0);
    EXPECT_EQ(item.IsCharChanged(0, 1), 0);
    // Reverting copies the device text into the current one; resetting then restores the default
    // abc while the device text stays ab.
    item.RevertToDevice();
    EXPECT_EQ(item.TextOf(0), "ab");
    item.ResetToDefault();
    EXPECT_EQ(item.TextOf(0), "abc");
    EXPECT_EQ(item.TextOf(1), "ab");
    item.Clear();
    EXPECT_EQ(item.TextOf(2), "");
}

TEST(TextItem, ImageGivesTheMaximumNumberOfCharacters)
{
    std::array<std::uint8_t, 8> image{'x', 'N', 'a', 'm', 'e', 0xFF, 0xFF, 0xFF};
    CTextParamItem item;
    MakeFriendlyName(item);
    item.SetRange(0, 4);
    // Offset 1 with a maximum of 4 reads the four bytes after x, so both current and device texts
    // become Name.
    item.SetLocation(std::make_unique<CByteLocation>(1));
    item.ApplyImage(image);
    EXPECT_EQ(item.TextOf(0), "Name");
    EXPECT_EQ(item.TextOf(1), "Name");
    item.SetLocation(std::make_unique<CByteLocation>(6));
    // Offset 6 plus 4 characters passes the end of the 8-byte image, so ApplyImage throws and the
    // text keeps its previous value.
    EXPECT_THROW(item.ApplyImage(image), CExtractionOutOfBounds);
    EXPECT_EQ(item.TextOf(0), "Name");
}
