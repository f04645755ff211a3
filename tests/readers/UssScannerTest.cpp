// The USS scanner: its operating mode, no-read character and code colour by release, defaults,
// identity, dialogs and its image layout.
#include "readers/UssScanner.h"
#include "tests/model/image/ConfigImageTestSupport.h"
#include "tests/readers/ReaderTestSupport.h"
#include "tests/support/FakeControls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

using namespace readertest;
using imagetest::ImageBuilder;

namespace {

// Tests the USS scanner model built by Spec::Make with usscat::kType. Its release decides which
// operating modes exist and whether the no-read character and the code colour take part. The tests
// follow each item through settings rows, written frames, XML, dialog exchange and the 504-byte
// configuration image. Scanner() takes release, PDF and IBM flags and defaults to release 210 with
// neither flag. kFourModes is the mode list of releases that have the no-read character. The last
// test compares the scanner's interface rows with those of an advanced reader given the same type.
std::unique_ptr<CUssScanner> Scanner(int release = 210, int pdf = 0, int ibm = 0)
{
    return Spec{release, pdf, ibm}.Make<CUssScanner>(usscat::kType);
}

const Labels kFourModes = {"Serial On Line", "On Line", "Automatic / Lighting System Standby", "Automatic"};

class UssScanner : public Fixture {};

} // namespace

TEST_F(UssScanner, ANewScannerStartsOnLineWithOneHeader)
{
    auto scanner = Scanner();
    EXPECT_EQ(scanner->readerType, 8);
    EXPECT_EQ(scanner->triggerFlag, 0);
    EXPECT_EQ(scanner->readerTechnology, 2);
    EXPECT_EQ(scanner->GetDefaultSetCount(), 0);
    EXPECT_EQ(scanner->headers.GetValueList(), (std::vector<int>{2}));
    EXPECT_EQ(scanner->rxTimeout.GetCurrent(), 50);
    stdtest::ExpectCatalogued(scanner->handHeldMode, "OperatingModeRK", "Operating Mode", GroupCode::Reading,
                              ControlKind::Combo, 1753, 1);
    // The default current value is index 1, the second entry of kFourModes.
    EXPECT_EQ(scanner->handHeldMode.ValueText(0), "On Line");
    EXPECT_EQ(stdtest::MemberNames(*scanner, GroupCode::Reading),
              (Labels{"Operating Mode", "Beeper Type", "Beeper Intensity", "Beeper Tone", "Beeper Length"}));
    // Only with the PDF flag does the intensity item join the reading group, and it comes last.
    EXPECT_EQ(stdtest::MemberNames(*Scanner(210, 1), GroupCode::Reading).back(), "PDF Decoding Recognition Intensity");

    scanner->softwareReleaseText = "2.10";
    scanner->identificationAnswer = "RK470 2.10";
    ShownList identity;
    // The "|" row is an empty separator; the PDF row reads No because the scanner was built
    // without the PDF flag.
    scanner->FillIdentityRows(identity.item);
    EXPECT_EQ(identity.Rows(), (Rows{"Device Type|RK470 USS Scanner", "Device Name|STANDARD READER",
                                     "Software Release|2.10", "Gun Answer|RK470 2.10", "|", "PDF Reader|No"}));
}

TEST_F(UssScanner, ReleasesTwoHundredToTwoHundredNineHaveNoNoReadCharacter)
{
    // Release 205 falls in the 200 to 209 range that lacks the no-read character and the third
    // mode.
    auto scanner = Scanner(205);
    EXPECT_FALSE(scanner->HasNoReadFeature());
    EXPECT_EQ(scanner->handHeldMode.GetLabels(), (Labels{"Serial On Line", "On Line", "Automatic"}));
    // The codes skip BK2, so from here on a list index is not the code number: index 2 sends BK3.
    EXPECT_EQ(scanner->handHeldMode.GetCodes(), (Labels{"BK0", "BK1", "BK3"}));
    // An empty XML key keeps the item out of saved files.
    EXPECT_EQ(scanner->noReadCharacter.GetXmlKey(), "");
    EXPECT_EQ(stdtest::MemberNames(*scanner, GroupCode::DataFormat).size(), 3u);

    // An image's "Automatic" (3) is the list's third choice.
    const std::uint8_t automatic[] = {3 << 2, 0, 0};
    // The mode field starts at bit 2, so 3 << 2 carries mode 3, which maps to list index 2,
    // "Automatic", and is written as BK3.
    scanner->ApplyReadingImage2(automatic);
    EXPECT_EQ(scanner->handHeldMode.ValueText(0), "Automatic");
    EXPECT_EQ(WriteGroup(*scanner, GroupCode::Reading), "$+BK3$-\r");

    // Whatever the image's no-read byte held, nothing of it is counted, sent or saved.
    LoadImageValue(scanner->GetNoReadCharacterItem(), 44);
    EXPECT_EQ(scanner->HasDataFormatChanges(), 0);
    EXPECT_EQ(WriteGroup(*scanner, GroupCode::DataFormat).find("EP"), std::string::npos);
    const std::string text = SaveXml(*scanner);
    EXPECT_EQ(text.find("NoRead"), std::string::npos) << text;
    // The schema check runs only where xmllint is installed.
    if (advreadertest::HaveXmllint()) {
        EXPECT_TRUE(advreadertest::XmllintAccepts(text));
    }
    test::FakeControls dialog;
    dialog.Add(1137, ui::ControlKind::GroupBox);
    dialog.Add(1997, ui::ControlKind::ComboList);
    // Direction 0 fills the dialog; the no-read combo is hidden for this release.
    scanner->ExchangeDataFormatControls(dialog, 0);
    EXPECT_FALSE(dialog.IsVisible(1997));
}

TEST_F(UssScanner, NoReadCharacterFromRelease210AndOnTheEarlyReleases)
{
    for (int release : {210, 150}) {
        auto scanner = Scanner(release);
        EXPECT_EQ(scanner->handHeldMode.GetLabels(), kFourModes) << release;
        EXPECT_EQ(scanner->handHeldMode.GetCodes(), (Labels{"BK0", "BK1", "BK2", "BK3"})) << release;
        stdtest::ExpectCatalogued(scanner->noReadCharacter, "NoReadCharacter", "No Read Character",
                                  GroupCode::DataFormat, ControlKind::Combo, 1997, 24);
        // With the default left unchanged, no EP command goes out.
        EXPECT_EQ(WriteGroup(*scanner, GroupCode::DataFormat).find("EP"), std::string::npos) << release;

        // "Disabled" goes out on every write, a character only when changed.
        scanner->noReadCharacter.SetValue(255, 0);
        EXPECT_EQ(scanner->HasDataFormatChanges(), 1);
        // 255 is the "Disabled" value, and it is written again on the second write with nothing
        // changed.
        EXPECT_EQ(WriteGroup(*scanner, GroupCode::DataFormat), "$+EP0$-\r") << release;
        EXPECT_EQ(WriteGroup(*scanner, GroupCode::DataFormat), "$+EP0$-\r") << release;
        scanner->noReadCharacter.SetValue(44, 0);
        // 44 is ',' (hex 2C): the frame ends in 2C and the fourth row below shows ','.
        EXPECT_EQ(WriteGroup(*scanner, GroupCode::DataFormat), "$+EP12C$-\r") << release;

        ShownList rows;
        scanner->FillDataFormatRows(rows.item);
        scanner->MarkDataFormatRows(rows.item, 2);
        // The no-read character adds a fourth data-format row, marked changed with state 2.
        ASSERT_EQ(rows.Rows().size(), 4u);
        EXPECT_EQ(rows.Rows()[3], "No Read Character|,");
        EXPECT_EQ(rows.States()[3], 2);

        const std::string text = SaveXml(*scanner);
        auto loaded = Scanner(release);
        ASSERT_TRUE(LoadXml(*loaded, text));
        EXPECT_EQ(loaded->noReadCharacter.GetCurrent(), 44) << text;
    }

    // The image's byte 502 is the no-read character.
    auto scanner = Scanner();
    ImageBuilder image;
    image.SetArea(imagelayout::kUss, imagelayout::NoReadCharacter, {255});
    image.SetArea(imagelayout::kUss, imagelayout::FullSerial, {0x58, 0x15, 30, 0x85});
    // 2 << 2 selects mode 2; the extra bits and the 0xFF and 9 bytes fill fields that the checks
    // at the end show are not read.
    image.SetArea(imagelayout::kUss, imagelayout::Reading2, {2 << 2 | 0x20 | 0x40, 0xFF, 0xFF, 9});
    ASSERT_EQ(scanner->ApplyConfigurationImage(image.Hex(504)), 1);
    EXPECT_EQ(scanner->noReadCharacter.GetCurrent(), 255);
    EXPECT_EQ(scanner->baudRate.GetCurrent(), 8);
    EXPECT_EQ(scanner->stopBits.GetCurrent(), 1);
    EXPECT_EQ(scanner->parity.GetCurrent(), 2);
    EXPECT_EQ(scanner->handShaking.GetCurrent(), 1);
    EXPECT_EQ(scanner->rxTimeout.GetCurrent(), 30);
    EXPECT_EQ(scanner->characterDelay.GetCurrent(), 5);
    EXPECT_EQ(scanner->fifoMode.GetCurrent(), 1);
    EXPECT_EQ(scanner->handHeldMode.ValueText(0), "Automatic / Lighting System Standby");
    // Nothing else of the reading area.
    EXPECT_EQ(scanner->readPerCycle.GetCurrent(), scanner->readPerCycle.GetDefault());
    EXPECT_EQ(scanner->triggerTimeOut.GetCurrent(), scanner->triggerTimeOut.GetDefault());
}

TEST_F(UssScanner, CodeColorBelongsToRelease110Only)
{
    ImageBuilder image;
    // Mode 1 in bits 2 and up, and 0x04 in the third byte, which release 110 reads as the code
    // colour.
    image.SetArea(imagelayout::kUss, imagelayout::Reading2, {1 << 2, 0, 0x04});

    auto colour = Scanner(110);
    EXPECT_TRUE(colour->HasCodeColor());
    EXPECT_EQ(stdtest::MemberNames(*colour, GroupCode::Decoding).back(), "Code Color");
    ASSERT_EQ(colour->ApplyConfigurationImage(image.Hex(504)), 1);
    EXPECT_EQ(colour->codeColor.ValueText(0), "White");
    // The colour goes out as BZ1 in the decoding frame and is saved under its label.
    EXPECT_NE(WriteGroup(*colour, GroupCode::Decoding).find("BZ1"), std::string::npos);
    const std::string text = SaveXml(*colour);
    EXPECT_NE(text.find(advreadertest::Element("CodeColor", "White")), std::string::npos) << text;

    for (int release : {101, 150, 210}) {
        auto other = Scanner(release);
        EXPECT_FALSE(other->HasCodeColor()) << release;
        const Labels decoding = stdtest::MemberNames(*other, GroupCode::Decoding);
        EXPECT_EQ(std::find(decoding.begin(), decoding.end(), "Code Color"), decoding.end()) << release;
        // The other releases take the same image without error and leave the colour at 0.
        ASSERT_EQ(other->ApplyConfigurationImage(image.Hex(504)), 1);
        EXPECT_EQ(other->codeColor.GetCurrent(), 0) << release;
    }
}

TEST_F(UssScanner, DialogsOfTheScanner)
{
    // Reading: the operating mode, the beeper and the PDF intensity, nothing of the trigger.
    auto scanner = Scanner();
    test::FakeControls reading;
    for (int id : {1753, 1766, 1770, 1774})
        reading.Add(id, ui::ControlKind::ComboList);
    reading.Add(1787, ui::ControlKind::Edit);
    // Direction 0 writes the model into the controls and direction 1 reads them back, as the
    // selection change below shows.
    EXPECT_EQ(scanner->ExchangeReadingControls(reading, 0), 1);
    // Four entries because release 210 has all four modes; selection 1 is the default "On Line".
    EXPECT_EQ(reading.GetCount(1753), 4);
    EXPECT_EQ(reading.GetCurSel(1753), 1);
    EXPECT_EQ(reading.GetText(1787), "");
    EXPECT_FALSE(reading.IsEnabled(1774));
    reading.SetCurSel(1753, 3);
    EXPECT_EQ(scanner->ExchangeReadingControls(reading, 1), 1);
    EXPECT_EQ(scanner->handHeldMode.GetCurrent(), 3);

    // Power save: the sleep controls the Standard reader's part left disabled are the scanner's.
    test::FakeControls power;
    for (int id : {1127, 1128, 1129, 1130, 1131, 1132, 1747, 1748, 1749})
        power.Add(id, ui::ControlKind::Radio);
    const int sleepTimeOutId = scanner->sleepTimeOut.GetControlId();
    // The sleep items' own control ids are added only when they are not already among the radio
    // buttons, so no id is added twice.
    if (!power.Has(sleepTimeOutId))
        power.Add(sleepTimeOutId, ui::ControlKind::Edit);
    const int sleepId = scanner->sleepEnabled.GetControlId();
    if (!power.Has(sleepId))
        power.Add(sleepId, ui::ControlKind::Check);
    EXPECT_EQ(scanner->ExchangePowerSaveControls(power, 0), 1);
    // The first radio stays disabled while the sleep check, its time-out and 1749 are enabled.
    EXPECT_FALSE(power.IsEnabled(1127));
    EXPECT_TRUE(power.IsEnabled(sleepId));
    EXPECT_TRUE(power.IsEnabled(sleepTimeOutId));
    EXPECT_TRUE(power.IsEnabled(1749));

    // Data format with the IBM flag: the combo is the no-read character's; the IBM formatting
    // keeps its value.
    auto ibm = Scanner(210, 0, 1);
    test::FakeControls format;
    // The group box starts with an IBM caption; the exchange retitles it and shows the combo for
    // the no-read character.
    format.Add(1137, ui::ControlKind::GroupBox, " IBM Devices");
    format.Add(1997, ui::ControlKind::ComboList);
    EXPECT_EQ(ibm->ExchangeDataFormatControls(format, 0), 1);
    EXPECT_EQ(format.GetText(1137), "No Read Character");
    EXPECT_TRUE(format.IsVisible(1137));
    EXPECT_TRUE(format.IsVisible(1997));
    EXPECT_GT(format.GetCount(1997), 3);
    // Picking entry 0 moves the no-read character away from 24, while the IBM formatting flag the
    // scanner was built with stays 1.
    format.SetCurSel(1997, 0);
    EXPECT_EQ(ibm->ExchangeDataFormatControls(format, 1), 1);
    EXPECT_NE(ibm->noReadCharacter.GetCurrent(), 24);
    EXPECT_EQ(ibm->ibmDataFormatting.GetCurrent(), 1);
}

TEST_F(UssScanner, InterfacePagesAreTheAdvancedReaders)
{
    auto scanner = Scanner();
    auto advanced = advreadertest::MakeReader(0, 210);
    advanced->readerType = usscat::kType; // the advanced reader's rules for this type: no trigger lock
    // Both models get the same ack/nack change so that each list has a changed row to mark.
    for (CStandardReader* model : {static_cast<CStandardReader*>(scanner.get()), static_cast<CStandardReader*>(advanced.get())})
        model->ackNackProtocol.SetValue(1, 0);
    ShownList mine;
    scanner->FillInterfaceRows(mine.item);
    scanner->MarkInterfaceRows(mine.item, 2);
    ShownList theirs;
    advanced->FillInterfaceRows(theirs.item);
    advanced->MarkInterfaceRows(theirs.item, 2);
    // Rows and their change states must match one for one.
    EXPECT_EQ(mine.Rows(), theirs.Rows());
    EXPECT_EQ(mine.States(), theirs.States());
}
