/*
 * Checks the group catalogue and the group-code arithmetic. Each code in kRowsWithContent must
 * give its title, name and XML key, both through GetConfigGroupTitle and through a CConfigGroup
 * built from the code, while every other code below GroupCode::Count, and any code outside the
 * table, gives empty texts. A CConfigGroup always keeps the code it was built with and a state
 * that starts at 0. The last test pins the numbering of slot, field, replacement and
 * advanced-format codes and the offset used for attached codes.
 */
#include "model/items/ConfigGroup.h"
#include "model/items/ConfigGroupCatalogue.h"
#include "model/items/GroupCodes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

struct CatalogueCase {
    int code;
    const char* title;
    const char* name;
    const char* xmlKey;
};

// Code 0 has a row whose texts are empty, so it is listed here and skipped by the loop over codes
// without content.
const CatalogueCase kRowsWithContent[] = {
    {0, "EMPTY", "", ""},
    {7, "DISPLAY", "Display Parameters", "RFGunDisplayParameters"},
    {11, "CODE SELECTION", "Code Selection", "CodeSelection"},
    {17, "INTERFACE", "Interface", "Interface"},
    {18, "DATA FORMAT", "Data Format", "DataFormat"},
    {20, "FIELD ADJUSTMENT", "Field Adjustment", "FieldAdjustment"},
    {31, "REPLACEMENT", "Character Replacement", "CharacterReplacement"},
    {35, "POWER SAVE", "Power Save", "PowerSave"},
    {36, "DECODING PARAMETERS", "Decoding Parameters", "DecodingParameters"},
    {37, "READING PARAMETERS", "Reading Parameters", "ReadingParameters"},
    {38, "ADVANCED FORMATTING", "Advanced Formatting", "AdvancedFormatting"},
    {72, "CONCATENATION", "Concatenation", "Concatenation"},
    {73, "RADIO PARAMETERS", "Radio Parameters", "RadioParameters"},
    {79, "VEYRAGATE\x99 PARAMETERS", "VEYRAGate Parameters", "VEYRAGateParameters"},
    {80, "NETWORK", "Network", "NetworkParameters"},
    {81, "ADDRESS STAMPING", "Address Stamping", "AddressStamping"},
    {86, "CHARGER PROPERTIES", "Charger Properties", "ChargerProperties"},
    {87, "ZEBRA PRINTER", "Zebra Printer", "ZebraPrinter"},
    {88, "RADIO PARAMETERS BT", "Radio Parameters BT", "RadioParametersBT"},
};

TEST(ConfigGroupCatalogue, EveryCodeAnswersItsRowAndTheOthersAreEmpty)
{
    std::set<int> withContent;
    for (const CatalogueCase& c : kRowsWithContent) {
        SCOPED_TRACE(c.code);
        withContent.insert(c.code);
        EXPECT_STREQ(GetConfigGroupTitle(c.code), c.title);
        const CConfigGroup group(c.code);
        EXPECT_EQ(group.GetKey(), c.code);
        EXPECT_STREQ(group.GetName(), c.name);
        EXPECT_STREQ(group.GetXmlKey(), c.xmlKey);
        EXPECT_EQ(group.GetState(), 0);
    }
    // Every code below GroupCode::Count that is not listed must have an empty title, name and XML
    // key.
    for (int code = 0; code < GroupCode::Count; ++code) {
        if (withContent.count(code))
            continue;
        SCOPED_TRACE(code);
        EXPECT_STREQ(GetConfigGroupTitle(code), "");
        const ConfigGroupRow& row = GetConfigGroupRow(code);
        EXPECT_STREQ(row.name, "");
        EXPECT_STREQ(row.xmlKey, "");
    }
}

TEST(ConfigGroupCatalogue, GateTitleCarriesTheSingleByteTradeMark)
{
    const std::string title = GetConfigGroupTitle(GroupCode::Gate);
    ASSERT_EQ(title.size(), 21u);
    // The title is 21 bytes and its tenth byte is the single byte 0x99, so the text must not be
    // treated as multi-byte.
    EXPECT_EQ(static_cast<unsigned char>(title[9]), 0x99);
}

TEST(ConfigGroupCatalogue, CodesOutsideTheTableAnswerEmptyTexts)
{
    // Negative codes, codes past the table, an attached code and a very large code all give empty
    // texts without failing.
    for (int code : {-1, 90, 91, GroupCode::ToAttached(GroupCode::Reading), 1 << 30}) {
        SCOPED_TRACE(code);
        EXPECT_STREQ(GetConfigGroupTitle(code), "");
        const CConfigGroup group(code);
        EXPECT_EQ(group.GetKey(), code);
        EXPECT_STREQ(group.GetName(), "");
        EXPECT_STREQ(group.GetXmlKey(), "");
    }
}

TEST(ConfigGroupCatalogue, EmptyRowGroupKeepsItsCodeAndFlag)
{
    // Operating, code 9, has an empty row, yet the group still stores its key and the state set on
    // it.
    CConfigGroup group(GroupCode::Operating);
    EXPECT_STREQ(group.GetName(), "");
    EXPECT_STREQ(group.GetXmlKey(), "");
    group.SetState(1);
    EXPECT_EQ(group.GetState(), 1);
    EXPECT_EQ(group.GetKey(), 9);
}

TEST(GroupCodes, RangesOfNumberedNodes)
{
    struct Case {
        int code;
        int expected;
    };
    // Slot(n) is 11 + n, AdjustedField(n) 20 + n, ReplacedChar(n) 31 + n and AdvFormat(n) 39 + n;
    // AdvField(f, k) is 44 + 7(f - 1) + (k - 1), so AdvField(4, 7) is 44 + 21 + 6 = 71.
    const Case cases[] = {
        {GroupCode::Slot(1), 12},           {GroupCode::Slot(5), 16},
        {GroupCode::AdjustedField(1), 21},  {GroupCode::AdjustedField(10), 30},
        {GroupCode::ReplacedChar(3), 34},   {GroupCode::AdvFormat(4), 43},
        {GroupCode::AdvField(1, 1), 44},    {GroupCode::AdvField(1, 7), 50},
        {GroupCode::AdvField(2, 1), 51},    {GroupCode::AdvField(4, 7), 71},
        {GroupCode::ToAttached(37), 37 - 65536},
        {GroupCode::FromAttached(GroupCode::ToAttached(88)), 88},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.code, c.expected);
    // ToAttached subtracts 65536 and FromAttached undoes it; IsAttached tells the two ranges apart
    // even for None.
    EXPECT_TRUE(GroupCode::IsAttached(GroupCode::ToAttached(GroupCode::None)));
    EXPECT_FALSE(GroupCode::IsAttached(GroupCode::None));
}

} // namespace
