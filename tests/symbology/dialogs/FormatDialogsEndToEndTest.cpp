// Headers and terminators, a code selection and an advanced format edited through their dialogs
// on an Advanced reader, written to the simulated reader, saved, and read back into a fresh model.
#include "model/readers/AdvancedReader.h"
#include "model/xml/XmlDocument.h"
#include "symbology/advanced/AdvFormattingDlg.h"
#include "symbology/advanced/AdvFormatWizard.h"
#include "symbology/advanced/DivideCodePage.h"
#include "symbology/advanced/FieldSeparatorPage.h"
#include "symbology/advanced/FieldsOrderPage.h"
#include "symbology/advanced/MatchCodePage.h"
#include "symbology/dialogs/CodeSelectionDlg.h"
#include "symbology/dialogs/CodeSelectionItem.h"
#include "symbology/dialogs/DataFormatDlg.h"
#include "symbology/families/CodeFamily.h"
#include "tests/link/SimReaderFixture.h"
#include "tests/model/readers/TestReaderModel.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/FakeListRows.h"

#include <QAbstractButton>

#include <memory>
#include <string>

namespace {

using Ints = std::vector<int>;

// The arguments match ModelDialogTest::UseAdvanced's defaults (release 206, class type 0, the same
// reader setup), so the plugged model and the fresh model built for the reload start from equal
// defaults, and only what the file carries can make them differ.
std::unique_ptr<CAdvancedReader> MakeAdvanced()
{
    return std::make_unique<CAdvancedReader>(0, 206, 0, std::make_unique<CReaderSetup>(3, 0, 1, 0, 0, -1, 0));
}

} // namespace

class FormatDialogsEndToEnd : public SimReaderFixture {
protected:
    void SetUp() override
    {
        SimReaderFixture::SetUp();
        sim::ReaderProfile profile;
        profile.identity = "ADVANCED 2.06";
        // The unique_ptr moves into Plug, which attaches the model to the simulated reader under
        // this profile's identity and hands back a raw pointer. The test uses that pointer only to
        // copy the identification answer before the final comparison.
        model = Plug(MakeAdvanced(), profile);
    }
    // Goes through the real Qt button, so the dialog's click handlers run just as they would for a
    // user.
    static void Click(ui::qt::ControlTable& dlg, int id) { dlg.ControlAs<QAbstractButton>(id)->click(); }

    CAdvancedReader* model = nullptr;
};

TEST_F(FormatDialogsEndToEnd, EditedWrittenSavedAndReadBack)
{
    // Headers STX and "[", terminators ETX in place of the reader's CR LF.
    using D = CDataFormatDlg;
    CDataFormatDlg dataFormat;
    test::DialogDriver typing;
    // Each step runs while the dialog is shown modally. The combo index equals the character code,
    // so SetCurSel(kHeaderAdd, 2) picks code 2. The two adds give headers {2, '['}, checked after
    // the reload. The two deletes clear the reader's CR LF, and adding 3 leaves {3}.
    typing.Then([&] {
        for (int code : {2, int('[')}) {
            dataFormat.SetCurSel(D::kHeaderAdd, code);
            Click(dataFormat, D::kAddHeader);
        }
        Click(dataFormat, D::kDeleteTerminator);
        Click(dataFormat, D::kDeleteTerminator);
        dataFormat.SetCurSel(D::kTerminatorAdd, 3);
        Click(dataFormat, D::kAddTerminator);
        dataFormat.Press(ui::IDOK);
    });
    // Run returns the button that closed the dialog. Asserting IDOK stops the test at this point
    // if a step never closed it.
    ASSERT_EQ(typing.Run(dataFormat), ui::IDOK);

    // Slot 3's Code 39 lengths.
    test::FakeListRows list({"Parameter", "Value"});
    CCodeSelectionItem slot;
    // The slot number picks which code-selection slot the item edits. The written output checks
    // slot 3 as Code 39 of 4 to 20 characters.
    slot.m_slotNumber = 3;
    test::DialogDriver lengths;
    lengths.Then([&] {
        auto& dlg = *test::DialogDriver::Shown<CCodeSelectionDlg>();
        // The lengths are typed as text and only judged when the dialog stores them. Here 4 ≤ 20,
        // so the store is accepted.
        dlg.SetText(CodeSelectionIds::MinLength, "4");
        dlg.SetText(CodeSelectionIds::MaxLength, "20");
        dlg.Press(ui::IDOK);
    });
    // RunWhile runs the callable, which opens the dialog itself, feeds it the queued steps, and
    // returns the callable's result.
    ASSERT_EQ(lengths.RunWhile([&] { return slot.Edit(&list); }), ui::IDOK);

    // Format 1 enabled, then edited: EAN 13 codes of 13 characters, two fields split at "-".
    test::DialogDriver enabling;
    enabling.Then([&] {
        auto& dlg = *test::DialogDriver::Shown<CAdvFormattingDlg>();
        dlg.SetCheck(CAdvFormattingDlg::kFormat1, 1);
        dlg.Press(ui::IDOK);
    });
    // Called with 0, EditAdvancedFormatting opens CAdvFormattingDlg, as this step expects. Called
    // with 1 below, it opens the wizard for the format enabled here.
    ASSERT_EQ(enabling.RunWhile([] { return EditAdvancedFormatting(0); }), ui::IDOK);
    test::DialogDriver wizard;
    // The shown wizard is looked up again in every step, so no step keeps a pointer from an
    // earlier page.
    auto sheet = [] { return test::DialogDriver::Shown<CAdvFormatWizard>(); };
    wizard.Then([&] {
        CAdvFormatPage& page = sheet()->PageById(CMatchCodePage::IDD);
        page.SetText(CMatchCodePage::kCodeLength, "13");
        sheet()->PressNext();
    });
    wizard.Then([&] {
        sheet()->PageById(CDivideCodePage::IDD).SetRadio(CDivideCodePage::kFirstRadio, 5, 1);
        sheet()->PressNext();
    });
    wizard.Then([&] {
        CAdvFormatPage& page = sheet()->PageById(CAdvFormatWizard::kSeparatorIds[0]);
        page.SetCurSel(CFieldSeparatorPage::kKind, 0);
        page.SetCurSel(CFieldSeparatorPage::kSeparator, '-');
        sheet()->PressNext();
    });
    wizard.Then([&] {
        sheet()->PageById(CAdvFormatWizard::kSeparatorIds[1]).SetCurSel(CFieldSeparatorPage::kKind, 2);
        sheet()->PressNext();
    });
    // This page is passed with its values left as they are.
    wizard.Then([&] { sheet()->PressNext(); });
    wizard.Then([&] {
        sheet()->PageById(CFieldsOrderPage::IDD).SetCurSel(CFieldsOrderPage::kTransmitCount, 1);
        sheet()->PressFinish();
    });
    // A wizard ends through Finish, so its result is ID_WIZFINISH rather than IDOK.
    ASSERT_EQ(wizard.RunWhile([] { return EditAdvancedFormatting(1); }), ui::ID_WIZFINISH);
    // No dialog or wizard page raised a message box, so none of the entered values was refused.
    EXPECT_EQ(boxes.Count(), 0);

    // Write returns 1 here, and the expected string is the exact byte sequence the simulated
    // reader received, in order.
    transfer->SetMode(TransferMode::WriteWizard, 0);
    ASSERT_EQ(transfer->Write(), 1);
    EXPECT_EQ(Core().Received(), "\r$+$*\r$+CP0$-\r"
                                 "$+AZ0\rAC120499\rAA1AP0AAG1AAH1AAJ1AAI1\rAB11AB*0420\rEQ0AI11\r\r$-\r"
                                 "$+HA0HB0HC13HD0HE00HF2\rHG02D0HH0HG2HH0HI0HJ0HK212HL0\rHM0\r$-\r"
                                 "$+HN11$-\r"
                                 "$+\r$-\r"
                                 "$+EA02025BEA1103$-\r")
        << "slot 3 goes out as Code 39 of 4 to 20 characters, format 1 split at \"-\", the header \"[\" as 5B";
    EXPECT_EQ(Core().GarbledChunks(), 0);

    // Saved serialises the document. The schema check runs only where xmllint is installed, so the
    // test also runs without it.
    const std::string saved = Saved();
    if (rmtest::HaveXmllint()) {
        EXPECT_TRUE(rmtest::XmllintAccepts(saved));
    }
    CXmlDocument file;
    ASSERT_TRUE(file.LoadText(saved));
    // The fresh model starts from the same defaults as the edited one. LoadAllXml then supplies
    // only what the file holds, and the next expectations check the headers, terminators and
    // format 1 separator that came back.
    std::unique_ptr<CAdvancedReader> fresh = MakeAdvanced();
    fresh->LoadAllXml(file);
    EXPECT_EQ(fresh->headers.GetValueList(), (Ints{2, '['}));
    EXPECT_EQ(fresh->terminators.GetValueList(), (Ints{3}));
    EXPECT_EQ(fresh->formats[0].GetFieldCount(), 1);
    EXPECT_EQ(fresh->formats[0].Field(0).Separator().GetCurrent(), '-');
    // The identity answer comes from the connection, not from the file.
    fresh->identificationAnswer = model->identificationAnswer;
    doc->SetMainModel(std::move(fresh));
    // Saving again after the swap must give text identical to the first save. Any value the file
    // failed to carry would show up as a difference here.
    EXPECT_EQ(Saved(), saved) << "the fresh model holds what the edited one held";
}
