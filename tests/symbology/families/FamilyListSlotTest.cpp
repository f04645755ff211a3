/*
 * Checks which families a code selection slot offers on each reader and how its starting family is
 * chosen. The parameterized list test builds a slot for a reader type, release and PDF flag. It
 * compares the families, in order, as the short tokens of kTokens, and requires the labels of the
 * Code Family parameter to equal the family display names one for one. The catalogue test pins the
 * code, display name and key of each listed EFamily value. The default tests check the starting
 * family of numbered slots, the empty-family fallback, the warning for an unknown code, and that
 * rebuilding restores defaults.
 */
#include "symbology/families/CodeFamily.h"
#include "symbology/families/CodeFamilyCatalogue.h"
#include "symbology/families/CodeSelectionSlot.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/symbology/families/FamilyTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

namespace {

// Short names of the families in the expected lists.
const std::map<std::string, EFamily> kTokens = {
    {"E", EFamily::Empty},        {"25", EFamily::Code25},        {"EAN", EFamily::EanUpc},
    {"39", EFamily::Code39},      {"CBR", EFamily::Codabar},      {"128L", EFamily::Code128},
    {"128", EFamily::Code128NoLength}, {"93", EFamily::Code93},   {"MSI", EFamily::Msi},
    {"PL", EFamily::Plessey},     {"C11", EFamily::Code11},       {"DIBM", EFamily::DeltaIbm},
    {"16K", EFamily::Code16K},    {"TEL", EFamily::Telepen},      {"49", EFamily::Code49},
    {"CBF", EFamily::CodablockF}, {"CBA", EFamily::CodablockA},   {"PDF", EFamily::Pdf417},
    {"PH", EFamily::Pharmacode},  {"RSS5", EFamily::Rss},         {"RSS3", EFamily::Rss3},
};

// Builds the space-separated token string in slot order. The inner loop scans the whole map for
// each family, so a family missing from kTokens adds nothing instead of failing.
std::string Tokens(const CCodeSelectionSlot& slot)
{
    std::string out;
    for (int i = 0; i < slot.GetFamilyCount(); ++i)
        for (const auto& [token, family] : kTokens) {
            if (slot.GetFamily(i)->GetFamily() != family)
                continue;
            if (!out.empty())
                out += ' ';
            out += token;
        }
    return out;
}

struct SListCase {
    int type;
    int release;
    int pdf;
    const char* families;
};

// Type 8, release 210 without PDF offers PL, TEL and PH. With PDF it drops those three and offers
// CBF, CBA and PDF. Release 209 lists 128 instead of 128L.
const SListCase kListCases[] = {
    {1, 500, 0, "E 25 EAN 39 CBR 128 93"},
    {1, 600, 1, "E 25 EAN 39 CBR 128 93"},
    {3, 108, 1, "E 25 EAN 39 CBR 128 93"},
    {10, 100, 0, "E 25 EAN 39 CBR 128 93"},
    {8, 210, 0, "E 25 EAN 39 CBR 128L 93 PL 16K DIBM 49 MSI TEL PH"},
    {8, 210, 1, "E 25 EAN 39 CBR 128L 93 16K DIBM 49 MSI CBF CBA PDF"},
    {8, 209, 0, "E 25 EAN 39 CBR 128 93 PL 16K DIBM 49 MSI C11 TEL CBF CBA"},
    {8, 110, 0, "E 25 EAN 39 CBR 128L 93 PL 16K DIBM 49 MSI TEL"},
    {11, 300, 1, "E 25 EAN 39 CBR 128L 93 RSS5 PDF"},
    {11, 310, 0, "E 25 EAN 39 CBR 128L 93 RSS3 PL 16K DIBM 49 MSI C11 TEL"},
    {14, 311, 0, "E 25 EAN 39 CBR 128L 93 RSS5 PL 16K DIBM 49 MSI C11 TEL"},
    {14, 312, 1, "E 25 EAN 39 CBR 128L 93 RSS3 PDF"},
    {19, 100, 0, "E 25 EAN 39 CBR 128L 93 RSS3 PL MSI"},
    {2, 204, 1, "E 25 EAN 39 CBR 128L 93 PL 16K DIBM 49 MSI C11 TEL CBF CBA PDF"},
    {2, 203, 0, "E 25 EAN 39 CBR 128 93 PL 16K DIBM 49 MSI C11 TEL CBF CBA"},
    {2, 310, 1, "E 25 EAN 39 CBR 128L 93 RSS3 PDF"},
    {5, 300, 0, "E 25 EAN 39 CBR 128L 93 RSS3 PL 16K DIBM 49 MSI C11 TEL"},
    {6, 207, 0, "E 25 EAN 39 CBR 128 93 PL 16K DIBM 49 MSI C11 TEL CBF CBA"},
    {15, 101, 0, "E 25 EAN 39 CBR 128 93 RSS3 PL 16K DIBM 49 MSI C11 TEL"},
    {16, 103, 0, "E 25 EAN 39 CBR 128L 93 RSS3 PL 16K DIBM 49 MSI C11 TEL"},
    {0, 100, 0, "E 25 EAN 39 CBR 128 93 PL 16K DIBM 49 MSI C11 TEL CBF CBA"},
};

class FamilyList : public ::testing::TestWithParam<SListCase> {};

TEST_P(FamilyList, OffersTheReadersFamiliesInOrder)
{
    const SListCase& c = GetParam();
    CCodeSelectionSlot slot;
    // Default code 1 only completes the build; this test reads the list, not the chosen family.
    familytest::Build(slot, c.type, c.release, c.pdf, 1);
    EXPECT_EQ(Tokens(slot), c.families);
    // The labels of the "Code Family" parameter are the display names in list order.
    const std::vector<std::string>& labels = slot.CodeFamilyItem().GetLabels();
    // ASSERT rather than EXPECT, so the indexed loop below never reads past the labels.
    ASSERT_EQ(static_cast<int>(labels.size()), slot.GetFamilyCount());
    for (int i = 0; i < slot.GetFamilyCount(); ++i)
        EXPECT_EQ(labels[i], slot.GetFamily(i)->GetName());
}

// Names come from the reader values; type 8, release 210 with PDF gives T8R210Pdf. Each triple in
// the table yields a distinct name, as gtest requires.
INSTANTIATE_TEST_SUITE_P(ByReader, FamilyList, ::testing::ValuesIn(kListCases), [](const auto& info) {
    std::ostringstream name;
    name << "T" << info.param.type << "R" << info.param.release << (info.param.pdf ? "Pdf" : "");
    return name.str();
});

TEST(FamilyCatalogue, NamesKeysAndCodes)
{
    struct SEntry {
        EFamily family;
        int code;
        const char* name;
        const char* key;
    };
    const SEntry entries[] = {
        {EFamily::Empty, 0, "Empty Family", "CODEEMPTYFamily"},
        {EFamily::Code25, 1, "Code 2/5 Family", "CODE25Family"},
        {EFamily::EanUpc, 2, "EAN/UPC Family", "EANUPCFamily"},
        {EFamily::Code39, 3, "Code 39 Family", "CODE39Family"},
        {EFamily::Codabar, 4, "CODABAR Family", "CODECODABARFamily"},
        {EFamily::Code128, 5, "Code 128 Family", "CODE128Family"},
        {EFamily::Code128NoLength, 5, "Code 128 Family", "CODE128Family"},
        {EFamily::Code93, 6, "Code 93 Family", "CODE93Family"},
        {EFamily::Msi, 7, "MSI Family", "CODEMSIFamily"},
        {EFamily::Plessey, 8, "Code Plessey Family", "CODEPLESSEYFamily"},
        {EFamily::Code11, 9, "Code 11 Family", "CODE11Family"},
        {EFamily::DeltaIbm, 10, "Code Delta IBM  Family", "CODEDELTAIBMFamily"},
        {EFamily::Code16K, 11, "Code 16K Family", "CODE16KFamily"},
        {EFamily::Telepen, 12, "Code Telepen Family", "CODETELEPENFamily"},
        {EFamily::Code49, 13, "Code 49 Family", "CODE49Family"},
        {EFamily::CodablockF, 14, "Code Codablock-F Family", "CODECODABLOCKAFamily"},
        {EFamily::CodablockA, 15, "Code Codablock-A Family", "CODECODABLOCKAFamily"},
        {EFamily::Pdf417, 16, "Code PDF417 Family", "CODEPDF417Family"},
        {EFamily::Pharmacode, 17, "PHARMACODE Family", "CODEPHARMACODEFamily"},
        {EFamily::Rss, 18, "Code RSS Family", "CODERSSFamily"},
        {EFamily::Rss3, 18, "Code RSS Family", "CODERSSFamily"},
    };
    for (const SEntry& e : entries) {
        const SFamilyInfo& info = GetFamilyInfo(e.family);
        // The display name is streamed with the code check so a mismatch shows which entry failed.
        EXPECT_EQ(info.code, e.code) << e.name;
        EXPECT_STREQ(info.name, e.name);
        EXPECT_STREQ(info.key, e.key);
    }
}

TEST(SlotDefaults, ChoosesTheFamilyOfTheDefaultCode)
{
    test::MessageBoxRecorder boxes;
    // Five slots on one reader (type 11, release 300, PDF), numbered 1 to 5 by Build, each with
    // its own default code.
    CCodeSelectionSlot slots[5];
    const int codes[] = {1, 2, 3, 5, 16};
    for (int i = 0; i < 5; ++i)
        familytest::Build(slots[i], 11, 300, 1, codes[i], i + 1);
    const char* expected[] = {"Code 2/5 Family", "EAN/UPC Family", "Code 39 Family", "Code 128 Family",
                              "Code PDF417 Family"};
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(slots[i].GetCurrentFamily(), nullptr);
        EXPECT_EQ(slots[i].GetCurrentFamily()->GetName(), expected[i]);
        EXPECT_TRUE(slots[i].IsDefault());
        // Page ids follow the slot number: slot 1 gets 12 and slot 5 gets 16, for the family
        // parameter and the current family's members alike.
        EXPECT_EQ(slots[i].CodeFamilyItem().GetPageId(), 12 + i);
        EXPECT_EQ(slots[i].GetCurrentFamily()->Members().GetPageId(), 12 + i);
    }
    EXPECT_EQ(boxes.Count(), 0);
}

// A PDF reader of the short lists (standard reader, radio guns) has no PDF417 family; its slot 5
// falls back to the empty family instead of a choice that names nothing.
TEST(SlotDefaults, MissingDefaultFallsBackToEmptyWithoutWarning)
{
    // The list table above shows these types without PDF417 even when PDF is set, so default code
    // 16 matches nothing.
    for (int type : {1, 3, 10}) {
        test::MessageBoxRecorder boxes;
        CCodeSelectionSlot slot;
        familytest::Build(slot, type, 600, 1, 16, 5);
        // The fallback selects list index 0, the empty family. It sends an empty line and still
        // counts as default.
        EXPECT_EQ(slot.CodeFamilyItem().GetCurrent(), 0);
        ASSERT_NE(slot.GetCurrentFamily(), nullptr);
        EXPECT_EQ(slot.GetCurrentFamily()->GetFamilyCode(), 0);
        EXPECT_EQ(familytest::Commands(slot), "");
        EXPECT_TRUE(slot.IsDefault());
        EXPECT_EQ(boxes.Count(), 0) << "type " << type;
    }
}

TEST(SlotDefaults, SelectFamilyByUnknownCodeWarnsAndKeepsTheChoice)
{
    test::MessageBoxRecorder boxes;
    CCodeSelectionSlot slot;
    // Reader type 1, release 500 has no Pharmacode family, so code 17 below matches nothing.
    familytest::Build(slot, 1, 500, 0, 3);
    slot.SelectFamilyByCode(17);
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().text, "WARNING : no matching with code selection ( 1 )");
    EXPECT_EQ(boxes.Last().caption, "Warning");
    EXPECT_EQ(boxes.Last().icon, ui::MsgIcon::Warning);
    // The failed selection leaves the default Code 39 family, code 3, in place.
    EXPECT_EQ(slot.GetCurrentFamily()->GetFamilyCode(), 3);
}

TEST(SlotDefaults, RebuildingDiscardsTheValues)
{
    CCodeSelectionSlot slot;
    familytest::Build(slot, 2, 204, 0, 3);
    // Minimum length 7 makes the slot non-default. Building again recreates the families, so the
    // minimum returns to 1.
    slot.GetCurrentFamily()->MinLength().SetValue(7, 0);
    EXPECT_FALSE(slot.IsDefault());
    familytest::Build(slot, 2, 204, 0, 3);
    EXPECT_TRUE(slot.IsDefault());
    EXPECT_EQ(slot.GetCurrentFamily()->MinLength().GetCurrent(), 1);
}

} // namespace
