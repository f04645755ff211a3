/*
 * Tests the catalogue of an advanced reader model built by MakeReader from a class type and a
 * release. Checks cover the group order and limits, the choices added to inherited items, choice
 * lists and flags that depend on class type and release, items whose choices come from the
 * code-identifier table, the names, pages, control ids and keys of array members, which items the
 * page registry holds, which values SetDefaults resets, and which changes each change test counts.
 * Each test builds its own reader.
 */
#include "model/items/ConfigGroupSet.h"
#include "model/items/ParamGroup.h"
#include "model/readers/AdvancedReaderCatalogue.h"
#include "tests/model/readers/AdvancedReaderTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using advreadertest::MakeReader;

namespace {

// Collects, in registry order, the names of the members the model selects for one page or group
// code.
std::vector<std::string> RegistryNames(const CReaderModel& model, int group)
{
    std::vector<std::string> names;
    // The selection is walked by index from 0 to its Count.
    const auto selection = model.GetMembers().SelectByPage(group);
    for (int i = 0; i < selection->Count(); ++i)
        names.emplace_back(selection->GetAt(i)->GetName());
    return names;
}

} // namespace

class AdvancedReaderCatalogue : public rmtest::ReaderModelFixture {};

TEST_F(AdvancedReaderCatalogue, IdentityGroupsAndLimits)
{
    auto reader = MakeReader();
    // Built with no arguments the reader reports type 0 and allows 8 header and 8 terminator
    // characters.
    EXPECT_EQ(reader->readerType, 0);
    EXPECT_EQ(reader->headerLimit, 8);
    EXPECT_EQ(reader->terminatorLimit, 8);
    EXPECT_EQ(stdtest::GroupCodes(*reader), (std::vector<int>{17, 18, 37, 36, 11, 35, 31, 20, 72, 38}));
    EXPECT_EQ(reader->baudRate.GetLabels().back(), "38400");
    // The last baud choice is 38400 with code CD8, and the header and terminator code lists end at
    // EA08 and EA18.
    EXPECT_EQ(reader->baudRate.GetCodes().back(), "CD8");
    EXPECT_EQ(reader->headers.GetCodes().back(), "EA08");
    EXPECT_EQ(reader->terminators.GetCodes().back(), "EA18");
    EXPECT_EQ(reader->numLock.GetLabels(), (std::vector<std::string>{"Toggle", "Unchanged"}));
    // Labels and codes pair up by index: Toggle sends FL1, Unchanged FL0.
    EXPECT_EQ(reader->numLock.GetCodes(), (std::vector<std::string>{"FL1", "FL0"}));
}

TEST_F(AdvancedReaderCatalogue, InterfaceValuesNineToSixteenAreTheExtraWedges)
{
    auto reader = MakeReader();
    const auto& labels = reader->kindOfInterface.GetLabels();
    const auto& codes = reader->kindOfInterface.GetCodes();
    // Nine choices come before the added wedges, which sit at indexes 9 to 16.
    ASSERT_EQ(labels.size(), 17u);
    EXPECT_EQ(labels[9], "WEDGE for IBM AT - ALT mode");
    EXPECT_EQ(labels[14], "WEDGE for Wyse Terminal - VT220 style Keyboard");
    EXPECT_EQ(codes[14], "CP514");
    // Codes at 14 to 16 run CP514, CP512, CP513, so a choice's index does not follow its code
    // number.
    EXPECT_EQ(codes[15], "CP512");
    EXPECT_EQ(codes[16], "CP513");
    reader->kindOfInterface.SetValue(14, 0);
    // Choice 14 maps to interface kind 2.
    EXPECT_EQ(reader->GetInterfaceKind(), 2);
}

TEST_F(AdvancedReaderCatalogue, CodeLengthTxOffersTheFixedFormatFromRelease206OnTypes0And6)
{
    struct Case {
        int classType;
        int release;
        std::size_t choices;
    };
    // The third choice appears only on class types 0 and 6 from release 206; type 2 lacks it even
    // at 400.
    for (const Case c : {Case{0, 205, 2}, Case{0, 206, 3}, Case{6, 206, 3}, Case{6, 205, 2}, Case{2, 400, 2}}) {
        SCOPED_TRACE(std::to_string(c.classType) + "/" + std::to_string(c.release));
        auto reader = MakeReader(c.classType, c.release);
        // ASSERT stops the case before choice 2 is indexed when the list is shorter.
        ASSERT_EQ(reader->codeLengthTx.GetLabels().size(), c.choices);
        if (c.choices == 3) {
            EXPECT_EQ(reader->codeLengthTx.GetLabels()[2], "Transmitted in fixed 4-digit format");
            EXPECT_EQ(reader->codeLengthTx.GetCodes()[2], "EE2");
        }
    }
}

TEST_F(AdvancedReaderCatalogue, ExtendedFormattingFlagByClassTypeAndRelease)
{
    struct Case {
        int classType;
        int release;
        int flag;
    };
    // The flag is on for types 2 and 11 from release 310, for type 4 at 310 but not at 200, for
    // type 19 already at 100, and off for type 0 even at 999.
    for (const Case c : {Case{2, 309, 0}, Case{2, 310, 1}, Case{11, 310, 1}, Case{11, 309, 0}, Case{4, 310, 1},
                         Case{4, 200, 0}, Case{19, 100, 1}, Case{0, 999, 0}}) {
        SCOPED_TRACE(std::to_string(c.classType) + "/" + std::to_string(c.release));
        auto reader = MakeReader(c.classType, c.release);
        // The reader's flag and every format's copy of it must agree.
        EXPECT_EQ(reader->extendedAdvancedFormatting, c.flag);
        for (CAdvFormat& format : reader->formats) {
            EXPECT_EQ(format.GetExtendedFlag(), c.flag);
            // Each format's first field kind gains a fourth choice when the flag is on.
            EXPECT_EQ(format.Field(0).Kind().GetLabels().size(), c.flag ? 4u : 3u);
        }
    }
}

TEST_F(AdvancedReaderCatalogue, CodeTableRowsFeedFourItemKinds)
{
    auto reader = MakeReader();
    const CCodeIdTable& table = *reader->GetCodeIdTable();
    const int rows = table.GetRowCount();
    // ASSERT stops here on an empty table, since later checks index rows 0 and rows - 1.
    ASSERT_GT(rows, 0);
    for (const CParamItem& item : reader->fieldCodeIdentifier) {
        // Field code identifiers have one choice per table row plus Disabled first, so table row 0
        // is choice 1 with code EF and its letter.
        ASSERT_EQ(item.GetLabels().size(), static_cast<std::size_t>(rows + 1));
        EXPECT_EQ(item.GetLabels()[0], "Disabled");
        EXPECT_EQ(item.GetLabels()[1], table.GetName(0));
        EXPECT_EQ(item.GetCodes()[1], "EF" + table.GetLetter(0));
    }
    for (const CParamItem& item : reader->replaceCode) {
        // Replace codes have exactly one choice per row, and each code is the row's letter alone.
        ASSERT_EQ(item.GetLabels().size(), static_cast<std::size_t>(rows));
        EXPECT_EQ(item.GetCodes()[static_cast<std::size_t>(rows - 1)], table.GetLetter(rows - 1));
    }
    for (int c = 0; c < 2; ++c) {
        const CParamItem& item = reader->concatCodeIdentifier[static_cast<std::size_t>(c)];
        ASSERT_EQ(item.GetLabels().size(), static_cast<std::size_t>(rows));
        // Concatenation identifiers prefix the letter with EK0 or EK1 by their index.
        EXPECT_EQ(item.GetCodes()[0], (c == 0 ? "EK0" : "EK1") + table.GetLetter(0));
    }
    // The formats' match code types: "Any Code Type" and one per row.
    EXPECT_EQ(reader->formats[0].MatchCodeType().GetLabels().size(), static_cast<std::size_t>(rows + 1));
}

TEST_F(AdvancedReaderCatalogue, NamesPagesAndControlsOfTheArrays)
{
    auto reader = MakeReader();
    // Array members are numbered from 1 in their names, so index 2 is Field 3.
    EXPECT_EQ(std::string(reader->fieldCodeIdentifier[2].GetName()), "Field 3 Code Identifier");
    EXPECT_EQ(reader->fieldCodeIdentifier[2].GetPageId(), 23);
    EXPECT_EQ(std::string(reader->fieldNumberOfChars[9].GetName()), "Field 10 Number of Chars");
    // Field pages run from 21 for Field 1, so Field 10 is on page 30; replacement pages run from
    // 32 for the first replacement, giving 33 for the second.
    EXPECT_EQ(reader->fieldNumberOfChars[9].GetPageId(), 30);
    EXPECT_EQ(std::string(reader->fieldAdjustmentType[0].GetName()), "Field 1 Adjustment Type");
    EXPECT_EQ(std::string(reader->charToBeReplace[1].GetName()), "Character Replacement 2 Char to be Replaced");
    EXPECT_EQ(reader->charToBeReplace[1].GetPageId(), 33);
    // Replacement state codes use the 1-based number: index 2 sends EO3.
    EXPECT_EQ(reader->characterReplacementState[2].GetCodes()[1], "EO3");
    EXPECT_EQ(reader->status[3].GetCodes(), (std::vector<std::string>{"HN40", "HN41"}));
    EXPECT_EQ(reader->status[3].GetControlId(), 1607);
    EXPECT_EQ(reader->concatenationResultCodeId.GetControlKind(), ControlKind::Radio);
    // Both concatenation identifiers share the key CodeIdentifier, told apart by name and control
    // id.
    EXPECT_EQ(reader->concatCodeIdentifier[1].GetXmlKey(), "CodeIdentifier");
    // Format numbers are 1-based: index 2 is format 3, and its match code type sits on page 42.
    EXPECT_EQ(reader->formats[2].GetFormatNumber(), 3);
    EXPECT_EQ(reader->formats[2].MatchCodeType().GetPageId(), 42);
}

// Every added item as the reader knows it: one member of each array stands for its siblings.
TEST_F(AdvancedReaderCatalogue, AddedItemsAsTheReaderKnowsThem)
{
    using Strings = std::vector<std::string>;
    // Release 205 is before 206, so Code Length TX has only its two choices.
    auto reader = MakeReader(0, 205);
    CAdvancedReader& m = *reader;
    struct Expect {
        CParamItem* item;
        const char* key;
        const char* name;
        int page;
        int controlKind;
        int controlId;
        int valueKind;
        Strings labels; // the fixed choices; code-table items: the first only
        Strings codes;
        int value;
    };
    const Strings disabledEnabled{"Disabled", "Enabled"};
    // One member stands for each array; note the second concatenation identifier uses control
    // 1580, and statuses 3 and 4 use 1606 and 1607 rather than following 2134.
    const Expect expected[] = {
        {&m.fieldCodeIdentifier[0], "FieldCodeIdentifier", "Field 1 Code Identifier", 21, ControlKind::Combo, 1996,
         ValueKind::DecimalByte, {"Disabled"}, {""}, 0},
        {&m.fieldNumberOfChars[4], "FieldNumberOfChars", "Field 5 Number of Chars", 25, ControlKind::Edit, 2101,
         ValueKind::DecimalByte, {}, {}, 0},
        {&m.fieldAdjustmentType[9], "FieldAdjustmentType", "Field 10 Adjustment Type", 30, ControlKind::Combo, 2022,
         ValueKind::DecimalByte, {"Right Addition", "Left Addition", "Right Deletion", "Left Deletion"},
         {"0", "1", "2", "3"}, 0},
        {&m.fieldAdjustmentCharacter, "FieldAdjustmentCharacter", "Field Adjustment Character", 20,
         ControlKind::Combo, 1400, ValueKind::Character, {}, {"EG"}, 0},
        {&m.codeLengthTx, "CodeLengthTX", "Code Length TX", 20, ControlKind::Combo, 2024, ValueKind::DecimalByte,
         {"Not transmitted", "Transmitted"}, {"EE0", "EE1"}, 0},
        {&m.characterReplacementState[1], "CharacterReplacementState", "Character Replacement 2 State", 33,
         ControlKind::Check, 2121, ValueKind::DecimalByte, disabledEnabled, {"", "EO2"}, 0},
        {&m.replaceCode[2], "ReplaceCode", "Character Replacement 3 Replace Code", 34, ControlKind::Combo, 2122,
         ValueKind::DecimalByte, {}, {}, 0},
        {&m.charToBeReplace[0], "CharToBeReplace", "Character Replacement 1 Char to be Replaced", 32,
         ControlKind::Combo, 2123, ValueKind::Character, {}, {}, 255},
        {&m.charToReplace[1], "CharToReplace", "Character Replacement 2 Replacing Character", 33, ControlKind::Combo,
         2124, ValueKind::Character, {}, {}, 255},
        {&m.kolvix, "Kolvix", "Kolvix", 36, ControlKind::Combo, 2118, ValueKind::DecimalByte, disabledEnabled,
         {"AU0", "AU1"}, 0},
        {&m.concatenationStatus, "ConcatenationStatus", "Concatenation Status", 72, ControlKind::Check, 2132,
         ValueKind::DecimalByte, disabledEnabled, {"EI0", "EI1"}, 0},
        {&m.concatCodeIdentifier[0], "CodeIdentifier", "Code Identifier 1", 72, ControlKind::Combo, 2125,
         ValueKind::DecimalByte, {}, {}, 0},
        {&m.concatCodeIdentifier[1], "CodeIdentifier", "Code Identifier 2", 72, ControlKind::Combo, 1580,
         ValueKind::DecimalByte, {}, {}, 0},
        {&m.concatCodeLength[0], "CodeLength", "Code 1 Length", 72, ControlKind::Edit, 2126, ValueKind::DecimalByte,
         {}, {"EL0"}, 1},
        {&m.concatCodeLength[1], "CodeLength", "Code 2 Length", 72, ControlKind::Edit, 2127, ValueKind::DecimalByte,
         {}, {"EL1"}, 1},
        {&m.concatenationResultCodeId, "ConcatenationResultCodeID", "Concatenation Result Code ID", 72,
         ControlKind::Radio, 2130, ValueKind::DecimalByte, {"Use Code 1 ID", "Use Code 2 ID"}, {"EN0", "EN1"}, 0},
        {&m.concatenationTimeOut, "ConcatenationTimeOut", "Concatenation TimeOut", 72, ControlKind::Edit, 2128,
         ValueKind::DecimalByte, {}, {"EJ"}, 0},
        {&m.transmissionAfterTimeOut, "TransmissionAfterTimeOut", "Transmission After Time Out", 72,
         ControlKind::Combo, 2129, ValueKind::DecimalByte,
         {"No Code transmission after timeout", "Only Code 1 transmitted after timeout",
          "Only Code 2 transmitted after timeout", "Either Code 1 or Code 2 transmitted after timeout"},
         {"EM0", "EM1", "EM2", "EM3"}, 0},
        {&m.noMatchResult, "NoMatchResult", "No Match Result", 39, ControlKind::Combo, 2135, ValueKind::DecimalByte,
         {"Clear data - No transmission", "Transmit data using standard format"}, {"HO0", "HO1"}, 0},
        {&m.status[0], "Status", "Advanced Format 1", 39, ControlKind::Check, 2133, ValueKind::DecimalByte,
         disabledEnabled, {"HN10", "HN11"}, 0},
        {&m.status[1], "Status", "Advanced Format 2", 39, ControlKind::Check, 2134, ValueKind::DecimalByte,
         disabledEnabled, {"HN20", "HN21"}, 0},
        {&m.status[2], "Status", "Advanced Format 3", 39, ControlKind::Check, 1606, ValueKind::DecimalByte,
         disabledEnabled, {"HN30", "HN31"}, 0},
        {&m.status[3], "Status", "Advanced Format 4", 39, ControlKind::Check, 1607, ValueKind::DecimalByte,
         disabledEnabled, {"HN40", "HN41"}, 0},
    };
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.name);
        stdtest::ExpectCatalogued(*e.item, e.key, e.name, e.page, e.controlKind, e.controlId, e.value);
        EXPECT_EQ(e.item->GetValueKind(), e.valueKind);
        const Strings& labels = e.item->GetLabels();
        const Strings& codes = e.item->GetCodes();
        // These four take their choices from the code table, so only their leading fixed entries
        // are compared, Disabled with an empty code for a field identifier.
        const bool fromTable = e.item == &m.fieldCodeIdentifier[0] || e.item == &m.replaceCode[2]
                               || e.item == &m.concatCodeIdentifier[0] || e.item == &m.concatCodeIdentifier[1];
        if (fromTable) {
            // Comparing a prefix of the expected length lets the table's rows follow unchecked.
            EXPECT_EQ(Strings(labels.begin(), labels.begin() + static_cast<long>(e.labels.size())), e.labels);
            EXPECT_EQ(Strings(codes.begin(), codes.begin() + static_cast<long>(e.codes.size())), e.codes);
        } else {
            // Other items must match their whole label and code lists, an empty list meaning the
            // item has no fixed choices.
            EXPECT_EQ(labels, e.labels);
            EXPECT_EQ(codes, e.codes);
        }
    }

    // The choices added to the root's and the Standard reader's items, in code order.
    const Strings& interfaces = m.kindOfInterface.GetLabels();
    const Strings& interfaceCodes = m.kindOfInterface.GetCodes();
    // Indexes 9 to 16 hold the eight added wedges in code order.
    ASSERT_EQ(interfaces.size(), 17u);
    EXPECT_EQ(Strings(interfaces.begin() + 9, interfaces.end()),
              (Strings{"WEDGE for IBM AT - ALT mode", "WEDGE for IBM PC Notebook - ALT mode",
                       "WEDGE for Wyse Terminal - ANSI Keyboard", "WEDGE for Wyse Terminal - PC Keyboard",
                       "WEDGE for Wyse Terminal - ASCII Keyboard", "WEDGE for Wyse Terminal - VT220 style Keyboard",
                       "WEDGE for Digital Terminal VT2xx/VT3xx/VT4xx", "WEDGE for Apple ADB Bus"}));
    EXPECT_EQ(Strings(interfaceCodes.begin() + 9, interfaceCodes.end()),
              (Strings{"CP507", "CP508", "CP509", "CP510", "CP511", "CP514", "CP512", "CP513"}));
    const Strings& headers = m.headers.GetLabels();
    // The header choices end with lengths 5 to 8, matching the limit of 8.
    EXPECT_EQ(Strings(headers.end() - 4, headers.end()), (Strings{"5 chars", "6 chars", "7 chars", "8 chars"}));
    const Strings& terminatorCodes = m.terminators.GetCodes();
    // Terminator codes end with EA15 to EA18, the last matching the EA18 checked in the first
    // test.
    EXPECT_EQ(Strings(terminatorCodes.end() - 4, terminatorCodes.end()), (Strings{"EA15", "EA16", "EA17", "EA18"}));
    EXPECT_STREQ(m.numLock.GetName(), "Num Lock");
    EXPECT_EQ(m.numLock.GetXmlKey(), "NumLock");
    EXPECT_EQ(m.numLock.GetPageId(), 17);
}

TEST_F(AdvancedReaderCatalogue, DecodingGroupListsSafetyAndKolvixAtEveryRelease)
{
    // The decoding group lists the same five names at each release tested, from 200 to 599.
    for (int release : {200, 206, 599}) {
        auto reader = MakeReader(0, release);
        EXPECT_EQ(RegistryNames(*reader, GroupCode::Decoding),
                  (std::vector<std::string>{"Ink-Spread", "Overflow Control", "Interdigit Control", "Decoding Safety",
                                            "Kolvix"}));
    }
}

TEST_F(AdvancedReaderCatalogue, RegistryHoldsTheFieldAndConcatenationItemsButNotTheStatuses)
{
    auto reader = MakeReader();
    // Page 23 holds Field 3's three items, in the order identifier, adjustment type, number of
    // chars.
    EXPECT_EQ(RegistryNames(*reader, 23),
              (std::vector<std::string>{"Field 3 Code Identifier", "Field 3 Adjustment Type",
                                        "Field 3 Number of Chars"}));
    EXPECT_EQ(RegistryNames(*reader, GroupCode::FieldAdjustment),
              (std::vector<std::string>{"Field Adjustment Character", "Code Length TX"}));
    // Eight items sit in the concatenation group, while the formatting group comes back empty.
    EXPECT_EQ(RegistryNames(*reader, GroupCode::Concatenation).size(), 8u);
    EXPECT_TRUE(RegistryNames(*reader, GroupCode::Formatting).empty());
}

TEST_F(AdvancedReaderCatalogue, DefaultsAndRestoreDefault)
{
    auto reader = MakeReader();
    // Both replacement characters default to 255 and both concatenation code lengths to 1.
    EXPECT_EQ(reader->charToBeReplace[0].GetCurrent(), 255);
    EXPECT_EQ(reader->charToReplace[2].GetDefault(), 255);
    EXPECT_EQ(reader->concatCodeLength[0].GetCurrent(), 1);
    EXPECT_EQ(reader->concatCodeLength[1].GetDefault(), 1);
    // Num Lock and FIFO mode both start at 1.
    EXPECT_EQ(reader->numLock.GetCurrent(), 1);
    EXPECT_EQ(reader->fifoMode.GetCurrent(), 1);

    // Each value below is moved off its default before SetDefaults runs.
    reader->concatCodeIdentifier[0].SetValue(4, 0);
    reader->concatCodeIdentifier[1].SetValue(5, 0);
    reader->concatenationTimeOut.SetValue(30, 0);
    reader->concatCodeLength[0].SetValue(12, 0);
    reader->status[1].SetValue(1, 0);
    reader->formats[1].FieldCount().SetValue(3, 0);
    reader->noMatchResult.SetValue(1, 0);
    reader->kolvix.SetValue(1, 0);
    reader->SetDefaults();
    // The two code identifiers and the time-out keep their values.
    EXPECT_EQ(reader->concatCodeIdentifier[0].GetCurrent(), 4);
    EXPECT_EQ(reader->concatCodeIdentifier[1].GetCurrent(), 5);
    EXPECT_EQ(reader->concatenationTimeOut.GetCurrent(), 30);
    // Code length 12 returns to its default 1, and a format's field count returns to 0.
    EXPECT_EQ(reader->concatCodeLength[0].GetCurrent(), 1);
    EXPECT_EQ(reader->status[1].GetCurrent(), 0);
    EXPECT_EQ(reader->formats[1].FieldCount().GetCurrent(), 0);
    EXPECT_EQ(reader->noMatchResult.GetCurrent(), 0);
    EXPECT_EQ(reader->kolvix.GetCurrent(), 0);
}

TEST_F(AdvancedReaderCatalogue, ChangeTests)
{
    auto reader = MakeReader();
    // A fresh reader reports no change in any of the five groups.
    EXPECT_EQ(reader->HasFieldAdjustmentChanges(), 0);
    EXPECT_EQ(reader->HasReplacementChanges(), 0);
    EXPECT_EQ(reader->HasConcatenationChanges(), 0);
    EXPECT_EQ(reader->HasAdvancedFormattingChanges(), 0);
    EXPECT_EQ(reader->HasInterfaceChanges(), 0);

    reader->concatenationTimeOut.SetValue(9, 0);
    // The time-out is not among the items this change test counts.
    EXPECT_EQ(reader->HasConcatenationChanges(), 0);
    reader->concatCodeLength[1].SetValue(9, 0);
    // Changing code 2's length makes it report a change.
    EXPECT_EQ(reader->HasConcatenationChanges(), 1);

    reader->fieldNumberOfChars[7].SetValue(3, 0);
    // Index 7, Field 8's number of chars, counts for field adjustment.
    EXPECT_EQ(reader->HasFieldAdjustmentChanges(), 1);
    reader->charToReplace[1].SetValue('#', 0);
    EXPECT_EQ(reader->HasReplacementChanges(), 1);

    // A format's contents alone do not count; its status or No Match Result does.
    reader->formats[0].CodeLength().SetValue(12, 0);
    EXPECT_EQ(reader->HasAdvancedFormattingChanges(), 0);
    reader->noMatchResult.SetValue(1, 0);
    EXPECT_EQ(reader->HasAdvancedFormattingChanges(), 1);
    // No Match Result is set back first, so the next check reflects the status alone.
    reader->noMatchResult.SetValue(0, 0);
    reader->status[3].SetValue(1, 0);
    EXPECT_EQ(reader->HasAdvancedFormattingChanges(), 1);

    reader->numLock.SetValue(0, 0);
    // Num Lock moving from its default 1 counts as an interface change.
    EXPECT_EQ(reader->HasInterfaceChanges(), 1);
}
