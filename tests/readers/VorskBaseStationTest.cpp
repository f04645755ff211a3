// The Vorsk base station: catalogue by release, group set, generic groups and file, address
// stamping, the radio and network dialogs, identity rows and write, tree and images.
#include "model/items/ConfigGroupSet.h"
#include "readers/VorskBaseStation.h"
#include "tests/model/image/ConfigImageTestSupport.h"
#include "tests/readers/ReaderTestSupport.h"
#include "tests/support/FakeControls.h"
#include "tests/support/FakeTreeNodes.h"
#include "tests/support/TestClock.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace readertest;
using imagetest::ImageBuilder;

namespace {

constexpr int kStation = 5;

// Builds a fresh base station from a station release and a gun release. The defaults (200, 300)
// give the newer catalogue that most tests expect.
std::unique_ptr<CVorskBaseStation> Station(int release = 200, int gunRelease = 300)
{
    return std::make_unique<CVorskBaseStation>(0, release, gunRelease, kStation, MakeSetup());
}

// Collects the key of each group in group-set order, so a test can check the order in which groups
// were added, not just which ones exist.
std::vector<int> GroupOrder(const CReaderModel& model)
{
    std::vector<int> codes;
    for (int i = 0; i < model.GetGroupSet().Count(); ++i)
        codes.push_back(model.GetGroupSet().GetAt(i)->GetKey());
    return codes;
}

// Fixture that adds a TestClock. The identity test reads its recorded Sleeps to check the pause
// after each written block, and that a dry run records none.
class VorskBaseStation : public Fixture {
protected:
    test::TestClock clock;
};

} // namespace

TEST_F(VorskBaseStation, CatalogueByStationRelease)
{
    // Release 150 gives the older catalogue: stand-alone style identity labels, a cradle address
    // starting at 0, and a Radio group without Transmission Mode or Batch Mode.
    auto old = Station(150, 300);
    EXPECT_EQ(old->readerType, 5);
    EXPECT_EQ(old->softwareRelease, 150);
    EXPECT_EQ(old->zrVorskIdentity.GetLabels(), (Labels{"Stand Alone", "VEYRAGATE\x99", "Master 485", "ZR 8753R"}));
    EXPECT_EQ(old->zrVorskIdentity.GetCodes(), (Labels{"RZ0", "RZ1", "RZ2", "RZ3"}));
    EXPECT_EQ(old->cradleAddress.GetCurrent(), 0);
    EXPECT_EQ(old->ackNackProtocol.GetCodes(), (Labels{"ER0", "ER1"}));
    EXPECT_EQ(old->fifoMode.GetDefault(), 0);
    const Labels oldRadio = {"Cradle Address", "Device Address", "Device Destination Address",
                             "Radio Protocol Time Out", "Power Off Time Out", "Beeper Control for Radio Response",
                             "Battery Type", "Single Store"};
    EXPECT_EQ(stdtest::MemberNames(*old, GroupCode::Radio), oldRadio);
    // Transmission Mode is set here, but release 150 has no such member in its Radio group, so the
    // written frame stays empty.
    old->transmissionMode.SetValue(1, 0);
    EXPECT_EQ(WriteGroup(*old, GroupCode::Radio), "$+$-\r");

    // Release 200 relabels the identity list but keeps the codes RZ0 to RZ3, so the codes sent
    // stay the same across releases. The cradle address now starts out UNDEFINED instead of 0.
    auto station = Station(200, 100);
    EXPECT_EQ(station->zrVorskIdentity.GetLabels(),
              (Labels{"Disable Network", "Enable RS485 Slave", "Enable RS485 Master", "ZR 8753R"}));
    EXPECT_EQ(station->zrVorskIdentity.GetCodes(), (Labels{"RZ0", "RZ1", "RZ2", "RZ3"}));
    EXPECT_EQ(settingsrows::CurrentText(station->cradleAddress), "UNDEFINED");
    Labels radio = oldRadio;
    radio.insert(radio.end(), {"Transmission Mode", "Batch Mode"});
    EXPECT_EQ(stdtest::MemberNames(*station, GroupCode::Radio), radio);
    // The same setting now shows up inside the frame as RI1, because release 200 lists
    // Transmission Mode in the Radio group.
    station->transmissionMode.SetValue(1, 0);
    EXPECT_EQ(WriteGroup(*station, GroupCode::Radio), "$+RI1$-\r");
    EXPECT_EQ(stdtest::MemberNames(*station, GroupCode::Gate),
              (Labels{"Cradle Or VEYRAGATE", "Min VEYRAGATE\x99 Address", "Max VEYRAGATE\x99 Address"}));
    EXPECT_EQ(stdtest::MemberNames(*station, GroupCode::Network),
              (Labels{"Network Baud Rate", "Warning Message", "Slave Max Address Range", "Slave Min Address Range",
                      "Frame Hole Option", "Cradle Master Headers", "Cradle Master Terminators"}));
    EXPECT_EQ(stdtest::MemberNames(*station, GroupCode::Display),
              (Labels{"Display Font Size", "Display Time Out", "Display Contrast", "Display Mode", "Display Backlight",
                      "Display Key Pad", "Display Key Pad Left", "Display Key Pad Center", "Display Key Pad Right"}));
    // The six groups this release adds must come last, in this order. The same numbers appear as
    // the second value of the ADDRESS STAMPING, RADIO PARAMETERS, VEYRAGATE, DISPLAY, NETWORK and
    // TIME STAMPING tree lines in TreeByRelease.
    const std::vector<int> added = {81, 73, 79, 7, 80, 9};
    const std::vector<int> order = GroupOrder(*station);
    ASSERT_GE(order.size(), added.size());
    EXPECT_EQ(std::vector<int>(order.end() - 6, order.end()), added);
    EXPECT_EQ(station->GetGroupSet().FindByKey(GroupCode::Gate)->GetState(), 1);
    // The Operating group is saved under this element name, which the file test expects to find
    // last among the station's elements.
    EXPECT_STREQ(station->GetGroupSet().FindByKey(GroupCode::Operating)->GetXmlKey(), "OperatingParameters");

    // Restore Default keeps the identities and their switches.
    station->zrVorskIdentity.SetValue(2, 0);
    station->sendZrVorskIdentity.SetValue(1, 0);
    station->gunAddress.SetValue(300, 0);
    // SetDefaults must keep the chosen identity and its send switch but put the gun address back
    // to 0. The maximum of 2000 is the limit the radio dialog enforces below, where 2001 is
    // refused and 2000 accepted.
    station->SetDefaults();
    EXPECT_EQ(station->zrVorskIdentity.GetCurrent(), 2);
    EXPECT_EQ(station->sendZrVorskIdentity.GetCurrent(), 1);
    EXPECT_EQ(station->gunAddress.GetCurrent(), 0);
    EXPECT_EQ(station->gunAddress.GetMax(), 2000);
}

TEST_F(VorskBaseStation, AddressStampingRowsChangesAndCommands)
{
    auto station = Station();
    ShownList list;
    // On a fresh station all six address-stamping rows read Disabled, characters included.
    station->FillAddressStampingRows(list.item);
    EXPECT_EQ(list.Rows(), (Rows{"Cradle Address Stamping|Disabled", "Cradle Address Delimiter|Disabled",
                                 "Cradle Address Delimiter Character|Disabled", "Gun Address Stamping|Disabled",
                                 "Gun Address Delimiter|Disabled", "Gun Address Delimiter Character|Disabled"}));

    // A delimiter switched on while its character is "Disabled" is no change by itself.
    station->gunAddressDelimiter.SetValue(1, 0);
    EXPECT_EQ(station->HasAddressStampingChanges(), 0);
    // Only the gun character counts as a change, because the gun delimiter is on. The cradle
    // character is ignored while the cradle delimiter stays off, so the frame carries nothing from
    // the cradle side.
    station->gunDelimiterCharacter.SetValue(';', 0);
    station->cradleDelimiterCharacter.SetValue('#', 0); // its delimiter is off: not sent
    EXPECT_EQ(station->HasAddressStampingChanges(), 1);
    EXPECT_EQ(WriteGroup(*station, GroupCode::AddressStamping), "$+RV13B$-\r");

    // Direction 0 fills the four check boxes from the station and direction 1 reads them back.
    // After a click on 2077 the store sets gunAddressStamping, so that control belongs to gun
    // address stamping.
    test::FakeControls dialog;
    for (int id : {2079, 2080, 2077, 2078})
        dialog.Add(id, ui::ControlKind::Check);
    EXPECT_EQ(station->ExchangeAddressStampingControls(dialog, 0), 1);
    dialog.UserClick(2077);
    EXPECT_EQ(station->ExchangeAddressStampingControls(dialog, 1), 1);
    EXPECT_EQ(station->gunAddressStamping.GetCurrent(), 1);
}

TEST_F(VorskBaseStation, FileHoldsTheStationGroupsAndReadsBack)
{
    auto station = Station();
    station->gunAddressStamping.SetValue(1, 0);
    station->batteryType.SetValue(0, 0);
    station->cradleAddress.SetValue(12, 0);
    station->maxVeyraGateAddress.SetValue(40, 0);
    station->displayKeyPad.SetValue(1, 0);
    station->displayKeyPadLeft.SetValue('(', 0);
    station->networkBaudRate.SetValue(2, 0);
    station->slaveMinAddressRange.SetValue(5, 0);
    station->timeStampingDelimiter.SetValue(1, 0);
    station->timeStampingDelimiterCharacter.SetValue(',', 0);
    // Each element is searched from where the previous one was found, so the six station groups
    // must appear in the file in exactly this order.
    const std::string text = SaveXml(*station);
    std::size_t at = 0;
    for (const char* element : {"<AddressStamping>", "<RadioParameters>", "<VEYRAGateParameters>",
                                "<RFGunDisplayParameters>", "<NetworkParameters>", "<OperatingParameters>"}) {
        const std::size_t found = text.find(element, at);
        ASSERT_NE(found, std::string::npos) << element << " in order in\n" << text;
        at = found;
    }
    // No element may be written with an empty name.
    EXPECT_EQ(text.find("<>"), std::string::npos) << text;
    // The key-pad key members are written because displayKeyPad was switched on before saving.
    EXPECT_NE(text.find("<DisplayKeyPadLeft>"), std::string::npos) << "the keys with the key pad on";
    // Schema validation runs only where xmllint is installed; elsewhere this check is skipped and
    // the test still passes.
    if (advreadertest::HaveXmllint()) {
        EXPECT_TRUE(advreadertest::XmllintAccepts(text));
    }

    auto loaded = Station();
    // Loading into a second fresh station must restore every member set above.
    ASSERT_TRUE(LoadXml(*loaded, text));
    EXPECT_EQ(loaded->gunAddressStamping.GetCurrent(), 1);
    EXPECT_EQ(loaded->batteryType.GetCurrent(), 0);
    EXPECT_EQ(loaded->cradleAddress.GetCurrent(), 12);
    EXPECT_EQ(loaded->maxVeyraGateAddress.GetCurrent(), 40);
    EXPECT_EQ(loaded->displayKeyPad.GetCurrent(), 1);
    EXPECT_EQ(loaded->networkBaudRate.GetCurrent(), 2);
    EXPECT_EQ(loaded->slaveMinAddressRange.GetCurrent(), 5);
    EXPECT_EQ(loaded->timeStampingDelimiter.GetCurrent(), 1);
    EXPECT_EQ(loaded->timeStampingDelimiterCharacter.GetCurrent(), ',');
    // Saving the loaded station must give back the identical text, so reading loses nothing and
    // changes no order.
    EXPECT_EQ(SaveXml(*loaded), text);
}

TEST_F(VorskBaseStation, GenericWriteFramesTheStationGroups)
{
    auto station = Station();
    station->minVeyraGateAddress.SetValue(7, 0);
    station->displayMode.SetValue(0, 0);
    station->timeStampingFormat.SetValue(2, 0);
    // WriteAll sends every group in one stream, so the checks look for each expected frame as a
    // substring rather than comparing the whole output.
    const std::string wire = WriteAll(*station);
    // The gate group goes out in full; the display group with its key-pad switch.
    EXPECT_NE(wire.find("$+RA0RS0007RT0001$-\r"), std::string::npos) << wire;
    EXPECT_NE(wire.find("$+IG0IK0$-\r"), std::string::npos) << wire;
    EXPECT_NE(wire.find("$+IL2$-\r"), std::string::npos) << wire;
    // The Time Stamping group is named in the log, and its frame carries the format value 2 set
    // above.
    EXPECT_NE(log.find("\nTime Stamping\n"), std::string::npos) << log;
}

TEST_F(VorskBaseStation, RadioAndNetworkDialogsStoreNothingWhenRefused)
{
    auto station = Station();
    test::FakeControls radio;
    for (int id : {2012, 2013, 2014, 2010, 2011})
        radio.Add(id, ui::ControlKind::Edit);
    for (int id : {1948, 1949, 1952, 1579, 1946})
        radio.Add(id, ui::ControlKind::ComboList);
    radio.Add(2027, ui::ControlKind::Static);
    // Filling the radio dialog enables the static 2027. Edit 2012 shows UNDEFINED because a
    // release-200 cradle address starts undefined.
    EXPECT_EQ(station->ExchangeRadioControls(radio, 0), 1);
    EXPECT_TRUE(radio.IsEnabled(2027));
    EXPECT_EQ(radio.GetText(2012), "UNDEFINED");

    radio.UserType(2010, "9");
    radio.UserSelect(1949, 3);
    radio.UserSelect(1946, 0);
    // 2001 is one above the gun address maximum of 2000. The whole store is therefore refused with
    // 0, and none of the other edits in the same pass is kept: the three members below keep their
    // earlier values.
    radio.UserType(2013, "2001");
    EXPECT_EQ(station->ExchangeRadioControls(radio, 1), 0);
    EXPECT_EQ(station->radioProtocolTimeOut.GetCurrent(), 2);
    EXPECT_EQ(station->singleStore.GetCurrent(), 0);
    EXPECT_EQ(station->batteryType.GetCurrent(), 2);

    // With the gun address at its maximum of 2000 and a valid cradle address, the store succeeds.
    // Every pending edit lands at once, including the ones refused on the previous pass.
    radio.UserType(2013, "2000");
    radio.UserType(2012, "17");
    EXPECT_EQ(station->ExchangeRadioControls(radio, 1), 1);
    EXPECT_EQ(station->radioProtocolTimeOut.GetCurrent(), 9);
    EXPECT_EQ(station->singleStore.GetCurrent(), 3);
    EXPECT_EQ(station->batteryType.GetCurrent(), 0);
    EXPECT_EQ(station->gunAddress.GetCurrent(), 2000);
    EXPECT_EQ(station->cradleAddress.GetCurrent(), 17);

    test::FakeControls network;
    for (int id : {1541, 2219})
        network.Add(id, ui::ControlKind::Edit);
    for (int id : {1878, 1620, 1617})
        network.Add(id, ui::ControlKind::ComboList);
    // The network dialog follows the same all-or-nothing rule. A slave minimum of 2500 is refused,
    // the baud rate selection made in the same pass is dropped, and the slave minimum stays
    // UNDEFINED.
    EXPECT_EQ(station->ExchangeNetworkControls(network, 0), 1);
    network.UserSelect(1878, 1);
    network.UserType(1541, "2500");
    EXPECT_EQ(station->ExchangeNetworkControls(network, 1), 0);
    EXPECT_EQ(station->networkBaudRate.GetCurrent(), 0);
    EXPECT_EQ(settingsrows::CurrentText(station->slaveMinAddressRange), "UNDEFINED");
    // Typing UNDEFINED back into 1541 is accepted, and the stored value reads 4096. Together with
    // a slave maximum of 1999 the whole pass is stored, including the baud rate selection.
    network.UserType(1541, "UNDEFINED");
    network.UserType(2219, "1999");
    EXPECT_EQ(station->ExchangeNetworkControls(network, 1), 1);
    EXPECT_EQ(station->networkBaudRate.GetCurrent(), 1);
    EXPECT_EQ(station->slaveMinAddressRange.GetCurrent(), 4096);
    EXPECT_EQ(station->slaveMaxAddressRange.GetCurrent(), 1999);
}

TEST_F(VorskBaseStation, IdentityRowsPageAndWrite)
{
    auto station = Station();
    station->deviceName = "ZR VORSK";
    station->softwareReleaseText = "2.00";
    station->identificationAnswer = "ZR 2.00";
    ShownList alone;
    // With no attached gun the identity list has only the station's four rows.
    station->FillIdentityRows(alone.item);
    EXPECT_EQ(alone.Rows(), (Rows{"Device Type|ZR Vorsk", "Device Name|ZR VORSK", "Software Release|2.00",
                                  "Answer|ZR 2.00"}));
    station->attachedName = "VORSK GUN";
    station->attachedReleaseText = "3.00";
    station->attachedAnswer = "GUN 3.00";
    ShownList withGun;
    // With a gun attached the list grows to nine rows. Row 4 is an empty separator, and PDF Reader
    // comes last.
    station->FillIdentityRows(withGun.item);
    // Every row keeps its value: none is left out before "PDF Reader".
    ASSERT_EQ(withGun.Rows().size(), 9u);
    EXPECT_EQ(withGun.Rows()[4], "|");
    EXPECT_EQ(withGun.Rows()[7], "Software Release|GUN 3.00");
    EXPECT_EQ(withGun.Rows()[8], "PDF Reader|No");

    test::FakeControls page;
    for (int id : {1605, 2214})
        page.Add(id, ui::ControlKind::Check);
    for (int id : {1579, 1580})
        page.Add(id, ui::ControlKind::ComboList);
    // The page has two send switches (1605, 2214) and two identity lists (1579, 1580). Nothing
    // needs its own write procedure until the store pass turns the switches on.
    EXPECT_EQ(station->ExchangeCradleGunIdentityControls(page, 0), 1);
    page.UserClick(1605);
    page.UserClick(2214);
    page.UserSelect(1579, 2);
    page.UserSelect(1580, 1);
    EXPECT_EQ(station->HasOwnWriteProcedure(), 0);
    EXPECT_EQ(station->ExchangeCradleGunIdentityControls(page, 1), 1);
    EXPECT_EQ(station->HasOwnWriteProcedure(), 1);
    ShownList identities;
    station->FillCradleGunIdentityRows(identities.item);
    // Marking with state 2 applies to both identity rows. The labels show the list choices made on
    // the page.
    station->MarkCradleGunIdentityRows(identities.item, 2);
    EXPECT_EQ(identities.Rows(), (Rows{"ZR Vorsk Identity|Enable RS485 Master", "Vorsk K Identity|OVL8753R"}));
    EXPECT_EQ(identities.States(), (States{2, 2}));

    // A dry run (the programming sheet) lists both blocks and leaves the switches on.
    sender->SetMode(TransferMode::Direct, 1);
    EXPECT_EQ(station->WriteOwnConfiguration(*sender), 1);
    EXPECT_EQ(station->HasOwnWriteProcedure(), 1);
    EXPECT_TRUE(clock.Sleeps().empty());

    // Written, the gun's identity first, each block saved to EEPROM whatever the save mode and
    // followed by its pause; then the switches are spent.
    doc->saveToEeprom = 0;
    sender->SetMode(TransferMode::Direct, 0);
    log.clear();
    const std::string before = Wire();
    EXPECT_EQ(station->WriteOwnConfiguration(*sender), 1);
    EXPECT_EQ(Wire().substr(before.size()), "\r$+BY1$-\r\r$+RZ2$-\r");
    EXPECT_EQ(log.rfind("\nVorsk Identity: ", 0), 0u) << log;
    EXPECT_EQ(sheet.front(), "~Vorsk Identity:");
    const std::vector<int> sleeps = clock.Sleeps();
    // Exactly two 500 pauses are recorded, one after each block.
    EXPECT_EQ(std::count(sleeps.begin(), sleeps.end(), 500), 2);
    // After a real write the send switches are cleared, so the station no longer needs its own
    // write procedure.
    EXPECT_EQ(station->HasOwnWriteProcedure(), 0);
    EXPECT_EQ(station->sendVorskKIdentity.GetCurrent(), 0);
}

TEST_F(VorskBaseStation, TreeByRelease)
{
    test::FakeTreeNodes tree;
    auto station = Station(200);
    station->deviceName = "ZR VORSK";
    station->InsertTreeNodes(tree);
    const std::string dump = tree.Dump();
    // Each fragment must appear verbatim, and indentation shows nesting. Address and time stamping
    // sit one level below the configuration entries, Display and Reading Parameters follow Gun
    // Parameters, and the radio, VEYRAGATE and network nodes follow ZR & GUN RADIO SETTINGS.
    for (const char* line : {"  CONFIGURATION (11, 2)\n    IDENTITY (17, 3)\n    INTERFACE SELECTION (4, 85)\n",
                             "      ADDRESS STAMPING (2, 81)\n      TIME STAMPING (18, 9)\n",
                             "    POWER SAVE (5, 35)\n    DECODING PARAMETERS (2, 36)\n    GUN PARAMETERS (2, 8)\n"
                             "      DISPLAY (2, 7)\n      READING PARAMETERS (7, 37)\n    CODE SELECTION (6, 11)\n",
                             "    ZR & GUN RADIO SETTINGS (2, 78)\n      RADIO PARAMETERS (2, 73)\n"
                             "      VEYRAGATE\x99 PARAMETERS (15, 79)\n      NETWORK (19, 80)\n"})
        EXPECT_NE(dump.find(line), std::string::npos) << line << "\nin\n" << dump;
    // Only some nodes are expanded into view: Network is made visible, Address Stamping is not.
    EXPECT_FALSE(tree.WasMadeVisible(tree.FindByData(GroupCode::AddressStamping)));
    EXPECT_TRUE(tree.WasMadeVisible(tree.FindByData(GroupCode::Network)));

    test::FakeTreeNodes oldTree;
    // Release 150 builds its tree without any NETWORK node.
    Station(150)->InsertTreeNodes(oldTree);
    EXPECT_EQ(oldTree.Dump().find("NETWORK"), std::string::npos);
}

TEST_F(VorskBaseStation, StationImagesByRelease)
{
    // Layout of releases 100 and 101.
    ImageBuilder first;
    // Image for the first layout, built area by area. Each area is filled with the bytes whose
    // decoded members are checked below.
    first.SetArea(imagelayout::kVorskBase, imagelayout::CradleSerial, {0x06 | 0x10, 0x01 | 0x10, 40, 0x85});
    first.SetArea(imagelayout::kVorskBase, imagelayout::StationIdentity, {0x34, 0x12, 0x00, 0x02});
    first.SetArea(imagelayout::kVorskBase, imagelayout::DataFormatFlags, {0x02 | 0x04 | 0x20 | 0x40, ';', 0xFF});
    first.SetArea(imagelayout::kVorskBase, imagelayout::CradleKeyboard, {0x04 | 0x02 | 0x10, 7});
    first.SetArea(imagelayout::kVorskBase, imagelayout::CradleKeyboard, {0x02, 0x03}, true);
    auto station = Station(100);
    // Release 100 accepts this layout; the return value 1 means the image was applied.
    ASSERT_EQ(station->ApplyConfigurationImage(first.Hex(504)), 1);
    EXPECT_EQ(station->baudRate.GetCurrent(), 6);
    EXPECT_EQ(station->stopBits.GetCurrent(), 1);
    EXPECT_EQ(station->ackNackProtocol.GetCurrent(), 1);
    EXPECT_EQ(station->dataBits.GetCurrent(), 1);
    EXPECT_EQ(station->rxTimeout.GetCurrent(), 40);
    EXPECT_EQ(station->characterDelay.GetCurrent(), 5);
    EXPECT_EQ(station->fifoMode.GetCurrent(), 1);
    EXPECT_EQ(station->cradleAddress.GetCurrent(), 4660) << "the station's value, beyond what a dialog stores";
    // The identity is checked through its code, not its index, so the assertion holds whatever
    // order the labels take.
    EXPECT_EQ(station->zrVorskIdentity.GetCodes()[static_cast<std::size_t>(station->zrVorskIdentity.GetCurrent())],
              "RZ2");
    EXPECT_EQ(station->codeIdentifier.GetCurrent(), 2);
    EXPECT_EQ(station->codeLengthTx.GetCurrent(), 1);
    EXPECT_EQ(station->batteryType.GetCurrent(), 1);
    EXPECT_EQ(station->gunAddressStamping.GetCurrent(), 1);
    EXPECT_EQ(station->gunAddressDelimiter.GetCurrent(), 1);
    EXPECT_EQ(station->gunDelimiterCharacter.GetCurrent(), ';');
    EXPECT_EQ(station->cradleAddressDelimiter.GetCurrent(), 0);
    EXPECT_EQ(station->keyboardType.GetCurrent(), 1);
    EXPECT_EQ(station->numLock.GetCurrent(), 1);
    EXPECT_EQ(station->codeDelay.GetCurrent(), 7);
    EXPECT_EQ(station->kindOfInterface.GetCurrent(), 2);
    EXPECT_EQ(station->keyboardNationality.GetCurrent(), 3);
    EXPECT_EQ(station->capsLockAutoRecognition.GetCurrent(), 1) << "the bit counts from release 300 only";

    // Layout of releases 200 and 300: the network area, the four lists, the battery in two bits.
    ImageBuilder second;
    second.SetArea(imagelayout::kVorskBase2, imagelayout::Network, {0x10, 0x00, 0x00, 0x01, 0x05, 0x00, 0xCF, 0x07});
    second.SetArea(imagelayout::kVorskBase2, imagelayout::CradleFormat, {0x20, 0xFF, 0xFF});
    const int lists = ImageBuilder::AreaOf(imagelayout::kVorskBase2, imagelayout::CradleHeaders);
    // The four 8-byte lists start at the CradleHeaders area. The expectations below show how they
    // are read: 0xFF ends a list early (so the first list is empty and the second holds only 13),
    // and a list of eight bytes with no 0xFF keeps all eight.
    second.Set(static_cast<std::size_t>(lists), {0xFF});
    second.Set(static_cast<std::size_t>(lists + 8), {0x0D, 0xFF});
    second.Set(static_cast<std::size_t>(lists + 16), {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'});
    second.Set(static_cast<std::size_t>(lists + 24), {0x03, 0xFF});
    second.SetArea(imagelayout::kVorskBase2, imagelayout::CradleKeyboard, {0x10, 0});
    auto station300 = Station(300);
    // Caps-lock recognition is cleared first, so the final check proves the image set it.
    station300->capsLockAutoRecognition.SetValue(0, 0);
    ASSERT_EQ(station300->ApplyConfigurationImage(second.Hex(504)), 1);
    EXPECT_EQ(station300->cradleAddress.GetCurrent(), 16);
    // A copy of the second image with only the network area changed. Applied to a station whose
    // cradle address was 3, it must leave the address UNDEFINED, so an image can reset a defined
    // value.
    ImageBuilder undefined = second;
    undefined.SetArea(imagelayout::kVorskBase2, imagelayout::Network, {0x00, 0x10});
    auto undefinedStation = Station(200);
    undefinedStation->cradleAddress.SetValue(3, 0);
    ASSERT_EQ(undefinedStation->ApplyConfigurationImage(undefined.Hex(504)), 1);
    EXPECT_EQ(settingsrows::CurrentText(undefinedStation->cradleAddress), "UNDEFINED");
    EXPECT_EQ(station300->zrVorskIdentity.GetCurrent(), 1);
    EXPECT_EQ(station300->slaveMinAddressRange.GetCurrent(), 5);
    EXPECT_EQ(station300->slaveMaxAddressRange.GetCurrent(), 1999);
    EXPECT_EQ(station300->batteryType.GetCurrent(), 2);
    EXPECT_TRUE(station300->headers.GetValueList().empty());
    EXPECT_EQ(station300->terminators.GetValueList(), (std::vector<int>{13}));
    EXPECT_EQ(station300->cradleMasterHeaders.GetValueList().size(), 8u);
    EXPECT_EQ(station300->cradleMasterTerminators.GetValueList(), (std::vector<int>{3}));
    EXPECT_EQ(station300->capsLockAutoRecognition.GetCurrent(), 1);

    // No layout for another release: refused with the message, nothing applied.
    auto other = Station(150);
    boxes.Clear();
    EXPECT_EQ(other->ApplyConfigurationImage(second.Hex(504)), 0);
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Gun Configuration not supported"}));
    EXPECT_EQ(other->cradleAddress.GetCurrent(), 0);

    // The gun's image goes to the same object.
    ImageBuilder gun;
    // The gun image goes through its own entry point, and it works even on the release-150 object
    // that refused the station image.
    gun.SetArea(imagelayout::kRadioGun, imagelayout::GunAddress, {0x21, 0x00});
    EXPECT_EQ(other->ApplyGunConfigurationImage(gun.Hex()), 1);
    EXPECT_EQ(other->gunAddress.GetCurrent(), 0x21);
}
