// The Talvor Bluetooth reader: its catalogue and groups, the printer parameters, commands, XML,
// the image taken through the items' locations, the tree, the link setup and the address query
// against the simulated reader.
#include "readers/TalvorBluetoothReader.h"
#include "tests/link/SimReaderFixture.h"
#include "tests/model/image/ConfigImageTestSupport.h"
#include "tests/readers/ReaderTestSupport.h"
#include "model/document/TVCConfigDoc.h"
#include "tests/support/FakeTreeNodes.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/PrivateDataFolders.h"
#include "tests/support/ReaderProcess.h"
#include "tests/support/ScopedPortMap.h"
#include "tests/support/TestClock.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

using namespace readertest;

namespace {

// Builds the reader through Spec from a release and a PDF flag, with the third flag always 0. The
// type comes from talvorbtcat::kType, so every test below gets the same Bluetooth catalogue.
// Without arguments it builds a release-310 reader without PDF.
std::unique_ptr<CTalvorBluetoothReader> Bluetooth(int release = 310, int pdf = 0)
{
    return Spec{release, pdf, 0}.Make<CTalvorBluetoothReader>(talvorbtcat::kType);
}

// A 504-byte image with the given bytes set.
std::string Image(std::initializer_list<std::pair<int, std::uint8_t>> bytes)
{
    // The array is value-initialised, so every byte not named in the list stays 0.
    std::array<std::uint8_t, 504> image{};
    for (const auto& [offset, value] : bytes)
        image[static_cast<std::size_t>(offset)] = value;
    // The bytes are returned as hex text, the form that ApplyConfigurationImage takes.
    return imagetest::Hex(image);
}

class TalvorBluetooth : public Fixture {};

} // namespace

// Checks the catalogue of a release-203 reader: type 14, the release still -1, eight keyboard
// nationalities, no default sets, the group list and the two cradle address items.
TEST_F(TalvorBluetooth, CatalogueGroupsAndDefaults)
{
    auto reader = Bluetooth(203);
    EXPECT_EQ(reader->readerType, 14);
    EXPECT_EQ(reader->softwareRelease, -1); // stored by the factory's caller
    EXPECT_EQ(reader->keyboardNationality.GetLabels().size(), 8u);
    EXPECT_EQ(reader->GetDefaultSetCount(), 0);
    // The comparison is exact, so the group codes must stay in this order as well as in this set.
    EXPECT_EQ(stdtest::GroupCodes(*reader), (std::vector<int>{17, 18, 37, 36, 11, 35, 31, 20, 72, 38, 79, 81, 87, 88}));
    EXPECT_EQ(reader->cradleAddressStamping.GetCodes(), (Labels{"QU0", "QU1"}));
    EXPECT_EQ(reader->cradleAddressDelimiter.GetCodes(), (Labels{"QV0", "QV1"}));
    EXPECT_EQ(reader->cradleAddressStamping.GetLabels(), (Labels{"Disabled", "Enabled"}));

    ShownList radio;
    // FillGroupRows writes one "label|value" row per member of the group, in registry order. On a
    // fresh reader the values shown are the defaults.
    reader->FillGroupRows(radio.item, GroupCode::RadioBT);
    EXPECT_EQ(radio.Rows(), (Rows{"Beeper Control for Radio Response|Normal", "Bluetooth Role|Slave",
                                  "Auto Connection|Enable", "Auto Reconnection|Enable",
                                  "Data Mode|Standard (no Ack/Nack)", "Power Save timeout|4",
                                  "Radio Protocol Timeout|3", "Use Friendly Name|Talvor LN310        ",
                                  "Remote Device Address|000000000000", "Transmission Retry Timeout|0"}));
    ShownList printer;
    reader->FillGroupRows(printer.item, GroupCode::Printer);
    // The format parameter count defaults to 2, while all four parameter rows are still listed.
    EXPECT_EQ(printer.Rows(), (Rows{"Enable Data Formatting|Disable", "File Name|00", "Zebra Format Parameters Number|2",
                                    "Parameter 1|Data", "Parameter 2|Data", "Parameter 3|Data", "Parameter 4|Data"}));

    // The friendly name is twenty characters either way.
    EXPECT_EQ(Bluetooth(310, 1)->friendlyName.TextOf(0), "Talvor LN320        ");
    // The default name of a release-310 reader without PDF is padded to twenty characters as well.
    EXPECT_EQ(reader->friendlyName.TextOf(0).size(), 20u);
}

TEST_F(TalvorBluetooth, CommandsOfTheRadioAndPrinterGroups)
{
    auto reader = Bluetooth();
    // A fresh reader reports no changes in the printer group, so the writes below show only the
    // values set here.
    EXPECT_EQ(reader->HasGroupChanges(GroupCode::Printer), 0);
    reader->parameter1.SetValue(1, 0);
    reader->parameter3.SetValue(1, 0); // beyond the two parameters taking part
    // In the expected frame the parameters taking part follow QI0 as one digit each: parameter 1 =
    // 1 and parameter 2 = 0 give 10. The third parameter's change is not in it.
    EXPECT_EQ(WriteGroup(*reader, GroupCode::Printer), "$+QI010$-\r");
    reader->zebraFormatParametersNumber.SetValue(0, 0);
    // With the count at 0, only the count command QH0 is expected and no parameter digits.
    EXPECT_EQ(WriteGroup(*reader, GroupCode::Printer), "$+QH0$-\r");
    reader->zebraFormatParametersNumber.SetValue(4, 0);
    reader->fileName.SetValue(12, 0);
    // With a count of 4, the expected frame carries the file name 12 after QI1, the count QH4, and
    // then 1010 after QI0 for parameters 1 to 4.
    EXPECT_EQ(WriteGroup(*reader, GroupCode::Printer), "$+QI112QH4QI01010$-\r");

    const std::string name = "BT-1";
    reader->friendlyName.SetText(0, static_cast<int>(name.size()), name.data());
    const std::string address = "00A0C9FF0123";
    reader->remoteDeviceAddress.SetText(0, static_cast<int>(address.size()), address.data());
    reader->dataMode.SetValue(3, 0);
    reader->beeperControlRadioResponse.SetValue(2, 0);
    // Traced from the values set: the beeper value 2 gives BF2 and the data mode 3 gives QL3. The
    // name BT-1 follows QN as the hex of its four characters, then sixteen 20s that pad it to
    // twenty characters. The address follows QS as plain text.
    EXPECT_EQ(WriteGroup(*reader, GroupCode::RadioBT),
              "$+BF2QL3QN42542D3120202020202020202020202020202020QS00A0C9FF0123$-\r");

    // No interface selection: a changed interface writes its settings without the choice.
    reader->baudRate.SetValue(7, 0);
    // WriteAll writes every group, so this checks whether an interface selection command comes
    // with the changed baud rate.
    const std::string wire = WriteAll(*reader);
    EXPECT_NE(wire.find("CD7"), std::string::npos) << wire;
    EXPECT_EQ(wire.find("CP0"), std::string::npos) << wire;
    // The reader reports that it uses no interface selection, which matches the absence of CP0 in
    // the wire.
    EXPECT_EQ(reader->UsesInterfaceSelection(), 0);
}

TEST_F(TalvorBluetooth, XmlKeepsTheTextsAndLeavesTheCompositeOut)
{
    auto reader = Bluetooth();
    const std::string name = "Shelf 4";
    reader->friendlyName.SetText(0, static_cast<int>(name.size()), name.data());
    reader->zebraFormatParametersNumber.SetValue(3, 0);
    reader->parameter2.SetValue(1, 0);
    reader->autoConnection.SetValue(0, 0);
    const std::string text = SaveXml(*reader);
    // The Bluetooth radio element is written under its own name, and the plain radio element must
    // not appear.
    EXPECT_NE(text.find("<RadioParametersBT>"), std::string::npos) << text;
    EXPECT_NE(text.find("<ZebraPrinter>"), std::string::npos) << text;
    EXPECT_EQ(text.find("<RadioParameters>"), std::string::npos) << text;
    // The schema check runs only where xmllint is installed, so its absence doesn't fail the test.
    if (advreadertest::HaveXmllint()) {
        EXPECT_TRUE(advreadertest::XmllintAccepts(text));
    }
    // A second, fresh reader loads the text, so each value below can only come from the XML.
    auto loaded = Bluetooth();
    ASSERT_TRUE(LoadXml(*loaded, text));
    EXPECT_EQ(loaded->friendlyName.TextOf(0), name);
    EXPECT_EQ(loaded->zebraFormatParametersNumber.GetCurrent(), 3);
    EXPECT_EQ(loaded->parameter2.GetCurrent(), 1);
    EXPECT_EQ(loaded->autoConnection.GetCurrent(), 0);
    // The address was never changed, and it comes back as its default of twelve zeros.
    EXPECT_EQ(loaded->remoteDeviceAddress.TextOf(0), "000000000000");
}

TEST_F(TalvorBluetooth, ImageItemByItem)
{
    auto reader = Bluetooth();
    // The delimiter is turned on first, so the test can see that the image's delimiter byte turns
    // it off again.
    reader->cradleAddressDelimiter.SetValue(1, 0);
    const char* name = "Dock 12             ";
    std::initializer_list<std::pair<int, std::uint8_t>> bytes = {
        {52, 255}, {53, 7}, {54, 12}, {55, 30}, {56, 2}, {57, 3}, {58, 40}, {59, 0x80 | 0x03}, {60, 0xB0 | 0x05},
        {369, 'A'}, {370, 'B'}, {371, '0'}, {372, '1'}, {373, '2'}, {374, '3'}, {375, '4'}, {376, '5'},
        {377, '6'}, {378, '7'}, {379, '8'}, {380, '9'}, {401, 1}};
    // The array is built by hand instead of with Image, because the twenty name bytes are copied
    // from a string in a loop.
    std::array<std::uint8_t, 504> image{};
    for (const auto& [offset, value] : bytes)
        image[static_cast<std::size_t>(offset)] = value;
    for (int i = 0; i < 20; ++i)
        image[static_cast<std::size_t>(381 + i)] = static_cast<std::uint8_t>(name[i]);
    // A 504-byte image is accepted with the return value 1.
    ASSERT_EQ(reader->ApplyConfigurationImage(imagetest::Hex(image)), 1);
    EXPECT_EQ(reader->cradleAddressDelimiter.GetCurrent(), 0);
    // Byte 52 = 255 sets the delimiter character to 255 and clears the delimiter switch that was
    // set to 1 above.
    EXPECT_EQ(reader->addressDelimiterCharacter.GetCurrent(), 255);
    EXPECT_EQ(reader->radioProtocolTimeoutBt.GetCurrent(), 7);
    EXPECT_EQ(reader->powerSaveTimeout.GetCurrent(), 12);
    EXPECT_EQ(reader->transmissionRetryTimeout.GetCurrent(), 30);
    // Bytes 53 to 57 map one to one: 7, 12, 30, 2 and 3 go to the five items in the order
    // asserted.
    EXPECT_EQ(reader->dataMode.GetCurrent(), 2);
    EXPECT_EQ(reader->beeperControlRadioResponse.GetCurrent(), 3);
    // Byte 58 = 40: bits 3 and 5.
    EXPECT_EQ(reader->autoReconnection.GetCurrent(), 1);
    EXPECT_EQ(reader->cradleAddressStamping.GetCurrent(), 1);
    EXPECT_EQ(reader->autoConnection.GetCurrent(), 0);
    // Byte 59 = 0x83 turns on data formatting and gives the format parameter count 3.
    EXPECT_EQ(reader->enableDataFormatting.GetCurrent(), 1);
    EXPECT_EQ(reader->zebraFormatParametersNumber.GetCurrent(), 3);
    EXPECT_EQ(reader->fileName.GetCurrent(), 11);
    EXPECT_EQ(reader->parameter1.GetCurrent(), 1);
    EXPECT_EQ(reader->parameter2.GetCurrent(), 0);
    EXPECT_EQ(reader->parameter3.GetCurrent(), 1);
    // Byte 401 = 1 sets the Bluetooth role, and bytes 369 to 380 fill the twelve-character remote
    // address.
    EXPECT_EQ(reader->bluetoothRole.GetCurrent(), 1);
    EXPECT_EQ(reader->remoteDeviceAddress.TextOf(0), "AB0123456789");
    EXPECT_EQ(reader->friendlyName.TextOf(0), name);
    // A name read from the image does not count as changed from the device.
    EXPECT_EQ(reader->friendlyName.IsChangedFromDevice(), 0);

    // A delimiter character, and a data-mode byte that names no mode (the mode is kept).
    ASSERT_EQ(reader->ApplyConfigurationImage(Image({{52, 44}, {56, 0x12}})), 1);
    // Byte 52 = 44 turns the delimiter on again and sets the character to 44, while every other
    // byte is zero.
    EXPECT_EQ(reader->cradleAddressDelimiter.GetCurrent(), 1);
    EXPECT_EQ(reader->addressDelimiterCharacter.GetCurrent(), 44);
    EXPECT_EQ(reader->dataMode.GetCurrent(), 2);

    // A two-byte image is refused with 0, and the delimiter character keeps the 44 it took from
    // the previous image.
    EXPECT_EQ(reader->ApplyConfigurationImage("0102"), 0);
    EXPECT_EQ(reader->addressDelimiterCharacter.GetCurrent(), 44);
}

TEST_F(TalvorBluetooth, TreeIdentityAndLinkSetup)
{
    auto reader = Bluetooth();
    test::FakeTreeNodes tree;
    reader->InsertTreeNodes(tree);
    const std::string dump = tree.Dump();
    // The tree must not include the interface node, the node labelled (2, 73) or the gun radio
    // settings.
    EXPECT_EQ(dump.find("INTERFACE"), std::string::npos) << dump;
    EXPECT_EQ(dump.find("(2, 73)"), std::string::npos) << dump;
    EXPECT_EQ(dump.find("GUN RADIO SETTINGS"), std::string::npos) << dump;
    // The indentation in the dump shows depth. The radio parameters sit four spaces in, and the
    // printer and address stamping nodes sit six spaces in. Their second numbers, 88, 87 and 81,
    // are among the group codes checked in CatalogueGroupsAndDefaults.
    EXPECT_NE(dump.find("    RADIO PARAMETERS (2, 88)\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("      ZEBRA PRINTER (2, 87)\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("      ADDRESS STAMPING (2, 81)\n"), std::string::npos) << dump;

    reader->softwareReleaseText = "3.10";
    reader->identificationAnswer = "TALVOR BT 3.10";
    reader->bluetoothAddress = "00A0C9FF0123";
    ShownList identity;
    reader->FillIdentityRows(identity.item);
    // The Address row shows bluetoothAddress as it is stored.
    EXPECT_EQ(identity.Rows(), (Rows{"Device Type|Talvor Bluetooth", "Device Name|STANDARD READER",
                                     "Software Release|3.10", "Answer|TALVOR BT 3.10", "Address|00A0C9FF0123"}));

    // The wire is captured before the call, so only the bytes written by the link setup are
    // compared.
    const std::string before = Wire();
    reader->WriteLinkSetupCommands(*sender);
    // The link setup is two frames, QK0 and QT0, and the carriage return comes only once, after
    // the second frame.
    EXPECT_EQ(Wire().substr(before.size()), "$+QK0$-$+QT0$-\r");
}

TEST(TalvorBluetoothAddress, AnswerTexts)
{
    struct Case {
        const char* answer;
        const char* address;
    };
    // The address is taken from after the "address : " text or from a bare answer. Carriage
    // returns and line feeds are dropped wherever they occur. The lower-case answer with a
    // two-digit tail comes back whole, and an empty answer gives an empty address.
    for (const Case c : {Case{"TALVOR BT address : 00A0C9FF0123\r\n", "00A0C9FF0123"},
                         Case{"00A0C9FF0123\r\n", "00A0C9FF0123"}, Case{"\r\n00A0\rC9FF\n0123", "00A0C9FF0123"},
                         Case{"talvor bt address : 12", "talvor bt address : 12"}, Case{"", ""}})
        EXPECT_EQ(CTalvorBluetoothReader::AddressFromAnswer(c.answer), c.address) << c.answer;
}

// --- The address query against the simulated reader ------------------------------------------------

namespace {

// Each test gets a simulated reader that answers with the given identity and Bluetooth address.
// With silent set, the simulator is given the Silent fault.
class BluetoothQuery : public SimReaderFixture {
protected:
    CTalvorBluetoothReader* Start(const std::string& address, bool silent = false)
    {
        sim::ReaderProfile profile;
        profile.identity = "TALVOR BT 3.10";
        profile.bluetoothAddress = address;
        if (silent)
            profile.fault = sim::Fault::Silent;
        // The reader is built as in the tests above and handed to Plug, and the test gets back the
        // pointer that Plug returns.
        return Plug(Bluetooth(), profile);
    }
};

} // namespace

TEST_F(BluetoothQuery, TheReaderTellsItsAddress)
{
    CTalvorBluetoothReader* model = Start("00A0C9FF0123");
    // A fresh reader reports that it needs the device query.
    EXPECT_EQ(model->NeedsDeviceQuery(0), 1);
    model->QueryDevice(0, 1);
    // The call with arguments (0, 1) sends nothing to the simulator.
    EXPECT_EQ(Core().Received(), "");

    model->QueryDevice(1, 0);
    // The query is one QX1 frame with a carriage return both before and after it. The address from
    // the answer is stored, and the port stays open afterwards.
    EXPECT_EQ(Core().Received(), "\r$+QX1$-\r");
    EXPECT_EQ(model->bluetoothAddress, "00A0C9FF0123");
    EXPECT_TRUE(Port().IsOpen());
}

TEST_F(BluetoothQuery, NoAnswerLeavesTheAddressEmpty)
{
    CTalvorBluetoothReader* model = Start("00A0C9FF0123", true);
    // A stale value is planted first, so the test can show that an unanswered query clears the
    // address instead of keeping the old one.
    model->bluetoothAddress = "stale";
    model->QueryDevice(1, 1);
    EXPECT_EQ(model->bluetoothAddress, "");
    ShownList identity;
    model->FillIdentityRows(identity.item);
    // The cleared address shows as an empty Address row, which is the last identity row.
    EXPECT_EQ(identity.Rows().back(), "Address|");
}

// The same query through a pseudo-terminal to the simulated reader program.
TEST(BluetoothQueryPty, TheReaderProgramTellsItsAddress)
{
    test::PrivateDataFolders folders("btpty");
    ASSERT_TRUE(folders.Ok());
    test::TestClock clock; // the document's start-up pause
    test::MessageBoxRecorder boxes;
    // The simulated reader program is started with the same identity and address as the in-process
    // profile.
    test::ReaderProcess sim({"--identity", "TALVOR BT 3.10", "--bt-address", "00A0C9FF0123"});
    ASSERT_TRUE(sim.Ok());
    // COM3 is mapped to the program's pseudo-terminal, so opening port 3 reaches it.
    test::ScopedPortMap map("COM3=" + sim.Path() + "\n");
    CTVCConfigDoc doc;
    // A port time-out as long as a reader link's: the answer's line feed ends the read, so
    // nobody waits a time-out after it.
    ASSERT_EQ(doc.serialPort.Open(3, 9600, 0, 8, 0, 2000), 0);
    // This reader is not plugged into a fixture, so the address can only come back through the
    // port opened above.
    auto model = Bluetooth();
    const auto start = std::chrono::steady_clock::now();
    model->QueryDevice(1, 0);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(model->bluetoothAddress, "00A0C9FF0123");
    // The limit of one second is half the 2000 ms time-out, so a read that waited out the time-out
    // would fail here.
    EXPECT_LT(waited, std::chrono::milliseconds(1000));
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(BluetoothQuery, AWriteSetsTheLinkUpAndSelectsNoInterface)
{
    CTalvorBluetoothReader* model = Start("00A0C9FF0123");
    model->dataMode.SetValue(1, 0);
    model->cradleAddressStamping.SetValue(1, 0);
    transfer->SetMode(TransferMode::WriteWizard, 0);
    ASSERT_EQ(transfer->Write(), 1);
    const std::string received = Core().Received();
    // rfind with a start of 0 tests for a prefix. The wire must begin with the opening sequence
    // and then the two link setup frames, before any group.
    EXPECT_EQ(received.rfind("\r$+$*\r$+QK0$-$+QT0$-\r", 0), 0u) << received;
    EXPECT_EQ(received.find("CP0"), std::string::npos) << received;
    // The stamping value 1 is sent as QU1, and the data mode 1 as QL1, each in its own frame.
    EXPECT_NE(received.find("$+QU1$-\r"), std::string::npos) << received;
    EXPECT_NE(received.find("$+QL1$-\r"), std::string::npos) << received;
    EXPECT_EQ(Core().GarbledChunks(), 0);
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(TalvorBluetooth, GunImageThroughTheBluetoothLayout)
{
    auto reader = Bluetooth();
    imagetest::ImageBuilder gun;
    // Only the reading and beeper areas of the Bluetooth layout are filled, and the rest of the
    // 504 bytes stay zero.
    gun.SetArea(imagelayout::kTalvorBt, imagelayout::Reading2, {0x0C, 0, 0x02});
    gun.SetArea(imagelayout::kTalvorBt, imagelayout::Beeper2, {0x40});
    ASSERT_EQ(reader->ApplyGunConfigurationImage(gun.Hex(504)), 1);
    EXPECT_EQ(reader->handHeldMode.GetCurrent(), 3);
    EXPECT_EQ(reader->operatingMode.GetCurrent(), 2);
    // The beeper byte 0x40 gives beeper type 1. In TalvorEndToEndTest the same bit reads as
    // Bitonal.
    EXPECT_EQ(reader->beeperType.GetCurrent(), 1);
}
