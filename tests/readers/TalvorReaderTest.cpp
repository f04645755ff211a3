// The Talvor reader: catalogue, defaults and default sets, commands, XML, rows, marks, dialog
// exchange and configuration image.
#include "readers/TalvorReader.h"
#include "symbology/identifiers/CodeIdTable.h"
#include "tests/model/image/ConfigImageTestSupport.h"
#include "tests/readers/ReaderTestSupport.h"
#include "tests/support/FakeControls.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace readertest;
using imagetest::ImageBuilder;

namespace {

// This is the reader type that the catalogue test expects in readerType.
constexpr int kTalvor = 2;

// Builds a reader of type 2 through Spec from a release, a PDF flag and an IBM flag, all of which
// change the catalogue.
std::unique_ptr<CTalvorReader> Talvor(int release = 310, int pdf = 0, int ibm = 0)
{
    return Spec{release, pdf, ibm}.Make<CTalvorReader>(kTalvor);
}

class TalvorReader : public Fixture {};

} // namespace

TEST_F(TalvorReader, CatalogueByReleaseAndFlags)
{
    auto old = Talvor(203);
    EXPECT_EQ(old->readerType, 2);
    EXPECT_EQ(old->readerTechnology, 2);
    EXPECT_EQ(old->keyboardNationality.GetLabels().size(), 8u);
    // Release 203 has only the standard default set.
    EXPECT_EQ(old->defaultSet.GetLabels(), (Labels{"Standard Default"}));
    EXPECT_EQ(old->GetDefaultSetCount(), 1);

    auto reader = Talvor(204);
    EXPECT_EQ(reader->keyboardNationality.GetLabels().back(), "Japanese");
    EXPECT_EQ(reader->keyboardNationality.GetCodes().back(), "FJ8");
    // From release 204 there are four default sets, and the Japanese keyboard, sent as FJ8, is the
    // last nationality.
    EXPECT_EQ(reader->defaultSet.GetLabels(), (Labels{"Standard Default", "NIXDORF Mode A", "FUJITSU", "ICL Mode"}));
    EXPECT_EQ(reader->codeLengthTx.GetLabels(),
              (Labels{"Not transmitted", "Transmitted in variable digit format", "Transmitted in fixed 4-digit format"}));
    EXPECT_EQ(reader->flashOnDuration.GetControlId(), 1787);
    EXPECT_EQ(reader->flashOffDuration.GetControlId(), 1789);
    // Checks the XML name, the label, the group, the control kind, the control id and the last
    // argument, 2, together.
    stdtest::ExpectCatalogued(reader->goodReadSpotDuration, "GoodReadSpotDuration", "Good Read Spot Duration",
                              GroupCode::Reading, ControlKind::Combo, 1773, 2);
    EXPECT_EQ(reader->goodReadSpotDuration.GetLabels().back(), "long");
    stdtest::ExpectCatalogued(reader->maxVeyraGateAddress, "MaxVEYRAGateAddress", "Max VEYRAGATE\x99 Address",
                              GroupCode::Gate, ControlKind::Edit, 2023, 1);
    // The minimum gate address offers exactly the same codes as the gun destination address.
    EXPECT_EQ(reader->minVeyraGateAddress.GetCodes(), reader->gunDestinationAddress.GetCodes());

    // The registry: power save and reading rebuilt, PDF intensity only on a PDF reader, the IBM
    // formatting only with the IBM flag, no radio or gate members.
    EXPECT_EQ(stdtest::MemberNames(*reader, GroupCode::PowerSave),
              (Labels{"Sleep State", "Sleep Time Out", "Standby", "Scan Rate"}));
    const Labels reading = {"Trigger Signal", "Trigger Time Out",  "Read per Cycle",  "Safety Time",
                            "Beeper Intensity", "Beeper Tone",     "Flash On Duration", "Flash Off Duration",
                            "Operating Mode", "Hand-Held Mode",    "Stand Mode",      "Beeper Type",
                            "Beeper Length",  "Good Read Spot Duration"};
    EXPECT_EQ(stdtest::MemberNames(*reader, GroupCode::Reading), reading);
    EXPECT_TRUE(stdtest::MemberNames(*reader, GroupCode::Radio).empty());
    // Without the IBM flag, the data format group has three members and none of them is IBM
    // formatting.
    EXPECT_EQ(stdtest::MemberNames(*reader, GroupCode::DataFormat).size(), 3u);

    auto pdfIbm = Talvor(310, 1, 1);
    Labels pdfReading = reading;
    pdfReading.push_back("PDF Decoding Recognition Intensity");
    // The PDF flag adds the PDF intensity as the last reading member, and the IBM flag adds IBM
    // formatting as the last data format member.
    EXPECT_EQ(stdtest::MemberNames(*pdfIbm, GroupCode::Reading), pdfReading);
    EXPECT_EQ(stdtest::MemberNames(*pdfIbm, GroupCode::DataFormat).back(), "IBM Data Formatting");

    // A setup without trigger still lists the trigger signal.
    auto noTrigger = std::make_unique<CTalvorReader>(0, 310, kTalvor, MakeSetup(0, 0));
    EXPECT_EQ(noTrigger->triggerFlag, 1);
    EXPECT_EQ(stdtest::MemberNames(*noTrigger, GroupCode::Reading).front(), "Trigger Signal");
}

TEST_F(TalvorReader, ControlCharacterEmulationByRelease)
{
    struct Case {
        int release;
        int enabled;
        bool listedAndSent;
    };
    // At release 200 the item is disabled. At 201 it is enabled but neither listed nor sent. From
    // 202 it is listed as a row and sent as FO1.
    for (const Case c : {Case{200, 0, false}, Case{201, 1, false}, Case{202, 1, true}}) {
        auto reader = Talvor(c.release);
        EXPECT_EQ(reader->controlCharacterEmulation.IsEnabled(), c.enabled) << c.release;
        reader->kindOfInterface.SetValue(5, 0); // a wedge
        reader->controlCharacterEmulation.SetValue(1, 0);
        ShownList list;
        reader->FillInterfaceRows(list.item);
        bool listed = false;
        for (const std::string& row : list.Rows())
            listed = listed || row == "Control Character Emulation|Ctrl + key";
        EXPECT_EQ(listed, c.listedAndSent) << c.release;
        const std::string wire = WriteGroup(*reader, GroupCode::Interface);
        EXPECT_EQ(wire.find("FO1") != std::string::npos, c.listedAndSent) << wire;
    }
}

TEST_F(TalvorReader, SerialCommandsLeaveOutTheLockWhileACharacterIsDisabled)
{
    auto reader = Talvor();
    reader->serialTriggerLock.SetValue(1, 0);
    reader->serialTriggerEnableCharacter.SetValue(255, 0);
    reader->serialTriggerDisableCharacter.SetValue('B', 0);
    reader->fifoMode.SetValue(0, 0);
    // The enable character 255 keeps the lock out of the frame, leaving only the FIFO mode as EC0.
    EXPECT_EQ(WriteGroup(*reader, GroupCode::Interface), "$+EC0$-\r");

    reader->serialTriggerEnableCharacter.SetValue('A', 0);
    // Once both characters are set, the lock is sent as CR1 followed by the hex of A and B, 41 and
    // 42.
    EXPECT_EQ(WriteGroup(*reader, GroupCode::Interface), "$+EC0CR14142$-\r");
}

TEST_F(TalvorReader, PenWedgeAndDataFormatCommands)
{
    auto reader = Talvor(310, 0, 1);
    reader->kindOfInterface.SetValue(1, 0);
    reader->interBlockDelay.SetValue(12, 0);
    // The kind value 1 gives CP6, and the inter-block delay 12 gives CK12.
    EXPECT_EQ(WriteGroup(*reader, GroupCode::Interface), "$+CP6CK12$-\r");

    // Caps-lock recognition with the IBM AT wedge of a type 2 from release 310.
    reader->kindOfInterface.SetValue(2, 0);
    reader->capsLockAutoRecognition.SetValue(0, 0);
    EXPECT_EQ(WriteGroup(*reader, GroupCode::Interface), "$+CP500FJ0FP0$-\r");
    auto older = Talvor(309);
    older->kindOfInterface.SetValue(2, 0);
    older->capsLockAutoRecognition.SetValue(0, 0);
    // Release 309 leaves out FP0, the caps-lock command that release 310 sends for the same
    // values.
    EXPECT_EQ(WriteGroup(*older, GroupCode::Interface), "$+CP500FJ0$-\r");

    reader->ibmDataFormatting.SetValue(2, 0);
    EXPECT_EQ(WriteGroup(*reader, GroupCode::DataFormat), "$+GD2$-\r");
    auto plain = Talvor();
    plain->ibmDataFormatting.SetValue(2, 0);
    // Without the IBM flag, the changed IBM formatting is not counted as a change. The group
    // writes only the empty frame $+$-\r.
    EXPECT_EQ(plain->HasDataFormatChanges(), 0);
    EXPECT_EQ(WriteGroup(*plain, GroupCode::DataFormat), "$+$-\r");
}

TEST_F(TalvorReader, KeyboardTypeFollowsTheWedgeCommandNotItsPlace)
{
    auto reader = Talvor();
    reader->keyboardType.SetValue(0, 0);
    for (int value : {3, 4}) { // CP501, CP502
        reader->kindOfInterface.SetValue(value, 0);
        // UpdateAvailability must run after the kind changes, or IsEnabled still reflects the
        // previous kind.
        reader->UpdateAvailability();
        EXPECT_EQ(reader->keyboardType.IsEnabled(), 1);
        EXPECT_NE(WriteGroup(*reader, GroupCode::Interface).find("FK0"), std::string::npos);
    }
    reader->kindOfInterface.SetValue(5, 0);
    reader->UpdateAvailability();
    // For kind 5 the keyboard type is disabled and FK0 is not written, even though its value is
    // unchanged.
    EXPECT_EQ(reader->keyboardType.IsEnabled(), 0);
    EXPECT_EQ(WriteGroup(*reader, GroupCode::Interface).find("FK0"), std::string::npos);
}

TEST_F(TalvorReader, AlternativeDefaultSets)
{
    auto reader = Talvor(204);
    const CCodeIdTable& table = *reader->GetCodeIdTable();
    // RowNamed returns the Code 39 row of the identifier table, and a negative result means the
    // row wasn't found.
    const int code39 = advreadertest::RowNamed(*reader, "Code 39");
    ASSERT_GE(code39, 0);
    ASSERT_EQ(table.GetIdentifier(code39, 1, 2), "_"); // the ICL set's second character

    reader->ApplyDefaultSet(2);
    // Set 2 is the third label, FUJITSU. It loads the serial values, code identifier 3 and the
    // single terminator 13.
    EXPECT_EQ(reader->baudRate.GetCurrent(), 6);
    EXPECT_EQ(reader->parity.GetCurrent(), 0);
    EXPECT_EQ(reader->handShaking.GetCurrent(), 0);
    EXPECT_EQ(reader->rxTimeout.GetCurrent(), 20);
    EXPECT_EQ(reader->fifoMode.GetCurrent(), 1);
    EXPECT_EQ(reader->codeIdentifier.GetCurrent(), 3);
    EXPECT_EQ(reader->terminators.GetValueList(), (std::vector<int>{13}));
    // Loaded values are the device's as well.
    EXPECT_EQ(reader->rxTimeout.GetChangeState(1), 0);
    // Change state 1 is 0 after loading, matching the device, while change state 2 is 2.
    EXPECT_EQ(reader->rxTimeout.GetChangeState(2), 2);
    // GetPairs must report more pairs than the Code 39 index, so the index into the value list
    // below stays in range.
    ASSERT_GT(reader->customCodeIdentifier.GetPairs(nullptr, nullptr), code39);
    const auto pairOf = [code39](const CTalvorReader& m) {
        return m.customCodeIdentifier.GetValueList()[static_cast<std::size_t>(code39)];
    };
    EXPECT_EQ(CPairParamItem::First(pairOf(*reader)), CodeIdentifierValue(table.GetIdentifier(code39, 0, 1)));
    // The set gives Code 39 the table's identifier as the first character and 255 as the second.
    EXPECT_EQ(CPairParamItem::Second(pairOf(*reader)), 255);

    auto nixdorf = Talvor(204);
    nixdorf->ApplyDefaultSet(1);
    EXPECT_EQ(nixdorf->parity.GetCurrent(), 2);
    EXPECT_EQ(nixdorf->handShaking.GetCurrent(), 1);
    EXPECT_EQ(nixdorf->rxTimeout.GetCurrent(), 99);
    // Set 1, NIXDORF Mode A, gives parity 2, handshaking 1, time-out 99 and M as the Code 39
    // identifier.
    EXPECT_EQ(CPairParamItem::First(pairOf(*nixdorf)), 'M');

    auto icl = Talvor(204);
    icl->ApplyDefaultSet(3);
    EXPECT_EQ(icl->parity.GetCurrent(), 1);
    EXPECT_EQ(icl->handShaking.GetCurrent(), 3);
    EXPECT_EQ(CPairParamItem::First(pairOf(*icl)), 'C');
    // Set 3, ICL Mode, gives parity 1, handshaking 3, and C and 254 as the Code 39 pair.
    EXPECT_EQ(CPairParamItem::Second(pairOf(*icl)), 254);

    auto untouched = Talvor(204);
    // Index 4 is past the four labels, and the code identifier keeps its default of 0.
    untouched->ApplyDefaultSet(4);
    EXPECT_EQ(untouched->codeIdentifier.GetCurrent(), 0);
}

TEST_F(TalvorReader, XmlKeepsTheTalvorItemsAndReadsIbmFormattingWithoutTheFlag)
{
    auto reader = Talvor(310, 0, 1);
    reader->kindOfInterface.SetValue(1, 0);
    reader->interBlockDelay.SetValue(7, 0);
    reader->ibmDataFormatting.SetValue(0, 0);
    reader->scanRate.SetValue(0, 0);
    reader->handHeldMode.SetValue(4, 0);
    const std::string text = SaveXml(*reader);
    EXPECT_NE(text.find(advreadertest::Element("InterBlockDelay", "7")), std::string::npos) << text;
    EXPECT_NE(text.find(advreadertest::Element("IBMDataFormatting", "Conversion to Code 39")), std::string::npos);
    // Combo items are saved as their label texts, so the scan rate 0 is written as "67 Scan per
    // sec.".
    EXPECT_NE(text.find(advreadertest::Element("ScanRate", "67 Scan per sec.")), std::string::npos);
    if (advreadertest::HaveXmllint()) {
        EXPECT_TRUE(advreadertest::XmllintAccepts(text));
    }

    auto plain = Talvor();
    // A reader without the IBM flag still loads IBM formatting from the text that the flagged
    // reader saved.
    ASSERT_TRUE(LoadXml(*plain, text));
    EXPECT_EQ(plain->kindOfInterface.GetCurrent(), 1);
    EXPECT_EQ(plain->interBlockDelay.GetCurrent(), 7);
    EXPECT_EQ(plain->ibmDataFormatting.GetCurrent(), 0);
    EXPECT_EQ(plain->scanRate.GetCurrent(), 0);
    EXPECT_EQ(plain->handHeldMode.GetCurrent(), 4);
    // Without the flag it is neither saved nor counted.
    EXPECT_EQ(SaveXml(*plain).find("IBMDataFormatting"), std::string::npos);
}

TEST_F(TalvorReader, InterfaceRowsMarksAndIdentity)
{
    auto reader = Talvor();
    reader->ackNackProtocol.SetValue(1, 0);
    reader->fifoMode.SetValue(0, 0);
    ShownList serial;
    reader->FillInterfaceRows(serial.item);
    // The serial kind lists thirteen rows, and the disable character shows Disabled when unset.
    ASSERT_EQ(serial.Rows().size(), 13u);
    EXPECT_EQ(serial.Rows()[8], "ACK/NACK Protocol|Enabled");
    EXPECT_EQ(serial.Rows()[12], "Serial Trigger Disable Character|Disabled");
    reader->MarkInterfaceRows(serial.item, 2);
    // Marking with state 2 sets rows 8 and 9 and leaves row 10 at 0.
    EXPECT_EQ(serial.States()[8], 2);
    EXPECT_EQ(serial.States()[9], 2);
    EXPECT_EQ(serial.States()[10], 0);

    // A type-19 serial list keeps row 9 empty.
    auto netrinLike = Talvor();
    // Only readerType is changed, and the serial list then keeps row 9 as an empty "|" row.
    netrinLike->readerType = 19;
    ShownList blank;
    netrinLike->FillInterfaceRows(blank.item);
    EXPECT_EQ(blank.Rows()[9], "|");

    reader->kindOfInterface.SetValue(2, 0);
    reader->capsLockAutoRecognition.SetValue(0, 0);
    ShownList wedge;
    reader->FillInterfaceRows(wedge.item);
    reader->MarkInterfaceRows(wedge.item, 2);
    // The wedge kind 2 lists eight rows. Caps-lock recognition is row 6, and the mark reaches it.
    ASSERT_EQ(wedge.Rows().size(), 8u);
    EXPECT_EQ(wedge.Rows()[6], "Caps Lock Auto Recognition|Disable");
    EXPECT_EQ(wedge.States()[6], 2);

    reader->softwareReleaseText = "3.10";
    reader->identificationAnswer = "TALVOR 3.10";
    ShownList identity;
    reader->FillIdentityRows(identity.item);
    // The identity rows show the stored release and answer strings, together with the trigger and
    // PDF state this reader was built with.
    EXPECT_EQ(identity.Rows(), (Rows{"Device Type|Talvor Reader", "Device Name|STANDARD READER",
                                     "Software Release|3.10", "Gun Answer|TALVOR 3.10", "Button Trigger|With",
                                     "PDF Reader|No"}));
}

TEST_F(TalvorReader, SerialPageRefusesFifoWithAckNackKeepingFifo)
{
    auto reader = Talvor();
    reader->fifoMode.SetValue(0, 0);
    test::FakeControls dialog;
    dialog.Add(2204, ui::ControlKind::Check);
    dialog.Add(1579, ui::ControlKind::ComboList);
    dialog.Add(2082, ui::ControlKind::GroupBox);
    dialog.Add(2085, ui::ControlKind::Check);
    dialog.Add(1745, ui::ControlKind::Edit);
    // A final argument of 0 fills the controls and returns 1. With the FIFO mode off, the two
    // controls 2082 and 2085 come out enabled.
    EXPECT_EQ(reader->ExchangeInterfaceControls(dialog, 0, 0), 1);
    EXPECT_TRUE(dialog.IsEnabled(2082));
    EXPECT_TRUE(dialog.IsEnabled(2085));
    dialog.SetCurSel(1579, 1);
    dialog.SetCheck(2204, 1);
    // Choosing 1 in the combo and checking 2204 is refused with 0. The refusal leaves the FIFO
    // mode at 0 and ACK/NACK at 1.
    EXPECT_EQ(reader->ExchangeInterfaceControls(dialog, 0, 1), 0);
    EXPECT_EQ(reader->fifoMode.GetCurrent(), 0);
    EXPECT_EQ(reader->ackNackProtocol.GetCurrent(), 1);

    // Reading page: a refused flash time keeps the dialog open; PDF intensity only on a PDF reader.
    test::FakeControls reading;
    reading.Add(1787, ui::ControlKind::Edit);
    reading.Add(1774, ui::ControlKind::ComboList);
    EXPECT_EQ(reader->ExchangeReadingControls(reading, 0), 1);
    // On a reader without PDF, control 1774 is disabled.
    EXPECT_FALSE(reading.IsEnabled(1774));
    reading.SetText(1787, "0");
    // The flash-on duration 0 is refused with 0 and keeps the current 10.
    EXPECT_EQ(reader->ExchangeReadingControls(reading, 1), 0);
    EXPECT_EQ(reader->flashOnDuration.GetCurrent(), 10);

    // Power save: the scan-rate radios carry the scan rate.
    test::FakeControls power;
    for (int id : {1127, 1128, 1129, 1130, 1747, 1748, 1749})
        power.Add(id, ui::ControlKind::Radio);
    EXPECT_EQ(reader->ExchangePowerSaveControls(power, 0), 1);
    // After the fill, radio 1127 is disabled and radio 1749 is enabled and checked.
    EXPECT_FALSE(power.IsEnabled(1127));
    EXPECT_TRUE(power.IsEnabled(1749));
    EXPECT_EQ(power.GetCheck(1749), 1);
    power.UserClick(1747);
    // Clicking radio 1747 and reading back sets the scan rate to 0.
    EXPECT_EQ(reader->ExchangePowerSaveControls(power, 1), 1);
    EXPECT_EQ(reader->scanRate.GetCurrent(), 0);
}

TEST_F(TalvorReader, ImageLayoutByReleaseAndTheTalvorAppliers)
{
    // Byte 41's bit 5 is caps-lock recognition only in the layout from release 310.
    const auto image = [](const imagelayout::ImageLayout& layout) {
        ImageBuilder b;
        b.SetArea(layout, imagelayout::PackedSerial2, {0x57, 0x15, 30, 'A', 'B', 0x85});
        b.SetArea(layout, imagelayout::Reading2, {0x10 | 0x40, 0x08 | 0x80, 0x02, 5, 6, 7, 8, 9});
        b.SetArea(layout, imagelayout::Beeper2, {0x40 | 0x18 | 0x01});
        b.SetArea(layout, imagelayout::InterfaceKind4, {2});
        b.SetArea(layout, imagelayout::CodeIdentifier, {0x02 | 0x10 | 0x40});
        return b;
    };
    // Release 309 reads with the old layout, where the wedge area is WedgeSelection, not
    // WedgeSelection2.
    auto old = Talvor(309, 1);
    ImageBuilder oldImage = image(imagelayout::kTalvorOld);
    oldImage.SetArea(imagelayout::kTalvorOld, imagelayout::WedgeSelection, {0x20 | 0x02, 9});
    oldImage.SetArea(imagelayout::kTalvorOld, imagelayout::WedgeSelection, {0x32}, true);
    ASSERT_EQ(old->ApplyConfigurationImage(oldImage.Hex(504)), 1);
    // The old layout has no caps-lock bit, so the item keeps its default of 1.
    EXPECT_EQ(old->capsLockAutoRecognition.GetCurrent(), 1); // its default: the old layout has no bit
    EXPECT_EQ(old->numLock.GetCurrent(), 1);
    EXPECT_EQ(old->codeDelay.GetCurrent(), 9);
    EXPECT_EQ(old->kindOfInterface.GetCurrent(), 2);
    EXPECT_EQ(old->keyboardNationality.GetCurrent(), 3);

    auto reader = Talvor(310, 1);
    ImageBuilder newImage = image(imagelayout::kTalvor);
    newImage.SetArea(imagelayout::kTalvor, imagelayout::WedgeSelection2, {0x20}); // k0 = 32
    // The release-310 reader reads the same bytes with the new layout, where bit 5 carries
    // caps-lock recognition.
    ASSERT_EQ(reader->ApplyConfigurationImage(newImage.Hex(504)), 1);
    EXPECT_EQ(reader->capsLockAutoRecognition.GetCurrent(), 1);
    EXPECT_EQ(reader->capsLock.GetCurrent(), 0);
    EXPECT_EQ(reader->numLock.GetCurrent(), 0);
    EXPECT_EQ(reader->keyboardType.GetCurrent(), 0);
    // Packed serial: 19200 (7), two stop bits, odd parity; 8 bits, RTS/CTS, ACK/NACK; the lock.
    EXPECT_EQ(reader->baudRate.GetCurrent(), 7);
    EXPECT_EQ(reader->stopBits.GetCurrent(), 1);
    EXPECT_EQ(reader->parity.GetCurrent(), 2);
    EXPECT_EQ(reader->dataBits.GetCurrent(), 1);
    EXPECT_EQ(reader->handShaking.GetCurrent(), 1);
    EXPECT_EQ(reader->ackNackProtocol.GetCurrent(), 1);
    EXPECT_EQ(reader->rxTimeout.GetCurrent(), 30);
    EXPECT_EQ(reader->serialTriggerEnableCharacter.GetCurrent(), 'A');
    EXPECT_EQ(reader->serialTriggerLock.GetCurrent(), 1);
    EXPECT_EQ(reader->characterDelay.GetCurrent(), 5);
    EXPECT_EQ(reader->fifoMode.GetCurrent(), 1);
    // Reading and beeper.
    EXPECT_EQ(reader->handHeldMode.GetCurrent(), 4);
    // The reading byte 0x10 | 0x40 gives the hand-held mode 4 and one read per cycle.
    EXPECT_EQ(reader->readPerCycle.GetCurrent(), 1);
    EXPECT_EQ(reader->scanRate.GetCurrent(), 2);
    EXPECT_EQ(reader->standby.GetCurrent(), 1);
    EXPECT_EQ(reader->operatingMode.GetCurrent(), 2);
    EXPECT_EQ(reader->flashOnDuration.GetCurrent(), 7);
    EXPECT_EQ(reader->sleepTimeOut.GetCurrent(), 9);
    EXPECT_EQ(reader->beeperType.GetCurrent(), 1);
    EXPECT_EQ(reader->beeperTone.GetCurrent(), 3);
    EXPECT_EQ(reader->pdfDecodingRecognitionIntensity.GetCurrent(), 1);
    EXPECT_EQ(reader->codeIdentifier.GetCurrent(), 2);
    EXPECT_EQ(reader->codeLengthTx.GetCurrent(), 2);
    EXPECT_EQ(reader->decodingSafety.GetCurrent(), 2);
    // Byte 2 of the interface kind kept the wedge selection's choice.
    EXPECT_EQ(reader->kindOfInterface.GetCurrent(), 0);
    EXPECT_EQ(reader->baudRate.GetChangeState(1), 0);
}

TEST_F(TalvorReader, WordFieldsSerialExtrasAndInterfaceKind)
{
    auto reader = Talvor();
    const std::uint8_t words[] = {0x34, 0x12, 0xFF, 0x0F, 0x01, 0x08, 2};
    // The word pairs are read low byte first, so 0x34, 0x12 give 0x1234. The pairs 0x0FFF and
    // 0x0801 read as 2047 and 1, which fits keeping only the low eleven bits. The last byte, 2,
    // goes to the cradle or gate choice.
    reader->ApplyWordFieldsImage(words);
    EXPECT_EQ(reader->gunAddress.GetCurrent(), 0x1234);
    EXPECT_EQ(reader->gunDestinationAddress.GetCurrent(), 2047);
    EXPECT_EQ(reader->minVeyraGateAddress.GetCurrent(), 2047);
    EXPECT_EQ(reader->maxVeyraGateAddress.GetCurrent(), 1);
    EXPECT_EQ(reader->cradleOrVeyraGate.GetCurrent(), 2);

    const std::uint8_t extras[] = {12, 34, 9, 7, 3};
    reader->ApplySerialExtrasImage(extras);
    // The first three extra bytes are stored as they are: 12, 34 and 9.
    EXPECT_EQ(reader->radioProtocolTimeOut.GetCurrent(), 12);
    EXPECT_EQ(reader->powerOffTimeOut.GetCurrent(), 34);
    EXPECT_EQ(reader->singleStore.GetCurrent(), 9);
    EXPECT_EQ(reader->ackNackProtocol.GetCurrent(), 1);
    EXPECT_EQ(reader->beeperControlRadioResponse.GetCurrent(), 3);
    // A byte past a label list leaves the item as it was.
    const std::uint8_t tooFar[] = {0, 0, 10, 0, 4};
    // The values 10 and 4 lie past their label lists, so both items keep their previous values.
    reader->ApplySerialExtrasImage(tooFar);
    EXPECT_EQ(reader->singleStore.GetCurrent(), 9);
    EXPECT_EQ(reader->beeperControlRadioResponse.GetCurrent(), 3);

    reader->kindOfInterface.SetValue(5, 0);
    const std::uint8_t keep[] = {2};
    // The image byte 2 leaves the wedge kind 5 in place. Byte 3 gives the pen kind 1, and byte 7
    // gives the serial kind 0.
    reader->ApplyInterfaceKindImage4(keep);
    EXPECT_EQ(reader->kindOfInterface.GetCurrent(), 5);
    const std::uint8_t pen[] = {3};
    reader->ApplyInterfaceKindImage4(pen);
    EXPECT_EQ(reader->kindOfInterface.GetCurrent(), 1);
    const std::uint8_t serial[] = {7};
    reader->ApplyInterfaceKindImage4(serial);
    EXPECT_EQ(reader->kindOfInterface.GetCurrent(), 0);
}

TEST_F(TalvorReader, NumbersWithoutRangeAreBoundByWhatTheirCommandCarries)
{
    auto reader = Talvor();
    test::FakeControls pen;
    pen.Add(1745, ui::ControlKind::Edit);
    pen.Add(1743, ui::ControlKind::Static);
    // The fill enables the delay edit and its label.
    EXPECT_EQ(reader->ExchangeInterfaceControls(pen, 1, 0), 1);
    EXPECT_TRUE(pen.IsEnabled(1745));
    EXPECT_TRUE(pen.IsEnabled(1743));
    pen.SetText(1745, "100");
    // The value 100 needs more than two digits, so it is refused with 0 and the delay stays 0.
    EXPECT_EQ(reader->ExchangeInterfaceControls(pen, 1, 1), 0);
    EXPECT_EQ(reader->interBlockDelay.GetCurrent(), 0);
    pen.SetText(1745, "99");
    // The value 99 fits in two digits and is stored.
    EXPECT_EQ(reader->ExchangeInterfaceControls(pen, 1, 1), 1);
    EXPECT_EQ(reader->interBlockDelay.GetCurrent(), 99);

    // Four digits carry the addresses, two the time-outs.
    EXPECT_EQ(reader->gunDestinationAddress.GetStoreMax(), 9999);
    EXPECT_EQ(reader->radioProtocolTimeOut.GetStoreMax(), 99);
}
