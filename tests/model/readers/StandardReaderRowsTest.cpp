// Settings rows, row marks and tree nodes of the Standard reader.
#include "model/items/GroupCodes.h"
#include "symbology/identifiers/CodeIdTable.h"
#include "tests/model/readers/RowsTestModel.h"
#include "tests/model/readers/StandardReaderTestSupport.h"
#include "tests/support/FakeTreeNodes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using stdtest::MakeReader;
using stdtest::Reader;
using rowstest::ShownList;
using Strings = std::vector<std::string>;

// A release 600 list starts with an empty "|" row and ends with the three serial trigger rows, 13
// rows in all. The enable character 13 is shown as "CR", and the disable character at its default
// as "Disabled".
TEST(StandardReaderRows, SerialListWithTheProtocolOptionsAndTheLock)
{
    auto model = MakeReader(600);
    model->serialTriggerLock.SetValue(1, 0);
    model->serialTriggerEnableCharacter.SetValue(13, 0);
    ShownList shown;
    model->FillInterfaceRows(shown.item);
    EXPECT_EQ(shown.Rows(), (Strings{"|", "Baud Rate|9600", "Parity|Disabled", "Data Bits|8", "Stop Bits|1",
                                     "HandShaking|Disabled", "Inter-Character Delay|0", "RX Timeout|50",
                                     "ACK/NACK Protocol|Disabled", "FIFO mode|Enabled", "Serial Trigger Lock|Enabled",
                                     "Serial Trigger Enable Character|CR",
                                     "Serial Trigger Disable Character|Disabled"}));

    // Only the lock and the enable character (rows 10 and 11) were set with SetValue, so only they
    // take the mark's number. A value set by LoadValue counts as changed under mark 2 but not
    // under mark 1, so the FIFO row (index 9) is 0 under mark 1 and 2 under mark 2.
    model->MarkInterfaceRows(shown.item, 2);
    EXPECT_EQ(shown.States(), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 0}));
    model->fifoMode.LoadValue(0);
    model->MarkInterfaceRows(shown.item, 1);
    EXPECT_EQ(shown.States(), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0}));
    model->MarkInterfaceRows(shown.item, 2);
    EXPECT_EQ(shown.States()[9], 2);
}

// Release 599 drops the three serial trigger rows, so 13 rows become 10. ACK/NACK stays, and FIFO
// mode is now the last row.
TEST(StandardReaderRows, BeforeRelease600TheSerialListHasNoLock)
{
    auto model = MakeReader(599);
    ShownList shown;
    model->FillInterfaceRows(shown.item);
    EXPECT_EQ(shown.Rows().size(), 10u);
    EXPECT_EQ(shown.Rows().back(), "FIFO mode|Enabled");
}

// The reader character and the release together decide whether the emulation row appears. It
// appears for character 3 at release 600 and for character 1 at 700. It is missing for character 3
// at 599 and for character 8 at 700.
TEST(StandardReaderRows, WedgeListShowsTheEmulationWhereTheReaderHasIt)
{
    struct Case {
        int character;
        int release;
        bool shown;
    };
    for (const Case& c : {Case{3, 600, true}, Case{1, 700, true}, Case{3, 599, false}, Case{8, 700, false}}) {
        auto model = MakeReader(c.release);
        model->readerCharacter = c.character;
        // Interface kind 2 selects the wedge list in place of the serial one. The emulation value
        // set here is what makes its row marked 2 when the row is shown.
        model->kindOfInterface.SetValue(2, 0);
        model->controlCharacterEmulation.SetValue(1, 0);
        ShownList shown;
        model->FillInterfaceRows(shown.item);
        model->MarkInterfaceRows(shown.item, 2);
        // The nationality text keeps its trailing spaces as the model formats them. An empty "|"
        // row always closes the wedge list, after the emulation row when there is one.
        Strings rows = {"Num Lock|Unchanged", "Keyboard Nationality|USA    ", "Caps Lock|OFF",
                        "Inter-Character Delay|0", "Inter-Code Delay|0"};
        std::vector<int> states = {0, 0, 0, 0, 0};
        if (c.shown) {
            rows.push_back("Control Character Emulation|Ctrl + key");
            states.push_back(2);
        }
        rows.push_back("|");
        states.push_back(0);
        // Streaming the case into the message tells which of the four cases failed.
        EXPECT_EQ(shown.Rows(), rows) << c.character << " " << c.release;
        EXPECT_EQ(shown.States(), states) << c.character << " " << c.release;
    }
}

// With the code identifier at 0 the list is a single "Disabled|" row. Choices 1 to 3 each give 26
// rows that pair the table name with the table letter (1), the AIM id (2) or the AIM id passed
// through FormatPairs with the row's pair (3).
TEST(StandardReaderRows, CustomCodeRowsByCodeIdentifier)
{
    auto model = MakeReader();
    // The table belongs to the model and is only read here to build the expected text.
    const CCodeIdTable& table = *model->GetCodeIdTable();

    ShownList disabled;
    model->FillCustomCodeIdRows(disabled.item);
    EXPECT_EQ(disabled.Rows(), (Strings{"Disabled|"}));

    for (int choice : {1, 2, 3}) {
        model->codeIdentifier.SetValue(choice, 0);
        ShownList shown;
        model->FillCustomCodeIdRows(shown.item);
        ASSERT_EQ(shown.Rows().size(), 26u) << choice;
        for (int row = 0; row < 26; ++row) {
            std::string value = choice == 1 ? table.GetLetter(row) : table.GetAimId(row);
            if (choice == 3)
                model->customCodeIdentifier.FormatPairs(value, row);
            EXPECT_EQ(shown.Rows()[row], table.GetName(row) + "|" + value) << choice << " " << row;
        }
    }
    // The loop left the identifier at 3, so row 0 shows the custom table's text for the first
    // code.
    ShownList custom;
    model->FillCustomCodeIdRows(custom.item);
    EXPECT_EQ(custom.Rows()[0], "2/5 interleaved|N - Disabled");
}

// Editing element 5 changes only the third pair, so only row 2 is marked. It gets state 1 even
// though the mark argument is 2. Once the identifier is no longer 3, the same call clears every
// mark to 0.
TEST(StandardReaderRows, CustomCodeMarksOnlyWhileTheTableIsInForce)
{
    auto model = MakeReader();
    // 52 ints hold 26 pairs, two per row. GetPairs fills them from the item, and SetValues(0, 26,
    // pairs) writes all 26 back.
    int pairs[52];
    model->customCodeIdentifier.GetPairs(nullptr, pairs);
    pairs[5] = '!';
    model->customCodeIdentifier.SetValues(0, 26, pairs);
    model->codeIdentifier.SetValue(3, 0);
    ShownList shown;
    model->FillCustomCodeIdRows(shown.item);

    model->MarkCustomCodeIdRows(shown.item, 2);
    std::vector<int> expected(26, 0);
    expected[2] = 1;
    EXPECT_EQ(shown.States(), expected);

    model->codeIdentifier.SetValue(2, 0);
    model->MarkCustomCodeIdRows(shown.item, 2);
    EXPECT_EQ(shown.States(), std::vector<int>(26, 0));
}

// The power-save rows follow registry order, not alphabetical order. Only Sleep Time Out was set,
// so only row 2 is marked. The reading and decoding lists are checked at fixed positions: 11 rows,
// with Trigger Type at 6 and the focus range at 10.
TEST(StandardReaderRows, RegistryGroupsListTheAddedItemsInRegistryOrder)
{
    auto model = MakeReader();
    model->sleepTimeOut.SetValue(30, 0);
    ShownList power;
    model->FillPowerSaveRows(power.item);
    model->MarkPowerSaveRows(power.item, 2);
    EXPECT_EQ(power.Rows(), (Strings{"Illuminator/Laser driver|No change before Beep", "Sleep State|Disabled",
                                     "Sleep Time Out|30", "Standby|Disabled"}));
    EXPECT_EQ(power.States(), (std::vector<int>{0, 0, 2, 0}));

    ShownList reading;
    model->FillReadingRows(reading.item);
    EXPECT_EQ(reading.Rows().size(), 11u);
    EXPECT_EQ(reading.Rows()[6], "Trigger Type|Hardware Trigger");
    EXPECT_EQ(reading.Rows()[10], "Software Focus Range|Factory Focus Range");

    ShownList decoding;
    model->FillDecodingRows(decoding.item);
    EXPECT_EQ(decoding.Rows().back(), "Decoding Safety|One Read (Disabled)");
}

// The default reader (trigger 1, pdf 0) gives six rows. With trigger 0 and technology 0 the list
// has five rows ending in "Button Trigger|Without", so the PDF row is left out even though pdf is
// 1. With the default technology 3 and pdf 1, that row reads "Yes".
TEST(StandardReaderRows, IdentityRows)
{
    auto model = MakeReader();
    model->softwareReleaseText = "6.00";
    model->identificationAnswer = "STD 6.00";
    ShownList shown;
    model->FillIdentityRows(shown.item);
    EXPECT_EQ(shown.Rows(), (Strings{"Device Type|Standard Reader", "Device Name|STANDARD READER",
                                     "Software Release|6.00", "Gun Answer|STD 6.00", "Button Trigger|With",
                                     "PDF Reader|No"}));

    auto laser = Reader{.trigger = 0, .technology = 0, .pdf = 1}.Make();
    ShownList plain;
    laser->FillIdentityRows(plain.item);
    EXPECT_EQ(plain.Rows().size(), 5u);
    EXPECT_EQ(plain.Rows()[4], "Button Trigger|Without");

    auto pdf = Reader{.pdf = 1}.Make();
    ShownList withPdf;
    pdf->FillIdentityRows(withPdf.item);
    EXPECT_EQ(withPdf.Rows()[5], "PDF Reader|Yes");
}

// Marking an empty list adds nothing, so the list still has no rows afterwards.
TEST(StandardReaderRows, ReplacementRowsStayEmpty)
{
    auto model = MakeReader();
    ShownList shown;
    model->FillReplacementRows(shown.item);
    model->MarkReplacementRows(shown.item, 2);
    EXPECT_TRUE(shown.Rows().empty());
}

// InsertTreeNodes returns the CONFIGURATION node, which sits under the reader's root node. Each
// dump line indents two spaces per depth and ends with the node's image and code. For example,
// line(2, "POWER SAVE", 5, 35) gives four spaces, "POWER SAVE (5, 35)" and a newline.
TEST(StandardReaderTree, GroupNodesUnderConfiguration)
{
    auto model = MakeReader();
    test::FakeTreeNodes tree;
    const ui::TreeHandle configuration = model->InsertTreeNodes(tree);
    EXPECT_EQ(tree.NodeText(configuration), "CONFIGURATION");

    const auto line = [](int depth, const std::string& text, int image, int code) {
        return std::string(static_cast<std::size_t>(depth) * 2, ' ') + text + " (" + std::to_string(image) + ", "
               + std::to_string(code) + ")\n";
    };
    std::string expected = line(0, "STANDARD READER", 1, 1) + line(1, "CONFIGURATION", 11, 2)
                           + line(2, "INTERFACE SELECTION", 4, 85) + line(3, "SETTINGS", 4, 17)
                           + line(2, "DATA FORMAT", 2, 18) + line(3, "CODE TABLE", 2, 19)
                           + line(2, "POWER SAVE", 5, 35) + line(2, "DECODING PARAMETERS", 2, 36)
                           + line(2, "CODE SELECTION", 6, 11);
    // The five slots hang under CODE SELECTION with codes 12 to 16, continuing on from its code
    // 11.
    for (int slot = 1; slot <= 5; ++slot)
        expected += line(3, "SLOT " + std::to_string(slot), 2, 11 + slot);
    expected += line(2, "READING PARAMETERS", 7, 37) + line(1, "PROPERTIES", 10, 82) + line(2, "DEVICE", 12, 83);
    EXPECT_EQ(tree.Dump(), expected);

    // The extra nodes answer their top node.
    test::FakeTreeNodes extra;
    // With no parent (TreeNone), the extra nodes still start at DATA FORMAT, and that node's
    // handle is what comes back.
    const ui::TreeHandle dataFormat = model->InsertExtraNodes(extra, ui::TreeNone);
    EXPECT_EQ(extra.NodeText(dataFormat), "DATA FORMAT");
}

} // namespace
