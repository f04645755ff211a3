// Settings rows, marks, dialog exchange and tree nodes of the advanced reader.
#include "tests/model/readers/AdvancedReaderTestSupport.h"
#include "tests/model/readers/RowsTestModel.h"
#include "tests/support/FakeControls.h"
#include "tests/support/FakeTreeNodes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using advreadertest::MakeReader;
using advreadertest::RowNamed;
using rowstest::ShownList;
using Rows = std::vector<std::string>;
using States = std::vector<int>;

namespace {

// Adds nothing to the fixture; all reader setup goes through MakeReader.
class AdvancedReaderRows : public advreadertest::AdvancedReaderFixture {};

// A list whose settings item carries the given indexes.
struct IndexedList : ShownList {
    // The Fill and Mark methods read m_index and m_subIndex from the list's item to choose an
    // entry, field or format, so each page needs a list of its own.
    IndexedList(int index, int subIndex = 0)
    {
        item.m_index = index;
        item.m_subIndex = subIndex;
    }
};

} // namespace

TEST_F(AdvancedReaderRows, ReplacementEntryListsItsCodeAndCharactersOnlyWhenEnabled)
{
    auto reader = MakeReader();
    // Replacement entries are indexed from 0: index 1 lists as "Character Replacement 2".
    IndexedList disabled(1);
    reader->FillReplacementRows(disabled.item);
    // A disabled entry lists only its state row.
    EXPECT_EQ(disabled.Rows(), (Rows{"Character Replacement 2 State|Disabled"}));

    reader->characterReplacementState[1].SetValue(1, 0);
    reader->replaceCode[1].SetValue(RowNamed(*reader, "EAN 13"), 0);
    reader->charToReplace[1].SetValue('/', 0);
    IndexedList enabled(1);
    reader->FillReplacementRows(enabled.item);
    // The character to be replaced was left at its default, which shows as "Disabled".
    EXPECT_EQ(enabled.Rows(),
              (Rows{"Character Replacement 2 State|Enabled", "Character Replacement 2 Replace Code|EAN 13",
                    "Character Replacement 2 Char to be Replaced|Disabled",
                    "Character Replacement 2 Replacing Character|/"}));
    reader->MarkReplacementRows(enabled.item, 2);
    // Mode 2 gives 2 to each row changed by SetValue and 0 to the untouched character.
    EXPECT_EQ(enabled.States(), (States{2, 2, 0, 2}));

    // Index 3 is past the three entries, so filling and marking leave the list empty.
    IndexedList outside(3);
    reader->FillReplacementRows(outside.item);
    reader->MarkReplacementRows(outside.item, 2);
    EXPECT_TRUE(outside.Rows().empty());
}

TEST_F(AdvancedReaderRows, FieldAdjustmentCommonPageAndOneField)
{
    auto reader = MakeReader();
    reader->codeLengthTx.SetValue(1, 0);
    reader->fieldCodeIdentifier[4].SetValue(RowNamed(*reader, "Code 128") + 1, 0);
    reader->fieldNumberOfChars[4].LoadValue(9);

    // Index -1 selects the page common to all fields.
    IndexedList common(-1);
    reader->FillFieldAdjustmentRows(common.item);
    reader->MarkFieldAdjustmentRows(common.item, 2);
    EXPECT_EQ(common.Rows(), (Rows{"Field Adjustment Character|NUL", "Code Length TX|Transmitted"}));
    // Only Code Length TX was changed, so only its row is marked.
    EXPECT_EQ(common.States(), (States{0, 2}));

    // Fields are indexed from 0: index 4 lists as "Field 5".
    IndexedList field(4);
    reader->FillFieldAdjustmentRows(field.item);
    reader->MarkFieldAdjustmentRows(field.item, 1);
    // The adjustment type was not set, so its row shows the label of the factory value.
    EXPECT_EQ(field.Rows(), (Rows{"Field 5 Code Identifier|Code 128", "Field 5 Adjustment Type|Right Addition",
                                  "Field 5 Number of Chars|9"}));
    // Mode 1 marks against the device: the loaded count is the device's.
    EXPECT_EQ(field.States(), (States{1, 0, 0}));

    // Index 10 is past the ten fields, so nothing is listed.
    IndexedList outside(10);
    reader->FillFieldAdjustmentRows(outside.item);
    EXPECT_TRUE(outside.Rows().empty());
}

TEST_F(AdvancedReaderRows, ConcatenationRowsFollowItsStatus)
{
    auto reader = MakeReader();
    ShownList off;
    reader->FillConcatenationRows(off.item);
    // With the status off, only the status row is listed.
    EXPECT_EQ(off.Rows(), (Rows{"Concatenation Status|Disabled"}));

    reader->concatenationStatus.SetValue(1, 0);
    reader->concatenationTimeOut.SetValue(15, 0);
    ShownList on;
    reader->FillConcatenationRows(on.item);
    reader->MarkConcatenationRows(on.item, 2);
    // Both code identifiers are at row 0 by default, so both rows show the table's first name.
    const std::string first = reader->GetCodeIdTable()->GetName(0);
    EXPECT_EQ(on.Rows(), (Rows{"Concatenation Status|Enabled", "Code Identifier 1|" + first,
                               "Code Identifier 2|" + first, "Code 1 Length|1", "Code 2 Length|1",
                               "Concatenation Result Code ID|Use Code 1 ID", "Concatenation TimeOut|15",
                               "Transmission After Time Out|No Code transmission after timeout"}));
    // Only the status and the timeout were changed, so only they are marked 2.
    EXPECT_EQ(on.States(), (States{2, 0, 0, 0, 0, 0, 2, 0}));
}

TEST_F(AdvancedReaderRows, FormattingPageAndTheFormatsRows)
{
    auto reader = MakeReader();
    reader->noMatchResult.SetValue(1, 0);
    // Index 0 is the formatting page: the no-match result followed by one status row per format.
    IndexedList page(0);
    reader->FillAdvancedFormattingRows(page.item);
    reader->MarkAdvancedFormattingRows(page.item, 2);
    EXPECT_EQ(page.Rows(), (Rows{"No Match Result|Transmit data using standard format", "Advanced Format 1|Disabled",
                                 "Advanced Format 2|Disabled", "Advanced Format 3|Disabled",
                                 "Advanced Format 4|Disabled"}));
    EXPECT_EQ(page.States(), (States{2, 0, 0, 0, 0}));

    // A disabled format shows only its status.
    IndexedList format(2, -1);
    reader->FillAdvancedFormattingRows(format.item);
    EXPECT_EQ(format.Rows(), (Rows{"Advanced Format 2|Disabled"}));

    reader->status[1].SetValue(1, 0);
    reader->formats[1].CodeLength().SetValue(13, 0);
    IndexedList enabled(2, -1);
    reader->FillAdvancedFormattingRows(enabled.item);
    reader->MarkAdvancedFormattingRows(enabled.item, 2);
    // An enabled format lists eleven rows, with its status first.
    ASSERT_EQ(enabled.Rows().size(), 11u);
    EXPECT_EQ(enabled.Rows()[0], "Advanced Format 2|Enabled");
    EXPECT_EQ(enabled.States()[0], 2);
    // The third row carries the code length set above, and mode 2 marks it as changed.
    EXPECT_EQ(enabled.Rows()[2].substr(enabled.Rows()[2].find('|')), "|13");
    EXPECT_EQ(enabled.States()[2], 2);

    // A field's page: the field's rows without the status.
    IndexedList field(2, 1);
    reader->FillAdvancedFormattingRows(field.item);
    EXPECT_FALSE(field.Rows().empty());
    EXPECT_EQ(field.Rows()[0].find("Advanced Format"), std::string::npos);

    // Format 5 does not exist, so nothing is listed.
    IndexedList outside(5, -1);
    reader->FillAdvancedFormattingRows(outside.item);
    EXPECT_TRUE(outside.Rows().empty());
}

TEST_F(AdvancedReaderRows, TwoFormatReadersListTwoStatuses)
{
    // Type 16 with release 102 and type 15 with 101 list three rows, the no-match result and two
    // statuses; with the releases swapped all four statuses show.
    for (const auto& [type, release, rows] : {std::tuple{16, 102, 3u}, std::tuple{15, 101, 3u},
                                               std::tuple{16, 101, 5u}, std::tuple{15, 102, 5u}}) {
        auto reader = MakeReader();
        reader->readerType = type;
        reader->softwareRelease = release;
        IndexedList page(0);
        reader->FillAdvancedFormattingRows(page.item);
        EXPECT_EQ(page.Rows().size(), rows) << type << "/" << release;
    }
}

TEST_F(AdvancedReaderRows, IdentityAndSerialInterfaceRows)
{
    auto reader = MakeReader();
    ShownList identity;
    reader->FillIdentityRows(identity.item);
    ASSERT_FALSE(identity.Rows().empty());
    EXPECT_EQ(identity.Rows()[0], "Device Type|Advanced Reader");

    struct Case {
        int release;
        int readerType;
        std::size_t rows;
    };
    // Release 206 with type 0 lists 13 interface rows, with the lock at row 10; release 205, and
    // type 8 at 600, list 10.
    for (const Case c : {Case{206, 0, 13}, Case{205, 0, 10}, Case{600, 8, 10}}) {
        auto serial = MakeReader(0, c.release);
        serial->readerType = c.readerType;
        serial->serialTriggerLock.SetValue(1, 0);
        ShownList list;
        serial->FillInterfaceRows(list.item);
        serial->MarkInterfaceRows(list.item, 2);
        ASSERT_EQ(list.Rows().size(), c.rows) << c.release << "/" << c.readerType;
        // Rows 8 and 9 are the same in every case.
        EXPECT_EQ(list.Rows()[8], "ACK/NACK Protocol|Disabled");
        EXPECT_EQ(list.Rows()[9], "FIFO mode|Enabled");
        if (c.rows == 13) {
            EXPECT_EQ(list.Rows()[10], "Serial Trigger Lock|Enabled");
            EXPECT_EQ(list.States()[10], 2);
        }
    }
}

TEST_F(AdvancedReaderRows, SerialPageRefusesFifoWithAckNackAndOffersTheLockFrom206)
{
    auto reader = MakeReader(0, 206);
    test::FakeControls dialog;
    // The controls are looked up by these ids; a control that is not added takes no part in the
    // exchange.
    dialog.Add(2204, ui::ControlKind::Check);
    dialog.Add(1579, ui::ControlKind::ComboList);
    dialog.Add(2085, ui::ControlKind::Check);
    dialog.Add(1883, ui::ControlKind::ComboList);
    dialog.Add(1884, ui::ControlKind::ComboList);
    dialog.Add(2082, ui::ControlKind::GroupBox);
    dialog.Add(2083, ui::ControlKind::Static);
    dialog.Add(2084, ui::ControlKind::Static);
    dialog.Add(1745, ui::ControlKind::Edit);
    // The third argument 0 fills the controls from the items, and 1 stores the controls into the
    // items.
    EXPECT_EQ(reader->ExchangeInterfaceControls(dialog, 0, 0), 1);
    for (int id : {2085, 1883, 1884, 2082, 2083, 2084})
        EXPECT_TRUE(dialog.IsEnabled(id)) << id;

    // The selection asks for ACK/NACK while FIFO is on.
    dialog.SetCurSel(1579, 1); // ACK/NACK enabled while FIFO is on
    // The store is refused with 0: FIFO stays 1 and ACK/NACK stays 0.
    EXPECT_EQ(reader->ExchangeInterfaceControls(dialog, 0, 1), 0);
    EXPECT_EQ(reader->fifoMode.GetCurrent(), 1);
    EXPECT_EQ(reader->ackNackProtocol.GetCurrent(), 0);

    auto old = MakeReader(0, 205);
    test::FakeControls oldDialog;
    oldDialog.Add(2085, ui::ControlKind::Check);
    oldDialog.Add(2082, ui::ControlKind::GroupBox);
    // At release 205 the two controls are disabled and the serial trigger lock item is disabled as
    // well.
    EXPECT_EQ(old->ExchangeInterfaceControls(oldDialog, 0, 0), 1);
    EXPECT_FALSE(oldDialog.IsEnabled(2085));
    EXPECT_FALSE(oldDialog.IsEnabled(2082));
    EXPECT_EQ(old->serialTriggerLock.IsEnabled(), 0);
}

TEST_F(AdvancedReaderRows, DecodingEnablesKolvixAndDecodingSafety)
{
    // Release 200 is enough for both combo lists to be enabled.
    auto reader = MakeReader(0, 200);
    test::FakeControls dialog;
    dialog.Add(2118, ui::ControlKind::ComboList);
    dialog.Add(2119, ui::ControlKind::ComboList);
    EXPECT_EQ(reader->ExchangeDecodingControls(dialog, 0), 1);
    EXPECT_TRUE(dialog.IsEnabled(2118));
    EXPECT_TRUE(dialog.IsEnabled(2119));
    // The lists hold 2 and 4 choices, so selections 1 and 3 are the last of each.
    EXPECT_EQ(dialog.GetCount(2118), 2);
    EXPECT_EQ(dialog.GetCount(2119), 4);
    dialog.SetCurSel(2118, 1);
    dialog.SetCurSel(2119, 3);
    // A store copies the selections straight into kolvix and decodingSafety.
    EXPECT_EQ(reader->ExchangeDecodingControls(dialog, 1), 1);
    EXPECT_EQ(reader->kolvix.GetCurrent(), 1);
    EXPECT_EQ(reader->decodingSafety.GetCurrent(), 3);
}

TEST_F(AdvancedReaderRows, GroupDialogsStoreTheirItemsAndRefuseOutOfRangeInput)
{
    auto reader = MakeReader();
    test::FakeControls field;
    field.Add(1996, ui::ControlKind::ComboList);
    field.Add(2022, ui::ControlKind::ComboList);
    field.Add(2101, ui::ControlKind::Edit);
    EXPECT_EQ(reader->ExchangeFieldAdjustmentControls(field, 6, 0), 1);
    // The code list holds one entry per code plus one more, as the field codes count from 1.
    EXPECT_EQ(field.GetCount(1996), reader->codeCount + 1);
    field.SetCurSel(1996, 3);
    field.SetCurSel(2022, 2);
    field.SetText(2101, "150");
    // "150" is refused and the call returns 0; the count stays 0, but the code selection 3 is
    // already stored.
    EXPECT_EQ(reader->ExchangeFieldAdjustmentControls(field, 6, 1), 0);
    EXPECT_EQ(reader->fieldNumberOfChars[6].GetCurrent(), 0);
    EXPECT_EQ(reader->fieldCodeIdentifier[6].GetCurrent(), 3);
    field.SetText(2101, "42");
    // "42" is accepted, and the adjustment selection 2 is stored with it.
    EXPECT_EQ(reader->ExchangeFieldAdjustmentControls(field, 6, 1), 1);
    EXPECT_EQ(reader->fieldNumberOfChars[6].GetCurrent(), 42);
    EXPECT_EQ(reader->fieldAdjustmentType[6].GetCurrent(), 2);
    // Field index 10 is past the ten fields, yet the call returns 1.
    EXPECT_EQ(reader->ExchangeFieldAdjustmentControls(field, 10, 1), 1);

    test::FakeControls replacement;
    replacement.Add(2121, ui::ControlKind::Check);
    replacement.Add(2122, ui::ControlKind::ComboList);
    replacement.Add(2123, ui::ControlKind::ComboList);
    replacement.Add(2124, ui::ControlKind::ComboList);
    EXPECT_EQ(reader->ExchangeReplacementControls(replacement, 2, 0), 1);
    replacement.SetCheck(2121, 1);
    replacement.SetCurSel(2122, 1);
    // The character lists are indexed by character code, so selection 'a' stores 'a'.
    replacement.SetCurSel(2123, 'a');
    // Selection 128 is "Disabled" and is stored as 255.
    replacement.SetCurSel(2124, 128); // "Disabled"
    EXPECT_EQ(reader->ExchangeReplacementControls(replacement, 2, 1), 1);
    EXPECT_EQ(reader->characterReplacementState[2].GetCurrent(), 1);
    EXPECT_EQ(reader->replaceCode[2].GetCurrent(), 1);
    EXPECT_EQ(reader->charToBeReplace[2].GetCurrent(), 'a');
    EXPECT_EQ(reader->charToReplace[2].GetCurrent(), 255);

    test::FakeControls concatenation;
    concatenation.Add(2132, ui::ControlKind::Check);
    concatenation.Add(2126, ui::ControlKind::Edit);
    concatenation.Add(2128, ui::ControlKind::Edit);
    concatenation.Add(2130, ui::ControlKind::Radio);
    concatenation.Add(2131, ui::ControlKind::Radio);
    EXPECT_EQ(reader->ExchangeConcatenationControls(concatenation, 0), 1);
    // Filling shows code 1's default length 1 as text.
    EXPECT_EQ(concatenation.GetText(2126), "1");
    concatenation.SetCheck(2132, 1);
    concatenation.SetText(2126, "12");
    concatenation.SetText(2128, "x");
    concatenation.SetRadio(2130, 2, 1);
    // "x" for the timeout refuses the store with 0, but the status, the length 12 and the result
    // code ID are stored and the timeout keeps 0.
    EXPECT_EQ(reader->ExchangeConcatenationControls(concatenation, 1), 0);
    EXPECT_EQ(reader->concatenationStatus.GetCurrent(), 1);
    EXPECT_EQ(reader->concatCodeLength[0].GetCurrent(), 12);
    EXPECT_EQ(reader->concatenationTimeOut.GetCurrent(), 0);
    EXPECT_EQ(reader->concatenationResultCodeId.GetCurrent(), 1);
}

TEST_F(AdvancedReaderRows, FormattingPageAndWizardPages)
{
    auto reader = MakeReader();
    // Type 16 with release 102 is a two-format reader, as TwoFormatReadersListTwoStatuses shows.
    reader->readerType = 16;
    reader->softwareRelease = 102;
    test::FakeControls page;
    for (int id : {2133, 2134, 1606, 1607})
        page.Add(id, ui::ControlKind::Check);
    page.Add(2135, ui::ControlKind::ComboList);
    EXPECT_EQ(reader->ExchangeAdvancedFormattingControls(page, 0, 0, 0), 1);
    // Control 2134 is enabled while 1606 and 1607 are disabled for this reader.
    EXPECT_TRUE(page.IsEnabled(2134));
    EXPECT_FALSE(page.IsEnabled(1606));
    EXPECT_FALSE(page.IsEnabled(1607));
    page.SetCheck(2134, 1);
    page.SetCurSel(2135, 1);
    // The store sets status[1] from control 2134 and the no-match result from the list selection
    // 1.
    EXPECT_EQ(reader->ExchangeAdvancedFormattingControls(page, 0, 3, 1), 1);
    EXPECT_EQ(reader->status[1].GetCurrent(), 1);
    EXPECT_EQ(reader->noMatchResult.GetCurrent(), 1);

    // The match-code page of format 3; a refused store keeps the page open.
    test::FakeControls wizard;
    wizard.Add(2137, ui::ControlKind::Edit);
    // The second argument 1 selects the wizard pages, and index 2 is formats[2], format 3.
    EXPECT_EQ(reader->ExchangeAdvancedFormattingControls(wizard, 1, 2, 0), 1);
    wizard.SetText(2137, "150");
    // "150" is refused with 0, so the page stays open and the code length keeps 0.
    EXPECT_EQ(reader->ExchangeAdvancedFormattingControls(wizard, 1, 2, 1), 0);
    EXPECT_EQ(reader->formats[2].CodeLength().GetCurrent(), 0);
    wizard.SetText(2137, "20");
    EXPECT_EQ(reader->ExchangeAdvancedFormattingControls(wizard, 1, 2, 1), 1);
    EXPECT_EQ(reader->formats[2].CodeLength().GetCurrent(), 20);
    // Format indexes 4 and -1 are past the formats, yet the calls return 1.
    EXPECT_EQ(reader->ExchangeAdvancedFormattingControls(wizard, 1, 4, 1), 1);
    EXPECT_EQ(reader->ExchangeAdvancedFormattingControls(wizard, 1, -1, 1), 1);
}

TEST_F(AdvancedReaderRows, TreeOfAnAdvancedReader)
{
    auto reader = MakeReader();
    reader->status[0].SetValue(1, 0);
    // Format 1 is enabled with one field and fixed field 2 has a length, so both get nodes under
    // FORMAT 1.
    reader->formats[0].FieldCount().SetValue(1, 0);
    reader->formats[0].Fixed(1).Length().SetValue(2, 0);
    // Format 4 has fields but is disabled, so it gets no field nodes.
    reader->formats[3].FieldCount().SetValue(4, 0); // disabled: no field nodes
    test::FakeTreeNodes tree;
    const ui::TreeHandle configuration = reader->InsertTreeNodes(tree);
    EXPECT_EQ(tree.NodeText(configuration), "CONFIGURATION");
    const std::string dump = tree.Dump();
    // FIELD ADJUSTMENT lists FIELD 1 to FIELD 10 whatever the fields hold.
    EXPECT_NE(dump.find("    DATA FORMAT (2, 18)\n"
                        "      CODE TABLE (2, 19)\n"
                        "      FIELD ADJUSTMENT (13, 20)\n"
                        "        FIELD 1 (2, 21)\n"),
              std::string::npos)
        << dump;
    EXPECT_NE(dump.find("        FIELD 10 (2, 30)\n"
                        "      REPLACEMENT (2, 31)\n"
                        "        CHARACTER 1 (2, 32)\n"
                        "        CHARACTER 2 (2, 33)\n"
                        "        CHARACTER 3 (2, 34)\n"
                        "    POWER SAVE (5, 35)\n"),
              std::string::npos)
        << dump;
    // The tail fixes the order of the last nodes, with CONCATENATION after the formats.
    const std::string tail = "    READING PARAMETERS (7, 37)\n"
                             "    ADVANCED FORMATTING (2, 38)\n"
                             "      FORMATTING (2, 39)\n"
                             "        FORMAT 1 (8, 40)\n"
                             "          ADVANCED FIELD 1 (2, 44)\n"
                             "          ADVANCED FIELD 2 (2, 45)\n"
                             "          FIXED FIELD 2 (2, 50)\n"
                             "        FORMAT 2 (8, 41)\n"
                             "        FORMAT 3 (8, 42)\n"
                             "        FORMAT 4 (8, 43)\n"
                             "      CONCATENATION (14, 72)\n";
    const auto at = dump.find("    READING PARAMETERS");
    ASSERT_NE(at, std::string::npos) << dump;
    EXPECT_EQ(dump.substr(at, tail.size()), tail) << dump;
    // The advanced formatting node is made visible.
    EXPECT_TRUE(tree.WasMadeVisible(tree.FindByData(GroupCode::AdvancedFormatting)));
}

TEST_F(AdvancedReaderRows, TreeWithoutFormats3And4OrWithoutFormatting)
{
    auto two = MakeReader();
    two->readerType = 16;
    two->softwareRelease = 102;
    test::FakeTreeNodes tree;
    two->InsertTreeNodes(tree);
    // A two-format reader gets nodes for formats 1 and 2 only.
    EXPECT_NE(tree.FindByData(GroupCode::AdvFormat(2)), ui::TreeNone);
    EXPECT_EQ(tree.FindByData(GroupCode::AdvFormat(3)), ui::TreeNone);
    EXPECT_EQ(tree.FindByData(GroupCode::AdvFormat(4)), ui::TreeNone);

    // Type 18 with reader character 0 and type 17 with 38 get neither formatting nor concatenation
    // nodes.
    for (const auto& [type, character] : {std::pair{18, 0}, std::pair{17, 38}}) {
        auto none = MakeReader();
        none->readerType = type;
        none->readerCharacter = character;
        test::FakeTreeNodes empty;
        none->InsertTreeNodes(empty);
        EXPECT_EQ(empty.FindByData(GroupCode::AdvancedFormatting), ui::TreeNone);
        EXPECT_EQ(empty.FindByData(GroupCode::Concatenation), ui::TreeNone);
        // InsertAdvancedFormattingNodes called directly on such a reader also returns no node.
        EXPECT_EQ(none->InsertAdvancedFormattingNodes(empty, ui::TreeNone), ui::TreeNone);
    }
    auto shown = MakeReader();
    shown->readerType = 17;
    // Type 17 with reader character 3 does get the formatting node.
    shown->readerCharacter = 3;
    test::FakeTreeNodes some;
    shown->InsertTreeNodes(some);
    EXPECT_NE(some.FindByData(GroupCode::AdvancedFormatting), ui::TreeNone);
}
