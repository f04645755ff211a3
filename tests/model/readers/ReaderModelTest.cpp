/*
 * Checks the root reader model as it is constructed from its arguments: identity fields, registry
 * order, group keys, default set, catalogue properties of items, and the hand-shaking labels that
 * depend on class type and release. Also covers SetDefaults, the per-group change tests,
 * SetTriggerFlag adding and removing Trigger Signal in the registry, and GetGroupItem's bounds.
 * Further tests cover the family-conflict check with its message box, the interface predicates,
 * and a master destroying its attached model once. RegistryNames reads the registry in order, so
 * the comparisons check order as well as content.
 */
#include "model/items/QuendryxException.h"
#include "symbology/families/CodeFamily.h"
#include "symbology/identifiers/CodeIdTable.h"
#include "tests/model/readers/TestReaderModel.h"
#include "tests/support/MessageBoxRecorder.h"

#include <gtest/gtest.h>

using rmtest::TestReaderModel;
using Names = std::vector<std::string>;

namespace {

Names RegistryNames(const CReaderModel& model)
{
    Names names;
    for (int i = 0; i < model.GetMembers().Count(); ++i)
        names.emplace_back(model.GetMembers().GetAt(i)->GetName());
    return names;
}

// The twelve registry names of a root model with a trigger, in registry order.
const Names kRootRegistry = {"Code Identifier", "Headers",          "Terminators",      "Trigger Signal",
                             "Trigger Time Out", "Read per Cycle",  "Safety Time",      "Beeper Intensity",
                             "Beeper Tone",     "Ink-Spread",       "Overflow Control", "Interdigit Control"};

// Takes its argument by value, so the caller's list is left as it was; std::erase removes every
// equal entry.
Names WithoutTriggerSignal(Names names)
{
    std::erase(names, "Trigger Signal");
    return names;
}

// Counts its destructions.
class CountedModel : public CReaderModel {
public:
    // The counter is held by reference, so it must outlive the model.
    explicit CountedModel(int& deaths) : CReaderModel(0, 100, 1), deaths(deaths) {}
    ~CountedModel() override { ++deaths; }

private:
    int& deaths;
};

} // namespace

TEST(ReaderModel, ConstructionGivesTheRootIdentityGroupsAndRegistry)
{
    // The constructor arguments are the PDF flag, the release and the class type; codeCount comes
    // from the code-id table for the same three values.
    CReaderModel model(1, 600, 1);
    EXPECT_EQ(model.deviceName, "STANDARD READER");
    EXPECT_EQ(model.readerType, -1);
    EXPECT_EQ(model.pdfFlag, 1);
    EXPECT_EQ(model.headerLimit, 4);
    EXPECT_EQ(model.terminatorLimit, 4);
    EXPECT_EQ(model.savingFlag, 0);
    EXPECT_EQ(model.virtualConnection, 0);
    EXPECT_EQ(model.slaveFlag, 0);
    EXPECT_EQ(model.masterFlag, 0);
    EXPECT_EQ(model.GetAttachedModel(), nullptr);
    // Without a setup the factory's default one: technology 3 and a trigger.
    EXPECT_EQ(model.readerTechnology, 3);
    EXPECT_EQ(model.triggerFlag, 1);
    EXPECT_EQ(model.codeCount, GetCodeIdRowCount(1, 600, 1));
    EXPECT_EQ(RegistryNames(model), kRootRegistry);

    std::vector<int> codes;
    for (int i = 0; i < model.GetGroupSet().Count(); ++i) {
        codes.push_back(model.GetGroupSet().GetAt(i)->GetKey());
        EXPECT_EQ(model.GetGroupSet().GetAt(i)->GetState(), 0);
    }
    // Group keys in set order, all of them starting with state 0.
    EXPECT_EQ(codes, (std::vector<int>{17, 18, 37, 36, 11}));

    EXPECT_EQ(model.GetDefaultSetCount(), 1);
    EXPECT_EQ(model.defaultSet.GetLabels(), (Names{"Standard Default"}));
    EXPECT_EQ(model.defaultSet.GetControlId(), 1579);
    EXPECT_EQ(model.defaultSet.GetCurrent(), 0);
}

TEST(ReaderModel, OnlyAPdfArgumentOfOneMakesAPdfReader)
{
    // Together with the 1 in the test above, this shows that 5 and 0 both give a non-PDF reader.
    EXPECT_EQ(CReaderModel(5, 600, 0).pdfFlag, 0);
    EXPECT_EQ(CReaderModel(0, 600, 0).pdfFlag, 0);
}

TEST(ReaderModel, TheSetupGivesTechnologyTriggerAndKeyboard)
{
    // The setup's first argument becomes readerTechnology, and the trigger comes out 0, so Trigger
    // Signal is missing from the registry.
    CReaderModel model(0, 300, 2, std::make_unique<CReaderSetup>(7, 0, 0, 0, 0, -1, 1));
    EXPECT_EQ(model.readerTechnology, 7);
    EXPECT_EQ(model.triggerFlag, 0);
    EXPECT_EQ(model.ibmKeyboard, 1);
    EXPECT_EQ(model.GetSetup().readerTechnology, 7);
    EXPECT_EQ(RegistryNames(model), WithoutTriggerSignal(kRootRegistry));
}

TEST(ReaderModel, RootItemsFollowTheCatalogue)
{
    CReaderModel model(0, 100, 1);
    EXPECT_EQ(model.baudRate.GetXmlKey(), "BaudRate");
    EXPECT_EQ(std::string(model.baudRate.GetName()), "Baud Rate");
    EXPECT_EQ(model.baudRate.GetPageId(), 17);
    EXPECT_EQ(model.baudRate.GetControlKind(), ControlKind::Combo);
    EXPECT_EQ(model.baudRate.GetControlId(), 1878);
    EXPECT_EQ(model.baudRate.GetCodes().back(), "CD7");
    EXPECT_EQ(model.keyboardNationality.GetLabels()[0], "USA    ");
    EXPECT_EQ(model.capsLock.GetLabels()[1], "ON ");
    EXPECT_EQ(model.overflow.GetLabels()[2], "Wide  ");
    EXPECT_EQ(model.overflowControl.GetCodes(), (Names{"AW1", "AW0"}));
    EXPECT_EQ(model.triggerTimeOut.GetMin(), 0);
    EXPECT_EQ(model.triggerTimeOut.GetMax(), 99);
    EXPECT_EQ(std::string(model.safetyTime.GetUnit()), "x100 ms.");
    EXPECT_EQ(model.rxTimeout.GetCodes(), (Names{"CL"}));
    EXPECT_EQ(model.headers.GetCodes(), (Names{"EA00", "EA01", "EA02", "EA03", "EA04"}));
    EXPECT_EQ(model.terminators.GetControlId(), 1933);
}

TEST(ReaderModel, HandShakingOffersAlwaysOnByTypeAndRelease)
{
    struct Case {
        int classType;
        int release;
        std::size_t labels;
    };
    // Four labels, ending in "Always ON" with code CE3, come from type 1 at release 600, type 3 at
    // 107, and types 0 and 6 at 206; one release lower gives three labels. Types 2, 4, 18 and 19
    // have four labels even at release 0, while types 5 and 7 still have three at release 999.
    const Case cases[] = {
        {1, 599, 3}, {1, 600, 4}, {3, 106, 3}, {3, 107, 4}, {0, 205, 3}, {0, 206, 4}, {6, 205, 3},
        {6, 206, 4}, {2, 0, 4},   {4, 0, 4},   {19, 0, 4},  {5, 999, 3}, {7, 999, 3}, {18, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.classType) + "/" + std::to_string(c.release));
        CReaderModel model(0, c.release, c.classType);
        ASSERT_EQ(model.handShaking.GetLabels().size(), c.labels);
        if (c.labels == 4) {
            EXPECT_EQ(model.handShaking.GetLabels().back(), "Always ON");
            EXPECT_EQ(model.handShaking.GetCodes().back(), "CE3");
        }
    }
}

TEST(ReaderModel, SetDefaultsRestoresEveryFactoryValue)
{
    TestReaderModel model;
    const auto changeEverything = [&] {
        model.baudRate.SetValue(2, 0);
        model.kindOfInterface.SetValue(1, 0);
        model.overflow.SetValue(0, 0);
        model.codeIdentifier.SetValue(2, 0);
        const int list[] = {'X'};
        model.terminators.SetValues(0, 1, list);
        model.beeperIntensity.SetValue(0, 0);
        model.interdigitControl.SetValue(0, 0);
        model.codeSlots[0].CodeFamilyItem().SetValue(0, 0);
        model.standby.SetValue(33, 0);
    };
    // One member of each kind is changed, including a list item and a slot family, and the single
    // SetDefaults call must undo all of them.
    changeEverything();
    model.SetDefaults();

    // None of these group codes may report a change afterwards.
    for (int group : {7, 9, 11, 17, 18, 20, 31, 35, 36, 37, 38, 72, 73, 79, 81})
        EXPECT_EQ(model.HasGroupChanges(group), 0) << group;
    // Terminators return to the two-value list {13, 10}, and headers return to empty.
    EXPECT_EQ(model.terminators.GetValueList(), (std::vector<int>{13, 10}));
    EXPECT_TRUE(model.headers.GetValueList().empty());

    struct Default {
        const CParamItem& item;
        int value;
    };
    const Default defaults[] = {
        {model.kindOfInterface, 0}, {model.baudRate, 6},   {model.dataBits, 1},     {model.rxTimeout, 50},
        {model.keyboardType, 1},    {model.numLock, 1},    {model.outputPulse, 2},  {model.overflow, 1},
        {model.safetyTime, 5},      {model.beeperIntensity, 3}, {model.beeperTone, 1}, {model.inkSpread, 1},
        {model.overflowControl, 1}, {model.interdigitControl, 1}, {model.codeIdentifier, 0},
    };
    // For each listed item, the current, default and device values all equal the factory value
    // after SetDefaults.
    for (const Default& d : defaults) {
        EXPECT_EQ(d.item.GetCurrent(), d.value) << d.item.GetXmlKey();
        EXPECT_EQ(d.item.GetDefault(), d.value) << d.item.GetXmlKey();
        EXPECT_EQ(d.item.GetDevice(), d.value) << d.item.GetXmlKey();
    }
}

TEST(ReaderModel, SlotsAreNumberedAndPickTheirDefaultFamilies)
{
    CReaderModel plain(0, 310, 0);
    CReaderModel pdf(1, 310, 0);
    for (int n = 1; n <= CReaderModel::kSlotCount; ++n) {
        EXPECT_EQ(plain.codeSlots[n - 1].GetSlotNumber(), n);
        // Slot n's family item has page id n + 11, giving 12 to 16.
        EXPECT_EQ(plain.codeSlots[n - 1].CodeFamilyItem().GetPageId(), n + 11);
        EXPECT_EQ(plain.codeSlots[n - 1].IsDefault(), 1);
    }
    // Factory family codes of slots 1 to 5 on a non-PDF reader.
    const int defaultCodes[] = {1, 2, 3, 5, 0};
    for (int i = 0; i < CReaderModel::kSlotCount; ++i) {
        ASSERT_NE(plain.codeSlots[i].GetCurrentFamily(), nullptr);
        EXPECT_EQ(plain.codeSlots[i].GetCurrentFamily()->GetFamilyCode(), defaultCodes[i]) << i;
    }
    // The fifth slot reads PDF417 on a PDF reader.
    ASSERT_NE(pdf.codeSlots[4].GetCurrentFamily(), nullptr);
    EXPECT_EQ(pdf.codeSlots[4].GetCurrentFamily()->GetFamilyCode(), 16);
}

TEST(ReaderModel, ChangeTestsFollowTheirGroups)
{
    TestReaderModel model;
    // keyboardType counts as an interface change and as a change of group 17 even though it is
    // never sent; it is set back at once so that the later checks start clean.
    model.keyboardType.SetValue(0, 0); // an interface item the root never sends
    EXPECT_EQ(model.HasInterfaceChanges(), 1);
    EXPECT_EQ(model.HasGroupChanges(17), 1);
    model.keyboardType.SetValue(1, 0);

    model.radioPower.SetValue(1, 0);
    EXPECT_EQ(model.HasRadioChanges(), 1);
    EXPECT_EQ(model.HasPowerSaveChanges(), 0);
    model.standby.SetValue(5, 0);
    EXPECT_EQ(model.HasPowerSaveChanges(), 1);
    EXPECT_EQ(model.HasVeyraGateChanges(), 0);
    EXPECT_EQ(model.HasDecodingChanges(), 0);
    model.overflowControl.SetValue(0, 0);
    EXPECT_EQ(model.HasDecodingChanges(), 1);
    EXPECT_EQ(model.HasReadingChanges(), 0);
    // Group 5 and the negative code -3 report no change rather than failing.
    EXPECT_EQ(model.HasGroupChanges(5), 0);
    EXPECT_EQ(model.HasGroupChanges(-3), 0);
}

TEST(ReaderModel, WithoutTriggerTheSignalIsNoChange)
{
    // The third argument 0 builds the model without a trigger, so a changed triggerSignal is not
    // counted while a changed time-out is.
    TestReaderModel model(1, 600, 0);
    model.triggerSignal.SetValue(1, 0);
    EXPECT_EQ(model.HasReadingChanges(), 0);
    model.triggerTimeOut.SetValue(3, 0);
    EXPECT_EQ(model.HasReadingChanges(), 1);
}

TEST(ReaderModel, SetTriggerFlagKeepsTheSignalInItsPlace)
{
    TestReaderModel model(1, 600, 0);
    Names expected = WithoutTriggerSignal(kRootRegistry);
    // TestReaderModel adds four power-save and radio names after the root's twelve.
    expected.insert(expected.end(), {"Standby Time", "Sleep Mode", "Radio Channel", "Radio Power"});
    EXPECT_EQ(RegistryNames(model), expected);

    // Trigger Signal comes back at its old place after Terminators, not at the end, and a second
    // call does not add it twice.
    model.SetTriggerFlag(1);
    EXPECT_EQ(model.triggerFlag, 1);
    Names withSignal = kRootRegistry;
    withSignal.insert(withSignal.end(), {"Standby Time", "Sleep Mode", "Radio Channel", "Radio Power"});
    EXPECT_EQ(RegistryNames(model), withSignal);
    model.SetTriggerFlag(1); // no second entry
    EXPECT_EQ(RegistryNames(model), withSignal);

    model.SetTriggerFlag(0);
    EXPECT_EQ(RegistryNames(model), expected);
}

TEST(ReaderModel, GetGroupItemAnswersTheGroupsMembersByIndex)
{
    TestReaderModel model;
    // Group 37 is indexed like the reading rows: 0 is Trigger Signal and 5 is Beeper Tone, while
    // index 1 of group 35 is Sleep Mode.
    EXPECT_EQ(model.GetGroupItem(0, 37), &model.triggerSignal);
    EXPECT_EQ(model.GetGroupItem(5, 37), &model.beeperTone);
    EXPECT_EQ(model.GetGroupItem(1, 35), &model.sleepMode);
    EXPECT_THROW(model.GetGroupItem(6, 37), CIndexOutOfBoundsException);
    EXPECT_THROW(model.GetGroupItem(-1, 37), CIndexOutOfBoundsException);
    // For group 79, index 0 already throws, and the exception message is empty.
    EXPECT_THROW(model.GetGroupItem(0, 79), CIndexOutOfBoundsException);
    try {
        model.GetGroupItem(0, 79);
    } catch (const CQuendryxException& e) {
        EXPECT_STREQ(e.GetMessage(), "");
    }

    TestReaderModel noTrigger(1, 600, 0);
    // Without a trigger every reading index moves down by one, so index 0 becomes Trigger Time
    // Out.
    EXPECT_EQ(noTrigger.GetGroupItem(0, 37), &noTrigger.triggerTimeOut);
}

TEST(ReaderModel, CheckFamilyChoiceRefusesAFamilyHeldByAnotherSlot)
{
    test::MessageBoxRecorder boxes;
    CReaderModel model(0, 600, 1);
    // codeSlots[3] is Slot 4, and its factory family value must be above 2, because values 0 to 2
    // may be shared.
    const int held = model.codeSlots[3].CodeFamilyItem().GetCurrent();
    ASSERT_GT(held, 2);

    // Choosing that family for slot 1 is refused with return 0, and exactly one warning box names
    // the slot that holds it.
    EXPECT_EQ(model.CheckFamilyChoice(held, 1), 0);
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().text, "This family is already selected in the Slot 4");
    EXPECT_EQ(boxes.Last().caption, "Attention");
    EXPECT_EQ(boxes.Last().icon, ui::MsgIcon::Warning);

    // Slot numbers here are 1-based, so 4 is the holder itself, and the choice passes without a
    // box.
    EXPECT_EQ(model.CheckFamilyChoice(held, 4), 1); // its own slot
    model.codeSlots[1].CodeFamilyItem().SetValue(2, 0);
    model.codeSlots[2].CodeFamilyItem().SetValue(2, 0);
    // Value 2 is held by slots 2 and 3 and still passes, as does 0; the box count stays 1.
    EXPECT_EQ(model.CheckFamilyChoice(2, 1), 1); // the first three values may repeat
    EXPECT_EQ(model.CheckFamilyChoice(0, 1), 1);
    EXPECT_EQ(boxes.Count(), 1);
}

TEST(ReaderModel, InterfacePredicatesOfTheRoot)
{
    TestReaderModel model;
    struct Case {
        int value;
        int kind;
        int capsLockWedge;
    };
    // kindOfInterface values 0 to 4 map to kinds 0, 1, 2, 2, 2, and only value 2 reports the
    // caps-lock auto-wedge.
    for (const Case& c : {Case{0, 0, 0}, Case{1, 1, 0}, Case{2, 2, 1}, Case{3, 2, 0}, Case{4, 2, 0}}) {
        model.kindOfInterface.SetValue(c.value, 0);
        EXPECT_EQ(model.GetInterfaceKind(), c.kind) << c.value;
        EXPECT_EQ(model.HasCapsLockAutoWedge(), c.capsLockWedge) << c.value;
    }
    EXPECT_EQ(model.IsUsbKeyboardInterface(), 0);
    EXPECT_EQ(model.IsUsbComInterface(), 0);
}

TEST(ReaderModel, AMasterDestroysItsAttachedModelOnce)
{
    int stationDeaths = 0;
    int gunDeaths = 0;
    {
        auto station = std::make_unique<CountedModel>(stationDeaths);
        station->SetAttachedModel(std::make_unique<CountedModel>(gunDeaths));
        // SetAttachedModel sets masterFlag and hasAttached on the station, and slaveFlag on the
        // attached model.
        EXPECT_EQ(station->masterFlag, 1);
        EXPECT_EQ(station->hasAttached, 1);
        EXPECT_EQ(station->GetAttachedModel()->slaveFlag, 1);
        // The station is moved into a base-class pointer; the override on ~CountedModel compiles
        // only if the base destructor is virtual, so deleting through the base runs both counters.
        std::unique_ptr<CReaderModel> held = std::move(station);
    }
    EXPECT_EQ(stationDeaths, 1);
    EXPECT_EQ(gunDeaths, 1);
}
