/*
 * Saves and reloads reader models as XML through the fixture's SaveXml and LoadXml. The expected
 * text is built from the File, Group, Element and IdentityXml helpers. The tests show that a model
 * writes its identity plus only its changed values, grouped in a fixed order. A station writes its
 * own part, then its gun's part after a GunOnCradleAnswer element, and each part loads back into
 * its own model. A save followed by a reload gives equal values and identical text. Unknown,
 * misplaced, duplicated, out-of-range or randomly damaged input must never push an item outside
 * its range; Values and ExpectAllInRange do the comparing and the range checks.
 */
#include "symbology/families/CodeFamily.h"
#include "tests/model/readers/TestReaderModel.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <utility>

using rmtest::Element;
using rmtest::File;
using rmtest::GunOf;
using rmtest::Group;
using rmtest::IdentityXml;
using rmtest::MakeStationWithGun;
using rmtest::TestReaderModel;

namespace {

// Every value of the model (and of its attached model) that a file can carry.
std::vector<std::string> Values(TestReaderModel& model)
{
    // Builds one "key=value" string per item, then one per slot and the trigger flag, so comparing
    // two lists compares all the state a file carries, in a fixed order.
    std::vector<std::string> values;
    std::vector<CParamItem*> items;
    // The casts give every element the same pointer type, which a braced list needs in order to
    // deduce its element type.
    for (CParamItem* item : {&model.kindOfInterface, &model.baudRate, &model.parity, &model.dataBits,
                             &model.stopBits, &model.handShaking, &model.characterDelay, &model.rxTimeout,
                             &model.keyboardType, &model.keyboardNationality, &model.capsLock, &model.codeDelay,
                             &model.numLock, &model.controlCharacterEmulation, &model.conversionToCode39,
                             &model.outputLevel, &model.idleLevel, &model.outputPulse, &model.overflow,
                             &model.codeIdentifier, static_cast<CParamItem*>(&model.headers),
                             static_cast<CParamItem*>(&model.terminators), &model.triggerSignal,
                             &model.triggerTimeOut, &model.readPerCycle, &model.safetyTime,
                             &model.beeperIntensity, &model.beeperTone, &model.inkSpread, &model.overflowControl,
                             &model.interdigitControl, &model.standby, &model.sleepMode, &model.radioChannel,
                             &model.radioPower})
        values.push_back(item->GetXmlKey() + "=" + item->ValueText(0));
    for (CCodeSelectionSlot& slot : model.codeSlots)
        values.push_back("slot" + std::to_string(slot.GetSlotNumber()) + "="
                         + slot.CodeFamilyItem().ValueText(0));
    values.push_back("trigger=" + std::to_string(model.triggerFlag));
    return values;
}

// Whether every item holds a value it can carry.
void ExpectAllInRange(TestReaderModel& model)
{
    // Every single-value item must lie between its store minimum and maximum.
    for (CParamItem* item : {&model.kindOfInterface, &model.baudRate, &model.parity, &model.dataBits,
                             &model.stopBits, &model.handShaking, &model.characterDelay, &model.rxTimeout,
                             &model.keyboardType, &model.keyboardNationality, &model.capsLock, &model.codeDelay,
                             &model.numLock, &model.controlCharacterEmulation, &model.conversionToCode39,
                             &model.outputLevel, &model.idleLevel, &model.outputPulse, &model.overflow,
                             &model.codeIdentifier, &model.triggerSignal, &model.triggerTimeOut,
                             &model.readPerCycle, &model.safetyTime, &model.beeperIntensity, &model.beeperTone,
                             &model.inkSpread, &model.overflowControl, &model.interdigitControl, &model.standby,
                             &model.sleepMode, &model.radioChannel, &model.radioPower}) {
        EXPECT_GE(item->GetCurrent(), item->GetStoreMin()) << item->GetXmlKey();
        EXPECT_LE(item->GetCurrent(), item->GetStoreMax()) << item->GetXmlKey();
    }
    for (CMultiParamItem* list : {&model.headers, &model.terminators}) {
        // Header and terminator lists hold at most four elements, each of them a byte value from 0
        // to 255.
        EXPECT_LE(list->GetValueList().size(), 4u) << list->GetXmlKey();
        for (int element : list->GetValueList()) {
            EXPECT_GE(element, 0);
            EXPECT_LE(element, 255);
        }
    }
    for (CCodeSelectionSlot& slot : model.codeSlots) {
        EXPECT_GE(slot.CodeFamilyItem().GetCurrent(), 0);
        // A slot's family index must be a valid index into that slot's family list.
        EXPECT_LT(slot.CodeFamilyItem().GetCurrent(), slot.GetFamilyCount());
    }
    EXPECT_TRUE(model.triggerFlag == 0 || model.triggerFlag == 1);
}

// Key of a family of the slot other than its current one.
std::string OtherFamilyKey(CCodeSelectionSlot& slot)
{
    // Returns the first family whose key differs from the current family's key, or an empty string
    // when the slot has no such family; callers that depend on a result assert that it is
    // non-empty.
    const int current = slot.CodeFamilyItem().GetCurrent();
    for (int i = 0; i < slot.GetFamilyCount(); ++i)
        if (i != current && slot.GetFamily(i)->GetXmlKey() != slot.GetFamily(current)->GetXmlKey())
            return slot.GetFamily(i)->GetXmlKey();
    return {};
}

} // namespace

class ReaderModelXml : public rmtest::ReaderModelFixture {};

TEST_F(ReaderModelXml, AModelAtItsDefaultsSavesOnlyItsIdentity)
{
    TestReaderModel model;
    model.softwareReleaseText = "6.00";
    model.identificationAnswer = "READER 6.00";
    model.readerType = 1;
    // The fifth IdentityXml argument carries readerType, here 1.
    EXPECT_EQ(SaveXml(model), File(IdentityXml("STANDARD READER", 600, "6.00", "READER 6.00", 1, 3, 1, 0)));
    // savingFlag is back at 0 once the save returns.
    EXPECT_EQ(model.savingFlag, 0);
}

TEST_F(ReaderModelXml, AChangedBeeperToneGivesOneReadingElementAndLoadsBack)
{
    TestReaderModel model;
    model.beeperTone.SetValue(2, 0);
    const std::string text = SaveXml(model);
    // Value 2 is written with its label "Tone 3"; no other element appears, because nothing else
    // differs from its default.
    EXPECT_EQ(text, File(IdentityXml("STANDARD READER", 600, "", "", -1, 3, 1, 0)
                         + Group("ReadingParameters", Element("BeeperTone", "Tone 3"))));

    TestReaderModel fresh;
    ASSERT_TRUE(LoadXml(fresh, text));
    EXPECT_EQ(fresh.beeperTone.GetCurrent(), 2);
    // Loading sets the device value too, so a loaded value does not count as a change against the
    // device.
    EXPECT_EQ(fresh.beeperTone.GetDevice(), 2); // no change against the device
    fresh.beeperTone.SetValue(1, 0);
    // Setting the tone back to its default must leave the reloaded model equal to a fresh one; the
    // temporary lives until the end of the full expression.
    EXPECT_EQ(Values(fresh), Values(*std::make_unique<TestReaderModel>()));
}

TEST_F(ReaderModelXml, GroupElementsHoldTheirItemsInWritingOrder)
{
    struct Case {
        const char* name;
        std::function<void(TestReaderModel&)> change;
        std::string groups;
    };
    // Items of the other interface kinds are changed too: only the selected kind is written.
    const auto changeAllInterfaceItems = [](TestReaderModel& m) {
        // Items of all three interface kinds are changed, so each case shows which items the
        // selected kind actually writes.
        for (auto [item, value] : {std::pair{&m.baudRate, 7}, {&m.parity, 1}, {&m.dataBits, 0}, {&m.stopBits, 1},
                                   {&m.handShaking, 2}, {&m.characterDelay, 12}, {&m.rxTimeout, 70},
                                   {&m.keyboardType, 0}, {&m.keyboardNationality, 4}, {&m.capsLock, 1},
                                   {&m.codeDelay, 9}, {&m.numLock, 0}, {&m.controlCharacterEmulation, 1},
                                   {&m.conversionToCode39, 1}, {&m.outputLevel, 1}, {&m.idleLevel, 1},
                                   {&m.outputPulse, 5}, {&m.overflow, 0}})
            item->SetValue(value, 0);
    };
    // Serial is kind 0, the default, so it writes no KindOfInterface element; pen and wedge write
    // it first.
    const Case cases[] = {
        {"serial", changeAllInterfaceItems,
         Group("Interface", Element("BaudRate", "19200") + Element("Parity", "Even") + Element("DataBits", "7")
                                + Element("StopBits", "2") + Element("HandShaking", "XON/XOFF")
                                + Element("CharacterDelay", "12") + Element("RXTimeout", "70"))},
        {"pen",
         [&](TestReaderModel& m) {
             changeAllInterfaceItems(m);
             m.kindOfInterface.SetValue(1, 0);
         },
         Group("Interface", Element("KindOfInterface", "PEN Emulation")
                                + Element("ConversionToCode39", "Conversion To Code 39")
                                + Element("OutputLevel", "Inverted") + Element("IdleLevel", "Inverted")
                                + Element("OutputPulse", "1.2 ms") + Element("Overflow", "Narrow"))},
        {"wedge",
         [&](TestReaderModel& m) {
             changeAllInterfaceItems(m);
             m.kindOfInterface.SetValue(2, 0);
         },
         Group("Interface", Element("KindOfInterface", "Keyboard Wedge") + Element("KeyboardNationality", "English")
                                + Element("CapsLock", "ON ") + Element("CharacterDelay", "12")
                                + Element("CodeDelay", "9") + Element("ControlCharacterEmulation", "Ctrl + key"))},
        {"reading and decoding",
         [](TestReaderModel& m) {
             // Items are set in an order different from the one expected in the file, so the check
             // covers the writer's fixed order rather than the order of the changes.
             for (auto [item, value] : {std::pair{&m.interdigitControl, 0}, {&m.beeperTone, 3},
                                        {&m.beeperIntensity, 1}, {&m.safetyTime, 8}, {&m.readPerCycle, 1},
                                        {&m.triggerTimeOut, 4}, {&m.triggerSignal, 1}, {&m.inkSpread, 0}})
                 item->SetValue(value, 0);
         },
         Group("ReadingParameters", Element("TriggerSignal", "Pulse") + Element("TriggerTimeOut", "4")
                                        + Element("ReadPerCycle", "Multiple Reads") + Element("SafetyTime", "8")
                                        + Element("BeeperIntensity", "Low intensity") + Element("BeeperTone", "Tone 4"))
             + Group("DecodingParameters", Element("InkSpread", "Disabled") + Element("InterdigitControl", "Disabled"))},
        {"power save and radio",
         [](TestReaderModel& m) {
             m.sleepMode.SetValue(1, 0);
             m.standby.SetValue(30, 0);
             m.radioPower.SetValue(0, 0);
         },
         // The radio entry's full-send flag is for commands only: its file element is changes only.
         Group("PowerSave", Element("StandbyTime", "30") + Element("SleepMode", "Deep"))
             + Group("RadioParameters", Element("RadioPower", "Low"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestReaderModel model;
        c.change(model);
        // Each case starts from a fresh model, so only the case's own changes appear after the
        // identity.
        EXPECT_EQ(SaveXml(model), File(IdentityXml("STANDARD READER", 600, "", "", -1, 3, 1, 0) + c.groups));
    }
}

TEST_F(ReaderModelXml, DataFormatAndCodeSelectionElementsKeepTheirOrder)
{
    TestReaderModel model;
    model.codeIdentifier.SetValue(1, 0);
    const int list[] = {'A'};
    model.terminators.SetValues(0, 1, list);
    model.headers.SetValues(0, 1, list);
    // Slot 4 gets another family, while the other slots are left at their defaults.
    model.codeSlots[3].SetFromText("CodeFamily", OtherFamilyKey(model.codeSlots[3]));
    const std::string text = SaveXml(model);

    // Every slot writes its "Code", changed or not, numbered 1 to 5 in order.
    std::vector<std::size_t> at;
    for (const char* mark : {"<DataFormat>", "<Headers>", "<Terminators>", "<CodeIdentifier>", "</DataFormat>",
                             "<CodeSelection>", "<Code Number=\"1\">", "<Code Number=\"2\">",
                             "<Code Number=\"3\">", "<Code Number=\"4\">", "<Code Number=\"5\">",
                             "</CodeSelection>"}) {
        // Each mark must be found, and the sorted positions prove the elements come in this order;
        // a missing mark gives npos and fails the EXPECT_NE above.
        at.push_back(text.find(mark));
        EXPECT_NE(at.back(), std::string::npos) << mark;
    }
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end())) << text;
    // Five slots mean no Code element numbered 6.
    EXPECT_EQ(text.find("<Code Number=\"6\">"), std::string::npos);
}

TEST_F(ReaderModelXml, StationAndGunSaveTheirOwnParts)
{
    auto station = MakeStationWithGun();
    station->gunAnswerFlag = 1;
    station->attachedAnswer = "GUN 2.10";
    station->baudRate.SetValue(7, 0);
    station->beeperTone.SetValue(2, 0);
    GunOf(*station).codeIdentifier.SetValue(1, 0);
    GunOf(*station).beeperTone.SetValue(3, 0);

    // The station writes its identity, the gun answer and its changed groups; GunOnCradleAnswer
    // then opens the gun's part, so ReadingParameters appears once per model with that model's own
    // value.
    const std::string expected =
        File(IdentityXml("STANDARD READER", 200, "", "STATION 1.00", 4, 3, 1, 0) + Element("GunAnswerGun", "GUN 2.10")
             + Group("Interface", Element("BaudRate", "19200"))
             + Group("ReadingParameters", Element("BeeperTone", "Tone 3")) + Element("GunOnCradleAnswer", "GUN 2.10")
             + Group("DataFormat", Element("CodeIdentifier", "Orvane standard"))
             + Group("ReadingParameters", Element("BeeperTone", "Tone 4")));
    EXPECT_EQ(SaveXml(*station), expected);
}

TEST_F(ReaderModelXml, EachModelLoadsItsOwnPartWhereKeysCoincide)
{
    // The IdentityXml trigger argument is 1, and SafetyTime appears only in the part after
    // GunOnCradleAnswer.
    const std::string text =
        File(IdentityXml("STANDARD READER", 200, "", "STATION 1.00", 4, 3, 1, 0)
             + Group("Interface", Element("BaudRate", "19200"))
             + Group("DataFormat", Element("CodeIdentifier", "AIM standard"))
             + Group("ReadingParameters", Element("BeeperTone", "Tone 3")) + Element("GunOnCradleAnswer", "GUN 2.10")
             + Group("ReadingParameters", Element("BeeperTone", "Tone 4") + Element("SafetyTime", "7")));

    auto station = MakeStationWithGun();
    ASSERT_TRUE(LoadXml(*station, text));
    // Elements before GunOnCradleAnswer go to the station: baud 19200 gives value 7, "AIM
    // standard" gives 2, and "Tone 3" gives 2; the station's safety time keeps its default 5.
    EXPECT_EQ(station->baudRate.GetCurrent(), 7);
    EXPECT_EQ(station->codeIdentifier.GetCurrent(), 2);
    EXPECT_EQ(station->beeperTone.GetCurrent(), 2);
    EXPECT_EQ(station->safetyTime.GetCurrent(), 5);

    TestReaderModel& gun = GunOf(*station);
    // The gun receives only the elements after the separator and keeps its defaults for everything
    // else.
    EXPECT_EQ(gun.baudRate.GetCurrent(), 6);
    EXPECT_EQ(gun.codeIdentifier.GetCurrent(), 0);
    EXPECT_EQ(gun.beeperTone.GetCurrent(), 3);
    EXPECT_EQ(gun.safetyTime.GetCurrent(), 7);
    // The station's "Trigger" is not the gun's.
    EXPECT_EQ(gun.triggerFlag, 0);
}

TEST_F(ReaderModelXml, ASavedAndReloadedStationWithGunHasTheSameValues)
{
    auto station = MakeStationWithGun();
    TestReaderModel& gun = GunOf(*station);
    station->kindOfInterface.SetValue(0, 0);
    station->baudRate.SetValue(3, 0);
    // Value 3 exists only because the station's class type offers the fourth "Always ON" label.
    station->handShaking.SetValue(3, 0); // "Always ON" of type 4
    station->rxTimeout.SetValue(70, 0);
    station->characterDelay.SetValue(12, 0);
    // Headers include XML-special characters and a byte above 127, which have to survive escaping.
    const int headers[] = {'<', '&', 0x99};
    station->headers.SetValues(0, 3, headers);
    const int terminators[] = {13};
    station->terminators.SetValues(0, 1, terminators);
    station->codeIdentifier.SetValue(2, 0);
    station->triggerSignal.SetValue(1, 0);
    station->beeperIntensity.SetValue(0, 0);
    station->interdigitControl.SetValue(0, 0);
    station->standby.SetValue(45, 0);
    station->radioChannel.SetValue(9, 0);
    const std::string stationFamily = OtherFamilyKey(station->codeSlots[1]);
    ASSERT_FALSE(stationFamily.empty());
    station->codeSlots[1].SetFromText("CodeFamily", stationFamily);

    gun.kindOfInterface.SetValue(1, 0);
    gun.outputPulse.SetValue(0, 0);
    // The gun uses the pen interface, and its overflow label ends in blanks.
    gun.overflow.SetValue(2, 0); // "Wide  ": the reader trims the text
    gun.idleLevel.SetValue(1, 0);
    gun.beeperTone.SetValue(3, 0);
    gun.triggerTimeOut.SetValue(12, 0);
    gun.sleepMode.SetValue(2, 0);
    gun.codeSlots[4].SetFromText("CodeFamily", OtherFamilyKey(gun.codeSlots[4]));

    const std::string text = SaveXml(*station);
    auto reloaded = MakeStationWithGun();
    ASSERT_TRUE(LoadXml(*reloaded, text));
    EXPECT_EQ(Values(*reloaded), Values(*station));
    EXPECT_EQ(Values(GunOf(*reloaded)), Values(gun));
    // Saving the reloaded station must reproduce the first file byte for byte.
    EXPECT_EQ(SaveXml(*reloaded), text);
}

TEST_F(ReaderModelXml, SavedFilesAreWellFormedForAnOutsideReader)
{
    // Skipped when the external xmllint tool is not available.
    if (std::system("command -v xmllint >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xmllint not installed";
    auto station = MakeStationWithGun();
    const int headers[] = {'<', '&', '"'};
    station->headers.SetValues(0, 3, headers);
    // Characters that XML must escape are placed in both a list item and a text field.
    station->identificationAnswer = "A<B>&C";
    GunOf(*station).beeperTone.SetValue(0, 0);
    const std::string path = dataFolder + "cfg.xml";
    // The temporary stream is flushed and closed at the end of this statement, before xmllint
    // reads the file.
    std::ofstream(path, std::ios::binary) << SaveXml(*station);
    EXPECT_EQ(std::system(("xmllint --noout '" + path + "' 2>/dev/null").c_str()), 0);
}

TEST_F(ReaderModelXml, TheFilesTriggerReachesTheModel)
{
    const std::string withTrigger =
        File(IdentityXml("STANDARD READER", 600, "", "", 1, 3, 1, 0)
             + Group("ReadingParameters", Element("TriggerSignal", "Pulse") + Element("TriggerTimeOut", "20")));
    // The file's trigger flag of 1 overrides the 0 given at construction, and the registry
    // follows, so reading index 0 becomes Trigger Signal.
    TestReaderModel built(1, 600, 0);
    ASSERT_TRUE(LoadXml(built, withTrigger));
    EXPECT_EQ(built.triggerFlag, 1);
    EXPECT_EQ(built.triggerSignal.GetCurrent(), 1);
    EXPECT_EQ(built.triggerTimeOut.GetCurrent(), 20);
    EXPECT_EQ(built.GetGroupItem(0, GroupCode::Reading), &built.triggerSignal);

    const std::string withoutTrigger = File(IdentityXml("STANDARD READER", 600, "", "", 1, 3, 0, 0));
    // The opposite direction: a file without a trigger clears the flag, and index 0 falls to
    // Trigger Time Out.
    TestReaderModel triggered(1, 600, 1);
    ASSERT_TRUE(LoadXml(triggered, withoutTrigger));
    EXPECT_EQ(triggered.triggerFlag, 0);
    EXPECT_EQ(triggered.GetGroupItem(0, GroupCode::Reading), &triggered.triggerTimeOut);
}

TEST_F(ReaderModelXml, APenInterfaceReadsThePenItemsOnly)
{
    TestReaderModel model;
    ASSERT_TRUE(LoadXml(model, File(Group("Interface", Element("KindOfInterface", "PEN Emulation")
                                                           + Element("BaudRate", "19200")
                                                           + Element("OutputPulse", "1.2 ms")))));
    // Under the pen kind only pen items are read: "1.2 ms" gives value 5, while the serial
    // BaudRate element is ignored and 6 stays.
    EXPECT_EQ(model.kindOfInterface.GetCurrent(), 1);
    EXPECT_EQ(model.outputPulse.GetCurrent(), 5);
    EXPECT_EQ(model.baudRate.GetCurrent(), 6);
}

TEST_F(ReaderModelXml, AWedgeInterfaceReadsNumLockToo)
{
    TestReaderModel model;
    ASSERT_TRUE(LoadXml(model, File(Group("Interface", Element("KindOfInterface", "Keyboard Wedge")
                                                           + Element("NumLock", "Toggle")
                                                           + Element("KeyboardNationality", "German ")))));
    EXPECT_EQ(model.kindOfInterface.GetCurrent(), 2);
    // Under the wedge kind NumLock is read too: "Toggle" gives 0 and "German " gives 3.
    EXPECT_EQ(model.numLock.GetCurrent(), 0);
    EXPECT_EQ(model.keyboardNationality.GetCurrent(), 3);
}

TEST_F(ReaderModelXml, LabelsEndingInBlanksSurviveAReload)
{
    TestReaderModel model;
    model.kindOfInterface.SetValue(2, 0);
    model.keyboardNationality.SetValue(2, 0); // "French "
    model.capsLock.SetValue(1, 0);            // "ON "
    const std::string text = SaveXml(model);
    // Trailing blanks are written as they are, right before the closing tag.
    ASSERT_NE(text.find("<CapsLock>\nON </CapsLock>"), std::string::npos);
    TestReaderModel reloaded;
    ASSERT_TRUE(LoadXml(reloaded, text));
    EXPECT_EQ(Values(reloaded), Values(model));
}

TEST_F(ReaderModelXml, CodeSelectionChildrenNeedASlotNumberFromOneToFive)
{
    TestReaderModel model;
    const std::string key = OtherFamilyKey(model.codeSlots[1]);
    ASSERT_FALSE(key.empty());
    const std::string family = Element("CodeFamily", key);
    std::string children;
    // None of these Number values lies between 1 and 5, so each of these children is ignored; a
    // Code element without attributes is ignored as well.
    for (const char* number : {"0", "6", "-1", "x", "2x", "99999999999", ""})
        children += std::string("<Code Number=\"") + number + "\">\n" + family + "</Code>\n";
    children += "<Code>\n" + family + "</Code>\n";
    children += "<Code Slot=\"2\">\n" + family + "</Code>\n"; // first attribute, whatever its name

    // Only the child whose first attribute is 2 applies, whatever that attribute is called, so
    // only codeSlots[1] changes.
    ASSERT_TRUE(LoadXml(model, File(Group("CodeSelection", children))));
    EXPECT_EQ(model.codeSlots[1].GetCurrentFamily()->GetXmlKey(), key);
    for (int i : {0, 2, 3, 4})
        EXPECT_EQ(model.codeSlots[i].IsDefault(), 1) << i;

    TestReaderModel other;
    ASSERT_TRUE(LoadXml(other, File(Group("CodeSelection", "<Code Number=\"6\">\n" + family + "</Code>\n"))));
    // A lone child numbered 6 changes no slot.
    EXPECT_EQ(other.HasCodeSelectionChanges(), 0);
}

TEST_F(ReaderModelXml, NamesAreComparedExactlyAndStayInTheirGroups)
{
    TestReaderModel model;
    ASSERT_TRUE(LoadXml(model, File(Group("ReadingParameters", Element("beepertone", "Tone 3"))
                                    + Group("readingparameters", Element("BeeperTone", "Tone 3"))
                                    + Group("Concatenation", Element("CodeIdentifier", "AIM standard"))
                                    + Group("PowerSave", Element("BeeperTone", "Tone 4"))
                                    + Element("BaudRate", "19200"))));
    // Wrong case, a wrong group and a top-level element are all ignored, and the model stays equal
    // to a fresh one.
    EXPECT_EQ(Values(model), Values(*std::make_unique<TestReaderModel>()));
}

TEST_F(ReaderModelXml, BadFilesLoadWhatTheyCanAndKeepEveryValueInRange)
{
    struct Case {
        const char* name;
        std::string text;
        int beeperTone; // expected afterwards
    };
    // The expected tone shows which element won: with duplicated groups or items the first valid
    // value stays, an out-of-range later value does not replace it, and a second reader, nested
    // groups or a gun part without a gun leave the default 1.
    const Case cases[] = {
        {"unknown elements", File("<Foo>\n1</Foo>\n" + Group("ReadingParameters", "<Bar>x</Bar>"
                                  + Element("BeeperTone", "Tone 3")) + Group("Unknown", Element("BaudRate", "300"))),
         2},
        {"no reader", "<Configuration>\n</Configuration>\n", 1},
        {"empty groups", File("<Interface/>\n<ReadingParameters></ReadingParameters>\n<CodeSelection/>\n"), 1},
        {"values out of range",
         File(Group("Interface", Element("BaudRate", "115200") + Element("RXTimeout", "abc")
                                     + Element("CharacterDelay", "100") + Element("Parity", "7"))
              + Group("DataFormat", Element("Headers", "[1][2][3][4][5]") + Element("Terminators", "[300]")
                                        + Element("CodeIdentifier", "3"))
              + Group("ReadingParameters", Element("SafetyTime", "150") + Element("TriggerTimeOut", "-4")
                                               + Element("BeeperTone", "Tone 9") + Element("ReadPerCycle", ""))
              + Group("PowerSave", Element("StandbyTime", "61")) + Group("RadioParameters", Element("RadioChannel", "0"))
              + Element("Trigger", "yes")),
         1},
        {"duplicated groups", File(Group("ReadingParameters", Element("BeeperTone", "Tone 3"))
                                   + Group("ReadingParameters", Element("BeeperTone", "Tone 4"))),
         2},
        {"duplicated items", File(Group("ReadingParameters", Element("BeeperTone", "Tone 3")
                                                                 + Element("BeeperTone", "Tone 9"))),
         2},
        {"a gun part without a gun", File(Element("GunOnCradleAnswer", "GUN")
                                          + Group("ReadingParameters", Element("BeeperTone", "Tone 4"))),
         1},
        {"nested groups", File("<Extra>\n" + Group("ReadingParameters", Element("BeeperTone", "Tone 4")) + "</Extra>\n"),
         1},
        {"several readers", File(Group("ReadingParameters", Element("BeeperTone", "Tone 3")))
                                + "<Reader>\n" + Group("ReadingParameters", Element("BeeperTone", "Tone 4"))
                                + "</Reader>\n",
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestReaderModel model;
        CXmlDocument xml;
        // Every case is well-formed XML, so parsing must succeed before the model reads it.
        ASSERT_EQ(xml.LoadText(c.text), 1);
        model.LoadAllXml(xml);
        EXPECT_EQ(model.beeperTone.GetCurrent(), c.beeperTone);
        // Whatever was read, each item must still hold a value it can carry.
        ExpectAllInRange(model);
    }
}

TEST_F(ReaderModelXml, OutOfRangeValuesLeaveTheItemsAsTheyWere)
{
    TestReaderModel model;
    ASSERT_TRUE(LoadXml(model, File(Group("ReadingParameters", Element("SafetyTime", "150"))
                                    + Group("DataFormat", Element("Headers", "[1][2][3][4][5]"))
                                    + Group("PowerSave", Element("StandbyTime", "61")) + Element("Trigger", "yes"))));
    // Each out-of-range value leaves its item as it was: safety time 5, five headers rejected as a
    // whole, standby 10, and the trigger still 1.
    EXPECT_EQ(model.safetyTime.GetCurrent(), 5);
    EXPECT_TRUE(model.headers.GetValueList().empty());
    EXPECT_EQ(model.standby.GetCurrent(), 10);
    EXPECT_EQ(model.triggerFlag, 1);
}

TEST_F(ReaderModelXml, TheSavingFlagIsSetWhileSaving)
{
    class Spy : public TestReaderModel {
    public:
        // The override records savingFlag in the middle of a save, then delegates to the normal
        // writer.
        void SaveIdentityXml(IConfigSender& writer) override
        {
            seen = savingFlag;
            TestReaderModel::SaveIdentityXml(writer);
        }
        int seen = -1;
    };
    Spy model;
    SaveXml(model);
    // The flag is 1 during the identity write and back to 0 afterwards.
    EXPECT_EQ(model.seen, 1);
    EXPECT_EQ(model.savingFlag, 0);
}

TEST_F(ReaderModelXml, DamagedFilesNeverCrashAndKeepEveryValueInRange)
{
    // A full station file, then copies with pieces cut out, repeated or swapped.
    auto station = MakeStationWithGun();
    station->baudRate.SetValue(7, 0);
    const int headers[] = {'A', 'B'};
    station->headers.SetValues(0, 2, headers);
    station->beeperTone.SetValue(2, 0);
    station->standby.SetValue(20, 0);
    station->codeSlots[2].SetFromText("CodeFamily", OtherFamilyKey(station->codeSlots[2]));
    GunOf(*station).safetyTime.SetValue(9, 0);
    GunOf(*station).kindOfInterface.SetValue(1, 0);
    // The undamaged file from a station with a gun, with changes in both parts, is the source of
    // every mutation.
    const std::string original = SaveXml(*station);

    // The file's leaf elements ("<Key>\ntext</Key>\n") and line starts.
    std::vector<std::pair<std::size_t, std::size_t>> leaves;
    // Start offsets of all lines, without an empty start after the final newline.
    std::vector<std::size_t> lineStarts{0};
    for (std::size_t i = 0; i < original.size(); ++i)
        if (original[i] == '\n' && i + 1 < original.size())
            lineStarts.push_back(i + 1);
    for (std::size_t i = 0; i + 1 < lineStarts.size(); ++i) {
        const std::size_t first = lineStarts[i];
        const std::size_t second = lineStarts[i + 1];
        const std::size_t close = original.find("</", second);
        // A leaf is a line that starts with an opening tag and whose closing "</" comes before the
        // end of the following line; its span runs from the line start through the newline after
        // the closing tag.
        if (original[first] == '<' && original[first + 1] != '/' && close != std::string::npos
            && original.find('\n', second) > close)
            leaves.emplace_back(first, original.find('\n', close) + 1 - first);
    }
    // Enough leaves for the random picks to spread over many keys.
    ASSERT_GT(leaves.size(), 10u);

    unsigned seed = 12345;
    // A linear congruential generator with a fixed seed, so every run applies the same 400
    // mutations; bound is never zero, because leaves, lines and text are all non-empty.
    auto next = [&seed](std::size_t bound) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<std::size_t>((seed >> 8) % bound);
    };
    const char* const garbage[] = {"", "99999", "-1", "Tone 9", "[999][1]", "abc", "300", "PEN Emulation", "0"};
    const char* const keys[] = {"BeeperTone", "SafetyTime", "Headers", "KindOfInterface", "Trigger",
                                "GunOnCradleAnswer", "CodeFamily", "StandbyTime", "Code"};
    int parsed = 0;
    for (int round = 0; round < 400; ++round) {
        std::string text = original;
        const auto [at, length] = leaves[next(leaves.size())];
        const std::string leaf = original.substr(at, length);
        const std::string key = leaf.substr(1, leaf.find('>') - 1);
        // round % 6 cycles through six kinds of damage, so each kind runs about 67 times.
        switch (round % 6) {
        case 0: text.erase(at, length); break; // missing
        // The leaf is copied to a random line start, possibly inside another group or ahead of the
        // gun separator.
        case 1: text.insert(lineStarts[next(lineStarts.size())], leaf); break; // repeated or moved
        case 2: { // another value
            const std::string value = garbage[next(std::size(garbage))];
            // The element keeps its key but gets a garbage value.
            text.replace(at, length, "<" + key + ">\n" + value + "</" + key + ">\n");
            break;
        }
        case 3: { // another name
            const std::string name = keys[next(std::size(keys))];
            const std::size_t textAt = leaf.find('\n') + 1;
            const std::string value = leaf.substr(textAt, leaf.rfind("</") - textAt);
            // The element keeps its value but gets another, possibly unrelated key.
            text.replace(at, length, "<" + name + ">\n" + value + "</" + name + ">\n");
            break;
        }
        case 4: { // raw damage
            const std::size_t where = next(text.size());
            // Removes 1 to 20 characters; std::string::erase stops at the end of the text.
            text.erase(where, 1 + next(20));
            break;
        }
        // Swaps two random characters, which may be the same one.
        default: std::swap(text[next(text.size())], text[next(text.size())]); break;
        }
        auto model = MakeStationWithGun();
        CXmlDocument xml;
        // Text that no longer parses is skipped, so only parsed documents are checked.
        if (!xml.LoadText(text))
            continue;
        ++parsed;
        model->LoadAllXml(xml);
        ExpectAllInRange(*model);
        ExpectAllInRange(GunOf(*model));
    }
    // Most rounds must still parse, or the range checks would prove little.
    EXPECT_GT(parsed, 250);
}
