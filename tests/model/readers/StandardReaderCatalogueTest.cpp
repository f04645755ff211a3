// The Standard reader's catalogue: identity, added choices, items, defaults, registry and groups.
#include "model/items/ConfigGroupSet.h"
#include "model/items/GroupCodes.h"
#include "symbology/identifiers/CodeIdTable.h"
#include "tests/model/readers/StandardReaderTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using stdtest::ExpectCatalogued;
using stdtest::GroupCodes;
using stdtest::MakeReader;
using stdtest::MemberNames;
using stdtest::Reader;
using Strings = std::vector<std::string>;

TEST(StandardReaderCatalogue, IdentityInterfaceChoicesAndGroups)
{
    auto model = MakeReader();
    EXPECT_EQ(model->deviceName, "STANDARD READER");
    EXPECT_EQ(model->readerType, 1);
    EXPECT_EQ(model->kindOfInterface.GetLabels(),
              (Strings{"Serial RS232", "PEN Emulation", "WEDGE for IBM AT",
                       "WEDGE for IBM 31xx,32xx,34xx,37xx / make-break",
                       "WEDGE for IBM 31xx,32xx,34xx,37xx / make-only", "WEDGE for IBM XT",
                       "WEDGE for IBM Terminal 3153", "WEDGE for IBM PC Notebook", "WEDGE for IBM SURE1"}));
    EXPECT_EQ(model->kindOfInterface.GetCodes(),
              (Strings{"CP0", "CP6", "CP500", "CP501", "CP502", "CP503", "CP504", "CP505", "CP506"}));
    EXPECT_EQ(model->codeIdentifier.GetLabels(),
              (Strings{"Disable", "Orvane standard", "AIM standard", "Custom Code"}));
    EXPECT_EQ(model->codeIdentifier.GetCodes().back(), "EB3");
    EXPECT_EQ(GroupCodes(*model), (std::vector<int>{17, 18, 37, 36, 11, 35}));
    EXPECT_EQ(model->Reserved189(3, 4), 1);

    // Every value from 2 up is a keyboard wedge.
    for (int value = 0; value <= 8; ++value) {
        model->kindOfInterface.SetValue(value, 0);
        EXPECT_EQ(model->GetInterfaceKind(), value < 2 ? value : 2) << value;
    }
}

// Each row lists the item, its expected key, display name, group page, control kind and id, its
// codes in order, and one default value. The loop checks that default both as the catalogued value
// and as the device value.
TEST(StandardReaderCatalogue, AddedItemsAsTheReaderKnowsThem)
{
    auto model = MakeReader();
    struct Expect {
        CParamItem* item;
        const char* key;
        const char* name;
        int page;
        int controlKind;
        int controlId;
        Strings codes;
        int value;
    };
    const Expect expected[] = {
        {&model->ackNackProtocol, "ACKNACKProtocol", "ACK/NACK Protocol", 17, ControlKind::Combo, 1579,
         {"CF0", "CF3"}, 0},
        {&model->fifoMode, "FIFOMode", "FIFO mode", 17, ControlKind::Check, 2204, {"EC0", "EC1"}, 1},
        {&model->serialTriggerLock, "SerialTriggerLock", "Serial Trigger Lock", 17, ControlKind::Check, 2085,
         {"CR0", "CR1"}, 0},
        {&model->serialTriggerDisableCharacter, "SerialTriggerDisableCharacter", "Serial Trigger Disable Character",
         17, ControlKind::Combo, 1884, {}, 255},
        {&model->serialTriggerEnableCharacter, "SerialTriggerEnableCharacter", "Serial Trigger Enable Character", 17,
         ControlKind::Combo, 1883, {}, 255},
        {&model->triggerType, "TriggerType", "Trigger Type", 37, ControlKind::Combo, 2115, {"BK0", "BK1"}, 1},
        {&model->flashOnDuration, "FlashOnDuration", "Flash On Duration", 37, ControlKind::Edit, 1109, {"BB0"}, 10},
        {&model->flashOffDuration, "FlashOffDuration", "Flash Off Duration", 37, ControlKind::Edit, 1108, {"BB1"}, 6},
        {&model->softwareFocusLevel, "SoftwareFocusLevel", "Software Focus Level", 37, ControlKind::Combo, 1769,
         {"BL0", "BL1", "BL2", "BL3", "BL4"}, 0},
        {&model->softwareFocusRange, "SoftwareFocusRange", "Software Focus Range", 37, ControlKind::Combo, 1770,
         {"BS0", "BS1"}, 0},
        {&model->decodingSafety, "DecodingSafety", "Decoding Safety", 36, ControlKind::Combo, 2119,
         {"ED0", "ED1", "ED2", "ED3"}, 0},
        // The power-save dialog's controls: radio pairs at 1127 and 1129, check box 1131, edit 1132.
        {&model->illuminatorLaserDriver, "IlluminatorLaserDriver", "Illuminator/Laser driver", 35, ControlKind::Radio,
         1127, {"BN0", "BN1"}, 0},
        {&model->sleepEnabled, "SleepEnabled", "Sleep State", 35, ControlKind::Check, 1131, {"BQ0", "BQ1"}, 0},
        {&model->sleepTimeOut, "SleepTimeOut", "Sleep Time Out", 35, ControlKind::Edit, 1132, {"BR"}, 6},
        {&model->standby, "Standby", "Standby", 35, ControlKind::Radio, 1129, {"BM0", "BM1"}, 1},
    };
    // SCOPED_TRACE tags every failure inside the loop with the item's key, so a failing row in
    // this table can be told apart from the others.
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.key);
        ExpectCatalogued(*e.item, e.key, e.name, e.page, e.controlKind, e.controlId, e.value);
        EXPECT_EQ(e.item->GetCodes(), e.codes);
        // The device value is expected to equal the default. For example, both serial trigger
        // characters read 255 here and have no codes at all.
        EXPECT_EQ(e.item->GetDevice(), e.value);
    }
    EXPECT_EQ(model->standby.GetLabels(), (Strings{"Enabled", "Disabled"}));
    EXPECT_EQ(model->ackNackProtocol.GetLabels(), (Strings{"Disabled", "Enabled"}));
    EXPECT_EQ(model->serialTriggerEnableCharacter.GetValueKind(), ValueKind::Character);
    EXPECT_STREQ(model->flashOnDuration.GetUnit(), "x100 ms.");
    // With the unit "x100 ms.", the range 1 to 99 spans 100 ms to 9.9 s. The default of 10 for
    // Flash On Duration is therefore one second.
    EXPECT_EQ(model->flashOnDuration.GetMin(), 1);
    EXPECT_EQ(model->flashOnDuration.GetMax(), 99);
    // Two decimal digits carry no more than 99.
    EXPECT_EQ(model->sleepTimeOut.GetMin(), 0);
    EXPECT_EQ(model->sleepTimeOut.GetMax(), 99);
    // The stored limit must match the edited limit, so a value typed in at 99 is kept as 99 rather
    // than clipped.
    EXPECT_EQ(model->sleepTimeOut.GetStoreMax(), 99);
    EXPECT_EQ(model->numLock.GetCurrent(), 1);
}

// Custom Code Identifier is built from the reader's code identifier table. Each row's label, code
// and starting pair are expected to come from the same table row.
TEST(StandardReaderCatalogue, CustomCodeIdentifierFollowsTheCodeIdentifierTable)
{
    auto model = MakeReader();
    const CCodeIdTable& table = *model->GetCodeIdTable();
    // ASSERT stops the test here if the count differs, because the loop below assumes exactly 26
    // rows.
    ASSERT_EQ(model->codeCount, 26);
    const CPairParamItem& custom = model->customCodeIdentifier;
    EXPECT_EQ(custom.GetXmlKey(), "CustomCodeIdentifier");
    EXPECT_EQ(custom.GetPageId(), GroupCode::CustomCodeId);
    EXPECT_EQ(custom.GetControlKind(), ControlKind::PairList);
    EXPECT_EQ(custom.GetControlId(), 2161);
    // All three lists are asserted to be 26 long before the loop indexes them, so a shorter list
    // fails cleanly instead of reading past its end.
    ASSERT_EQ(custom.GetLabels().size(), 26u);
    ASSERT_EQ(custom.GetCodes().size(), 26u);
    ASSERT_EQ(custom.GetValueList().size(), 26u);
    for (int row = 0; row < 26; ++row) {
        EXPECT_EQ(custom.GetLabels()[row], table.GetName(row));
        // Each row's code is "EH" followed by the table letter. Row 0, named "2/5 interleaved",
        // has letter N and gives "EHN", as checked just after the loop.
        EXPECT_EQ(custom.GetCodes()[row], "EH" + table.GetLetter(row));
        // Each value packs a pair. The first half starts as the row's letter character, and the
        // second half starts as 255.
        const int element = custom.GetValueList()[row];
        EXPECT_EQ(CPairParamItem::First(element), table.GetLetter(row)[0]);
        EXPECT_EQ(CPairParamItem::Second(element), 255);
    }
    EXPECT_EQ(custom.GetLabels()[0], "2/5 interleaved");
    EXPECT_EQ(custom.GetCodes()[0], "EHN");
    // The pair list's "none" and "_" entries go out as the reader's codes.
    EXPECT_EQ(custom.MapValue(128), 255);
    EXPECT_EQ(custom.MapValue(129), 254);
    EXPECT_EQ(custom.MapValue(65), 65);
}

// Which rows each group lists depends on the release, class type, trigger and technology passed to
// the reader.
TEST(StandardReaderCatalogue, RegistryRowsFollowTheReadersFeatures)
{
    auto full = MakeReader(600);
    EXPECT_EQ(MemberNames(*full, GroupCode::Reading),
              (Strings{"Trigger Signal", "Trigger Time Out", "Read per Cycle", "Safety Time", "Beeper Intensity",
                       "Beeper Tone", "Trigger Type", "Flash On Duration", "Flash Off Duration",
                       "Software Focus Level", "Software Focus Range"}));
    EXPECT_EQ(MemberNames(*full, GroupCode::PowerSave),
              (Strings{"Illuminator/Laser driver", "Sleep State", "Sleep Time Out", "Standby"}));
    EXPECT_EQ(MemberNames(*full, GroupCode::Decoding),
              (Strings{"Ink-Spread", "Overflow Control", "Interdigit Control", "Decoding Safety"}));
    EXPECT_EQ(MemberNames(*full, GroupCode::CustomCodeId), (Strings{"Custom Code Identifier"}));
    // The Interface group is expected to list no rows at all.
    EXPECT_EQ(MemberNames(*full, GroupCode::Interface), Strings{});

    // Release 599: no Decoding Safety.
    EXPECT_EQ(MemberNames(*MakeReader(599), GroupCode::Decoding),
              (Strings{"Ink-Spread", "Overflow Control", "Interdigit Control"}));
    // Another class type has it from the advanced reader, not from here.
    EXPECT_EQ(MemberNames(*Reader{.release = 700, .classType = 2}.Make(), GroupCode::Decoding).size(), 3u);

    // With no trigger, Reading loses Trigger Signal and Trigger Type and PowerSave loses Standby.
    // That takes the counts from 11 to 9 and from 4 to 3.
    auto noTrigger = Reader{.trigger = 0}.Make();
    EXPECT_EQ(MemberNames(*noTrigger, GroupCode::Reading),
              (Strings{"Trigger Time Out", "Read per Cycle", "Safety Time", "Beeper Intensity", "Beeper Tone",
                       "Flash On Duration", "Flash Off Duration", "Software Focus Level", "Software Focus Range"}));
    EXPECT_EQ(MemberNames(*noTrigger, GroupCode::PowerSave),
              (Strings{"Illuminator/Laser driver", "Sleep State", "Sleep Time Out"}));

    // Only the counts are checked for technology 0. They match the no-trigger case, 9 Reading rows
    // and 3 PowerSave rows.
    auto laser = Reader{.technology = 0}.Make();
    EXPECT_EQ(MemberNames(*laser, GroupCode::Reading).size(), 9u);
    EXPECT_EQ(MemberNames(*laser, GroupCode::PowerSave).size(), 3u);
}

// Every added item is moved off its default, then SetDefaults must bring back the exact starting
// snapshot and clear all five change checks.
TEST(StandardReaderCatalogue, RestoreDefaultBringsBackEveryValue)
{
    auto model = MakeReader();
    const Strings fresh = stdtest::Values(*model);
    // Toggling between 0 and 1 moves each of these items off its default, whichever of the two the
    // default is.
    for (CParamItem* item : {&model->ackNackProtocol, &model->fifoMode, &model->serialTriggerLock,
                             &model->triggerType, &model->softwareFocusLevel, &model->softwareFocusRange,
                             &model->decodingSafety, &model->illuminatorLaserDriver, &model->sleepEnabled,
                             &model->standby, &model->numLock})
        item->SetValue(item->GetCurrent() == 0 ? 1 : 0, 0);
    // 42 differs from every default these items have above: 10, 6, 6, 255 and 255.
    for (CParamItem* item : {&model->flashOnDuration, &model->flashOffDuration, &model->sleepTimeOut,
                             &model->serialTriggerEnableCharacter, &model->serialTriggerDisableCharacter})
        item->SetValue(42, 0);
    const int pair[] = {'Z', '9'};
    model->customCodeIdentifier.SetValues(0, 1, pair);
    model->codeIdentifier.SetValue(3, 0);
    // This guard makes sure the edits really changed something. Without it, the restore check
    // below could pass without testing anything.
    ASSERT_NE(stdtest::Values(*model), fresh);

    model->SetDefaults();
    EXPECT_EQ(stdtest::Values(*model), fresh);
    // After SetDefaults, each group's change check must read 0, not only the values.
    EXPECT_EQ(model->HasInterfaceChanges(), 0);
    EXPECT_EQ(model->HasDataFormatChanges(), 0);
    EXPECT_EQ(model->HasPowerSaveChanges(), 0);
    EXPECT_EQ(model->HasReadingChanges(), 0);
    EXPECT_EQ(model->HasDecodingChanges(), 0);
}

// Setting a single item away from its default must flag exactly its own group and none of the
// other five.
TEST(StandardReaderCatalogue, ChangeTestsCoverTheAddedItems)
{
    struct Case {
        // Each case picks its item through a function, because every case works on its own freshly
        // made model.
        CParamItem* (*item)(CStandardReader&);
        int value;
        int group;
    };
    const Case cases[] = {
        {[](CStandardReader& m) -> CParamItem* { return &m.fifoMode; }, 0, GroupCode::Interface},
        {[](CStandardReader& m) -> CParamItem* { return &m.ackNackProtocol; }, 1, GroupCode::Interface},
        {[](CStandardReader& m) -> CParamItem* { return &m.serialTriggerLock; }, 1, GroupCode::Interface},
        {[](CStandardReader& m) -> CParamItem* { return &m.serialTriggerEnableCharacter; }, 13, GroupCode::Interface},
        {[](CStandardReader& m) -> CParamItem* { return &m.serialTriggerDisableCharacter; }, 10,
         GroupCode::Interface},
        {[](CStandardReader& m) -> CParamItem* { return &m.flashOnDuration; }, 20, GroupCode::Reading},
        {[](CStandardReader& m) -> CParamItem* { return &m.triggerType; }, 0, GroupCode::Reading},
        {[](CStandardReader& m) -> CParamItem* { return &m.decodingSafety; }, 2, GroupCode::Decoding},
        {[](CStandardReader& m) -> CParamItem* { return &m.sleepTimeOut; }, 50, GroupCode::PowerSave},
        {[](CStandardReader& m) -> CParamItem* { return &m.standby; }, 0, GroupCode::PowerSave},
    };
    for (const Case& c : cases) {
        // A new model per case keeps one case's change from showing up as a change in the next
        // case's groups.
        auto model = MakeReader();
        CParamItem* item = c.item(*model);
        SCOPED_TRACE(item->GetXmlKey());
        item->SetValue(c.value, 0);
        // For example, Flash On Duration set to 20 must flag Reading and leave Interface,
        // DataFormat, Decoding, PowerSave and CodeSelection at 0.
        for (int group : {GroupCode::Interface, GroupCode::DataFormat, GroupCode::Reading, GroupCode::Decoding,
                          GroupCode::PowerSave, GroupCode::CodeSelection})
            EXPECT_EQ(model->HasGroupChanges(group), group == c.group ? 1 : 0) << group;
    }
    // The custom table counts for the data format whatever Code Identifier holds.
    auto model = MakeReader();
    // Code Identifier stays at its default here, yet changing one pair in the custom table must
    // still report a data format change.
    const int pair[] = {'Z', 255};
    model->customCodeIdentifier.SetValues(0, 1, pair);
    EXPECT_EQ(model->HasDataFormatChanges(), 1);
}

} // namespace
