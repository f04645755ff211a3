// The radio modem and the radio card: catalogue, nationality, frames, file, dialogs, tree, image.
#include "model/items/ItemValueEditor.h"
#include "model/items/QuendryxException.h"
#include "model/items/SettingsRows.h"
#include "readers/RadioCard.h"
#include "readers/VeyraModem.h"
#include "tests/link/SimReaderFixture.h"
#include "tests/model/image/ConfigImageTestSupport.h"
#include "tests/readers/ReaderTestSupport.h"
#include "tests/support/FakeControls.h"
#include "tests/support/FakeTreeNodes.h"
#include "ui/DialogResult.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace readertest;
using imagetest::ImageBuilder;

namespace {

// Tests the Veyra radio modem and the radio card built on it. MakeModem builds a modem at release
// 103 by default, with an optional programming-request flag; MakeCard builds a card at release
// 200. The modem's radio nationality, 0 European and 1 USA, decides the RF baud rate list and
// whether the rate frame is written or saved. The tests set it directly, derive it from an image's
// RF baud field, ask the user through a ScriptedEditor, or read it from the simulated reader in
// ModemQuery. Other tests cover the catalogue, frames, XML, dialogs, rows, the settings tree and
// the image layout.
std::unique_ptr<CVeyraModem> MakeModem(int release = 103, int request = 0)
{
    return std::make_unique<CVeyraModem>(0, release, veyracat::kModemType, MakeSetup(), request);
}

std::unique_ptr<CRadioCard> MakeCard(int release = 200)
{
    return std::make_unique<CRadioCard>(0, release, veyracat::kModemType, 0, MakeSetup());
}

// An image text whose RF baud field (byte 94, bits 4-6) is the high digit given.
std::string ImageWithRfDigit(char digit)
{
    // 1008 zero characters are 504 zero bytes in hex; only the one digit at kNationalityDigit is
    // replaced.
    std::string hex(1008, '0');
    hex[veyracat::kNationalityDigit] = digit;
    return hex;
}

// Installs a scripted one-value editor for the life of the object.
class ScriptedEditor {
public:
    // Chooses value (when not -1) and answers answer.
    ScriptedEditor(int value, int answer)
    {
        // SetItemEditor returns the editor it replaces; the lambda records each request, sets the
        // item only for a value of 0 or more, and returns answer as the dialog result.
        previous = SetItemEditor([this, value, answer](const ItemEditRequest& request) {
            requests.push_back(request);
            if (value >= 0)
                request.item->SetValue(value, 0);
            return answer;
        });
    }
    // Restores the replaced editor so later tests get it back.
    ~ScriptedEditor() { SetItemEditor(previous); }
    // A copy would restore the earlier editor a second time from its own destructor.
    ScriptedEditor(const ScriptedEditor&) = delete;
    ScriptedEditor& operator=(const ScriptedEditor&) = delete;

    // Every request passed to the editor, in order, for the tests to inspect.
    std::vector<ItemEditRequest> requests;

private:
    ItemEditor previous;
};

class VeyraModem : public Fixture {};

} // namespace

TEST_F(VeyraModem, CatalogueAddsTheModemChoicesToTheRootItems)
{
    auto modem = MakeModem();
    EXPECT_EQ(modem->deviceName, "VEYRA MODEM");
    EXPECT_EQ(modem->readerType, 7);
    const auto& kinds = modem->kindOfInterface.GetLabels();
    // Seventeen interface kinds, from the serial one to the IBM SURE1 wedge.
    ASSERT_EQ(kinds.size(), 17u);
    EXPECT_EQ(kinds[2], "WEDGE for IBM AT - ALT mode");
    EXPECT_EQ(modem->kindOfInterface.GetCodes()[7], "CP514");
    EXPECT_EQ(kinds[16], "WEDGE for IBM SURE1");
    EXPECT_EQ(modem->baudRate.GetLabels().size(), 10u);
    EXPECT_EQ(modem->baudRate.GetCodes()[9], "CD9");
    EXPECT_EQ(modem->handShaking.GetLabels(), (Labels{"Disabled", "RTS/CTS", "XON/XOFF", "RTS/CTS Modem"}));
    EXPECT_EQ(modem->codeIdentifier.GetCodes()[3], "EB3");
    EXPECT_EQ(modem->spare.GetLabels(), (Labels{"European", "USA"}));
    // The spare choice has no XML key, so it never reaches a file.
    EXPECT_EQ(modem->spare.GetXmlKey(), "");
    EXPECT_EQ(modem->spare.GetControlId(), 1579);

    EXPECT_EQ(modem->fifoMode.GetCurrent(), 1);
    EXPECT_EQ(modem->addressDelimiterCharacter.GetCurrent(), 255);
    // A new modem's address shows as "UNDEFINED" rather than a number.
    EXPECT_EQ(settingsrows::CurrentText(modem->veyraModemAddress), "UNDEFINED");
    EXPECT_EQ(modem->minDestinationAddress.GetCurrent(), 4096);
    EXPECT_EQ(modem->radioProtocolTimeOut.GetCurrent(), 2);
    EXPECT_EQ(modem->rfBaudRate.ValueText(0), "19200");
    EXPECT_EQ(modem->rfBaudRate.GetXmlKey(), "RFBaudRate");
    // The three address-stamping items are the registry's group 81.
    const auto stamping = modem->GetMembers().SelectByPage(GroupCode::AddressStamping);
    ASSERT_EQ(stamping->Count(), 3);
    EXPECT_EQ(stamping->GetAt(0), &modem->cradleAddressStamping);
    EXPECT_EQ(stamping->GetAt(2), &modem->addressDelimiterCharacter);
    // The custom pairs: one per code, its letter first and no second character.
    ASSERT_GT(modem->customCodeIdentifier.GetPairs(nullptr, nullptr), 0);
    EXPECT_EQ(modem->customCodeIdentifier.GetCodes()[0].substr(0, 2), "EH");
}

TEST_F(VeyraModem, NationalityFollowsTheReleaseAndRebuildsTheRfBaudRate)
{
    // Release 102 needs no query and stays European: the switch to USA is ignored and the rate
    // keeps two entries, current 1 (19200).
    auto old = MakeModem(102);
    EXPECT_EQ(old->NeedsDeviceQuery(1), 0);
    old->SetRadioNationality(1);
    EXPECT_EQ(old->GetRadioNationality(), 0);
    EXPECT_EQ(old->rfBaudRate.GetLabels(), (Labels{"9600", "19200"}));
    EXPECT_EQ(old->rfBaudRate.GetCurrent(), 1);

    auto modem = MakeModem(103);
    EXPECT_EQ(modem->NeedsDeviceQuery(0), 1);
    modem->rfBaudRate.SetValue(0, 0);
    // Switching to USA replaces the list with the single 36800 entry coded MF2, so index 0 is the
    // only choice.
    modem->SetRadioNationality(1);
    EXPECT_EQ(modem->rfBaudRate.GetLabels(), (Labels{"36800"}));
    EXPECT_EQ(modem->rfBaudRate.GetCodes(), (Labels{"MF2"}));
    EXPECT_EQ(modem->rfBaudRate.GetCurrent(), 0);
    // Back to European: the rate takes that nationality's default, not the earlier choice.
    modem->SetRadioNationality(0);
    EXPECT_EQ(modem->rfBaudRate.ValueText(0), "19200");
    EXPECT_EQ(modem->rfBaudRate.GetDevice(), 1);
}

TEST_F(VeyraModem, NationalityOfAnImageIsItsRfBaudFieldByTheDigitsValue)
{
    struct Case {
        char digit;
        int nationality;
    };
    // "A" is 1010: field 2, the USA rate (its character code would say 1).
    for (const Case c : {Case{'0', 0}, Case{'1', 0}, Case{'8', 0}, Case{'9', 0}, Case{'2', 1}, Case{'7', 1},
                         Case{'A', 1}, Case{'B', 1}, Case{'F', 1}, Case{'a', 1}})
        EXPECT_EQ(CVeyraModem::NationalityOfImage(ImageWithRfDigit(c.digit)), c.nationality) << c.digit;
    // 188 characters cover only bytes 0 to 93, so byte 94 is missing; '$' is no hex digit; both
    // give -1.
    EXPECT_EQ(CVeyraModem::NationalityOfImage(std::string(188, '0')), -1);
    EXPECT_EQ(CVeyraModem::NationalityOfImage(ImageWithRfDigit('$')), -1);
}

TEST_F(VeyraModem, WriteFramesEachGroupAndTheEuropeanRateAlways)
{
    auto modem = MakeModem();
    modem->beacon.SetValue(4, 0);
    // European and writing to EEPROM: the MF1 rate frame goes out even though the rate is
    // unchanged, followed by the beacon change.
    EXPECT_EQ(WriteAll(*modem), "$+MF1$-\r$+MB4$-\r");
    // Programming-sheet headings: the advanced group's, none for the rate.
    EXPECT_EQ(std::count(sheet.begin(), sheet.end(), "~Advanced Parameters:"), 1);
    // The heading above is the only line starting with '~', yet the log still records the rate.
    EXPECT_EQ(std::count_if(sheet.begin(), sheet.end(), [](const std::string& line) { return line[0] == '~'; }), 1);
    EXPECT_NE(log.find("\nRF Baud Rate: "), std::string::npos);

    // To RAM, with the programming request, USA: no rate frame; the request before each frame.
    doc->saveToEeprom = 0;
    auto usa = MakeModem(103, 1);
    usa->SetRadioNationality(1);
    usa->veyraModemAddress.SetValue(20, 0);
    usa->framePacking.SetValue(1, 0);
    // USA writes no MF frame; address 20 goes out as four digits, 0020, and each frame closes with
    // $) instead of $-.
    EXPECT_EQ(WriteAll(*usa), "#+++PROG_REQ+++#ML1$)\r#+++PROG_REQ+++#RC0020$)\r");
    std::string prefix;
    int pause = 0;
    // The programming request comes with a 1000 pause.
    usa->GetProgrammingPrefix(prefix, pause);
    EXPECT_EQ(pause, 1000);
}

TEST_F(VeyraModem, InterfaceCommandsByTheInterfaceChosen)
{
    auto modem = MakeModem();
    struct Case {
        int kind;
        std::string frame;
    };
    // Keyboard, num lock, FIFO and ack/nack are fixed so each interface's frame has known values.
    modem->keyboardType.SetValue(0, 0);
    modem->numLock.SetValue(0, 0);
    modem->fifoMode.SetValue(0, 0);
    modem->ackNackProtocol.SetValue(1, 0);
    // Kind 0 sends no CP code, only ME1ER1; wedge kinds send their CP code with FJ, FK and FL, and
    // kinds 5 and 11 leave FK out.
    for (const Case& c : {Case{0, "$+ME1ER1$-\r"}, Case{1, "$+CP6$-\r"}, Case{3, "$+CP508FJ0FK0FL1$-\r"},
                          Case{4, "$+CP509FJ0FK0FL1$-\r"}, Case{5, "$+CP510FJ0FL1$-\r"}, Case{11, "$+CP501FJ0FL1$-\r"}}) {
        modem->kindOfInterface.SetValue(c.kind, 0);
        EXPECT_EQ(WriteGroup(*modem, GroupCode::Interface), c.frame) << c.kind;
    }
}

TEST_F(VeyraModem, DataFormatExtrasAndTheCustomIdentifiers)
{
    auto modem = MakeModem();
    modem->cradleAddressDelimiter.SetValue(1, 0);
    modem->addressDelimiterCharacter.SetValue(',', 0);
    modem->codeLengthTx.SetValue(2, 0);
    modem->headerPosition.SetValue(1, 0);
    // Delimiter enabled with ',' gives RV1 followed by 2C, the hex of 44; code length 2 gives EE2
    // and header position 1 gives ES1.
    EXPECT_EQ(WriteGroup(*modem, GroupCode::DataFormat), "$+RV12CEE2ES1$-\r");

    // An enabled delimiter carries its character even when that is "Disabled".
    modem->addressDelimiterCharacter.SetValue(255, 0);
    // 255 goes out as FF after RV1 even though it is the "Disabled" value.
    EXPECT_EQ(WriteGroup(*modem, GroupCode::DataFormat), "$+RV1FFEE2ES1$-\r");

    // Custom pairs go out after the code formatting, only with "Custom Code".
    std::vector<int> pairs(2 * static_cast<std::size_t>(modem->customCodeIdentifier.GetPairs(nullptr, nullptr)));
    modem->customCodeIdentifier.GetPairs(nullptr, pairs.data());
    pairs[1] = 'Z';
    modem->customCodeIdentifier.SetValues(0, static_cast<int>(pairs.size() / 2), pairs.data());
    // While the code identifier is not 3 ("Custom Code"), the changed pairs are neither written
    // nor saved.
    EXPECT_EQ(WriteGroup(*modem, GroupCode::DataFormat).find("EH"), std::string::npos);
    EXPECT_EQ(SaveXml(*modem).find("CustomCodeIdentifier"), std::string::npos);
    modem->codeIdentifier.SetValue(3, 0);
    const std::string frame = WriteGroup(*modem, GroupCode::DataFormat);
    EXPECT_NE(frame.find("EB3"), std::string::npos) << frame;
    // The EH pairs follow the ES code formatting in the same frame.
    EXPECT_LT(frame.find("ES1"), frame.find("EH")) << frame;
    EXPECT_NE(SaveXml(*modem).find("CustomCodeIdentifier"), std::string::npos);
}

TEST_F(VeyraModem, FileKeepsEveryGroupAndLoadsIntoAFreshModem)
{
    auto modem = MakeModem();
    modem->kindOfInterface.SetValue(3, 0);
    modem->keyboardType.SetValue(0, 0);
    modem->numLock.SetValue(0, 0);
    modem->cradleAddressStamping.SetValue(1, 0);
    modem->minDestinationAddress.SetValue(100, 0);
    modem->maxDestinationAddress.SetValue(200, 0);
    modem->rfBaudRate.SetValue(0, 0);
    modem->sendToVeyraGate.SetValue(1, 0);
    const std::string text = SaveXml(*modem);
    EXPECT_NE(text.find("<AddressesParams>"), std::string::npos) << text;
    // The rate is saved by its label, 9600 for index 0.
    EXPECT_NE(text.find("<RFBaudRate>\n9600</RFBaudRate>"), std::string::npos) << text;

    auto loaded = MakeModem();
    ASSERT_TRUE(LoadXml(*loaded, text));
    using Member = CParamItem CVeyraModem::*;
    for (Member item : {Member{&CVeyraModem::kindOfInterface}, Member{&CVeyraModem::keyboardType},
                        Member{&CVeyraModem::numLock}, Member{&CVeyraModem::cradleAddressStamping},
                        Member{&CVeyraModem::rfBaudRate}, Member{&CVeyraModem::sendToVeyraGate}})
        EXPECT_EQ(((*loaded).*item).GetCurrent(), ((*modem).*item).GetCurrent()) << ((*modem).*item).GetXmlKey();
    EXPECT_EQ(loaded->minDestinationAddress.GetCurrent(), 100);
    EXPECT_EQ(loaded->maxDestinationAddress.GetCurrent(), 200);
    // Saving the loaded modem gives the same text, so load and save round-trip.
    EXPECT_EQ(SaveXml(*loaded), text);

    // USA: the rate neither written nor taken; "AdvancedParams" is there, empty.
    auto usa = MakeModem();
    usa->SetRadioNationality(1);
    const std::string usaText = SaveXml(*usa);
    // A USA modem saves the advanced group with nothing in it, and loading a European file keeps
    // its own 36800 rate.
    EXPECT_NE(usaText.find("<AdvancedParams>\n</AdvancedParams>"), std::string::npos) << usaText;
    ASSERT_TRUE(LoadXml(*usa, text));
    EXPECT_EQ(usa->rfBaudRate.ValueText(0), "36800");
}

TEST_F(VeyraModem, DialogsRefuseWhatTheModemCannotTake)
{
    auto modem = MakeModem();
    test::FakeControls addresses;
    for (int id : {2187, 2189, 2191})
        addresses.Add(id, ui::ControlKind::Edit);
    struct Entry {
        const char* modem;
        const char* min;
        const char* max;
        int accepted;
    };
    // With the range 1 to 10, modem addresses 5 and 2000 are refused and 20 is taken; all three
    // "UNDEFINED" are taken.
    for (const Entry& e : {Entry{"5", "1", "10", 0}, Entry{"2000", "1", "10", 0}, Entry{"20", "1", "10", 1},
                           Entry{"UNDEFINED", "UNDEFINED", "UNDEFINED", 1}}) {
        // Defaults are restored before each entry so a refused entry can be seen to leave the
        // minimum at 4096.
        modem->SetDefaults();
        addresses.SetText(2187, e.modem);
        addresses.SetText(2189, e.min);
        addresses.SetText(2191, e.max);
        EXPECT_EQ(modem->ExchangeAddressControls(addresses, 1), e.accepted) << e.modem;
        if (!e.accepted) {
            EXPECT_EQ(modem->minDestinationAddress.GetCurrent(), 4096) << "a refused entry changes nothing";
        }
    }
    // After "UNDEFINED" is taken, the modem address holds 2048.
    EXPECT_EQ(modem->veyraModemAddress.GetCurrent(), 2048);

    test::FakeControls advanced;
    advanced.Add(2194, ui::ControlKind::Edit);
    advanced.Add(1951, ui::ControlKind::ComboList);
    ASSERT_EQ(modem->ExchangeAdvancedControls(advanced, 0), 1);
    // A time-out of 0 or 20 is refused, 19 is taken.
    for (const auto& [text, accepted] : {std::pair{"0", 0}, std::pair{"20", 0}, std::pair{"19", 1}}) {
        advanced.SetText(2194, text);
        EXPECT_EQ(modem->ExchangeAdvancedControls(advanced, 1), accepted) << text;
    }
    EXPECT_EQ(modem->radioProtocolTimeOut.GetCurrent(), 19);
    EXPECT_TRUE(advanced.IsEnabled(1951));
    modem->SetRadioNationality(1);
    modem->ExchangeAdvancedControls(advanced, 0);
    // Once the modem is USA, refilling the dialog disables the rate combo.
    EXPECT_FALSE(advanced.IsEnabled(1951));

    test::FakeControls serial;
    serial.Add(2204, ui::ControlKind::Check);
    serial.Add(1579, ui::ControlKind::ComboList);
    // Check 2204 carries FIFO: when the exchange is accepted FIFO becomes 1, while a refusal puts
    // back the 0 set just before; the ack/nack choice keeps the value read either way.
    for (const auto& [ackNack, accepted] : {std::pair{2, 0}, std::pair{1, 1}}) {
        modem->SetDefaults();
        modem->ExchangeInterfaceControls(serial, 0, 0);
        serial.SetCheck(2204, 1);
        serial.SetCurSel(1579, ackNack);
        modem->fifoMode.SetValue(0, 0);
        EXPECT_EQ(modem->ExchangeInterfaceControls(serial, 0, 1), accepted) << ackNack;
        EXPECT_EQ(modem->fifoMode.GetCurrent(), accepted) << "a refusal gives FIFO its earlier value";
        EXPECT_EQ(modem->ackNackProtocol.GetCurrent(), ackNack);
    }
}

TEST_F(VeyraModem, RowsAndTree)
{
    auto modem = MakeModem();
    modem->identificationAnswer = "VEYRA 1.03";
    modem->softwareReleaseText = "1.03";
    ShownList identity;
    modem->FillIdentityRows(identity.item);
    EXPECT_EQ(identity.Rows(), (Rows{"Device Type|VEYRA-Modem", "Device Name|VEYRA MODEM", "Software Release|1.03",
                                     "Device Answer|VEYRA 1.03"}));

    ShownList serial;
    modem->FillInterfaceRows(serial.item);
    // Eleven serial rows, frame packing last.
    ASSERT_EQ(serial.Rows().size(), 11u);
    EXPECT_EQ(serial.Rows()[10], "Frame Packing|Frame + [CR]");
    modem->framePacking.SetValue(2, 0);
    modem->MarkInterfaceRows(serial.item, 2);
    EXPECT_EQ(serial.States()[10], 2);

    ShownList advanced;
    modem->beacon.SetValue(1, 0);
    modem->FillAdvancedRows(advanced.item);
    modem->MarkAdvancedRows(advanced.item, 2);
    // Eight advanced rows with an empty separator at index 2; index 4 is the only one marked,
    // following the beacon change.
    ASSERT_EQ(advanced.Rows().size(), 8u);
    EXPECT_EQ(advanced.Rows()[2], "|");
    EXPECT_EQ(advanced.Rows()[6], "RF Baud Rate|19200");
    EXPECT_EQ(advanced.States(), (States{0, 0, 0, 0, 2, 0, 0, 0}));

    test::FakeTreeNodes tree;
    // InsertTreeNodes returns the CONFIGURATION node; the dump indents children by six spaces
    // under their parent.
    const ui::TreeHandle configuration = modem->InsertTreeNodes(tree);
    EXPECT_EQ(tree.NodeText(configuration), "CONFIGURATION");
    const std::string dump = tree.Dump();
    EXPECT_NE(dump.find("RADIO PARAMETERS (16, 74)\n      ADDRESSES (2, 75)\n      ADVANCED (2, 77)"),
              std::string::npos)
        << dump;
    EXPECT_NE(dump.find("DATA FORMAT (2, 18)\n      CODE TABLE (2, 19)\n      ADDRESS STAMPING (2, 81)\n"
                        "      CODE FORMATTING (2, 76)"),
              std::string::npos)
        << dump;
}

TEST_F(VeyraModem, ImageGivesTheModemsBlocks)
{
    ImageBuilder image;
    using namespace imagelayout;
    image.SetArea(kModem, ModemSerial, {0x08 | 0x10, 0x01 | (1 << 2) | 0x10, 30, 5 | 0x80, 1});
    image.SetArea(kModem, WedgeSelection, {0x00, 0}, false);
    image.SetArea(kModem, WedgeSelection, {0x32}, true);
    image.SetArea(kModem, InterfaceKind3, {2});
    // Beacon 3, stamping and "Custom Code", no delimiter, time-out 7, two-way and system mode,
    // "Transmitted", FIFO off.
    image.SetArea(kModem, ModemRadio, {0x40 | 0x03 | (1 << 2), 0xFF, 3, 7, 2, 0x01 | 0x04 | 0x08});
    // 0x14 is 20, the modem address, and 0xC8 is 200, the maximum; the third byte's bits 4 to 6
    // are the RF baud field, here 0.
    image.SetArea(kModem, ModemAddress, {0x14, 0x00, 0x00, 0x00, 0x10, 0xC8, 0x00});
    const int lists = ImageBuilder::AreaOf(kModem, HeadersTerminators);
    for (int i = 0; i < 16; ++i)
        image.Set(static_cast<std::size_t>(lists + i), {0xFF});

    auto modem = MakeModem();
    ASSERT_EQ(modem->ApplyConfigurationImage(image.Hex(504)), 1);
    EXPECT_EQ(modem->baudRate.ValueText(0), "38400");
    EXPECT_EQ(modem->stopBits.GetCurrent(), 1);
    EXPECT_EQ(modem->handShaking.GetCurrent(), 1);
    EXPECT_EQ(modem->rxTimeout.GetCurrent(), 30);
    EXPECT_EQ(modem->characterDelay.GetCurrent(), 5);
    EXPECT_EQ(modem->framePacking.GetCurrent(), 1);
    EXPECT_EQ(modem->kindOfInterface.GetCurrent(), 2);
    EXPECT_EQ(modem->keyboardNationality.GetCurrent(), 3);
    EXPECT_EQ(modem->beacon.GetCurrent(), 3);
    EXPECT_EQ(modem->cradleAddressStamping.GetCurrent(), 1);
    EXPECT_EQ(modem->codeIdentifier.GetCurrent(), 3);
    EXPECT_EQ(modem->codeLengthTx.GetCurrent(), 1);
    EXPECT_EQ(modem->cradleAddressDelimiter.ValueText(0), "Disabled");
    EXPECT_EQ(modem->addressDelimiterCharacter.GetCurrent(), 255);
    EXPECT_EQ(modem->radioProtocolTimeOut.GetCurrent(), 7);
    EXPECT_EQ(modem->twoWayTransaction.GetCurrent(), 1);
    EXPECT_EQ(modem->sendToVeyraGate.GetCurrent(), 1);
    EXPECT_EQ(modem->fifoMode.GetCurrent(), 0) << "the radio block's FIFO flag stays";
    EXPECT_EQ(modem->veyraModemAddress.GetCurrent(), 20);
    EXPECT_EQ(settingsrows::CurrentText(modem->minDestinationAddress), "UNDEFINED");
    EXPECT_EQ(modem->maxDestinationAddress.GetCurrent(), 200);
    // Field 0 selects the first European rate, 9600.
    EXPECT_EQ(modem->rfBaudRate.GetCurrent(), 0);
    EXPECT_EQ(modem->rfBaudRate.GetChangeState(1), 0);

    // A field past the two European rates leaves the rate; a USA modem takes none.
    image.SetArea(kModem, ModemAddress, {0x14, 0x00, 0x50});
    modem->SetRadioNationality(0);
    modem->ApplyConfigurationImage(image.Hex(504));
    EXPECT_EQ(modem->rfBaudRate.GetCurrent(), 1);
    modem->SetRadioNationality(1);
    // A USA modem takes no rate from the image, even field 0, and keeps 36800.
    image.SetArea(kModem, ModemAddress, {0x14, 0x00, 0x00});
    modem->ApplyConfigurationImage(image.Hex(504));
    EXPECT_EQ(modem->rfBaudRate.ValueText(0), "36800");
}

TEST_F(VeyraModem, OfflineTheUserChoosesTheNationality)
{
    auto modem = MakeModem();
    {
        ScriptedEditor editor(1, ui::IDOK);
        // Offline the query asks the user once, with no cancel button, and the chosen 1 becomes
        // the nationality.
        modem->QueryDevice(0, 0);
        ASSERT_EQ(editor.requests.size(), 1u);
        EXPECT_EQ(editor.requests[0].title, "Radio Nationality");
        EXPECT_EQ(editor.requests[0].prompt, "Choose the radio nationality");
        EXPECT_EQ(editor.requests[0].showCancel, 0);
    }
    EXPECT_EQ(modem->GetRadioNationality(), 1);
    ScriptedEditor cancelled(0, ui::IDCANCEL);
    // A cancelled choice of 0 leaves the nationality at 1.
    modem->QueryDevice(0, 0);
    EXPECT_EQ(modem->GetRadioNationality(), 1);
}

TEST_F(VeyraModem, TheRadioCardIsTheModemWithItsOwnDefaultsAndNoQuery)
{
    auto card = MakeCard(200);
    EXPECT_EQ(card->readerType, 12);
    EXPECT_EQ(card->classType, 7);
    EXPECT_EQ(card->deviceName, "VEYRA MODEM");
    EXPECT_EQ(card->sendToVeyraGate.ValueText(0), "Receive/Transmit in VEYRA-System mode");
    // A new card reports no advanced changes, needs no device query and offers only the two
    // European rates.
    EXPECT_EQ(card->HasAdvancedChanges(), 0);
    EXPECT_EQ(card->NeedsDeviceQuery(1), 0);
    EXPECT_EQ(card->handShaking.GetLabels().size(), 4u);
    EXPECT_EQ(card->rfBaudRate.GetLabels(), (Labels{"9600", "19200"}));
    card->sendToVeyraGate.SetValue(0, 0);
    // SetDefaults puts the card's own default, 1, back in place of 0.
    card->SetDefaults();
    EXPECT_EQ(card->sendToVeyraGate.GetCurrent(), 1);

    // No interface-selection command; the RF baud frame still goes out.
    card->baudRate.SetValue(7, 0);
    // The card writes no CP interface command, only the baud change and the MF1 rate frame.
    EXPECT_EQ(WriteAll(*card), "$+CD7$-\r$+MF1$-\r");

    ShownList identity;
    card->FillIdentityRows(identity.item);
    EXPECT_EQ(identity.Rows()[0], "Device Type|OV Saltrin");
    test::FakeTreeNodes tree;
    card->InsertTreeNodes(tree);
    // The card's radio node carries 20 where the modem's carries 16.
    EXPECT_NE(tree.Dump().find("RADIO PARAMETERS (20, 74)"), std::string::npos) << tree.Dump();
}

// The nationality query against the simulated reader, in process on the fake port.
namespace {

class ModemQuery : public SimReaderFixture {
protected:
    // The same image serves as both the plain and the extended image of the simulated reader.
    CVeyraModem* Start(const std::string& extendedImage, sim::Fault fault = sim::Fault::None)
    {
        sim::ReaderProfile profile;
        profile.identity = "VEYRA MODEM 1.03";
        profile.extendedImage = extendedImage;
        profile.image = extendedImage;
        profile.fault = fault;
        return Plug(MakeModem(103), profile);
    }
};

} // namespace

TEST_F(ModemQuery, TheDeviceTellsItsNationality)
{
    // Digit '2' makes the RF field 2, so the device reports USA, read after the ZZ3 query.
    CVeyraModem* modem = Start(ImageWithRfDigit('2'));
    modem->QueryDevice(1, 0);
    EXPECT_EQ(modem->GetRadioNationality(), 1);
    EXPECT_NE(Core().Received().find("$+ZZ3$-\r"), std::string::npos) << Core().Received();

    // Strict, and the stored nationality differs: refused, nothing changes.
    modem->SetRadioNationality(0);
    // The second argument 1 makes the check strict: a stored European nationality against a USA
    // device throws CNationalityIncompatibility and leaves nationality and rate unchanged.
    EXPECT_THROW(modem->QueryDevice(1, 1), CNationalityIncompatibility);
    EXPECT_EQ(modem->GetRadioNationality(), 0);
    EXPECT_EQ(modem->rfBaudRate.ValueText(0), "19200");
    modem->SetRadioNationality(1);
    EXPECT_NO_THROW(modem->QueryDevice(1, 1));
}

TEST_F(ModemQuery, NoAnswerIsNotTakenForUsa)
{
    CVeyraModem* modem = Start(ImageWithRfDigit('2'), sim::Fault::Silent);
    {
        // A strict check has nothing to compare with: nothing happens.
        ScriptedEditor editor(1, ui::IDOK);
        // With no answer the strict query neither throws nor asks the user, and the nationality
        // stays 0.
        EXPECT_NO_THROW(modem->QueryDevice(1, 1));
        EXPECT_TRUE(editor.requests.empty());
        EXPECT_EQ(modem->GetRadioNationality(), 0);
    }
    // The port is opened again so that the lenient query starts with it open; the checks below
    // show it closed afterwards.
    ASSERT_EQ(Port().Open(1, 9600, 0, 8, 0, 2000), 0);
    ScriptedEditor editor(0, ui::IDOK);
    // Without an answer the lenient query asks the user once, and the chosen 0 keeps the European
    // rate.
    modem->QueryDevice(1, 0);
    EXPECT_EQ(editor.requests.size(), 1u) << "the user says which nationality it is";
    EXPECT_EQ(modem->GetRadioNationality(), 0);
    EXPECT_EQ(modem->rfBaudRate.ValueText(0), "19200");
    EXPECT_FALSE(Port().IsOpen());
}
