// A Standard reader's items edited in the value editor, then the model written to the
// simulated reader: the reader receives exactly the edited values.
#include "model/readers/StandardReader.h"
#include "shell/dialogs/ValueEditorDlg.h"
#include "tests/link/SimReaderFixture.h"
#include "tests/support/DialogDriver.h"

#include <memory>
#include <string>
#include <vector>

using Lines = std::vector<std::string>;

class ValueEditorEndToEnd : public SimReaderFixture {};

TEST_F(ValueEditorEndToEnd, EditedItemsReachTheReader)
{
    sim::ReaderProfile profile;
    profile.identity = "STANDARD 6.00";
    auto* model = Plug(std::make_unique<CStandardReader>(0, 600, 1, std::make_unique<CReaderSetup>(3, 0, 1, 0, 0, -1, 0)),
                       profile);

    // A wrong entry first: refused with its message, nothing stored.
    CValueEditorDlg flash;
    flash.SetItem(&model->flashOnDuration);
    test::DialogDriver typing;
    typing.Then([&] {
        flash.SetText(CValueEditorDlg::kEdit, "100");
        flash.Press(ui::IDOK);
    });
    typing.Then([&] {
        flash.SetText(CValueEditorDlg::kEdit, "20");
        flash.Press(ui::IDOK);
    });
    ASSERT_EQ(typing.Run(flash), ui::IDOK);
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().text, "Value out of range.\nPlease enter an integer between 1 and 99.");
    EXPECT_EQ(model->flashOnDuration.GetCurrent(), 20);
    EXPECT_EQ(doc->GetChangeCount(), 1) << "OK tells the change list";

    transfer->SetMode(TransferMode::WriteWizard, 0);
    ASSERT_EQ(transfer->Write(), 1);
    EXPECT_EQ(Core().Received(), "\r$+$*\r$+CP0$-\r$+BB020$-\r");
    EXPECT_EQ(Core().Frames(), (Lines{"CP0", "BB020"}));
}
