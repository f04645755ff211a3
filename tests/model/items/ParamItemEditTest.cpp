/*
 * Runs the same edit-box checks over four item classes that all show as one text in the edit
 * control kEdit: an undefined item, a digit string, a list of characters and a free text. Each
 * EditCase gives a factory, the text a load must put in the box, a text a store must refuse and
 * one it must take. A refused store returns 0, sets an error and keeps the value. A later accepted
 * store clears that error and marks the item as changed from the device.
 */
#include "model/items/BracketParamItem.h"
#include "model/items/MultiParamItem.h"
#include "model/items/TextParamItem.h"
#include "model/items/UndefParamItem.h"
#include "tests/model/items/ParamItemTestSupport.h"
#include "tests/support/FakeControls.h"

#include <gtest/gtest.h>

#include <memory>

// The items entered as one text in an edit box share their exchange with it.

namespace {

constexpr int kEdit = 1540;

std::unique_ptr<CParamItem> MakeUndef()
{
    auto item = std::make_unique<CUndefParamItem>();
    item->Define({"ModemAddress", "Modem Address", 75, ControlKind::Edit, kEdit, ValueKind::FourDigits, 0, 0,
                  nullptr, "MA", {}});
    // Load shows "UNDEFINED" whatever this value is.
    item->InitValue(2048);
    return item;
}

std::unique_ptr<CParamItem> MakeDigits()
{
    auto item = std::make_unique<CBracketParamItem>();
    item->SetControlId(kEdit);
    item->SetDigitCount(3);
    // Three digits load as "008".
    const int digits[] = {0, 0, 8};
    item->InitValues(3, digits);
    return item;
}

std::unique_ptr<CParamItem> MakeHeaders()
{
    auto item = std::make_unique<CMultiParamItem>();
    item->SetControlId(kEdit);
    item->SetValueKind(ValueKind::Character);
    item->SetCodes({"EA00", "EA01", "EA02"});
    // 13 and 10 load as "[CR][LF]".
    const int chars[] = {13, 10};
    item->InitValues(2, chars);
    return item;
}

std::unique_ptr<CParamItem> MakeName()
{
    auto item = std::make_unique<CTextParamItem>();
    item->SetControlId(kEdit);
    item->SetRange(1, 8);
    item->SetCharSet(CTextParamItem::Printable);
    item->InitText(4, "Gun1");
    return item;
}

struct EditCase {
    const char* name;
    std::unique_ptr<CParamItem> (*make)();
    const char* shown;    // the edit box after a load
    const char* refused;  // a text a store refuses
    const char* accepted; // a text a store takes
};

} // namespace

class EditTextItem : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditTextItem, WithoutItsControlNothingHappens)
{
    test::FakeControls dialog;
    auto item = GetParam().make();
    const std::string before = itemtest::Current(*item);
    // Without the control a load (second argument 0) and a store (1) both return 1, leaving the
    // value and the changed flag as they were.
    EXPECT_EQ(item->Transfer(dialog, 0, 0), 1);
    EXPECT_EQ(item->Transfer(dialog, 1, 1), 1);
    EXPECT_EQ(itemtest::Current(*item), before);
    EXPECT_EQ(item->IsChangedFromDevice(), 0);
}

TEST_P(EditTextItem, LoadShowsTheTextAndStoreClearsAnEarlierError)
{
    const EditCase& c = GetParam();
    test::FakeControls dialog;
    dialog.Add(kEdit, ui::ControlKind::Edit);
    auto item = c.make();
    EXPECT_EQ(item->Transfer(dialog, 0, 0), 1);
    EXPECT_EQ(dialog.GetText(kEdit), c.shown);

    // The value before the refused store, to prove the refusal changed nothing.
    const std::string before = itemtest::Current(*item);
    dialog.SetText(kEdit, c.refused);
    EXPECT_EQ(item->Transfer(dialog, 1, 0), 0);
    EXPECT_NE(item->GetError(), ParamError::None);
    EXPECT_EQ(itemtest::Current(*item), before);

    dialog.SetText(kEdit, c.accepted);
    EXPECT_EQ(item->Transfer(dialog, 1, 0), 1);
    EXPECT_EQ(item->GetError(), ParamError::None);
    EXPECT_EQ(item->IsChangedFromDevice(), 1);
}

// The last argument names each instance after EditCase::name, so results are reported under
// Undefined, Digits, Characters and Text.
INSTANTIATE_TEST_SUITE_P(Items, EditTextItem,
                         ::testing::Values(EditCase{"Undefined", MakeUndef, "UNDEFINED", "12a", "42"},
                                           EditCase{"Digits", MakeDigits, "008", "1x", "12"},
                                           // spaces are removed both ways
                                           EditCase{"Characters", MakeHeaders, "[CR][LF]", "[A][B][C]", "[ L F ]"},
                                           EditCase{"Text", MakeName, "Gun1", "", "Gun 2"}),
                         [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });
