// The Vorsk reader, its national-keyboard variant and the Vorsk radio gun: catalogue, caps-lock
// auto recognition, time stamping, display, dialogs and the gun's configuration image.
#include "readers/VorskRadioGun.h"
#include "readers/VorskReader.h"
#include "tests/model/image/ConfigImageTestSupport.h"
#include "tests/readers/ReaderTestSupport.h"
#include "model/xml/XmlDocument.h"
#include "tests/support/FakeControls.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace readertest;
using imagetest::ImageBuilder;

namespace {

// Reader type given to every Make call below; the catalogue and radio gun tests read it back as
// readerType 6, and the image test builds one type 5 reader at release 300 to show that caps-lock
// recognition from the reading byte needs this type.
constexpr int kNational = 6;

// Builds a national-keyboard reader of type kNational at the given release; the default of 300 is
// the first release at which the caps-lock test finds the recognition option offered.
std::unique_ptr<CVorskNationalReader> National(int release = 300)
{
    return Spec{release}.Make<CVorskNationalReader>(kNational);
}

// Builds a radio gun of the same type; Gun(100) in the image test shows that the gun's whole
// configuration image is taken at any release.
std::unique_ptr<CVorskRadioGun> Gun(int release = 300)
{
    return Spec{release}.Make<CVorskRadioGun>(kNational);
}

// Exact match on the whole "label|value" text, so a row whose value differs counts as absent.
bool HasRow(const ShownList& list, const std::string& row)
{
    for (const std::string& shown : list.Rows())
        if (shown == row)
            return true;
    return false;
}

class VorskReader : public Fixture {};

} // namespace

// Release 207 offers 8 keyboard nationalities and release 208 offers 15, the seven extra ones at
// indexes 8 to 14 as checked below.
TEST_F(VorskReader, CatalogueAndNationalitiesByRelease)
{
    auto older = National(207);
    EXPECT_EQ(older->readerType, 6);
    EXPECT_EQ(older->keyboardNationality.GetLabels().size(), 8u);
    // Aiming sits in the Reading group as a combo bound to control 1996, the id the reading dialog
    // test binds later; caps-lock recognition sits in the Interface group as a combo bound to
    // 1904.
    stdtest::ExpectCatalogued(older->aiming, "AIMING", "Aiming system", GroupCode::Reading, ControlKind::Combo, 1996, 0);
    stdtest::ExpectCatalogued(older->capsLockAutoRecognition, "CapsLockAutoRecognition", "Caps Lock Auto Recognition",
                              GroupCode::Interface, ControlKind::Combo, 1904, 1);
    EXPECT_EQ(older->codeLengthTx.GetCodes(), (Labels{"EE0", "EE1", "EE2"}));
    EXPECT_EQ(stdtest::MemberNames(*older, GroupCode::Reading).back(), "Aiming system");

    auto national = National(208);
    const auto& labels = national->keyboardNationality.GetLabels();
    ASSERT_EQ(labels.size(), 15u);
    EXPECT_EQ(Labels(labels.begin() + 8, labels.end()),
              (Labels{"Japanese", "Russian(Latin)", "Russian(Cyrillic)", "Hungarian", "Yugoslavian", "Rumenian",
                      "Czechoslovakian"}));
    // Only the first and last of the added codes are pinned: index 8 gives FJ8 and index 14 gives
    // FJE.
    EXPECT_EQ(national->keyboardNationality.GetCodes()[8], "FJ8");
    EXPECT_EQ(national->keyboardNationality.GetCodes().back(), "FJE");

    // Restore Default: aiming "Disabled", caps-lock recognition "Enable".
    national->aiming.SetValue(3, 0);
    // Both are moved off the values that SetDefaults must restore, so the checks below can only
    // pass if it resets them.
    national->capsLockAutoRecognition.SetValue(0, 0);
    national->SetDefaults();
    EXPECT_EQ(national->aiming.ValueText(0), "Disabled");
    EXPECT_EQ(national->capsLockAutoRecognition.ValueText(0), "Enable");
}

// Caps-lock recognition is offered only when the release is at least 300 and the interface value
// is 2; each case checks that the enabled flag, the FP0 command in the Interface group, the XML
// element and the list row all agree.
TEST_F(VorskReader, CapsLockAutoRecognitionOnTheAtWedgeFromRelease300)
{
    struct Case {
        int release;
        int interfaceValue;
        bool applies;
    };
    for (const Case c : {Case{299, 2, false}, Case{300, 2, true}, Case{300, 3, false}, Case{300, 0, false}}) {
        auto reader = National(c.release);
        reader->kindOfInterface.SetValue(c.interfaceValue, 0);
        // The interface is set before availability is recomputed, so the enabled flag read below
        // follows this case's interface.
        reader->UpdateAvailability();
        // Value 0 shows as "Disable" and is written as FP0; being off the default "Enable", it
        // also makes the row count as changed.
        reader->capsLockAutoRecognition.SetValue(0, 0);
        const std::string at = std::to_string(c.release) + " interface " + std::to_string(c.interfaceValue);
        EXPECT_EQ(reader->capsLockAutoRecognition.IsEnabled(), c.applies ? 1 : 0) << at;
        EXPECT_EQ(WriteGroup(*reader, GroupCode::Interface).find("FP0") != std::string::npos, c.applies) << at;
        EXPECT_EQ(SaveXml(*reader).find("CapsLockAutoRecognition") != std::string::npos, c.applies) << at;
        ShownList list;
        // Rows are filled first and then marked with state 2; States() shows the changed rows
        // carrying that state.
        reader->FillInterfaceRows(list.item);
        reader->MarkInterfaceRows(list.item, 2);
        EXPECT_EQ(HasRow(list, "Caps Lock Auto Recognition|Disable"), c.applies) << at;
        if (c.applies) {
            // Control character emulation row 5, caps-lock recognition row 6, both marked.
            reader->controlCharacterEmulation.SetValue(1, 0);
            ShownList wedge;
            reader->FillInterfaceRows(wedge.item);
            reader->MarkInterfaceRows(wedge.item, 2);
            ASSERT_GE(wedge.Rows().size(), 7u);
            EXPECT_EQ(wedge.Rows()[5], "Control Character Emulation|Ctrl + key");
            EXPECT_EQ(wedge.Rows()[6], "Caps Lock Auto Recognition|Disable");
            EXPECT_EQ(wedge.States()[5], 2);
            EXPECT_EQ(wedge.States()[6], 2);
        }
    }

    // A file's caps-lock recognition is taken whatever the file's interface.
    auto serial = National(300);
    // Saved at release 300 with interface 2, where the option applies, so the file carries the
    // element; reloading at 300 gives value 0 back.
    serial->capsLockAutoRecognition.SetValue(0, 0);
    serial->kindOfInterface.SetValue(2, 0);
    std::string text = SaveXml(*serial);
    auto loaded = National(300);
    ASSERT_TRUE(LoadXml(*loaded, text));
    EXPECT_EQ(loaded->capsLockAutoRecognition.GetCurrent(), 0);
    // Cuts the whole KindOfInterface element out of the text: 18 is the length of
    // "</KindOfInterface>", so the erase ends just after the closing tag.
    const auto from = text.find("<KindOfInterface>");
    ASSERT_NE(from, std::string::npos);
    text.erase(from, text.find("</KindOfInterface>") + 18 - from);
    // Release 299 with the interface left at 0 would not offer the option, yet the file's value 0
    // is still taken.
    auto serialFile = National(299);
    ASSERT_TRUE(LoadXml(*serialFile, text));
    EXPECT_EQ(serialFile->kindOfInterface.GetCurrent(), 0);
    EXPECT_EQ(serialFile->capsLockAutoRecognition.GetCurrent(), 0);
}

// The release text and identification answer are set by hand and come back as rows 3 and 4; the
// other three rows come from the reader itself.
TEST_F(VorskReader, IdentityReadingDialogAndImages)
{
    auto reader = National(300);
    reader->softwareReleaseText = "3.00";
    reader->identificationAnswer = "VORSK 3.00";
    ShownList identity;
    reader->FillIdentityRows(identity.item);
    EXPECT_EQ(identity.Rows(), (Rows{"Device Type|Vorsk Reader", "Device Name|STANDARD READER", "Software Release|3.00",
                                     "Gun Answer|VORSK 3.00", "Button Trigger|With"}));

    test::FakeControls reading;
    reading.Add(1996, ui::ControlKind::ComboList);
    // Direction 0 fills the controls from the reader and direction 1 reads them back, both
    // returning 1; index 2 gives aiming "500 ms", which the Reading group writes as BX2 between
    // "$+" and "$-" plus a carriage return.
    EXPECT_EQ(reader->ExchangeReadingControls(reading, 0), 1);
    EXPECT_TRUE(reading.IsEnabled(1996));
    reading.UserSelect(1996, 2);
    EXPECT_EQ(reader->ExchangeReadingControls(reading, 1), 1);
    EXPECT_EQ(reader->aiming.ValueText(0), "500 ms");
    EXPECT_EQ(WriteGroup(*reader, GroupCode::Reading), "$+BX2$-\r");

    // The aiming byte on any release; caps-lock recognition from the reading byte only on a type
    // 6 from release 300.
    for (std::uint8_t aimingByte : {0x0C, 0x8C}) {
        auto any = National(207);
        const std::uint8_t area[] = {aimingByte};
        any->ApplyAimingImage(area);
        EXPECT_EQ(any->aiming.ValueText(0), "1 sec");
    }
    // An eight-byte reading area with first byte 0x80 and the rest zero turns caps-lock
    // recognition on for a type 6 reader at release 300.
    const std::uint8_t readingArea[8] = {0x80};
    auto r300 = National(300);
    r300->capsLockAutoRecognition.SetValue(0, 0);
    r300->ApplyReadingImage(readingArea);
    EXPECT_EQ(r300->capsLockAutoRecognition.GetCurrent(), 1);
    // Release 299 of type 6 and release 300 of type 5 both ignore the same byte and keep value 0.
    for (auto& other : {National(299), Spec{300}.Make<CVorskNationalReader>(5)}) {
        other->capsLockAutoRecognition.SetValue(0, 0);
        other->ApplyReadingImage(readingArea);
        EXPECT_EQ(other->capsLockAutoRecognition.GetCurrent(), 0);
    }
}

// Of the releases tried, only 206 and 300 take the kAdv206 layout: 205, 209 and 299 return 0 with
// one warning box and leave aiming at 0, while 206 and 300 return 1, show no box and read the
// aiming area's 0x08 as "500 ms".
TEST_F(VorskReader, ConfigurationImageOnlyForItsLayoutReleases)
{
    ImageBuilder image;
    image.SetArea(imagelayout::kAdv206, imagelayout::Aiming, {0x08});
    for (int release : {205, 209, 299}) {
        auto reader = National(release);
        boxes.Clear();
        EXPECT_EQ(reader->ApplyConfigurationImage(image.Hex()), 0) << release;
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_EQ(boxes.Last().text, "Gun Configuration not supported");
        EXPECT_EQ(boxes.Last().caption, "Warning");
        EXPECT_EQ(reader->aiming.GetCurrent(), 0);
    }
    for (int release : {206, 300}) {
        auto reader = National(release);
        boxes.Clear();
        EXPECT_EQ(reader->ApplyConfigurationImage(image.Hex()), 1) << release;
        EXPECT_EQ(boxes.Count(), 0);
        EXPECT_EQ(reader->aiming.ValueText(0), "500 ms");
    }
}

// --- The radio gun ---------------------------------------------------------------------------------

TEST_F(VorskReader, RadioGunCatalogueRegistryAndDefaults)
{
    // For the radio gun, the Radio group lists no members of its own, while the PowerSave group
    // lists two.
    auto gun = Gun();
    EXPECT_EQ(gun->readerType, 6);
    EXPECT_EQ(gun->conversionToCode39.GetLabels(), (Labels{"Conversion To Code 39", "Conversion To Code 128"}));
    EXPECT_EQ(gun->conversionToCode39.GetCodes(), (Labels{"DA1", "DA2"}));
    EXPECT_EQ(stdtest::MemberNames(*gun, GroupCode::PowerSave), (Labels{"Sleep State", "Sleep Time Out"}));
    // The base station registers the gun's groups.
    EXPECT_TRUE(stdtest::MemberNames(*gun, GroupCode::Radio).empty());
    EXPECT_EQ(gun->displayKeyPadLeft.ValueText(0), "<");
    EXPECT_EQ(gun->timeStampingDelimiterCharacter.ValueText(0), "Disabled");
    EXPECT_EQ(gun->cradleOrVeyraGate.GetLabels()[1], "VEYRAGATE\x99 ( Code Length <= 240 Chars )");

    // Restore Default resets every display value but the contrast.
    gun->displayFontSize.SetValue(2, 0);
    // Font size, mode, key pad and time-out are moved off their defaults and the contrast is set
    // to 1; after SetDefaults the first four read 0, 1, 0 and 8 while the contrast keeps 1.
    gun->displayContrast.SetValue(1, 0);
    gun->displayMode.SetValue(0, 0);
    gun->displayKeyPad.SetValue(1, 0);
    gun->displayTimeOut.SetValue(20, 0);
    gun->SetDefaults();
    EXPECT_EQ(gun->displayFontSize.GetCurrent(), 0);
    EXPECT_EQ(gun->displayMode.GetCurrent(), 1);
    EXPECT_EQ(gun->displayKeyPad.GetCurrent(), 0);
    EXPECT_EQ(gun->displayTimeOut.GetCurrent(), 8);
    EXPECT_EQ(gun->displayContrast.GetCurrent(), 1);
}

TEST_F(VorskReader, RadioGunDisplayCommandsAndFile)
{
    auto gun = Gun();
    gun->displayBacklight.SetValue(1, 0);
    // With only the backlight changed, the Display group writes IE1 and IK0; turning the key pad
    // on and setting the time-out to 12 lengthens the group, which ends with IF12.
    EXPECT_EQ(WriteGroup(*gun, GroupCode::Display), "$+IE1IK0$-\r");
    gun->displayKeyPad.SetValue(1, 0);
    gun->displayTimeOut.SetValue(12, 0);
    EXPECT_EQ(WriteGroup(*gun, GroupCode::Display), "$+IE1IK13C3D3EIF12$-\r");

    // The gun's group set has no display: the base station saves it; this is its load.
    EXPECT_EQ(SaveXml(*gun).find("<RFGunDisplayParameters>"), std::string::npos);
    auto loaded = Gun();
    // Characters are saved as their codes.
    const std::string display = "<Configuration><Reader><RFGunDisplayParameters>"
                                "<DisplayKeyPad>Enabled</DisplayKeyPad><DisplayKeyPadCenter>"
                                + std::to_string('*')
                                + "</DisplayKeyPadCenter>"
                                "<DisplayTimeOut>12</DisplayTimeOut><Unknown>1</Unknown>"
                                "</RFGunDisplayParameters></Reader></Configuration>";
    CXmlDocument xml;
    ASSERT_TRUE(xml.LoadText(display));
    // LoadDisplayXml reads a parsed document rather than text; the stray Unknown element sits
    // among the known ones, and the three known values still load.
    loaded->LoadDisplayXml(xml);
    EXPECT_EQ(loaded->displayKeyPad.GetCurrent(), 1);
    EXPECT_EQ(loaded->displayKeyPadCenter.GetCurrent(), '*');
    EXPECT_EQ(loaded->displayTimeOut.GetCurrent(), 12);
}

TEST_F(VorskReader, TimeStampingRowsMarksDialogAndCommands)
{
    auto gun = Gun();
    // The character is set while format and delimiter stay off: both rows still show Disabled and
    // the group writes nothing, yet HasOperatingChanges reports 1.
    gun->timeStampingDelimiterCharacter.SetValue(',', 0);
    ShownList off;
    gun->FillOperatingRows(off.item);
    EXPECT_EQ(off.Rows(), (Rows{"Time Stamping Format|Disabled", "Time Stamping Delimiter Character|Disabled"}));
    EXPECT_EQ(gun->HasOperatingChanges(), 1);
    EXPECT_EQ(WriteGroup(*gun, GroupCode::Operating), "$+$-\r") << "the character goes only with the delimiter";

    test::FakeControls dialog;
    dialog.Add(1997, ui::ControlKind::ComboList);
    dialog.Add(1951, ui::ControlKind::Check);
    dialog.Add(1998, ui::ControlKind::ComboList);
    // Selecting index 3 of combo 1997 and clicking check 1951 give "hour/min/sec" and delimiter 1,
    // while the character keeps the comma set before the dialog.
    EXPECT_EQ(gun->ExchangeOperatingControls(dialog, 0), 1);
    dialog.UserSelect(1997, 3);
    dialog.UserClick(1951);
    EXPECT_EQ(gun->ExchangeOperatingControls(dialog, 1), 1);
    EXPECT_EQ(gun->timeStampingFormat.ValueText(0), "hour/min/sec");
    EXPECT_EQ(gun->timeStampingDelimiter.GetCurrent(), 1);
    EXPECT_EQ(gun->timeStampingDelimiterCharacter.GetCurrent(), ',');

    ShownList on;
    // With the delimiter on, the character row shows the comma, both rows are marked 2 and the
    // group command is no longer empty.
    gun->FillOperatingRows(on.item);
    gun->MarkOperatingRows(on.item, 2);
    EXPECT_EQ(on.Rows(), (Rows{"Time Stamping Format|hour/min/sec", "Time Stamping Delimiter Character|,"}));
    EXPECT_EQ(on.States(), (States{2, 2}));
    EXPECT_EQ(WriteGroup(*gun, GroupCode::Operating), "$+IL3IM12C$-\r");
}

TEST_F(VorskReader, RadioGunDialogs)
{
    auto gun = Gun();
    test::FakeControls radio;
    for (int id : {2010, 2011})
        radio.Add(id, ui::ControlKind::Edit);
    for (int id : {1948, 1949, 1952, 1579})
        radio.Add(id, ui::ControlKind::ComboList);
    radio.Add(2218, ui::ControlKind::Static);
    // Filling enables combos 1952 and 1579 and static 2218; typing 7 into edit 2010 and picking
    // index 4 of 1579 then set the protocol time-out and the batch mode.
    EXPECT_EQ(gun->ExchangeRadioControls(radio, 0), 1);
    EXPECT_TRUE(radio.IsEnabled(1952));
    EXPECT_TRUE(radio.IsEnabled(1579));
    EXPECT_TRUE(radio.IsEnabled(2218));
    radio.UserType(2010, "7");
    radio.UserSelect(1579, 4);
    EXPECT_EQ(gun->ExchangeRadioControls(radio, 1), 1);
    EXPECT_EQ(gun->radioProtocolTimeOut.GetCurrent(), 7);
    EXPECT_EQ(gun->batchMode.ValueText(0), "Automatic Batch with no volatile memory");
    // A time-out the command cannot carry is refused.
    radio.UserType(2011, "100");
    // The exchange returns 0 and powerOffTimeOut keeps 4, so the refused entry changes nothing.
    EXPECT_EQ(gun->ExchangeRadioControls(radio, 1), 0);
    EXPECT_EQ(gun->powerOffTimeOut.GetCurrent(), 4);

    test::FakeControls power;
    for (int id : {1127, 1128, 1129, 1130, 1747, 1748, 1749})
        power.Add(id, ui::ControlKind::Radio);
    // Every power-save radio button is left disabled once this gun's dialog is filled.
    EXPECT_EQ(gun->ExchangePowerSaveControls(power, 0), 1);
    for (int id : {1127, 1128, 1129, 1130, 1747, 1748, 1749})
        EXPECT_FALSE(power.IsEnabled(id)) << id;
}

TEST_F(VorskReader, RadioGunImageAreas)
{
    auto gun = Gun();
    // The key pad is switched on first, so the image turning it off is visible.
    gun->displayKeyPad.SetValue(1, 0);
    const std::uint8_t display[8] = {0x08, 15, 0, 1, 2, 0xFF, 0xFF, 0xFF};
    gun->ApplyGunDisplayImage(display);
    EXPECT_EQ(gun->displayFontSize.ValueText(0), "Medium (8x8)");
    EXPECT_EQ(gun->displayTimeOut.GetCurrent(), 15);
    EXPECT_EQ(gun->displayBacklight.GetCurrent(), 1);
    EXPECT_EQ(gun->displayMode.ValueText(0), "Clear after decode");
    EXPECT_EQ(gun->displayKeyPad.GetCurrent(), 0);
    EXPECT_EQ(gun->displayKeyPadLeft.GetCurrent(), 255);
    EXPECT_EQ(gun->displayKeyPadLeft.GetChangeState(1), 0) << "an image value is the device's too";

    // A font field of 0 names no size, a whole byte no backlight: both keep their values; a key
    // that is not 0xFF keeps the key pad.
    gun->displayKeyPad.SetValue(1, 0);
    const std::uint8_t odd[8] = {0x00, 8, 0, 0x40, 0, 'a', 0xFF, 0xFF};
    gun->ApplyGunDisplayImage(odd);
    EXPECT_EQ(gun->displayFontSize.GetCurrent(), 1);
    EXPECT_EQ(gun->displayBacklight.GetCurrent(), 1);
    EXPECT_EQ(gun->displayKeyPad.GetCurrent(), 1);

    const std::uint8_t address[7] = {0x34, 0x12, 0x05, 0xF8, 0xFF, 0xFF, 0x06};
    gun->ApplyGunAddressImage(address);
    EXPECT_EQ(gun->gunAddress.GetCurrent(), 0x234);
    EXPECT_EQ(gun->gunDestinationAddress.GetCurrent(), 5);
    EXPECT_EQ(gun->minVeyraGateAddress.GetCurrent(), 5);
    EXPECT_EQ(gun->maxVeyraGateAddress.GetCurrent(), 0x7FF);
    EXPECT_EQ(gun->cradleOrVeyraGate.GetCurrent(), 2);

    // Bit 6 is the read per cycle, bit 7 the sleep state.
    const std::uint8_t reading[8] = {0x40 | 0x20 | 0x04, 0, 0, 9, 3, 4, 6, 7};
    // The first byte 0x64 sets read per cycle, trigger signal and trigger type to 1 and leaves
    // sleep at 0; bytes 3 to 7 land in order in trigger time-out, flash off, flash on, safety time
    // and sleep time-out.
    gun->ApplyGunReadingImage(reading);
    EXPECT_EQ(gun->readPerCycle.GetCurrent(), 1);
    EXPECT_EQ(gun->sleepEnabled.GetCurrent(), 0);
    EXPECT_EQ(gun->triggerSignal.GetCurrent(), 1);
    EXPECT_EQ(gun->triggerType.GetCurrent(), 1);
    EXPECT_EQ(gun->triggerTimeOut.GetCurrent(), 9);
    EXPECT_EQ(gun->flashOffDuration.GetCurrent(), 3);
    EXPECT_EQ(gun->flashOnDuration.GetCurrent(), 4);
    EXPECT_EQ(gun->safetyTime.GetCurrent(), 6);
    EXPECT_EQ(gun->sleepTimeOut.GetCurrent(), 7);
    const std::uint8_t sleeping[8] = {0x80};
    // A lone 0x80 turns sleep on and read per cycle back off, so each image rewrites both fields.
    gun->ApplyGunReadingImage(sleeping);
    EXPECT_EQ(gun->sleepEnabled.GetCurrent(), 1);
    EXPECT_EQ(gun->readPerCycle.GetCurrent(), 0);

    const std::uint8_t decoding[1] = {0x08 | 0x40};
    gun->ApplyGunDecodingImage(decoding);
    EXPECT_EQ(gun->inkSpread.GetCurrent(), 1);
    EXPECT_EQ(gun->overflowControl.GetCurrent(), 1) << "bit 4 clear: the control is on";
    EXPECT_EQ(gun->interdigitControl.GetCurrent(), 0);
    EXPECT_EQ(gun->kolvix.GetCurrent(), 1);

    const std::uint8_t operating[7] = {0, 0, 2, 0, 0xFF, 4, 0x40};
    // The delimiter is switched on first; the 0xFF at byte 4, where the comma image below carries
    // 0x2C, turns it off and shows the character as Disabled.
    gun->timeStampingDelimiter.SetValue(1, 0);
    gun->ApplyGunOperatingImage(operating);
    EXPECT_EQ(gun->timeStampingDelimiter.GetCurrent(), 0);
    EXPECT_EQ(gun->timeStampingDelimiterCharacter.ValueText(0), "Disabled");
    EXPECT_EQ(gun->timeStampingFormat.ValueText(0), "mon/day/year");
    EXPECT_EQ(gun->batchMode.GetCurrent(), 2);
    EXPECT_EQ(gun->decodingSafety.GetCurrent(), 2);
    const std::uint8_t comma[7] = {0, 0, 0x30, 0, 0x2C, 0x30, 0};
    // Byte 4 as 0x2C turns the delimiter on with a comma, while the format keeps the 4 the
    // previous image left.
    gun->ApplyGunOperatingImage(comma);
    EXPECT_EQ(gun->timeStampingDelimiter.GetCurrent(), 1);
    EXPECT_EQ(gun->timeStampingDelimiterCharacter.GetCurrent(), ',');
    EXPECT_EQ(gun->timeStampingFormat.GetCurrent(), 4) << "a whole byte past the formats keeps the format";
    EXPECT_EQ(gun->batchMode.GetCurrent(), 2);

    const std::uint8_t radio[5] = {3, 9, 5, 1, 2};
    // The five bytes land in order in protocol time-out, power-off time-out, single store (5 reads
    // "Five Attempts"), transmission mode and the radio-response beeper.
    gun->ApplyGunRadioImage(radio);
    EXPECT_EQ(gun->radioProtocolTimeOut.GetCurrent(), 3);
    EXPECT_EQ(gun->powerOffTimeOut.GetCurrent(), 9);
    EXPECT_EQ(gun->singleStore.ValueText(0), "Five Attempts");
    EXPECT_EQ(gun->transmissionMode.GetCurrent(), 1);
    EXPECT_EQ(gun->beeperControlRadioResponse.GetCurrent(), 2);

    // The whole image through the gun's layout, whatever the release.
    ImageBuilder image;
    // Uses the GunRadio area of the gun's own layout; its third byte, 3, becomes singleStore as in
    // the direct radio image, and release 100 still returns 1.
    image.SetArea(imagelayout::kRadioGun, imagelayout::GunRadio, {1, 2, 3, 0, 1});
    auto any = Gun(100);
    EXPECT_EQ(any->ApplyConfigurationImage(image.Hex()), 1);
    EXPECT_EQ(any->singleStore.GetCurrent(), 3);
}
