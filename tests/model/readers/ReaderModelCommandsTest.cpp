/*
 * Tests how the reader model writes its configuration through a sender to a fake COM1 port. Wire()
 * shows the bytes sent, while log, sheet, clock and boxes record the log text, the printed sheet
 * lines, the sleeps and the message boxes. Each changed group goes in its own "$+ … $-\r" frame,
 * following the group set's order. Interface and Data Format share one final frame, and an
 * attached gun follows in frames of its own. Other cases cover the RAM suffix, wedge and pen
 * interfaces, virtual connections, print mode, unframed group writes and code selection.
 */
#include "tests/model/readers/TestReaderModel.h"

#include <functional>

using rmtest::GunOf;
using rmtest::MakeStationWithGun;
using rmtest::TestReaderModel;
using Lines = std::vector<std::string>;

namespace {

// Compared character for character with the warning box's text.
constexpr const char* kVirtualWarning =
    "Unable to execute Interface and Data Format settings\nwhen communicating to the device via a virtual "
    "connection.\nPlease use the Print command from the File menu.";

// What the slot appends, collected without a port.
std::string SlotCommands(CCodeSelectionSlot& slot)
{
    // The transfer collects into strings in RemoteCollect mode instead of writing to a port, so
    // the expected wire text for each slot comes from the slot's own output rather than being
    // written out by hand.
    std::string log;
    std::vector<std::string> sheet;
    CConfigTransfer collect(log, sheet);
    collect.SetMode(TransferMode::RemoteCollect, 1);
    slot.AppendCommands(collect);
    return collect.GetRemoteText();
}

} // namespace

class ReaderModelCommands : public rmtest::ReaderModelFixture {};

// A model with nothing changed still reports success, yet it sends, logs, prints and sleeps
// nothing.
TEST_F(ReaderModelCommands, AModelAtItsDefaultsWritesNothing)
{
    TestReaderModel model;
    EXPECT_EQ(model.WriteConfiguration(*sender, 0), 1);
    EXPECT_EQ(Wire(), "");
    EXPECT_EQ(log, "");
    EXPECT_TRUE(sheet.empty());
    EXPECT_TRUE(clock.Sleeps().empty());
}

// Each frame is followed by one sleep of 1000, so two frames give two sleeps. The sheet marks
// headings with '~' and puts frame markers and commands on separate lines.
TEST_F(ReaderModelCommands, ChangedReadingAndBaudRateGiveTwoFrames)
{
    TestReaderModel model;
    model.beeperTone.SetValue(2, 0);
    model.baudRate.SetValue(7, 0);
    EXPECT_EQ(model.WriteConfiguration(*sender, 0), 1);

    EXPECT_EQ(Wire(), "$+BH2$-\r$+CD7$-\r");
    // The interface frame opens before its heading.
    EXPECT_EQ(log, "\nReading Parameters\n$+BH2$-\n$+\nInterface\nCD7$-\n");
    EXPECT_EQ(sheet, (Lines{"~Reading Parameters", "$+", "", "BH2", "", "$-", "", "", "$+", "", "~Interface", "CD7",
                            "", "$-", "", ""}));
    EXPECT_EQ(clock.Sleeps(), (std::vector<int>{1000, 1000}));
}

// Safety time 9 is written with two digits as "BE09". Interface (CD7CC1) and Data Format (EA…EB2)
// share the last frame, each under its own heading in the log.
TEST_F(ReaderModelCommands, GroupsFollowTheSetWithInterfaceAndDataFormatLastInOneFrame)
{
    TestReaderModel model;
    model.codeIdentifier.SetValue(2, 0);
    const int header[] = {'A'};
    model.headers.SetValues(0, 1, header);
    model.baudRate.SetValue(7, 0);
    model.parity.SetValue(1, 0);
    model.standby.SetValue(30, 0);
    model.radioPower.SetValue(0, 0);
    model.inkSpread.SetValue(0, 0);
    model.safetyTime.SetValue(9, 0);
    model.WriteConfiguration(*sender, 0);

    // Reading, decoding, power save, then radio in full (its set entry sends every item).
    EXPECT_EQ(Wire(), "$+BE09$-\r"
                      "$+AX0$-\r"
                      "$+PA30$-\r"
                      "$+RC01RP0$-\r"
                      "$+CD7CC1EA0141EB2$-\r");
    EXPECT_EQ(log, "\nReading Parameters\n$+BE09$-\n\nDecoding Parameters\n$+AX0$-\n\nPower Save\n$+PA30$-\n"
                   "\nRadio Parameters\n$+RC01RP0$-\n$+\nInterface\nCD7CC1\nData Format\nEA0141EB2$-\n");
}

// Terminator 13 appears as hex "0D", and a frame holding only Data Format gets that heading alone,
// with no Interface heading.
TEST_F(ReaderModelCommands, OnlyDataFormatChangesGiveOneFrameWithItsHeading)
{
    TestReaderModel model;
    const int terminators[] = {13};
    model.terminators.SetValues(0, 1, terminators);
    model.WriteConfiguration(*sender, 0);
    EXPECT_EQ(Wire(), "$+EA110D$-\r");
    EXPECT_EQ(log, "$+\nData Format\nEA110D$-\n");
    EXPECT_EQ(std::count(sheet.begin(), sheet.end(), "~Data Format"), 1);
    EXPECT_EQ(std::count(sheet.begin(), sheet.end(), "~Interface"), 0);
}

// With saveToEeprom set to 0, every frame ends in "$)" instead of "$-".
TEST_F(ReaderModelCommands, SavingToRamEndsEveryFrameWithTheRamSuffix)
{
    doc->saveToEeprom = 0;
    TestReaderModel model;
    model.beeperTone.SetValue(2, 0);
    model.parity.SetValue(2, 0);
    model.WriteConfiguration(*sender, 0);
    EXPECT_EQ(Wire(), "$+BH2$)\r$+CC2$)\r");
}

TEST_F(ReaderModelCommands, WedgeSendsTheNationalityWhileItIsEnabled)
{
    struct Case {
        int nationality;
        int enabled;
        const char* wire;
    };
    // Kind 2 is sent as CP4; the nationality (FJ) is added whenever the item is enabled, even at
    // its default, and is left out when disabled.
    const Case cases[] = {
        {0, 1, "$+CP4FJ0$-\r"}, // unchanged, still sent
        {3, 1, "$+CP4FJ3$-\r"},
        {3, 0, "$+CP4$-\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wire);
        // Clears the port's buffer so that Wire() holds only the current case's output.
        com1->TakeWritten();
        TestReaderModel model;
        model.kindOfInterface.SetValue(2, 0);
        model.keyboardNationality.SetValue(c.nationality, 0);
        model.keyboardNationality.SetEnabled(c.enabled);
        model.WriteConfiguration(*sender, 0);
        EXPECT_EQ(Wire(), c.wire);
    }
}

// Pen kind 1 is sent as CP6 together with the pen items, and a changed baud rate is dropped
// because it belongs to another interface kind.
TEST_F(ReaderModelCommands, PenInterfaceSendsTheKindAndThePenItems)
{
    TestReaderModel model;
    model.kindOfInterface.SetValue(1, 0);
    model.outputPulse.SetValue(5, 0);
    model.baudRate.SetValue(7, 0); // not part of the pen interface
    model.WriteConfiguration(*sender, 0);
    EXPECT_EQ(Wire(), "$+CP6DG5$-\r");
}

// The station's frames come first, then the gun's, and each follows the same group order and
// framing rules.
TEST_F(ReaderModelCommands, TheAttachedGunFollowsInItsOwnFrames)
{
    auto station = MakeStationWithGun();
    station->beeperTone.SetValue(2, 0);
    station->baudRate.SetValue(5, 0);
    GunOf(*station).beeperTone.SetValue(3, 0);
    GunOf(*station).codeIdentifier.SetValue(1, 0);
    EXPECT_EQ(station->WriteConfiguration(*sender, 0), 1);
    EXPECT_EQ(Wire(), "$+BH2$-\r$+CD5$-\r$+BH3$-\r$+EB1$-\r");
    EXPECT_EQ(log, "\nReading Parameters\n$+BH2$-\n$+\nInterface\nCD5$-\n"
                   "\nReading Parameters\n$+BH3$-\n$+\nData Format\nEB1$-\n");
}

// The station's reading frame is sent before the changed interface is refused. The call then
// returns 0 and sends none of the gun's frames, and one warning box appears with the document's
// caption.
TEST_F(ReaderModelCommands, VirtualConnectionRefusesAChangedInterfaceAfterTheOtherGroups)
{
    auto station = MakeStationWithGun();
    station->virtualConnection = 1;
    station->beeperTone.SetValue(2, 0);
    station->kindOfInterface.SetValue(1, 0);
    GunOf(*station).beeperTone.SetValue(3, 0);
    EXPECT_EQ(station->WriteConfiguration(*sender, 0), 0);
    EXPECT_EQ(Wire(), "$+BH2$-\r");
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().text, kVirtualWarning);
    EXPECT_EQ(boxes.Last().caption, doc->caption);
    EXPECT_EQ(boxes.Last().icon, ui::MsgIcon::Warning);
}

// Only a changed kind of interface is refused; a changed baud rate alone is written normally with
// no box.
TEST_F(ReaderModelCommands, VirtualConnectionWithTheInterfaceAtItsDefaultWritesOn)
{
    TestReaderModel model;
    model.virtualConnection = 1;
    model.baudRate.SetValue(7, 0);
    EXPECT_EQ(model.WriteConfiguration(*sender, 0), 1);
    EXPECT_EQ(Wire(), "$+CD7$-\r");
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(ReaderModelCommands, PrintModeListsInterfaceAndDataFormatWithoutTheWarning)
{
    TestReaderModel model;
    model.virtualConnection = 1;
    model.kindOfInterface.SetValue(1, 0);
    // The print flag is static, so it is reset before the checks to keep it from affecting later
    // tests.
    CReaderModel::SetViewPrinting(1);
    const int result = model.WriteConfiguration(*sender, 0);
    CReaderModel::SetViewPrinting(0);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(Wire(), "$+CP6$-\r");
    EXPECT_EQ(boxes.Count(), 0);
    EXPECT_EQ(std::count(sheet.begin(), sheet.end(), "~Interface"), 1);
}

// Without a trigger, a changed trigger signal does not count as a reading change. The full
// unframed listing lacks the leading BA0 that a model with a trigger writes.
TEST_F(ReaderModelCommands, WithoutTriggerTheTriggerSignalIsNeverSent)
{
    TestReaderModel model(1, 600, 0);
    model.triggerSignal.SetValue(1, 0);
    EXPECT_EQ(model.HasGroupChanges(GroupCode::Reading), 0);
    model.WriteConfiguration(*sender, 0);
    model.WriteGroupCommands(GroupCode::Reading, *sender, 0, 0);
    EXPECT_EQ(Wire(), "BD00BC0BE05BG3BH1");
}

TEST_F(ReaderModelCommands, AnUnframedRegistryGroupSendsItsMembersInRegistryOrder)
{
    TestReaderModel model;
    // The arguments after the sender choose framing and changes-only; Reading unframed with all
    // members gives the bare items, while framed groups that have nothing to write still send an
    // empty "$+$-\r".
    model.WriteGroupCommands(GroupCode::Reading, *sender, 0, 0);
    model.WriteGroupCommands(GroupCode::Reading, *sender, 0, 1); // all at default: nothing
    model.WriteGroupCommands(GroupCode::Network, *sender, 1, 0); // no members: an empty frame
    model.WriteGroupCommands(5, *sender, 1, 0);                  // no writer: an empty frame
    EXPECT_EQ(Wire(), "BA0BD00BC0BE05BG3BH1$+$-\r$+$-\r");
}

TEST_F(ReaderModelCommands, CodeSelectionClearsThenSendsEverySlotInItsOwnCommand)
{
    TestReaderModel model;
    CParamItem& family = model.codeSlots[4].CodeFamilyItem();
    ASSERT_GT(model.codeSlots[4].GetFamilyCount(), 1);
    // Any other family than the default one.
    family.SetValue(family.GetCurrent() == 0 ? 1 : 0, 0);
    ASSERT_EQ(model.HasCodeSelectionChanges(), 1);
    model.WriteConfiguration(*sender, 0);

    // Code selection sends AZ0, then the commands of every slot (not only the changed one), each
    // ending in "\r", all inside a single frame.
    std::string expected = "$+AZ0\r";
    for (CCodeSelectionSlot& slot : model.codeSlots)
        expected += SlotCommands(slot) + "\r";
    expected += "$-\r";
    EXPECT_EQ(Wire(), expected);
    EXPECT_EQ(log.rfind("\nCode Selection\n", 0), 0u);
}

TEST_F(ReaderModelCommands, TheFramedGroupWritersFrameTheirChangedItems)
{
    struct Case {
        const char* name;
        void (CReaderModel::*write)(IConfigSender&);
        std::function<void(TestReaderModel&)> change;
        const char* atDefaults;
        const char* changed;
    };
    // Each writer is called once at defaults and once after its change. Most send an empty frame
    // at defaults, but reading sends nothing; radio now sends only RP0, without the RC01 that the
    // full write included, and the gate writer sends an empty frame either way.
    const Case cases[] = {
        {"decoding", &CReaderModel::WriteDecodingCommands, [](TestReaderModel& m) { m.inkSpread.SetValue(0, 0); },
         "$+$-\r", "$+AX0$-\r"},
        // Reading alone writes nothing while nothing changed.
        {"reading", &CReaderModel::WriteReadingCommands, [](TestReaderModel& m) { m.beeperTone.SetValue(2, 0); },
         "", "$+BH2$-\r"},
        // Changes only, whatever the group set's full-send flag says.
        {"radio", &CReaderModel::WriteRadioCommands, [](TestReaderModel& m) { m.radioPower.SetValue(0, 0); },
         "$+$-\r", "$+RP0$-\r"},
        {"power save", &CReaderModel::WritePowerSaveCommands, [](TestReaderModel& m) { m.standby.SetValue(30, 0); },
         "$+$-\r", "$+PA30$-\r"},
        {"radio gate", &CReaderModel::WriteVeyraGateCommands, [](TestReaderModel&) {}, "$+$-\r", "$+$-\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestReaderModel model;
        com1->TakeWritten();
        (model.*c.write)(*sender);
        EXPECT_EQ(com1->TakeWritten(), c.atDefaults);
        c.change(model);
        (model.*c.write)(*sender);
        EXPECT_EQ(com1->TakeWritten(), c.changed);
    }
}

// The root station frames with "$+" and no delay, and it has no write procedure of its own. Its
// own-configuration write reports success, it uses interface selection, and its link setup sends
// nothing.
TEST_F(ReaderModelCommands, FramingAndLinkSetupOfTheRoot)
{
    auto station = MakeStationWithGun();
    std::string prefix;
    int delay = -1;
    station->GetProgrammingPrefix(prefix, delay);
    EXPECT_EQ(prefix, "$+");
    EXPECT_EQ(delay, 0);
    EXPECT_EQ(station->HasOwnWriteProcedure(), 0);
    EXPECT_EQ(station->WriteOwnConfiguration(*sender), 1);
    EXPECT_EQ(station->UsesInterfaceSelection(), 1);
    station->WriteLinkSetupCommands(*sender);
    EXPECT_EQ(Wire(), "");
}

// Run without the fixture so that g_pDocument is null; the suffix then falls back to "$-", unlike
// the "$)" that saveToEeprom = 0 gives.
TEST(ReaderModelSuffix, WithoutADocumentTheConfigurationGoesToEeprom)
{
    ASSERT_EQ(g_pDocument, nullptr);
    TestReaderModel model;
    std::string suffix;
    model.GetProgrammingSuffix(suffix);
    EXPECT_EQ(suffix, "$-");
}
