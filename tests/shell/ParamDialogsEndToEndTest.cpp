// Parameter dialogs end to end on models made by the device factory: a reading edit on a Talvor
// serial reader and the radio modem's Frame Packing on the interface sheet's second tab, written
// to the simulated reader, saved, and loaded into a fresh model that saves the same text.
#include "model/readers/ReaderFactory.h"
#include "model/xml/XmlDocument.h"
#include "readers/ReaderCatalogue.h"
#include "readers/TalvorSerialReader.h"
#include "readers/VeyraModem.h"
#include "shell/dialogs/DeviceInterfaceSheet.h"
#include "shell/dialogs/InterfacePages.h"
#include "shell/dialogs/ReadingDlgs.h"
#include "shell/views/GroupSettingsItems.h"
#include "tests/link/SimReaderFixture.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/FakeListRows.h"

#include <memory>
#include <string>

namespace {

constexpr unsigned kTalvorSerial = 9, kRadioModem = 7;

class ParamDialogsEndToEnd : public SimReaderFixture {
protected:
    void SetUp() override
    {
        SimReaderFixture::SetUp();
        InstallReaderCatalogue();
    }

    static std::unique_ptr<CReaderModel> Make(unsigned type, int release)
    {
        std::unique_ptr<CReaderModel> model = CreateReaderModel(type, 0, release, release, 0);
        if (model)
            model->readerType = static_cast<int>(type);
        return model;
    }

    template <class Model>
    Model* Start(unsigned type, int release, const std::string& identity)
    {
        std::unique_ptr<CReaderModel> made = Make(type, release);
        auto* typed = dynamic_cast<Model*>(made.get());
        if (!typed)
            return nullptr;
        sim::ReaderProfile profile;
        profile.identity = identity;
        Plug(std::move(made), profile);
        return typed;
    }

    // Saves the current model, loads the file into a fresh model of the type and saves that: the
    // fresh model is returned once it is current and has saved the same text.
    CReaderModel* SavedAndReloaded(unsigned type, int release)
    {
        const std::string saved = Saved();
        CXmlDocument file;
        EXPECT_TRUE(file.LoadText(saved));
        std::unique_ptr<CReaderModel> fresh = Make(type, release);
        if (!fresh)
            return nullptr;
        fresh->LoadAllXml(file);
        // The identity answer comes from the connection, not from the file.
        fresh->identificationAnswer = doc->currentModel->identificationAnswer;
        CReaderModel* raw = fresh.get();
        doc->SetMainModel(std::move(fresh));
        EXPECT_EQ(Saved(), saved) << "the fresh model holds what the edited one held";
        return raw;
    }

    test::FakeListRows list{"Parameter", "Value"};
};

} // namespace

TEST_F(ParamDialogsEndToEnd, ReadingEditOnATalvorSerialReader)
{
    auto* model = Start<CTalvorSerialReader>(kTalvorSerial, 310, "TALVOR 3.10");
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->beeperType.GetCurrent(), 0);

    // A wrong safety time first: refused with its message, nothing stored; then the edit.
    std::unique_ptr<CSettingsItem> item = CreateSettingsItem(37, model->readerType);
    item->Show(&list);
    test::DialogDriver driver;
    driver.Then([] {
        auto* dlg = test::DialogDriver::Shown<CReadingModesDlg>();
        ASSERT_NE(dlg, nullptr);
        dlg->SetCurSel(CReadingModesDlg::kBeepType, 1);
        dlg->SetText(CReadingModesDlg::kSafetyTime, "abc");
        dlg->Press(ui::IDOK);
    });
    driver.Then([] {
        auto* dlg = test::DialogDriver::Shown<CReadingModesDlg>();
        dlg->SetText(CReadingModesDlg::kSafetyTime, "42");
        dlg->Press(ui::IDOK);
    });
    ASSERT_EQ(driver.RunWhile([&] { return item->Edit(&list); }), ui::IDOK);
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().text, "Please enter an integer.");
    EXPECT_EQ(model->beeperType.GetCurrent(), 1);
    EXPECT_EQ(model->safetyTime.GetCurrent(), 42);

    transfer->SetMode(TransferMode::WriteWizard, 0);
    ASSERT_EQ(transfer->Write(), 1) << log;
    // Defaults restored, the interface, then the reading group: safety time 42, beeper type 1.
    EXPECT_EQ(Core().Received(), "\r$+$*\r$+CP0$-\r$+BE42BJ1$-\r");
    EXPECT_EQ(Core().GarbledChunks(), 0);

    // Reloading replaces the document's model: what is compared is taken first.
    const int beeperTone = model->beeperTone.GetCurrent();
    CReaderModel* fresh = SavedAndReloaded(kTalvorSerial, 310);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->beeperTone.GetCurrent(), beeperTone);
    EXPECT_EQ(fresh->safetyTime.GetCurrent(), 42);
    EXPECT_EQ(static_cast<CTalvorSerialReader*>(fresh)->beeperType.GetCurrent(), 1);
}

TEST_F(ParamDialogsEndToEnd, FramePackingOnTheModemsSecondTab)
{
    auto* modem = Start<CVeyraModem>(kRadioModem, 103, "VEYRA MODEM 1.03");
    ASSERT_NE(modem, nullptr);
    ASSERT_EQ(modem->framePacking.GetCurrent(), 0);

    std::unique_ptr<CDeviceInterfaceSheet> sheet = CDeviceInterfaceSheet::MakeSettingsSheet();
    ASSERT_NE(sheet, nullptr);
    test::DialogDriver driver;
    driver.Then([&] {
        ASSERT_EQ(sheet->PageCount(), 2);
        sheet->SetActivePage(1);
        auto* page = static_cast<CInterfacePage*>(sheet->Page(1));
        page->SetCurSel(CModemRs232Page::kFramePacking, 1);
        sheet->PressOk();
    });
    ASSERT_EQ(driver.Run(*sheet), ui::IDOK);
    EXPECT_EQ(modem->framePacking.GetCurrent(), 1);
    EXPECT_EQ(boxes.Count(), 0);

    transfer->SetMode(TransferMode::WriteWizard, 0);
    ASSERT_EQ(transfer->Write(), 1) << log;
    // Defaults restored, the interface, Frame Packing 1, and the European radio rate always.
    EXPECT_EQ(Core().Received(), "\r$+$*\r$+CP0$-\r$+ML1$-\r$+MF1$-\r");
    EXPECT_EQ(Core().GarbledChunks(), 0);

    CReaderModel* fresh = SavedAndReloaded(kRadioModem, 103);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(static_cast<CVeyraModem*>(fresh)->framePacking.GetCurrent(), 1);
}
