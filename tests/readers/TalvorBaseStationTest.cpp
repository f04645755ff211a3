// The Talvor base station: its catalogue over the station's and the gun's releases, address
// stamping, the radio and gate dialogs, the data-format change test, rows, tree and both images.
#include "readers/TalvorBaseStation.h"
#include "tests/link/SimReaderFixture.h"
#include "tests/model/image/ConfigImageTestSupport.h"
#include "tests/readers/ReaderTestSupport.h"
#include "tests/support/FakeControls.h"
#include "tests/support/FakeTreeNodes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace readertest;
using imagetest::ImageBuilder;

namespace {

// Builds a station the way the factory would: the gun's release is a separate argument, and the
// type code is the catalogue's own constant. By default the station is at release 300 and its gun
// at 310.
std::unique_ptr<CTalvorBaseStation> Station(int release = 300, int gunRelease = 310, int pdf = 0, int ibm = 0)
{
    auto station =
        std::make_unique<CTalvorBaseStation>(pdf, release, gunRelease, talvorbasecat::kType, MakeSetup(ibm));
    return station;
}

// This adds no members. It only gives the station tests their own suite name over the shared
// advanced-reader fixture.
class TalvorBaseStation : public Fixture {};

} // namespace

TEST_F(TalvorBaseStation, CatalogueFollowsTheGunsReleaseAndKeepsTheStations)
{
    // The two releases differ so the test can show which one each setting follows.
    auto station = Station(300, 203);
    // The station keeps its own release, 300, even though the keyboard list below follows the
    // gun's.
    EXPECT_EQ(station->softwareRelease, 300);
    EXPECT_EQ(station->readerType, 4);
    EXPECT_EQ(station->keyboardNationality.GetLabels().size(), 8u); // the gun's 203
    // With the same station release (300), a gun at 204 gives one more keyboard label than a gun
    // at 203 (9 against 8).
    EXPECT_EQ(Station(300, 204)->keyboardNationality.GetLabels().size(), 9u);
    EXPECT_EQ(station->conversionToCode39.GetLabels(), (Labels{"Conversion To Code 39", "Conversion To Code 128"}));
    EXPECT_EQ(station->conversionToCode39.GetCodes(), (Labels{"DA1", "DA2"}));
    // Control 1938 is the same combo-list id the address-stamping dialog test adds for the
    // delimiter character.
    stdtest::ExpectCatalogued(station->addressDelimiterCharacter, "AddressDelimiterCharacter",
                              "Gun Address Delimiter Character", GroupCode::AddressStamping, ControlKind::Combo, 1938,
                              255);
    stdtest::ExpectCatalogued(station->batteryType, "BatteryType", "Battery Type", GroupCode::Radio,
                              ControlKind::Combo, 1946, 1);
    // All three addresses share the range 0 to 2000. The radio dialog test enforces that upper
    // bound.
    for (const CParamItem* address : {&station->cradleAddress, &station->gunAddress, &station->gunDestinationAddress}) {
        EXPECT_EQ(address->GetMin(), 0) << address->GetName();
        EXPECT_EQ(address->GetMax(), 2000) << address->GetName();
    }

    // The group codes must appear in exactly this order, not merely as a set.
    EXPECT_EQ(stdtest::GroupCodes(*station), (std::vector<int>{17, 18, 37, 36, 11, 35, 31, 20, 72, 38, 73, 79, 81}));
    EXPECT_EQ(station->GetGroupSet().FindByKey(GroupCode::Gate)->GetState(), 1);
    EXPECT_EQ(stdtest::MemberNames(*station, GroupCode::PowerSave), (Labels{"Scan Rate"}));
    EXPECT_EQ(stdtest::MemberNames(*station, GroupCode::Radio),
              (Labels{"Cradle Address", "Gun Address", "Gun Destination Address", "Radio Protocol Time Out",
                      "Power Off Time Out", "Beeper Control for Radio Response", "Battery Type", "Single Store"}));
    EXPECT_EQ(stdtest::MemberNames(*station, GroupCode::Gate),
              (Labels{"Cradle Or VEYRAGATE", "Min VEYRAGATE\x99 Address", "Max VEYRAGATE\x99 Address"}));
    EXPECT_EQ(stdtest::MemberNames(*station, GroupCode::AddressStamping),
              (Labels{"Gun Address Stamping", "Gun Address Delimiter", "Gun Address Delimiter Character"}));

    ShownList power;
    station->FillPowerSaveRows(power.item);
    // Each row reads "label|value". The power-save page holds only the scan rate.
    EXPECT_EQ(power.Rows(), (Rows{"Scan Rate|270 Scan per sec."}));
}

TEST_F(TalvorBaseStation, AddressStampingCommandsXmlAndRows)
{
    auto station = Station();
    // A fresh station reports no address-stamping change. Changing a single item, the character,
    // is enough to report one.
    EXPECT_EQ(station->HasAddressStampingChanges(), 0);
    station->addressDelimiterCharacter.SetValue(44, 0);
    EXPECT_EQ(station->HasAddressStampingChanges(), 1);
    // Without the delimiter its character is neither sent nor saved.
    station->cradleAddressStamping.SetValue(1, 0);
    // With stamping on and the delimiter off, only "RU1" goes out between "$+" and "$-\r". The
    // character 44 is held back.
    EXPECT_EQ(WriteGroup(*station, GroupCode::AddressStamping), "$+RU1$-\r");
    std::string text = SaveXml(*station);
    // The saved XML mirrors the wire: the stamping element is written, but the character element
    // is left out.
    EXPECT_NE(text.find(advreadertest::Element("CradleAddressStamping", "Enabled")), std::string::npos) << text;
    EXPECT_EQ(text.find("AddressDelimiterCharacter"), std::string::npos) << text;

    station->cradleAddressDelimiter.SetValue(1, 0);
    // Once the delimiter is on, "RV1" carries the character as two hex digits: 44 is 0x2C, giving
    // "RV12C".
    EXPECT_EQ(WriteGroup(*station, GroupCode::AddressStamping), "$+RU1RV12C$-\r");
    text = SaveXml(*station);
    EXPECT_NE(text.find("<AddressStamping>"), std::string::npos) << text;
    // The schema check runs only where xmllint is installed, so the test still passes on machines
    // without it.
    if (advreadertest::HaveXmllint()) {
        EXPECT_TRUE(advreadertest::XmllintAccepts(text));
    }
    auto loaded = Station();
    // Loading the text into a fresh station restores all three items, including the character 44.
    ASSERT_TRUE(LoadXml(*loaded, text));
    EXPECT_EQ(loaded->cradleAddressStamping.GetCurrent(), 1);
    EXPECT_EQ(loaded->cradleAddressDelimiter.GetCurrent(), 1);
    EXPECT_EQ(loaded->addressDelimiterCharacter.GetCurrent(), 44);

    // An enabled delimiter always carries its character, "Disabled" too: "RV1" alone would
    // make the reader take the frame's end as the character.
    station->addressDelimiterCharacter.SetValue(255, 0);
    // Character 255 still travels, as "FF", because the delimiter is enabled.
    EXPECT_EQ(WriteGroup(*station, GroupCode::AddressStamping), "$+RU1RV1FF$-\r");

    // A file without the element leaves the items as they were.
    ASSERT_TRUE(LoadXml(*loaded, "<Configuration><Reader><Interface/></Reader></Configuration>"));
    // The character is still 44 from the earlier load.
    EXPECT_EQ(loaded->addressDelimiterCharacter.GetCurrent(), 44);

    // In the filled rows, character 255 is shown as "Disabled" rather than as a number.
    ShownList rows;
    station->FillAddressStampingRows(rows.item);
    // Only the stamping and delimiter rows take the mark 2; the character row stays at 0.
    station->MarkAddressStampingRows(rows.item, 2);
    EXPECT_EQ(rows.Rows(), (Rows{"Gun Address Stamping|Enabled", "Gun Address Delimiter|Enabled",
                                 "Gun Address Delimiter Character|Disabled"}));
    EXPECT_EQ(rows.States(), (States{2, 2, 0}));
}

TEST_F(TalvorBaseStation, AddressStampingDialogIsTheGunHalf)
{
    auto station = Station();
    test::FakeControls dialog;
    dialog.Add(2077, ui::ControlKind::Check);
    dialog.Add(2078, ui::ControlKind::Check);
    dialog.Add(1938, ui::ControlKind::ComboList);
    for (int id : {2079, 2080})
        dialog.Add(id, ui::ControlKind::Check);
    dialog.Add(2081, ui::ControlKind::GroupBox);
    dialog.Add(1939, ui::ControlKind::ComboList);
    dialog.Add(1941, ui::ControlKind::Static);
    // With direction 0 the station fills the dialog from its items. The gun-half controls 2079 to
    // 2081, 1939 and 1941 come back disabled, while 2077 stays enabled.
    EXPECT_EQ(station->ExchangeAddressStampingControls(dialog, 0), 1);
    for (int id : {2079, 2080, 2081, 1939, 1941})
        EXPECT_FALSE(dialog.IsEnabled(id)) << id;
    EXPECT_TRUE(dialog.IsEnabled(2077));
    dialog.SetCheck(2077, 1);
    // With direction 1 the checked box is read back into cradleAddressStamping.
    EXPECT_EQ(station->ExchangeAddressStampingControls(dialog, 1), 1);
    EXPECT_EQ(station->cradleAddressStamping.GetCurrent(), 1);
}

TEST_F(TalvorBaseStation, ADataFormatChangeAloneIsWritten)
{
    // The writer sends the custom identifiers and the IBM formatting: a change to either
    // alone must count as a data-format change, or it would never reach the reader.
    auto ibm = Station(300, 310, 0, 1);
    ibm->ibmDataFormatting.SetValue(2, 0);
    EXPECT_EQ(ibm->HasDataFormatChanges(), 1);
    EXPECT_NE(WriteAll(*ibm).find("GD2"), std::string::npos);

    auto custom = Station();
    // This is a two-call pattern: a null buffer asks only for the count, then a buffer of two ints
    // per pair receives the table.
    int count = 0;
    custom->customCodeIdentifier.GetPairs(&count, nullptr);
    std::vector<int> pairs(2 * static_cast<std::size_t>(count));
    ASSERT_GT(custom->customCodeIdentifier.GetPairs(&count, pairs.data()), 0);
    // The written identifier is hex ASCII: 'Q' is 0x51 and 'R' is 0x52, so "EHN5152" must appear
    // on the wire.
    pairs[0] = 'Q';
    pairs[1] = 'R';
    custom->customCodeIdentifier.SetValues(0, count, pairs.data());
    custom->codeIdentifier.InitValue(3); // "Custom Code" by default: only the table differs
    EXPECT_EQ(custom->HasDataFormatChanges(), 1);
    const std::string wire = WriteAll(*custom);
    EXPECT_NE(wire.find("EHN5152"), std::string::npos) << wire;
}

TEST_F(TalvorBaseStation, RadioDialogRefusesAnAddressBeyond2000StoringNothing)
{
    auto station = Station();
    test::FakeControls dialog;
    for (int id : {2012, 2013, 2014, 2010, 2011})
        dialog.Add(id, ui::ControlKind::Edit);
    for (int id : {1948, 1946, 1949})
        dialog.Add(id, ui::ControlKind::ComboList);
    for (int id : {2027, 1952, 2218, 1579})
        dialog.Add(id, ui::ControlKind::ComboList);
    EXPECT_EQ(station->ExchangeRadioControls(dialog, 0), 1);
    EXPECT_FALSE(dialog.IsEnabled(2027));
    // An address is shown zero-padded to four digits, so 0 appears as "0000".
    EXPECT_EQ(dialog.GetText(2012), "0000");

    dialog.SetText(2012, "12");
    // 2001 is one above the 2000 maximum.
    dialog.SetText(2013, "2001");
    dialog.SetText(2010, "9");
    dialog.SetCurSel(1946, 0);
    // One out-of-range field makes the exchange return 0 and store nothing. Even the valid 12, 9
    // and battery choice 0 leave the items at 0, 0, 2 and 1.
    EXPECT_EQ(station->ExchangeRadioControls(dialog, 1), 0);
    EXPECT_EQ(station->cradleAddress.GetCurrent(), 0);
    EXPECT_EQ(station->gunAddress.GetCurrent(), 0);
    EXPECT_EQ(station->radioProtocolTimeOut.GetCurrent(), 2);
    EXPECT_EQ(station->batteryType.GetCurrent(), 1);

    dialog.SetText(2013, "2000");
    // 2000 is inside the range, so every field in the dialog is stored.
    EXPECT_EQ(station->ExchangeRadioControls(dialog, 1), 1);
    EXPECT_EQ(station->cradleAddress.GetCurrent(), 12);
    EXPECT_EQ(station->gunAddress.GetCurrent(), 2000);
    EXPECT_EQ(station->radioProtocolTimeOut.GetCurrent(), 9);
    EXPECT_EQ(station->batteryType.GetCurrent(), 0);
    // Traced: cradle 12 gives "RC0012", gun 2000 gives "RF2000", timeout 9 gives "RH09", and
    // battery 0 gives "RB0", all in one frame.
    EXPECT_EQ(WriteGroup(*station, GroupCode::Radio), "$+RC0012RF2000RH09RB0$-\r");

    // The gate dialog, and the gate group sent whole.
    test::FakeControls gate;
    gate.Add(1579, ui::ControlKind::ComboList);
    gate.Add(2013, ui::ControlKind::Edit);
    gate.Add(2023, ui::ControlKind::Edit);
    EXPECT_EQ(station->ExchangeVeyraGateControls(gate, 0), 1);
    gate.SetCurSel(1579, 1);
    gate.SetText(2023, "40");
    // Selection 1 and maximum 40 are stored from the gate dialog.
    EXPECT_EQ(station->ExchangeVeyraGateControls(gate, 1), 1);
    EXPECT_EQ(station->maxVeyraGateAddress.GetCurrent(), 40);
    const std::string wire = WriteAll(*station);
    // The whole gate group is sent: the unchanged minimum goes out as "RS0001" next to "RA1" and
    // "RT0040".
    EXPECT_NE(wire.find("RA1RS0001RT0040"), std::string::npos) << wire;
}

TEST_F(TalvorBaseStation, StationImageAppliers)
{
    auto station = Station();
    const std::uint8_t noDelimiter[] = {0x02 | 0x08 | 0x40, 255};
    station->cradleAddressDelimiter.SetValue(1, 0);
    // The image overwrites rather than merges: the delimiter switched on just before is cleared
    // again by these bytes.
    station->ApplyDataFormatFlagsImage2(noDelimiter);
    EXPECT_EQ(station->codeIdentifier.GetCurrent(), 2);
    EXPECT_EQ(station->codeLengthTx.GetCurrent(), 2);
    EXPECT_EQ(station->batteryType.GetCurrent(), 0);
    EXPECT_EQ(station->cradleAddressStamping.GetCurrent(), 1);
    EXPECT_EQ(station->cradleAddressDelimiter.GetCurrent(), 0);
    EXPECT_EQ(station->addressDelimiterCharacter.GetCurrent(), 255);
    const std::uint8_t comma[] = {0x10, 44};
    // A second flags image turns the delimiter back on with character 44, and the battery type
    // changes with the flags byte as well.
    station->ApplyDataFormatFlagsImage2(comma);
    EXPECT_EQ(station->batteryType.GetCurrent(), 1);
    EXPECT_EQ(station->cradleAddressDelimiter.GetCurrent(), 1);
    EXPECT_EQ(station->addressDelimiterCharacter.GetCurrent(), 44);

    // The word is little-endian: 208 + 7 × 256 = 2000, the top of the range.
    const std::uint8_t top[] = {208, 7};
    station->ApplyWordImage(top);
    EXPECT_EQ(station->cradleAddress.GetCurrent(), 2000);
    const std::uint8_t beyond[] = {209, 7};
    // 209 + 7 × 256 = 2001 is out of range, so the address keeps its earlier 2000.
    station->ApplyWordImage(beyond);
    EXPECT_EQ(station->cradleAddress.GetCurrent(), 2000);

    // The whole station image through its layout.
    ImageBuilder image;
    image.SetArea(imagelayout::kTalvorBase, imagelayout::PackedSerial, {0x58, 0x15, 30, 0x85});
    // Little-endian 0x0010 is 16, the cradle address checked below.
    image.SetArea(imagelayout::kTalvorBase, imagelayout::Word, {0x10, 0x00});
    image.SetArea(imagelayout::kTalvorBase, imagelayout::DataFormatFlags2, {0x40, 255});
    image.SetArea(imagelayout::kTalvorBase, imagelayout::InterfaceKind4, {2});
    auto fresh = Station();
    // Only the areas set here differ from a blank image, which is passed as hex for 504 bytes.
    ASSERT_EQ(fresh->ApplyConfigurationImage(image.Hex(504)), 1);
    EXPECT_EQ(fresh->baudRate.GetCurrent(), 8);
    EXPECT_EQ(fresh->stopBits.GetCurrent(), 1);
    EXPECT_EQ(fresh->parity.GetCurrent(), 2);
    EXPECT_EQ(fresh->dataBits.GetCurrent(), 1);
    EXPECT_EQ(fresh->handShaking.GetCurrent(), 1);
    EXPECT_EQ(fresh->ackNackProtocol.GetCurrent(), 1);
    EXPECT_EQ(fresh->rxTimeout.GetCurrent(), 30);
    EXPECT_EQ(fresh->characterDelay.GetCurrent(), 5);
    EXPECT_EQ(fresh->fifoMode.GetCurrent(), 1);
    EXPECT_EQ(fresh->cradleAddress.GetCurrent(), 16);
    EXPECT_EQ(fresh->cradleAddressStamping.GetCurrent(), 1);
    // A change state of 0 shows the image value was also recorded as the device's value, so it
    // does not count as a pending change.
    EXPECT_EQ(fresh->cradleAddress.GetChangeState(1), 0); // the device's value as well
    // Text that is not an image makes the method return 0.
    EXPECT_EQ(fresh->ApplyConfigurationImage("not an image"), 0);
}

TEST_F(TalvorBaseStation, GunImageGoesToTheSameObjectThroughTheOtherTalvorLayout)
{
    auto station = Station();
    ImageBuilder gun;
    gun.SetArea(imagelayout::kTalvorOther, imagelayout::Reading2, {0x0C, 0, 0x01});
    gun.SetArea(imagelayout::kTalvorOther, imagelayout::SerialExtras, {7, 8, 3, 0, 2});
    // The word fields trace as D0 07 giving gun address 2000, 05 00 giving destination 5, 06 00
    // giving gate maximum 6, and a final 1 for the cradle-or-gate choice.
    gun.SetArea(imagelayout::kTalvorOther, imagelayout::WordFields, {0xD0, 0x07, 0x05, 0x00, 0x06, 0x00, 1});
    // The gun image takes a separate entry point and layout but writes into the same station
    // object.
    ASSERT_EQ(station->ApplyGunConfigurationImage(gun.Hex(504)), 1);
    EXPECT_EQ(station->handHeldMode.GetCurrent(), 3);
    EXPECT_EQ(station->operatingMode.GetCurrent(), 1);
    EXPECT_EQ(station->radioProtocolTimeOut.GetCurrent(), 7);
    EXPECT_EQ(station->singleStore.GetCurrent(), 3);
    EXPECT_EQ(station->beeperControlRadioResponse.GetCurrent(), 2);
    EXPECT_EQ(station->gunAddress.GetCurrent(), 2000);
    EXPECT_EQ(station->gunDestinationAddress.GetCurrent(), 5);
    EXPECT_EQ(station->maxVeyraGateAddress.GetCurrent(), 6);
    EXPECT_EQ(station->cradleOrVeyraGate.GetCurrent(), 1);

    ShownList radio;
    station->FillRadioRows(radio.item);
    // There are eight radio rows, matching the eight radio group members, and the gun address sits
    // second.
    ASSERT_EQ(radio.Rows().size(), 8u);
    EXPECT_EQ(radio.Rows()[1], "Gun Address|2000");
}

TEST_F(TalvorBaseStation, DefaultSetsSwitchTheGunsStampingOff)
{
    auto station = Station(300, 204);
    station->cradleAddressStamping.LoadValue(1);
    station->cradleAddressDelimiter.LoadValue(1);
    // Default set 2 clears both stamping items and sets the receive timeout to 20. Default set 0
    // leaves stamping alone.
    station->ApplyDefaultSet(2);
    EXPECT_EQ(station->cradleAddressStamping.GetCurrent(), 0);
    EXPECT_EQ(station->cradleAddressDelimiter.GetCurrent(), 0);
    EXPECT_EQ(station->rxTimeout.GetCurrent(), 20);
    station->cradleAddressStamping.LoadValue(1);
    station->ApplyDefaultSet(0);
    EXPECT_EQ(station->cradleAddressStamping.GetCurrent(), 1);
}

TEST_F(TalvorBaseStation, InterfaceXmlAndPages)
{
    auto station = Station();
    station->kindOfInterface.SetValue(5, 0); // a wedge
    // NumLock is flipped from its default, whichever that is, so a non-default value is saved.
    station->numLock.SetValue(1 - station->numLock.GetDefault(), 0);
    station->interBlockDelay.SetValue(3, 0);
    const std::string text = SaveXml(*station);
    const std::string numLock = advreadertest::Element("NumLock", station->numLock.ValueText(0));
    const auto first = text.find(numLock);
    ASSERT_NE(first, std::string::npos) << text;
    // The second search starts after the first match, so it proves a separate NumLock element.
    EXPECT_NE(text.find(numLock, first + 1), std::string::npos) << "the station's files hold NumLock twice";
    EXPECT_NE(text.find(advreadertest::Element("InterBlockDelay", "3")), std::string::npos) << text;
    auto loaded = Station();
    ASSERT_TRUE(LoadXml(*loaded, text));
    EXPECT_EQ(loaded->numLock.GetCurrent(), station->numLock.GetCurrent());
    EXPECT_EQ(loaded->interBlockDelay.GetCurrent(), 3);

    // The serial page is the Standard reader's: below release 600 the lock stays disabled.
    auto serial = Station();
    test::FakeControls page;
    page.Add(2082, ui::ControlKind::GroupBox);
    page.Add(2085, ui::ControlKind::Check);
    // Flags 0, 0 fill the page from the station. Release 300 is below 600, so group 2082 comes
    // back disabled.
    EXPECT_EQ(serial->ExchangeInterfaceControls(page, 0, 0), 1);
    EXPECT_FALSE(page.IsEnabled(2082));
    ShownList rows;
    serial->FillInterfaceRows(rows.item);
    // The interface page shows ten rows for this station.
    EXPECT_EQ(rows.Rows().size(), 10u);
}

TEST_F(TalvorBaseStation, IdentityRowsShowTheGunOnlyWithItsAnswer)
{
    // The PDF flag of 1 appears as "PDF Reader|Yes", but only inside the gun block.
    auto station = Station(300, 310, 1);
    station->softwareReleaseText = "3.00";
    station->identificationAnswer = "ZR TALVOR 3.00";
    ShownList alone;
    station->FillIdentityRows(alone.item);
    EXPECT_EQ(alone.Rows(), (Rows{"Device Type|ZR Talvor", "Device Name|STANDARD READER", "Software Release|3.00",
                                  "Answer|ZR TALVOR 3.00"}));

    // Once the gun's name, release and answer are set, a "|" separator row and the gun block
    // follow the station's four rows.
    station->attachedName = "TALVOR GUN";
    station->attachedReleaseText = "3.10";
    station->attachedAnswer = "TALVOR 3.10";
    ShownList withGun;
    station->FillIdentityRows(withGun.item);
    EXPECT_EQ(withGun.Rows(),
              (Rows{"Device Type|ZR Talvor", "Device Name|STANDARD READER", "Software Release|3.00",
                    "Answer|ZR TALVOR 3.00", "|", "Gun Name|TALVOR GUN", "Software Release|3.10", "Answer|TALVOR 3.10",
                    "PDF Reader|Yes"}));
}

TEST_F(TalvorBaseStation, TreeHasAddressStampingAndTheRadioSettings)
{
    auto station = Station();
    test::FakeTreeNodes tree;
    station->InsertTreeNodes(tree);
    const std::string dump = tree.Dump();
    // Each tree level indents by two spaces, and the address-stamping node sits under data format.
    EXPECT_NE(dump.find("    DATA FORMAT (2, 18)\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("      ADDRESS STAMPING (2, 81)\n"), std::string::npos) << dump;
    // The radio settings node holds the radio and gate nodes, in that order and directly after it.
    EXPECT_NE(dump.find("    ZR & GUN RADIO SETTINGS (2, 78)\n"
                        "      RADIO PARAMETERS (2, 73)\n"
                        "      VEYRAGATE\x99 PARAMETERS (15, 79)\n"),
              std::string::npos)
        << dump;
}

// --- Written to the simulated reader ------------------------------------------------------------------

namespace {

// This provides Plug, transfer, Core and boxes over a simulated reader link.
class TalvorBaseStationWrite : public SimReaderFixture {};

} // namespace

TEST_F(TalvorBaseStationWrite, TheStationAndItsGunGetTheirFrames)
{
    sim::ReaderProfile profile;
    profile.identity = "ZR TALVOR 3.00";
    profile.gunIdentity = "TALVOR 3.10";
    // Plug takes ownership of the station and wires it to a simulated reader answering with both
    // identities. It returns a raw pointer for setting values.
    CTalvorBaseStation* station = Plug(Station(), profile);
    station->cradleAddress.SetValue(7, 0);
    station->cradleAddressStamping.SetValue(1, 0);
    station->cradleOrVeyraGate.SetValue(2, 0);
    transfer->SetMode(TransferMode::WriteWizard, 0);
    // Write returns 1 when the whole wizard transfer completes.
    ASSERT_EQ(transfer->Write(), 1);
    const std::string received = Core().Received();
    // The gun's frame is received alongside the station's own frames.
    EXPECT_NE(received.find("$+RX0$-\r"), std::string::npos) << "the gun's defaults too\n" << received;
    EXPECT_NE(received.find("$+RC0007$-\r"), std::string::npos) << received;
    // The gate group goes out whole.
    EXPECT_NE(received.find("$+RA2RS0001RT0001$-\r"), std::string::npos) << received;
    EXPECT_NE(received.find("$+RU1$-\r"), std::string::npos) << received;
    // The simulated reader must have received no garbled chunks, and nothing may have been counted
    // in boxes.
    EXPECT_EQ(Core().GarbledChunks(), 0);
    EXPECT_EQ(boxes.Count(), 0);
}
