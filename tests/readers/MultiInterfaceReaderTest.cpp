// The multi-interface line: the Pelmar, Flintar, Palmis and Netrin readers.
#include "readers/MultiInterfaceReader.h"
#include "readers/NetrinReader.h"
#include "tests/link/SimReaderFixture.h"
#include "tests/model/image/ConfigImageTestSupport.h"
#include "tests/readers/ReaderTestSupport.h"
#include "tests/support/FakeControls.h"
#include "tests/support/FakeTreeNodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>

using namespace readertest;
using imagetest::ImageBuilder;

namespace {

// Spec takes release, pdf and ibm in that order, while this helper's parameters put ibm before
// pdf. Callers pass them by position, as in Make<CPalmisReader>(17, 300, 1), which sets ibm.
template <class Model>
std::unique_ptr<Model> Make(int type, int release = 300, int ibm = 0, int pdf = 0)
{
    return Spec{release, pdf, ibm}.Make<Model>(type);
}

class MultiInterface : public Fixture {};

} // namespace

TEST_F(MultiInterface, InterfaceListsBaudListAndChoicesAddedOnce)
{
    auto pelmar = Make<CPelmarReader>(15);
    const auto& labels = pelmar->kindOfInterface.GetLabels();
    // Label and code lists share indexes, so place 19 pairs its label with code "CP514". The
    // CPelmarReader list has 23 places, with "PEN Emulation" last at 22.
    ASSERT_EQ(labels.size(), 23u);
    EXPECT_EQ(labels[6], "USB-IBM-Hand Held");
    EXPECT_EQ(labels[7], "WEDGE for IBM AT");
    EXPECT_EQ(labels[19], "WEDGE for Wyse Terminal - VT220 style Keyboard");
    EXPECT_EQ(pelmar->kindOfInterface.GetCodes()[19], "CP514");
    EXPECT_EQ(labels[21], "WEDGE for Apple ADB Bus");
    EXPECT_EQ(labels[22], "PEN Emulation");

    // The Netrin lists no pen; a file naming it changes nothing.
    auto netrin = Make<CNetrinReader>(19);
    // The CNetrinReader list stops at 22 places. SetFromText with a label that is not in the list
    // leaves the current value at 0.
    EXPECT_EQ(netrin->kindOfInterface.GetLabels().size(), 22u);
    netrin->kindOfInterface.SetFromText("PEN Emulation");
    EXPECT_EQ(netrin->kindOfInterface.GetCurrent(), 0);

    // With ibm set to 1 the CPalmisReader offers only three choices. Both protocol places, 1 and
    // 2, map to interface kind 4.
    auto ibm = Make<CPalmisReader>(17, 300, 1);
    EXPECT_EQ(ibm->kindOfInterface.GetLabels(), (Labels{"RS232 Interface", "Protocol IBM 4501", "Protocol IBM 1520"}));
    for (int value : {1, 2}) {
        ibm->kindOfInterface.SetValue(value, 0);
        EXPECT_EQ(ibm->GetInterfaceKind(), 4);
    }

    // The baud labels run from "300" to "38400". Default index 5 is "9600", and GetSerialBaud
    // returns the number of the chosen label, so index 7 gives 38400.
    EXPECT_EQ(pelmar->baudRate.GetLabels().front(), "300");
    EXPECT_EQ(pelmar->baudRate.GetLabels().back(), "38400");
    EXPECT_EQ(pelmar->baudRate.GetCurrent(), 5);
    EXPECT_EQ(pelmar->baudRate.ValueText(0), "9600");
    EXPECT_EQ(pelmar->GetSerialBaud(), 9600);
    pelmar->baudRate.SetValue(7, 0);
    EXPECT_EQ(pelmar->GetSerialBaud(), 38400);

    // Japanese and the default sets once, whatever the release.
    for (int release : {150, 300}) {
        auto reader = Make<CFlintarReader>(16, release);
        const auto& nationalities = reader->keyboardNationality.GetLabels();
        EXPECT_EQ(std::count(nationalities.begin(), nationalities.end(), "Japanese"), 1) << release;
        EXPECT_EQ(reader->defaultSet.GetLabels().size(), 4u) << release;
        EXPECT_EQ(reader->controlCharacterEmulation.IsEnabled(), 1);
    }
}

TEST_F(MultiInterface, InterfaceKindsAndAvailability)
{
    auto reader = Make<CPalmisReader>(17);
    struct Case {
        int value;
        int kind;
    };
    // Value-to-kind table: 0 and 4 give kind 0, 22 gives kind 1, 1, 7 and 21 give kind 2, and 6
    // gives kind 4.
    for (const Case c : {Case{0, 0}, Case{1, 2}, Case{4, 0}, Case{6, 4}, Case{7, 2}, Case{21, 2}, Case{22, 1}}) {
        reader->kindOfInterface.SetValue(c.value, 0);
        EXPECT_EQ(reader->GetInterfaceKind(), c.kind) << c.value;
    }

    // The keyboard type belongs to the IBM 31xx wedges (8 and 9 here), not to places 3 and 4.
    for (int value = 0; value <= 22; ++value) {
        reader->kindOfInterface.SetValue(value, 0);
        reader->UpdateAvailability();
        EXPECT_EQ(reader->keyboardType.IsEnabled(), value == 8 || value == 9 ? 1 : 0) << value;
        EXPECT_EQ(reader->numLock.IsEnabled(), value >= 1 && value <= 3 ? 0 : 1) << value;
        EXPECT_EQ(reader->keyboardNationality.IsEnabled(), value == 2 ? 0 : 1) << value;
        EXPECT_EQ(reader->capsLockAutoRecognition.IsEnabled(), value == 7 ? 1 : 0) << value;
        EXPECT_EQ(reader->baudRate.IsEnabled(), value == 4 ? 0 : 1) << value;
    }
    // At place 8 the interface group carries "CP501" and the keyboard type "FK0". At place 3 "FK0"
    // is gone although keyboardType still holds 0, so the keyboard type goes out only where it is
    // enabled.
    reader->kindOfInterface.SetValue(8, 0);
    reader->keyboardType.SetValue(0, 0);
    EXPECT_NE(WriteGroup(*reader, GroupCode::Interface).find("CP501"), std::string::npos);
    EXPECT_NE(WriteGroup(*reader, GroupCode::Interface).find("FK0"), std::string::npos);
    reader->kindOfInterface.SetValue(3, 0);
    EXPECT_EQ(WriteGroup(*reader, GroupCode::Interface).find("FK0"), std::string::npos);
}

TEST_F(MultiInterface, CapsLockRecognitionOfTheIbmAtWedge)
{
    auto reader = Make<CPelmarReader>(15);
    // Place 7 on the CPelmarReader is interface kind 2 and has caps-lock recognition. Turning it
    // to 0 adds one command to the interface frame after the interface code.
    reader->kindOfInterface.SetValue(7, 0);
    EXPECT_EQ(reader->GetInterfaceKind(), 2);
    EXPECT_EQ(reader->HasCapsLockAutoWedge(), 1);
    reader->UpdateAvailability();
    EXPECT_EQ(reader->capsLockAutoRecognition.IsEnabled(), 1);
    reader->capsLockAutoRecognition.SetValue(0, 0);
    EXPECT_EQ(WriteGroup(*reader, GroupCode::Interface), "$+CP500FJ0FP0$-\r");

    const std::string text = SaveXml(*reader);
    const std::string element = advreadertest::Element("CapsLockAutoRecognition", "Disable");
    // The "Disable" element must appear exactly once: a second search starting one character past
    // the first must fail.
    const auto first = text.find(element);
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_EQ(text.find(element, first + 1), std::string::npos) << text;
    auto loaded = Make<CPelmarReader>(15);
    ASSERT_TRUE(LoadXml(*loaded, text));
    EXPECT_EQ(loaded->capsLockAutoRecognition.GetCurrent(), 0);

    ShownList rows;
    // In the interface rows, caps-lock recognition is row 6. Marking with state 2 sets that row's
    // state.
    reader->FillInterfaceRows(rows.item);
    reader->MarkInterfaceRows(rows.item, 2);
    EXPECT_EQ(rows.Rows()[6], "Caps Lock Auto Recognition|Disable");
    EXPECT_EQ(rows.States()[6], 2);

    test::FakeControls dialog;
    dialog.Add(1904, ui::ControlKind::ComboList);
    // A final argument of 0 fills control 1904 from the model, so its selection becomes 0
    // ("Disable").
    EXPECT_EQ(reader->ExchangeInterfaceControls(dialog, 2, 0), 1);
    EXPECT_EQ(dialog.GetCurSel(1904), 0);
}

TEST_F(MultiInterface, NetrinSerialSleepControl)
{
    auto netrin = Make<CNetrinReader>(19);
    ShownList rows;
    netrin->FillInterfaceRows(rows.item);
    // The CNetrinReader shows 16 interface rows: an empty "|" separator at 9, sleep control at 13
    // and the disable character at 15. The CPelmarReader shows 13 rows, with FIFO mode at 9.
    ASSERT_EQ(rows.Rows().size(), 16u);
    EXPECT_EQ(rows.Rows()[9], "|");
    EXPECT_EQ(rows.Rows()[13], "Serial Sleep Control|Disabled");
    EXPECT_EQ(rows.Rows()[15], "Serial Sleep Disable Character|Disabled");
    auto pelmar = Make<CPelmarReader>(15);
    ShownList pelmarRows;
    pelmar->FillInterfaceRows(pelmarRows.item);
    EXPECT_EQ(pelmarRows.Rows().size(), 13u);
    EXPECT_EQ(pelmarRows.Rows()[9], "FIFO mode|Enabled");

    // Either character "Disabled": nothing goes out, even with the control on.
    netrin->serialSleepControl.SetValue(1, 0);
    netrin->serialSleepEnableCharacter.SetValue('S', 0);
    // The control and the enable character already count as changes. Even so, only the empty frame
    // "$+$-\r" goes out while the disable character is still "Disabled". Once 'W' is set, a single
    // command is written.
    EXPECT_EQ(netrin->HasInterfaceChanges(), 1);
    EXPECT_EQ(WriteGroup(*netrin, GroupCode::Interface), "$+$-\r");
    netrin->serialSleepDisableCharacter.SetValue('W', 0);
    EXPECT_EQ(WriteGroup(*netrin, GroupCode::Interface), "$+CS15357$-\r");
    netrin->MarkInterfaceRows(rows.item, 2);
    EXPECT_EQ(rows.States()[13], 2);

    // A round trip through the file keeps the control and both characters.
    const std::string text = SaveXml(*netrin);
    auto loaded = Make<CNetrinReader>(19);
    ASSERT_TRUE(LoadXml(*loaded, text));
    EXPECT_EQ(loaded->serialSleepControl.GetCurrent(), 1);
    EXPECT_EQ(loaded->serialSleepEnableCharacter.GetCurrent(), 'S');
    EXPECT_EQ(loaded->serialSleepDisableCharacter.GetCurrent(), 'W');

    // Other readers neither count nor send them.
    pelmar->serialSleepControl.SetValue(1, 0);
    pelmar->serialSleepEnableCharacter.SetValue('S', 0);
    pelmar->serialSleepDisableCharacter.SetValue('W', 0);
    EXPECT_EQ(pelmar->HasInterfaceChanges(), 0);
    EXPECT_EQ(WriteGroup(*pelmar, GroupCode::Interface), "$+$-\r");

    test::FakeControls dialog;
    for (int id : {2237})
        dialog.Add(id, ui::ControlKind::Check);
    dialog.Add(1617, ui::ControlKind::ComboList);
    dialog.Add(2204, ui::ControlKind::Check);
    // Filling the dialog checks box 2237 and disables the FIFO check box 2204.
    EXPECT_EQ(netrin->ExchangeInterfaceControls(dialog, 0, 0), 1);
    EXPECT_EQ(dialog.GetCheck(2237), 1);
    EXPECT_FALSE(dialog.IsEnabled(2204)); // no FIFO mode on a Netrin
}

TEST_F(MultiInterface, DefaultSetsEndAt9600AndIdentityFollowsTypeAndCharacter)
{
    // Starting from baud index 1 each time, each of the four default sets brings the baud rate
    // back to "9600".
    for (int set : {0, 1, 2, 3}) {
        auto reader = Make<CPalmisReader>(17);
        reader->baudRate.SetValue(1, 0);
        reader->ApplyDefaultSet(set);
        EXPECT_EQ(reader->baudRate.ValueText(0), "9600") << set;
    }

    struct Case {
        int type;
        int character;
        const char* text;
    };
    // The Device Type row follows readerType and readerCharacter, not the class. Type 18 gives a
    // different name for '%' and for '\''. Character 'x' and type 20 give an empty name, while the
    // row count stays at 6.
    for (const Case c : {Case{15, 0, "Pelmar Reader"}, Case{16, 0, "Flintar Reader"}, Case{17, 0, "Palmis Reader"},
                         Case{19, 0, "Netrin"}, Case{18, '%', "Palmis Reader"}, Case{18, '\'', "Zephrin Reader"},
                         Case{18, 'x', ""}, Case{20, 0, ""}}) {
        auto reader = Make<CPalmisReader>(17);
        reader->readerType = c.type;
        reader->readerCharacter = c.character;
        ShownList rows;
        reader->FillIdentityRows(rows.item);
        ASSERT_EQ(rows.Rows().size(), 6u);
        EXPECT_EQ(rows.Rows()[0], std::string("Device Type|") + c.text) << c.type << " " << c.character;
    }
}

TEST_F(MultiInterface, RegistriesOfTheFourReaders)
{
    auto flintar = Make<CFlintarReader>(16);
    // The CFlintarReader's power-save group has two members, Reading ends with the aiming system,
    // and its hand-held codes skip "BK2".
    EXPECT_EQ(stdtest::MemberNames(*flintar, GroupCode::PowerSave), (Labels{"Sleep Time Out", "Sleep State"}));
    EXPECT_EQ(stdtest::MemberNames(*flintar, GroupCode::Reading).back(), "Aiming system");
    EXPECT_EQ(flintar->handHeldMode.GetCodes(), (Labels{"BK0", "BK1", "BK3"}));

    // Built with pdf set to 1, the CPelmarReader ends its Reading group with the PDF intensity
    // item, has three scan rates and a stand beep that defaults to 1.
    auto pelmar = Make<CPelmarReader>(15, 300, 0, 1);
    EXPECT_EQ(stdtest::MemberNames(*pelmar, GroupCode::Reading).back(), "PDF Decoding Recognition Intensity");
    EXPECT_EQ(pelmar->scanRate.GetLabels(), (Labels{"quarter", "half", "maximum"}));
    EXPECT_EQ(pelmar->scanRate.GetCodes(), (Labels{"BT0", "BT1", "BT2"}));
    EXPECT_EQ(pelmar->standRecognitionBeep.GetCurrent(), 1);

    auto palmis = Make<CPalmisReader>(17);
    EXPECT_EQ(stdtest::MemberNames(*palmis, GroupCode::Reading).size(), 11u);

    auto netrin = Make<CNetrinReader>(19);
    // The CNetrinReader has four power-save members in this order and a sleep timeout defaulting
    // to 60. Its raster timeout takes a hex digit as its value.
    EXPECT_EQ(stdtest::MemberNames(*netrin, GroupCode::PowerSave),
              (Labels{"Sleep State", "SleepTimeout", "Stand By", "Standby Timeout"}));
    EXPECT_EQ(stdtest::MemberNames(*netrin, GroupCode::Decoding).back(), "EAN/UPC Autodiscriminating DecodeSafety");
    EXPECT_EQ(netrin->sleepTimeout.GetCurrent(), 60);
    EXPECT_EQ(netrin->timeoutOffBeforeRaster.GetValueKind(), ValueKind::HexDigit);
}

TEST_F(MultiInterface, ImagesOfTheLine)
{
    // Packed serial: the field counts from 150, which the list lacks.
    auto palmis = Make<CPalmisReader>(17);
    // The baud field is the list index plus one. Field 6 gives index 5, "9600", and field 8 later
    // gives index 7, "38400". Field 0 would be 150, which the list lacks, so the baud stays at
    // "9600".
    const std::uint8_t baud6[] = {6, 1, 0, 0xFF, 0xFF, 0};
    palmis->ApplyPackedSerialImage2(baud6);
    EXPECT_EQ(palmis->baudRate.ValueText(0), "9600");
    const std::uint8_t baud0[] = {0, 1, 0, 0xFF, 0xFF, 0};
    palmis->ApplyPackedSerialImage2(baud0);
    EXPECT_EQ(palmis->baudRate.ValueText(0), "9600");
    EXPECT_EQ(palmis->serialTriggerLock.GetCurrent(), 0);

    // The multi-interface layout; the wedge selection leaves caps-lock recognition off.
    ImageBuilder image;
    // The WedgeSelection2 area is set twice, the second call with the extra flag true. The result
    // is interface place 4, virtual connection 1, caps-lock recognition 0 and nationality 1.
    image.SetArea(imagelayout::kMultiIf, imagelayout::WedgeSelection2, {0x22, 3});
    image.SetArea(imagelayout::kMultiIf, imagelayout::WedgeSelection2, {0x10, 0x80, 0, 0}, true);
    image.SetArea(imagelayout::kMultiIf, imagelayout::PackedSerial2, {8, 1, 0, 0xFF, 0xFF, 0});
    ASSERT_EQ(palmis->ApplyConfigurationImage(image.Hex(504)), 1);
    EXPECT_EQ(palmis->kindOfInterface.GetCurrent(), 4);
    EXPECT_EQ(palmis->virtualConnection, 1);
    EXPECT_EQ(palmis->capsLockAutoRecognition.GetCurrent(), 0);
    EXPECT_EQ(palmis->keyboardNationality.GetCurrent(), 1);
    EXPECT_EQ(palmis->baudRate.ValueText(0), "38400");

    // Flintar: hand-held field 3 is "Always ON", 2 has no choice.
    auto flintar = Make<CFlintarReader>(16);
    // The hand-held field sits from bit 2 up, hence 3 << 2. The three codes BK0, BK1 and BK3 have
    // no choice for field 2, which reads as "Software Trigger".
    std::uint8_t reading[8] = {3 << 2, 0, 0, 0, 0, 10, 5, 6};
    flintar->ApplyReadingImage2(reading);
    EXPECT_EQ(flintar->handHeldMode.ValueText(0), "Always ON");
    reading[0] = 2 << 2;
    flintar->ApplyReadingImage2(reading);
    EXPECT_EQ(flintar->handHeldMode.ValueText(0), "Software Trigger");

    auto pelmar = Make<CPelmarReader>(15);
    // The same buffer is reused with byte 2 set to 0x20. On the CPelmarReader this clears the
    // stand beep and sets the aiming light to 1.
    reading[2] = 0x20;
    pelmar->ApplyReadingImage2(reading);
    EXPECT_EQ(pelmar->standRecognitionBeep.GetCurrent(), 0);
    EXPECT_EQ(pelmar->automaticOperationAimingLight.GetCurrent(), 1);
}

TEST_F(MultiInterface, NetrinImageIsLoadedAsTheDevicesValues)
{
    auto netrin = Make<CNetrinReader>(19);
    ImageBuilder image;
    image.SetArea(imagelayout::kNetrin, imagelayout::ExtraOptions, {0x40, 0x02, 22});
    image.SetArea(imagelayout::kNetrin, imagelayout::SerialExtras2, {7, 1, 40, 0xFF, 0xFF, 'S', 0xFF, 0x03});
    image.SetArea(imagelayout::kNetrin, imagelayout::Reading3, {0x80, 0, 0x00, 0, 33, 4, 8, 90});
    image.SetArea(imagelayout::kNetrin, imagelayout::Reading3, {12}, true);
    // One image sets items across the extra options, the serial extras and two calls on Reading3.
    // The checks below compare each item with a value placed in those areas.
    ASSERT_EQ(netrin->ApplyConfigurationImage(image.Hex(504)), 1);
    EXPECT_EQ(netrin->kolvix.GetCurrent(), 1);
    EXPECT_EQ(netrin->code39Stitching.GetCurrent(), 0);
    EXPECT_EQ(netrin->code128Stitching.GetCurrent(), 1);
    EXPECT_EQ(netrin->eanUpcDecodeSafety.GetCurrent(), 22);
    EXPECT_EQ(netrin->baudRate.ValueText(0), "19200");
    EXPECT_EQ(netrin->characterDelay.GetCurrent(), 3);
    EXPECT_EQ(netrin->serialSleepEnableCharacter.GetCurrent(), 'S');
    EXPECT_EQ(netrin->serialSleepControl.GetCurrent(), 1);
    EXPECT_EQ(netrin->singleLineDuration.GetCurrent(), 12);
    EXPECT_EQ(netrin->timeoutOffBeforeRaster.GetCurrent(), 4);
    EXPECT_EQ(netrin->timeoutBetweenSameReadings.GetCurrent(), 8);
    EXPECT_EQ(netrin->sleepState.GetCurrent(), 1);
    EXPECT_EQ(netrin->sleepTimeout.GetCurrent(), 90);
    EXPECT_EQ(netrin->standBy.GetCurrent(), 0);
    EXPECT_EQ(netrin->standbyTimeout.GetCurrent(), 33);
    // A fresh read shows nothing changed against the reader.
    for (const CParamItem* item : {&netrin->singleLineDuration, &netrin->standBy, &netrin->code39Stitching,
                                   &netrin->eanUpcDecodeSafety, &netrin->sleepTimeout})
        EXPECT_EQ(item->GetChangeState(1), 0) << item->GetXmlKey();
    // A value outside an item's range leaves it as it was.
    ImageBuilder outside;
    outside.SetArea(imagelayout::kNetrin, imagelayout::Reading3, {30}, true);
    ASSERT_EQ(netrin->ApplyConfigurationImage(outside.Hex(504)), 1);
    EXPECT_EQ(netrin->singleLineDuration.GetCurrent(), 12);
}

TEST_F(MultiInterface, NetrinStandByKeyIsAValidNameAndTheOldFormStillLoads)
{
    auto netrin = Make<CNetrinReader>(19);
    // The key is written as "StandBy", without a space, and xmllint checks it only where the tool
    // is present.
    netrin->standBy.SetValue(0, 0);
    const std::string text = SaveXml(*netrin);
    EXPECT_NE(text.find(advreadertest::Element("StandBy", "Disable")), std::string::npos) << text;
    if (advreadertest::HaveXmllint()) {
        EXPECT_TRUE(advreadertest::XmllintAccepts(text));
    }

    // The older form names the element "Stand By" inside the PowerSave group. LoadXml still maps
    // it to standBy, next to an ordinary sleep timeout.
    const std::string old =
        rmtest::File(rmtest::Group("PowerSave", advreadertest::Element("Stand By", "Disable")
                                                    + advreadertest::Element("SleepTimeout", "30")));
    auto loaded = Make<CNetrinReader>(19);
    ASSERT_TRUE(LoadXml(*loaded, old));
    EXPECT_EQ(loaded->standBy.GetCurrent(), 0);
    EXPECT_EQ(loaded->sleepTimeout.GetCurrent(), 30);
}

TEST_F(MultiInterface, TreeShowsAdvancedFormattingExceptOnType18)
{
    // Returns the dump of a fresh tree filled by the model, so each call sees only that model's
    // current nodes.
    const auto nodes = [](CReaderModel& model) {
        test::FakeTreeNodes tree;
        model.InsertTreeNodes(tree);
        return tree.Dump();
    };
    auto palmis = Make<CPalmisReader>(17);
    const std::string tree = nodes(*palmis);
    EXPECT_NE(tree.find("    POWER SAVE (5, 35)\n"), std::string::npos) << tree;
    EXPECT_NE(tree.find("    ADVANCED FORMATTING (2, 38)\n"), std::string::npos) << tree;
    EXPECT_NE(tree.find("      FIELD ADJUSTMENT (13, 20)\n"), std::string::npos) << tree;
    // Changing only readerType and readerCharacter on the same object removes ADVANCED FORMATTING.
    // The tree follows those fields, not the class.
    palmis->readerType = 18;
    palmis->readerCharacter = '%';
    EXPECT_EQ(nodes(*palmis).find("ADVANCED FORMATTING"), std::string::npos);
}

// --- The device query reads its flag from byte 371 ----------------------------------------------

namespace {

class MultiInterfaceQuery : public SimReaderFixture {};

} // namespace

TEST_F(MultiInterfaceQuery, VirtualConnectionBitOfTheMultiInterfaceImage)
{
    std::array<std::uint8_t, 504> image{};
    // Byte 371 carries 0x80 and byte 373 is zero. After the query, virtualConnection must read 1.
    image[371] = 0x80;
    image[373] = 0x00;
    sim::ReaderProfile profile;
    profile.identity = "PELMAR 3.00";
    profile.image = imagetest::Hex(image);
    // The model's ownership moves into Plug, which serves it from the simulated reader with this
    // identity and image and returns a pointer for the checks.
    auto* model = Plug(Make<CPelmarReader>(15), profile);
    // NeedsDeviceQuery(1) is 1 for this model, and QueryDevice(1, 1) then reads the image from the
    // simulated reader.
    EXPECT_EQ(model->NeedsDeviceQuery(1), 1);
    model->QueryDevice(1, 1);
    EXPECT_EQ(model->virtualConnection, 1);
}
