// The radio gun system: catalogue, interface, the eight-section stream and file, the cradle, gun
// display, operating and reading pages, identity page and tree.
#include "readers/RadioGunSystem.h"
#include "tests/readers/ReaderTestSupport.h"
#include "tests/support/FakeControls.h"
#include "tests/support/FakeTreeNodes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace readertest;

namespace {

// Defaults to release 108 and type 3. The type argument is stored as readerType, as the checks
// with 3 and 10 show.
std::unique_ptr<CRadioGunSystem> System(int release = 108, int type = 3)
{
    return std::make_unique<CRadioGunSystem>(0, release, type, MakeSetup());
}

// Any other family than the slot's default one.
void ChangeCodeSelection(CRadioGunSystem& model)
{
    // Flips code slot 4's family between 0 and 1, so it differs from its current value whatever
    // that is.
    CParamItem& family = model.codeSlots[4].CodeFamilyItem();
    family.SetValue(family.GetCurrent() == 0 ? 1 : 0, 0);
}

class RadioGunSystem : public Fixture {};

} // namespace

TEST_F(RadioGunSystem, CatalogueAndDefaults)
{
    auto model = System(100);
    EXPECT_EQ(model->readerType, 3);
    EXPECT_EQ(System(100, 10)->readerType, 10);
    const Labels interfaces = {"Serial RS232",
                               "PEN Emulation",
                               "WEDGE for IBM AT",
                               "WEDGE for IBM AT-Alt Mode",
                               "WEDGE for IBM XT",
                               "WEDGE for IBM SURE1",
                               "WEDGE for IBM Terminal 3153",
                               "WEDGE for IBM 31xx,32xx,34xx,37xx / make-break",
                               "WEDGE for IBM 31xx,32xx,34xx,37xx / make-only"};
    // The nine interface labels are in list order; the loop further down takes the last two, 7 and
    // 8, as the wedges with a keyboard type.
    EXPECT_EQ(model->kindOfInterface.GetLabels(), interfaces);
    EXPECT_EQ(model->keyboardNationality.GetLabels().back(), "Czechoslovakian");
    EXPECT_EQ(model->keyboardNationality.GetLabels().size(), 15u);
    EXPECT_EQ(model->numLock.GetCodes(), (Labels{"FL0", "FL1"}));
    EXPECT_EQ(model->numLock.GetCurrent(), 0);
    EXPECT_EQ(model->zrIdentity.GetLabels(), (Labels{"Stand Alone", "VEYRAGATE\x99", "ZR 8753R"}));
    EXPECT_EQ(model->zrIdentity.GetCodes().back(), "RZ2");
    EXPECT_EQ(model->triggerSignal.GetControlId(), 1962);
    EXPECT_EQ(model->displayKeyPadRight.GetCurrent(), '>');
    EXPECT_EQ(stdtest::MemberNames(*model, GroupCode::Reading).back(), "Good Transmission Beep");

    // The radio time-out: three digits, 008, back to them on Restore Default.
    EXPECT_EQ(model->radioTimeout.ValueText(0), "008");
    model->radioTimeout.SetFromText("120");
    EXPECT_EQ(model->radioTimeout.ValueText(0), "120");
    model->zrIdentity.SetValue(2, 0);
    model->SetDefaults();
    EXPECT_EQ(model->radioTimeout.ValueText(0), "008");
    EXPECT_EQ(model->zrIdentity.GetCurrent(), 2);
}

TEST_F(RadioGunSystem, InterfaceCommandsRowsAndFile)
{
    auto model = System();
    // "Enabled" is the default and sends EC0; "Disabled" sends EC1.
    model->radioRxLock.AppendCommand(*sender, 0);
    EXPECT_EQ(Wire(), "EC0");
    model->radioRxLock.SetValue(0, 0);
    EXPECT_EQ(WriteGroup(*model, GroupCode::Interface), "$+EC1$-\r");

    // The keyboard type goes with the two wedges that have one (values 7 and 8), and only they
    // enable it.
    model->keyboardType.SetValue(0, 0);
    // Over places 2 to 8, keyboard type is enabled and "FK0" is written only at 7 and 8. At 7 the
    // frame starts with "$+CP501".
    for (int value = 2; value <= 8; ++value) {
        model->kindOfInterface.SetValue(value, 0);
        model->UpdateAvailability();
        const bool typed = value >= 7;
        EXPECT_EQ(model->keyboardType.IsEnabled(), typed ? 1 : 0) << value;
        const std::string wire = WriteGroup(*model, GroupCode::Interface);
        EXPECT_EQ(wire.find("FK0") != std::string::npos, typed) << value << " " << wire;
        if (value == 7) {
            EXPECT_EQ(wire.rfind("$+CP501", 0), 0u) << wire;
        }
    }

    model->numLock.SetValue(1, 0);
    model->controlCharacterEmulation.SetValue(1, 0);
    model->kindOfInterface.SetValue(4, 0);
    // At place 4 with num lock and control-character emulation both set, "FL1FO1" is written.
    // Release 107 leaves "FO1" out.
    EXPECT_NE(WriteGroup(*model, GroupCode::Interface).find("FL1FO1"), std::string::npos);
    auto older = System(107);
    older->kindOfInterface.SetValue(4, 0);
    older->controlCharacterEmulation.SetValue(1, 0);
    EXPECT_EQ(WriteGroup(*older, GroupCode::Interface).find("FO1"), std::string::npos);

    ShownList wedge;
    // Row 5 of the wedge rows is control-character emulation, shown as "Ctrl + key" and marked
    // with state 2.
    model->FillInterfaceRows(wedge.item);
    model->MarkInterfaceRows(wedge.item, 2);
    EXPECT_EQ(wedge.Rows()[5], "Control Character Emulation|Ctrl + key");
    EXPECT_EQ(wedge.States()[5], 2);

    // Saving a wedge's interface sends nothing and keeps the radio RX lock and num lock.
    const std::string before = Wire();
    const std::string text = SaveXml(*model);
    // Saving adds nothing to the wire. Num lock value 1 is written as "Unchanged", and both
    // settings survive loading.
    EXPECT_EQ(Wire(), before);
    EXPECT_NE(text.find(advreadertest::Element("RadioRXLock", "Disabled")), std::string::npos) << text;
    EXPECT_NE(text.find(advreadertest::Element("NumLock", "Unchanged")), std::string::npos) << text;
    auto loaded = System();
    ASSERT_TRUE(LoadXml(*loaded, text));
    EXPECT_EQ(loaded->radioRxLock.GetCurrent(), 0);
    EXPECT_EQ(loaded->numLock.GetCurrent(), 1);

    model->kindOfInterface.SetValue(0, 0);
    ShownList serial;
    model->FillInterfaceRows(serial.item);
    // For place 0, Serial RS232, there are nine interface rows, ending with the radio RX lock.
    ASSERT_EQ(serial.Rows().size(), 9u);
    EXPECT_EQ(serial.Rows()[8], "Radio RX Lock|Disabled");
}

TEST_F(RadioGunSystem, StreamSendsOnlyTheChangedSections)
{
    auto model = System();
    model->displayBacklight.SetValue(1, 0);
    // One display change sends only that section's frame. The log and the sheet both name it, and
    // the sheet's first line starts with '~'.
    EXPECT_EQ(WriteAll(*model), "$+HC3HK13C3D3E$-\r");
    EXPECT_EQ(log, "\nRF Gun Display Parameters: $+HC3HK13C3D3E$-\n");
    ASSERT_FALSE(sheet.empty());
    EXPECT_EQ(sheet.front(), "~RF Gun Display Parameters:");

    // The code selection goes without a frame; the reading group frames itself, then one more
    // end of command.
    auto codes = System();
    ChangeCodeSelection(*codes);
    codes->safetyTime.SetValue(9, 0);
    const std::string wire = WriteAll(*codes);
    // The reading group's safety time goes in its own frame followed by an extra "\r". The code
    // selection "AZ0" stands between carriage returns and never follows "$+".
    EXPECT_EQ(wire.rfind("$+BE09$-\r\r", 0), 0u) << wire;
    EXPECT_NE(wire.find("\rAZ0\r"), std::string::npos) << wire;
    EXPECT_EQ(wire.find("$+AZ0"), std::string::npos) << wire;

    // Cradle and operating sections: the headers also go with the data format.
    auto cradle = System();
    const int star = '*';
    // Sets one header value, '*', the fieldbus to 2 and a radio timeout of "12". The wire must
    // hold "EA012A" in two frames, once followed by "HW2", and "HH012" in another.
    cradle->headers.SetValues(0, 1, &star);
    cradle->echelonFieldbus.SetValue(2, 0);
    cradle->radioTimeout.SetFromText("12");
    const std::string both = WriteAll(*cradle);
    EXPECT_NE(both.find("$+EA012AHW2$-\r"), std::string::npos) << both;
    EXPECT_NE(both.find("$+EA012A$-\r"), std::string::npos) << both;
    EXPECT_NE(both.find("$+HH012$-\r"), std::string::npos) << both;
}

TEST_F(RadioGunSystem, FileHasTheEightSectionsAndReadsBack)
{
    auto model = System(100, 3);
    ChangeCodeSelection(*model);
    model->inkSpread.SetValue(0, 0);
    model->batterySelection.SetValue(3, 0);
    model->displayContrast.SetValue(1, 0);
    model->timeStampingFormat.SetValue(5, 0);
    model->ackFromHost.SetValue(1, 0);
    const std::string text = SaveXml(*model);
    // Section order in the file is decoding, code selection (exactly once), cradle, display,
    // operating. ACKFromHost is absent for type 3 at release 100 and present for type 10.
    const auto decoding = text.find("<DecodingParameters>");
    const auto codeSelection = text.find("<CodeSelection>");
    ASSERT_NE(decoding, std::string::npos) << text;
    EXPECT_GT(codeSelection, decoding);
    EXPECT_EQ(text.find("<CodeSelection>", codeSelection + 1), std::string::npos);
    EXPECT_LT(codeSelection, text.find("<RFCradleParameters>"));
    EXPECT_LT(text.find("<RFCradleParameters>"), text.find("<RFGunDisplayParameters>"));
    EXPECT_LT(text.find("<RFGunDisplayParameters>"), text.find("<RFGunOperatingParameters>"));
    EXPECT_EQ(text.find("ACKFromHost"), std::string::npos) << "a type 3 before release 108 has none";
    if (advreadertest::HaveXmllint()) {
        EXPECT_TRUE(advreadertest::XmllintAccepts(text));
    }

    auto loaded = System(100, 3);
    ASSERT_TRUE(LoadXml(*loaded, text));
    // After loading, HasCodeSelectionChanges returns 1, so the changed family is read back from
    // the file.
    EXPECT_EQ(loaded->HasCodeSelectionChanges(), 1);
    EXPECT_EQ(loaded->inkSpread.GetCurrent(), 0);
    EXPECT_EQ(loaded->batterySelection.GetCurrent(), 3);
    EXPECT_EQ(loaded->displayContrast.GetCurrent(), 1);
    EXPECT_EQ(loaded->timeStampingFormat.GetCurrent(), 5);

    auto typeTen = System(100, 10);
    typeTen->ackFromHost.SetValue(1, 0);
    EXPECT_NE(SaveXml(*typeTen).find(advreadertest::Element("ACKFromHost", "Enabled")), std::string::npos);
}

TEST_F(RadioGunSystem, GunPagesRowsMarksAndDialogs)
{
    auto model = System(100, 3);
    ShownList operating;
    // Type 3 shows four operating rows with the timeout as "008". Type 10 adds "ACK from Host" as
    // a fifth row.
    model->FillGunOperatingRows(operating.item);
    EXPECT_EQ(operating.Rows(), (Rows{"Code Identifier|Disable", "Time Stamping Format|Disabled",
                                      "Time Stamping Delimiter Character|Disabled", "Radio Timeout|008"}));
    ShownList withAck;
    System(100, 10)->FillGunOperatingRows(withAck.item);
    EXPECT_EQ(withAck.Rows().size(), 5u);
    EXPECT_EQ(withAck.Rows()[4], "ACK from Host|Disabled");

    test::FakeControls opDialog;
    opDialog.Add(1956, ui::ControlKind::Check);
    opDialog.Add(1999, ui::ControlKind::Edit);
    // A final argument of 0 disables check box 1956 and shows "008". Typing "15" and exchanging
    // with 1 stores it, printed as "015".
    EXPECT_EQ(model->ExchangeGunOperatingControls(opDialog, 0), 1);
    EXPECT_FALSE(opDialog.IsEnabled(1956));
    EXPECT_EQ(opDialog.GetText(1999), "008");
    opDialog.UserType(1999, "15");
    EXPECT_EQ(model->ExchangeGunOperatingControls(opDialog, 1), 1);
    EXPECT_EQ(model->radioTimeout.ValueText(0), "015");
    model->MarkGunOperatingRows(operating.item, 2);
    EXPECT_EQ(operating.States()[3], 2);

    // Reading: the safety time shows its own value, whatever the read per cycle says.
    model->readPerCycle.SetValue(1, 0);
    ShownList reading;
    model->FillGunReadingRows(reading.item);
    ASSERT_EQ(reading.Rows().size(), 9u);
    EXPECT_EQ(reading.Rows()[5], "Read per Cycle|Multiple Reads");
    EXPECT_EQ(reading.Rows()[6], "Safety Time|5");
    EXPECT_EQ(reading.Rows()[8], "Single Store|Disabled");
    model->MarkGunReadingRows(reading.item, 2);
    EXPECT_EQ(reading.States()[5], 2);
    EXPECT_EQ(reading.States()[6], 0);

    test::FakeControls readDialog;
    readDialog.Add(1786, ui::ControlKind::Edit);
    readDialog.Add(1967, ui::ControlKind::Check);
    EXPECT_EQ(model->ExchangeGunReadingControls(readDialog, 0), 1);
    readDialog.UserType(1786, "60");
    readDialog.UserClick(1967);
    // Exchanging with 1 takes 60 and the click on 1967 into the model. The reading frame then
    // carries single store, a third command and the 60.
    EXPECT_EQ(model->ExchangeGunReadingControls(readDialog, 1), 1);
    EXPECT_EQ(model->powerOffTimeout.GetCurrent(), 60);
    EXPECT_EQ(model->singleStore.GetCurrent(), 1);
    EXPECT_EQ(WriteGroup(*model, GroupCode::Reading), "$+BC1HO3HP60$-\r");

    // Cradle page.
    model->cradleAddressDelimiterCharacter.SetValue(';', 0);
    ShownList cradle;
    model->FillCradleRows(cradle.item);
    model->MarkCradleRows(cradle.item, 2);
    // The cradle rows number ten, the delimiter ';' is the last one and is marked 2. Selecting 1
    // on control 1949 sets the fieldbus to "Slave".
    ASSERT_EQ(cradle.Rows().size(), 10u);
    EXPECT_EQ(cradle.Rows()[2], "Battery Selection|Autodetect");
    EXPECT_EQ(cradle.Rows()[9], "Cradle Address Delimiter Character|;");
    EXPECT_EQ(cradle.States()[9], 2);
    test::FakeControls cradleDialog;
    cradleDialog.Add(1949, ui::ControlKind::ComboList);
    EXPECT_EQ(model->ExchangeCradleControls(cradleDialog, 0), 1);
    cradleDialog.UserSelect(1949, 1);
    EXPECT_EQ(model->ExchangeCradleControls(cradleDialog, 1), 1);
    EXPECT_EQ(model->echelonFieldbus.ValueText(0), "Slave");

    // Display page and rows.
    ShownList display;
    model->FillDisplayRows(display.item);
    EXPECT_EQ(display.Rows().front(), "Display Font Size|Small (6x8)");
    EXPECT_EQ(display.Rows()[1], "Display Time Out|8");
    EXPECT_EQ(display.Rows()[5], "Display Key Pad|Enabled");
}

TEST_F(RadioGunSystem, SerialPageAndIdentityPage)
{
    auto model = System();
    test::FakeControls serial;
    for (int id : {2196, 2204, 2198, 2082, 2085, 1883, 1884, 2083, 2084, 2162, 2163})
        serial.Add(id, ui::ControlKind::Check);
    serial.Add(1885, ui::ControlKind::ComboList);
    serial.Add(1745, ui::ControlKind::Edit);
    for (int id : {2162, 2163, 1885})
        serial.Enable(id, false);
    // Filling the serial page disables nine check boxes and enables the three that started
    // disabled. Choice 0 on 1885 then sets radioRxLock to 0, and "12" sets characterDelay.
    EXPECT_EQ(model->ExchangeInterfaceControls(serial, 0, 0), 1);
    for (int id : {2196, 2204, 2198, 2082, 2085, 1883, 1884, 2083, 2084})
        EXPECT_FALSE(serial.IsEnabled(id)) << id;
    for (int id : {2162, 2163, 1885})
        EXPECT_TRUE(serial.IsEnabled(id)) << id;
    serial.UserSelect(1885, 0);
    serial.UserType(1745, "12");
    EXPECT_EQ(model->ExchangeInterfaceControls(serial, 0, 1), 1);
    EXPECT_EQ(model->radioRxLock.GetCurrent(), 0);
    EXPECT_EQ(model->characterDelay.GetCurrent(), 12);

    model->identificationAnswer = "GUN 1.08";
    ShownList identity;
    model->FillIdentityRows(identity.item);
    // The identity page has four rows, and the gun answer is row 3.
    EXPECT_EQ(identity.Rows().size(), 4u);
    EXPECT_EQ(identity.Rows()[0], "Device Type|Vorsk Reader");
    EXPECT_EQ(identity.Rows()[3], "Gun Answer|GUN 1.08");

    test::FakeControls page;
    page.Add(1605, ui::ControlKind::Check);
    page.Add(1579, ui::ControlKind::ComboList);
    EXPECT_EQ(model->ExchangeCradleGunIdentityControls(page, 0), 1);
    page.UserClick(1605);
    page.UserSelect(1579, 2);
    // After the click and choice 2 are read in, HasOwnWriteProcedure returns 1. The two identity
    // rows show the new choices.
    EXPECT_EQ(model->ExchangeCradleGunIdentityControls(page, 1), 1);
    EXPECT_EQ(model->HasOwnWriteProcedure(), 1);
    ShownList identities;
    model->FillCradleGunIdentityRows(identities.item);
    EXPECT_EQ(identities.Rows(), (Rows{"ZR8753 Identity|ZR 8753R", "OVL8753r Identity|Vorsk K207"}));
}

TEST_F(RadioGunSystem, TreeByType)
{
    // Type 10 adds an IDENTITY node after CONFIGURATION. rfind(expected, 0) == 0 checks that the
    // dump begins with the whole expected block. Device properties are made visible, gun
    // parameters are not.
    for (int type : {3, 10}) {
        test::FakeTreeNodes tree;
        auto model = System(108, type);
        model->deviceName = "RF GUN";
        model->InsertTreeNodes(tree);
        std::string expected = "RF GUN (1, 1)\n  CONFIGURATION (11, 2)\n";
        if (type == 10)
            expected += "    IDENTITY (17, 3)\n";
        expected += "    INTERFACE SELECTION (4, 85)\n      SETTINGS (4, 17)\n"
                    "    CRADLE PARAMETERS (2, 4)\n    DECODING PARAMETERS (2, 36)\n"
                    "    GUN PARAMETERS (2, 8)\n      DISPLAY (2, 7)\n      OPERATING (2, 9)\n      READING (7, 10)\n"
                    "    CODE SELECTION (6, 11)\n";
        const std::string dump = tree.Dump();
        EXPECT_EQ(dump.rfind(expected, 0), 0u) << dump;
        EXPECT_NE(dump.find("  PROPERTIES (10, 82)\n    DEVICE (12, 83)\n"), std::string::npos) << dump;
        EXPECT_TRUE(tree.WasMadeVisible(tree.FindByData(GroupCode::DeviceProperties)));
        EXPECT_FALSE(tree.WasMadeVisible(tree.FindByData(GroupCode::GunParameters)));
    }
}
