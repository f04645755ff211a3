/*
 * Tests an item holding a four-digit number in which two sentinel values, 2048 and 4096, both show
 * as UNDEFINED. The sentinel choice picks which one is the default and which one a stored
 * UNDEFINED becomes, and it travels with CopyFrom. Sending, storing from an edit box, saving and
 * loading are each checked against that choice.
 */
#include "model/items/UndefParamItem.h"
#include "tests/model/items/ParamItemTestSupport.h"
#include "tests/support/FakeControls.h"

#include <gtest/gtest.h>

using itemtest::CommandOf;
using itemtest::Current;
using itemtest::XmlOf;

namespace {

constexpr int kEdit = 2012;

// A radio modem address: four digits after its code, "UNDEFINED" by default.
void MakeAddress(CUndefParamItem& item, int choice)
{
    item.Define({"ModemAddress", "Modem Address", 75, ControlKind::Edit, kEdit, ValueKind::FourDigits, 0, 0, nullptr,
                 "MA", {}});
    item.SetSentinelChoice(choice);
    // Choice 1 starts at 4096 and choice 0 at 2048.
    item.InitValue(choice ? 4096 : 2048);
}

struct UndefStoreCase {
    int choice;
    const char* text;
    int result;
    int error;
    int value;
};

} // namespace

TEST(UndefItem, BothSentinelsShowAsUndefined)
{
    CUndefParamItem item;
    MakeAddress(item, 1);
    EXPECT_EQ(Current(item), "UNDEFINED");
    // 2048 still shows UNDEFINED under choice 1: either sentinel does, whatever the choice.
    item.SetValue(2048, 0);
    EXPECT_EQ(Current(item), "UNDEFINED");
    std::string text;
    item.FormatDefault(text);
    EXPECT_EQ(text, "UNDEFINED");
    item.FormatValue(text, 0);
    EXPECT_EQ(text, "2048"); // the plain number
    item.SetValue(12, 0);
    EXPECT_EQ(Current(item), "12");
    EXPECT_EQ(item.Describe(), "[Modem Address]12");
}

TEST(UndefItem, SentinelGoesOutInFourDigits)
{
    CUndefParamItem item;
    MakeAddress(item, 0);
    EXPECT_EQ(CommandOf(item), "MA2048");
    EXPECT_EQ(CommandOf(item, 1), "");
    item.SetValue(37, 0);
    // 37 is padded to four digits.
    EXPECT_EQ(CommandOf(item, 1), "MA0037");
}

class UndefItemStore : public ::testing::TestWithParam<UndefStoreCase> {};

TEST_P(UndefItemStore, UndefinedOrANumberTheKindCanCarry)
{
    const UndefStoreCase& c = GetParam();
    test::FakeControls dialog;
    dialog.Add(kEdit, ui::ControlKind::Edit);
    CUndefParamItem item;
    MakeAddress(item, c.choice);
    // A value of 5 that a failed store must leave in place.
    item.SetValue(5, 0);
    dialog.SetText(kEdit, c.text);
    EXPECT_EQ(item.Transfer(dialog, 1, 0), c.result);
    if (!c.result) {
        EXPECT_EQ(item.GetError(), c.error);
    }
    EXPECT_EQ(item.GetCurrent(), c.value);
}

// Only the exact upper-case word is accepted as undefined; a minus sign is not a number, and 10000
// or any longer number is out of range for four digits.
INSTANTIATE_TEST_SUITE_P(Texts, UndefItemStore,
                         ::testing::Values(UndefStoreCase{1, "UNDEFINED", 1, 0, 4096},
                                           UndefStoreCase{0, "UNDEFINED", 1, 0, 2048},
                                           UndefStoreCase{1, "12", 1, 0, 12},
                                           UndefStoreCase{1, "undefined", 0, ParamError::NotANumber, 5},
                                           UndefStoreCase{1, "-3", 0, ParamError::NotANumber, 5},
                                           UndefStoreCase{1, "10000", 0, ParamError::OutOfRange, 5},
                                           UndefStoreCase{1, "99999999999", 0, ParamError::OutOfRange, 5}));

TEST(UndefItem, EditLoadAndMissingControl)
{
    test::FakeControls dialog;
    dialog.Add(kEdit, ui::ControlKind::Edit);
    CUndefParamItem item;
    MakeAddress(item, 0);
    // The text goes into the edit box even when the control kind says combo.
    item.SetControlKind(ControlKind::Combo); // always an edit box
    EXPECT_EQ(item.Transfer(dialog, 0, 0), 1);
    EXPECT_EQ(dialog.GetText(kEdit), "UNDEFINED");

    test::FakeControls empty;
    EXPECT_EQ(item.Transfer(empty, 1, 1), 1);
}

TEST(UndefItem, ValueSurvivesSaveAndLoad)
{
    CUndefParamItem item;
    MakeAddress(item, 0);
    EXPECT_EQ(XmlOf(item), ""); // undefined by default: no element
    item.InitValue(7);
    item.SetValue(4096, 0); // the other sentinel
    EXPECT_EQ(XmlOf(item), "<ModemAddress>\n4096</ModemAddress>\n");
    EXPECT_EQ(Current(item), "UNDEFINED");

    CUndefParamItem loaded;
    MakeAddress(loaded, 0);
    loaded.InitValue(7);
    // ElementText takes 4096 from between the tags, and the load keeps that sentinel rather than
    // mapping it to the choice's own 2048.
    loaded.SetFromText(itemtest::ElementText(XmlOf(item)));
    EXPECT_EQ(loaded.GetCurrent(), 4096);

    loaded.SetFromText("UNDEFINED"); // written so by older files
    EXPECT_EQ(loaded.GetCurrent(), 2048);
    loaded.SetFromText("123");
    EXPECT_EQ(loaded.GetCurrent(), 123);
    loaded.SetFromText("12345");
    // Five digits do not fit, so the load leaves 123 in place.
    EXPECT_EQ(loaded.GetCurrent(), 123);
}

TEST(UndefItem, CopyFromTakesTheSentinelChoice)
{
    CUndefParamItem source;
    MakeAddress(source, 1);
    CUndefParamItem copy;
    copy.CopyFrom(source);
    // CopyFrom brings the choice along with the current value 4096.
    EXPECT_EQ(copy.GetSentinelChoice(), 1);
    EXPECT_EQ(copy.GetCurrent(), 4096);
}
