/*
 * Checks that FillCharCombo replaces whatever a combo list held with the character names for codes
 * 0 to the given last code, and does nothing for a control id the dialog lacks.
 */
#include "model/items/CharNames.h"
#include "tests/support/FakeControls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(CharNames, FillCharComboReplacesTheEntries)
{
    test::FakeControls dialog;
    dialog.Add(1937, ui::ControlKind::ComboList);
    dialog.AddString(1937, "old");
    // A last code of 154 gives 155 entries, one per code from 0 to 154; a last code of 0 leaves
    // only "NUL".
    FillCharCombo(dialog, 1937, 154);
    const std::vector<std::string> items = dialog.Items(1937);
    ASSERT_EQ(items.size(), 155u);
    EXPECT_EQ(items[0], "NUL");
    EXPECT_EQ(items[32], "SPC");
    EXPECT_EQ(items[65], "A");
    EXPECT_EQ(items[127], "DEL");
    EXPECT_EQ(items[128], "Disabled");
    EXPECT_EQ(items[129], "Code Length");
    EXPECT_EQ(items[154], "");
    FillCharCombo(dialog, 1937, 0);
    EXPECT_EQ(dialog.Items(1937), std::vector<std::string>{"NUL"});
    FillCharCombo(dialog, 9999, 10); // a control the dialog lacks: nothing happens
    EXPECT_FALSE(dialog.Has(9999));
}

} // namespace
