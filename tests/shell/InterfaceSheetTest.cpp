// The interface sheet over interface kind and device type, on models made by the device factory:
// which pages "SETTINGS" and "INTERFACE SELECTION" open, with which tab texts and pictures.
#include "model/readers/ReaderModelCatalogue.h"
#include "model/readers/ReaderFactory.h"
#include "readers/ReaderCatalogue.h"
#include "shell/dialogs/DeviceInterfaceSheet.h"
#include "shell/dialogs/InterfacePages.h"
#include "tests/symbology/dialogs/ModelDialogFixture.h"

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace {

// Runs the device interface sheet against reader models made by the factory and checks which
// pages, tab texts and pictures it opens for each device type and interface kind, and how OK and
// Cancel act on the model. SetUp adds the reader catalogue on top of the base fixture. UseType
// then builds a model, searches its interface values for the wanted kind and gives it to the
// document as the main model, so any sheet made afterwards reads that model. Each test drives the
// modal sheet through a DialogDriver: its queued steps run while the sheet is shown, one of them
// presses a button to close it, and the steps run are counted afterwards.
class InterfaceSheet : public symtest::ModelDialogTest {
protected:
    void SetUp() override
    {
        symtest::ModelDialogTest::SetUp();
        InstallReaderCatalogue();
    }

    // The factory's model of the type made current, its interface set to the first value of
    // the kind; null when no value gives the kind.
    CReaderModel* UseType(int type, int kind)
    {
        // A null model from the factory makes UseType return null before the document is touched.
        std::unique_ptr<CReaderModel> model = CreateReaderModel(static_cast<unsigned>(type), 0, 310, 310, 0);
        if (!model)
            return nullptr;
        // The requested type is stored on the model as well, so readerType matches the type the
        // factory was asked for.
        model->readerType = type;
        const int values = static_cast<int>(model->kindOfInterface.GetLabels().size());
        // Values are tried in label order and the first whose kind matches wins, so later values
        // of the same kind are never reached.
        for (int value = 0; value < values; ++value) {
            model->kindOfInterface.SetValue(value, 0);
            if (model->GetInterfaceKind() == kind) {
                // The raw pointer is taken before the move, because the unique_ptr is empty
                // afterwards and the document owns the model from then on.
                CReaderModel* raw = model.get();
                doc->SetMainModel(std::move(model));
                return raw;
            }
        }
        // With no matching value the model is destroyed on return and the document's main model
        // stays as it was.
        return nullptr;
    }
};

TEST_F(InterfaceSheet, SettingsPagesTabTextsAndPicturesByKindAndDeviceType)
{
    // Picture values run from 0 to 4 and are compared directly with TabImage, so Modem is 3 and
    // Card is 4.
    enum Picture { Rs232, Pen, Wedge, Modem, Card };
    struct Case {
        int type, kind;
        std::type_index first;
        const char* text;
        int picture;
        const char* modemText; // the second tab's; null when there is none
        int modemPicture;
    };
    // A case with modemText expects a second page. For example, type 7 kind 0 expects the RS232
    // page first and then CModemRs232Page with the Modem picture. Type 15 kind 1 expects an empty
    // first tab text.
    const Case cases[] = {
        {1, 0, typeid(CRS232InterfacePage), "RS232 Interface", Rs232, nullptr, -1},
        {1, 1, typeid(CPenInterfacePage), "Pen Interface", Pen, nullptr, -1},
        {1, 2, typeid(CWedgeInterfacePage), "Wedge Interface", Wedge, nullptr, -1},
        {2, 2, typeid(CWedgeInterfacePage), "Wedge Interface", Wedge, nullptr, -1},
        {11, 0, typeid(CRS232InterfacePage), "RS232/USB-COM Interface", Rs232, nullptr, -1},
        {11, 2, typeid(CWedgeInterfacePage), "Wedge Interface", Wedge, nullptr, -1},
        {15, 0, typeid(CRS232InterfacePage), "RS232/USB-COM Interface", Rs232, nullptr, -1},
        {15, 1, typeid(CPenInterfacePage), "", Pen, nullptr, -1},
        {7, 0, typeid(CRS232InterfacePage), "RS232 Interface", Rs232, "RS232 VEYRA*Modem", Modem},
        {12, 0, typeid(CRS232InterfacePage), "COM Port Settings", Rs232, "Advanced Settings", Card},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " kind " + std::to_string(c.kind));
        ASSERT_NE(UseType(c.type, c.kind), nullptr);
        std::unique_ptr<CDeviceInterfaceSheet> sheet = CDeviceInterfaceSheet::MakeSettingsSheet();
        ASSERT_NE(sheet, nullptr);
        test::DialogDriver driver;
        driver.Then([&] {
            // The page count comes from the case: a non-null modemText means two pages, otherwise
            // one.
            const int pages = c.modemText ? 2 : 1;
            ASSERT_EQ(sheet->PageCount(), pages);
            EXPECT_EQ(sheet->windowTitle().toStdString(), "Device Interfaces");
            const auto& first = *sheet->Page(0);
            EXPECT_EQ(std::type_index(typeid(first)), c.first);
            EXPECT_EQ(sheet->TabText(0), c.text);
            EXPECT_EQ(sheet->TabImage(0), c.picture);
            if (c.modemText) {
                const auto& second = *sheet->Page(1);
                EXPECT_EQ(std::type_index(typeid(second)), std::type_index(typeid(CModemRs232Page)));
                EXPECT_EQ(sheet->TabText(1), c.modemText);
                EXPECT_EQ(sheet->TabImage(1), c.modemPicture);
            }
            // Every page must already be loaded from the model by the time the sheet is shown.
            for (int i = 0; i < pages; ++i)
                EXPECT_TRUE(static_cast<CInterfacePage*>(sheet->Page(i))->IsLoaded()) << i;
            EXPECT_EQ(sheet->ActiveIndex(), 0);
            sheet->PressCancel();
        });
        // Run returns the code of the button pressed in the step, here Cancel.
        EXPECT_EQ(driver.Run(*sheet), ui::IDCANCEL);
    }
    // A kind with no page (a USB reader's IBM protocols) opens nothing.
    EXPECT_EQ(UseType(11, 1), nullptr) << "a USB reader has no pen interface";
    // Setting a USB model to its last interface label gives a kind above 2, and no settings page
    // exists for that kind.
    std::unique_ptr<CReaderModel> usb = CreateReaderModel(11, 0, 310, 310, 0);
    ASSERT_NE(usb, nullptr);
    usb->kindOfInterface.SetValue(static_cast<int>(usb->kindOfInterface.GetLabels().size()) - 1, 0);
    ASSERT_GT(usb->GetInterfaceKind(), 2);
    doc->SetMainModel(std::move(usb));
    // No sheet is built for that kind. EditInterfaceSettings returns IDCANCEL without showing
    // anything, so none of the driver's steps run.
    EXPECT_EQ(CDeviceInterfaceSheet::MakeSettingsSheet(), nullptr);
    test::DialogDriver none;
    EXPECT_EQ(none.RunWhile([] { return CDeviceInterfaceSheet::EditInterfaceSettings(); }), ui::IDCANCEL);
    EXPECT_EQ(none.StepsRun(), 0);
}

TEST_F(InterfaceSheet, SelectionPageOnEveryTypeButTheRadioCard)
{
    // Type 12, the radio card, is left out here and checked separately after the loop.
    for (int type : {1, 2, 7, 9, 11, 15}) {
        SCOPED_TRACE(type);
        ASSERT_NE(UseType(type, 0), nullptr);
        test::DialogDriver driver;
        // EditInterfaceSelection creates the sheet internally, so the step fetches it with Shown
        // instead of holding it.
        driver.Then([] {
            auto* sheet = test::DialogDriver::Shown<CDeviceInterfaceSheet>();
            ASSERT_NE(sheet, nullptr);
            ASSERT_EQ(sheet->PageCount(), 1);
            EXPECT_NE(dynamic_cast<CSelectInterfacePage*>(sheet->Page(0)), nullptr);
            EXPECT_EQ(sheet->Kind(), CDeviceInterfaceSheet::kSelection);
            EXPECT_EQ(sheet->TabText(0), "Select the interface type");
            EXPECT_EQ(sheet->TabImage(0), 0);
            sheet->PressCancel();
        });
        EXPECT_EQ(driver.RunWhile([] { return CDeviceInterfaceSheet::EditInterfaceSelection(); }), ui::IDCANCEL);
        // Exactly one step ran, so the sheet was shown exactly once for this type.
        EXPECT_EQ(driver.StepsRun(), 1);
    }
    // For type 12 the selection returns IDCANCEL without ever showing a sheet.
    ASSERT_NE(UseType(12, 0), nullptr);
    test::DialogDriver none;
    EXPECT_EQ(none.RunWhile([] { return CDeviceInterfaceSheet::EditInterfaceSelection(); }), ui::IDCANCEL);
    EXPECT_EQ(none.StepsRun(), 0) << "the radio card has no selection";
}

TEST_F(InterfaceSheet, SelectionOkUpdatesTheAvailabilityCancelKeepsIt)
{
    CReaderModel* model = UseType(1, 0);
    ASSERT_NE(model, nullptr);
    // Finds the index of the interface value whose code is the first keyboard-type wedge. If there
    // is none, wedge stays -1 and the assert below stops the test.
    const auto& codes = model->kindOfInterface.GetCodes();
    int wedge = -1;
    for (std::size_t i = 0; i < codes.size(); ++i)
        if (codes[i] == readercat::kKeyboardTypeWedges[0])
            wedge = static_cast<int>(i);
    ASSERT_GE(wedge, 0);
    // The keyboard type starts disabled, so only the OK pass can show it being enabled by the
    // chosen wedge.
    model->keyboardType.SetEnabled(0);

    // Cancel must run first. If OK ran first, the wedge would already be current and enabled when
    // Cancel is checked, and the Cancel expectations would fail.
    for (int button : {ui::IDCANCEL, ui::IDOK}) {
        test::DialogDriver driver;
        driver.Then([&] {
            auto* sheet = test::DialogDriver::Shown<CDeviceInterfaceSheet>();
            static_cast<CInterfacePage*>(sheet->Page(0))->SetCurSel(CSelectInterfacePage::kInterface, wedge);
            button == ui::IDOK ? sheet->PressOk() : sheet->PressCancel();
        });
        EXPECT_EQ(driver.RunWhile([] { return CDeviceInterfaceSheet::EditInterfaceSelection(); }), button);
        const bool ok = button == ui::IDOK;
        EXPECT_EQ(model->kindOfInterface.GetCurrent() == wedge, ok) << button;
        EXPECT_EQ(model->keyboardType.IsEnabled(), ok ? 1 : 0) << "the keyboard type follows the chosen wedge";
    }
}

TEST_F(InterfaceSheet, Rs232RefusesAckNackWithFifoThenCancelKeepsTheModel)
{
    // The cast yields null for a model that is not a CStandardReader, and the assert stops the
    // test there.
    auto* model = dynamic_cast<CStandardReader*>(UseType(1, 0));
    ASSERT_NE(model, nullptr);
    const int baud = model->baudRate.GetCurrent();
    // Picks a baud index that differs from the current one: 0 becomes 1, and any other index
    // becomes 0.
    const int otherBaud = baud == 0 ? 1 : 0;
    const int fifo = model->fifoMode.GetCurrent();
    ASSERT_EQ(model->ackNackProtocol.GetCurrent(), 0);

    std::unique_ptr<CDeviceInterfaceSheet> sheet = CDeviceInterfaceSheet::MakeSettingsSheet();
    ASSERT_NE(sheet, nullptr);
    // The page is fetched before the sheet is shown, so the steps edit its controls directly.
    auto* page = static_cast<CInterfacePage*>(sheet->Page(0));
    test::DialogDriver driver;
    // OK with ACK/NACK and FIFO both set is refused and the sheet stays open, so the second step
    // runs on the same sheet.
    driver.Then([&] {
        page->SetCurSel(CRS232InterfacePage::kBaudRate, otherBaud);
        page->SetCurSel(CRS232InterfacePage::kAckNack, 1);
        page->SetCheck(CRS232InterfacePage::kFifo, 1);
        sheet->PressOk();
    });
    driver.Then([&] {
        // Still open on the page; nothing of it reached the model.
        EXPECT_EQ(model->baudRate.GetCurrent(), baud);
        EXPECT_EQ(model->ackNackProtocol.GetCurrent(), 0);
        EXPECT_TRUE(Changes().empty());
        sheet->PressCancel();
    });
    EXPECT_EQ(driver.Run(*sheet), ui::IDCANCEL);
    // Two steps ran: the refused OK and the Cancel that closed the sheet.
    EXPECT_EQ(driver.StepsRun(), 2);
    // The refusal showed exactly one message box, with this text.
    EXPECT_EQ(boxes.Texts(),
              std::vector<std::string>{"Please Check the data\nACK NACK and FIFO mode cannot be both enabled"});
    EXPECT_EQ(boxes.Last().caption, "Attention");
    EXPECT_EQ(model->baudRate.GetCurrent(), baud);
    EXPECT_EQ(model->fifoMode.GetCurrent(), fifo);
    EXPECT_EQ(model->ackNackProtocol.GetCurrent(), 0);
    EXPECT_TRUE(Changes().empty());

    // The same edit without FIFO is stored.
    std::unique_ptr<CDeviceInterfaceSheet> again = CDeviceInterfaceSheet::MakeSettingsSheet();
    test::DialogDriver ok;
    ok.Then([&] {
        auto* rs232 = static_cast<CInterfacePage*>(again->Page(0));
        rs232->SetCurSel(CRS232InterfacePage::kBaudRate, otherBaud);
        rs232->SetCurSel(CRS232InterfacePage::kAckNack, 1);
        rs232->SetCheck(CRS232InterfacePage::kFifo, 0);
        again->PressOk();
    });
    EXPECT_EQ(ok.Run(*again), ui::IDOK);
    EXPECT_EQ(model->baudRate.GetCurrent(), otherBaud);
    EXPECT_EQ(model->ackNackProtocol.GetCurrent(), 1);
    EXPECT_EQ(model->fifoMode.GetCurrent(), 0);
    // The box count is still one, so the accepted OK showed no new message.
    EXPECT_EQ(boxes.Count(), 1);
    // The change count is 2 (baud and ACK/NACK) when FIFO was already off, and 3 when FIFO was on
    // and had to be cleared.
    EXPECT_EQ(Changes().size(), fifo == 0 ? 2u : 3u);
}

} // namespace
