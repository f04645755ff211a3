/*
 * Tests BuildProgrammingSheet on the WriteFixture's transfer. It fills the sheet with headings
 * starting with "~" and with command fragments for the current model. The tests check those lines
 * and also that nothing went on the wire, the port stayed closed, no sleep was taken and no
 * message box appeared.
 */
#include "tests/link/WriteTestSupport.h"

using Lines = std::vector<std::string>;

class ProgrammingSheet : public writetest::WriteFixture {};

TEST_F(ProgrammingSheet, HoldsEveryHeadingAndFragmentWithoutTouchingThePort)
{
    // Beeper tone 2 and baud rate 7 show up in the expected sheet as the fragments "BH2" and
    // "CD7".
    model->beeperTone.SetValue(2, 0);
    model->baudRate.SetValue(7, 0);
    // The port is closed first, so the checks below show that building the sheet neither writes to
    // it nor reopens it.
    Port().Close();
    ASSERT_EQ(transfer->BuildProgrammingSheet(), 1);

    EXPECT_EQ(sheet, (Lines{"~READ DOWN FROM HERE:", "~Restore Default:", "$+$*", "", "~Set RS232 Interface Selection:",
                            "$+CP0$-", "", "~Enter Configuration:", "~Reading Parameters", "$+", "", "BH2", "", "$-",
                            "", "$+", "", "~Interface", "CD7", "", "$-", "", "~Exit and Save configuration:"}));
    EXPECT_EQ(wire, "");
    EXPECT_FALSE(Port().IsOpen());
    EXPECT_EQ(com1->OpenCount(), 2); // the fixture's own opens
    EXPECT_TRUE(clock.Sleeps().empty());
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(ProgrammingSheet, ListsTheGunsRestoreForABaseStation)
{
    // A station carrying a gun adds the gun's restore heading with "$+RX0$-"; the gun's standby
    // change comes with a "~Power Save" heading.
    doc->SetMainModel(rmtest::MakeStationWithGun());
    rmtest::GunOf(*doc->currentModel).standby.SetValue(5, 0);
    ASSERT_EQ(transfer->BuildProgrammingSheet(), 1);
    const Lines headings = Headings();
    EXPECT_EQ(headings, (Lines{"~READ DOWN FROM HERE:", "~Restore Default:", "~Restore Gun Default:",
                               "~Set RS232 Interface Selection:", "~Enter Configuration:", "~Power Save",
                               "~Exit and Save configuration:"}));
    EXPECT_NE(std::find(sheet.begin(), sheet.end(), "$+RX0$-"), sheet.end());
    EXPECT_NE(std::find(sheet.begin(), sheet.end(), "PA"), sheet.end());
}

TEST_F(ProgrammingSheet, PrintingListsInterfaceOverAVirtualConnectionWithoutWarning)
{
    model->virtualConnection = 1;
    model->kindOfInterface.SetValue(1, 0);
    CReaderModel::SetViewPrinting(1);
    // The result is kept and printing is switched back off before any assertion, so later tests do
    // not run in printing mode.
    const int result = transfer->BuildProgrammingSheet();
    CReaderModel::SetViewPrinting(0);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(boxes.Count(), 0);
    EXPECT_NE(std::find(sheet.begin(), sheet.end(), "~Interface"), sheet.end());
}
