/*
 * Table-driven check of the command line that a code-selection slot produces for each symbology
 * family. Each SCommandCase builds a slot for a reader type, release, pdf flag and family code
 * through familytest::Build, applies its change to the built family, and compares
 * familytest::Commands with the expected line. A MessageBoxRecorder is set up for every case, so a
 * case also fails if building or changing the family raises any message box. The case labels
 * become the test names through the generator given to INSTANTIATE_TEST_SUITE_P.
 */
#include "symbology/families/Code128Family.h"
#include "symbology/families/CodeFamily.h"
#include "symbology/families/CodeSelectionSlot.h"
#include "symbology/families/PharmacodeFamily.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/symbology/families/FamilyTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using familytest::SetFlags;

// The label is used as the test name, so it may hold only letters, digits and underscores. The
// change runs on the built family before the line is read, and line is the expected command
// string.
struct SCommandCase {
    const char* label;
    int type;
    int release;
    int pdf;
    int code;
    std::function<void(CCodeFamily&)> change;
    const char* line;
};

// A no-op change, which keeps the built family's default values.
void Defaults(CCodeFamily&)
{
}

// The first case builds family code 0 and expects an empty line. Adjacent string literals in each
// case join into a single expected string.
const SCommandCase kCommandCases[] = {
    {"Empty", 2, 204, 0, 0, Defaults, ""},
    {"Code25Defaults", 2, 204, 0, 1, Defaults, "AC1" "2" "04" "99"},
    {"Code25CipHasNoCheckNorLengths", 2, 204, 0, 1, [](CCodeFamily& f) { f.Members().SetValue(0, 0); }, "AC5"},
    {"Code39Defaults", 2, 204, 0, 3, Defaults, "AB1" "1" "AB*" "01" "99"},
    {"Code39CheckAfterStandardAndFullAscii", 2, 204, 0, 3,
     [](CCodeFamily& f) {
         SetFlags(f.Members(), {1, 1, 1, 1});
         f.GeneralOptions().SetValue(2, 0);
     },
     "AB1" "3" "AB2" "3" "AB3" "AB4" "AB*" "01" "99"},
    {"CodabarDefaults", 2, 204, 0, 4, Defaults, "AD11" "1" "AD*" "01" "99"},
    {"CodabarOptionAfterStandardRowsOnly", 2, 204, 0, 4,
     [](CCodeFamily& f) {
         SetFlags(f.Members(), {0, 1, 0, 1});
         f.FamilyOptions().SetValue(1, 0);
     },
     "AD12" "2" "AD232" "AD*" "01" "99"},
    {"Code128WithLengths", 2, 204, 0, 5, Defaults, "EQ0" "AI11" "AIL" "01" "99"},
    {"Code128IsbtOnlySendsNoLengths", 2, 204, 0, 5, [](CCodeFamily& f) { SetFlags(f.Members(), {0, 0, 1}); },
     "EQ0" "AI31"},
    {"Code128GsSentOnStandardReader600", 1, 600, 0, 5,
     [](CCodeFamily& f) {
         // If the family built for code 5 were not a CCode128Family, the reference cast would
         // throw std::bad_cast, and gtest reports that as a failure of the case.
         auto& c = dynamic_cast<CCode128Family&>(f);
         c.GsSubstitution().SetValue(1, 0);
         c.GsCharacter().SetValue(0x1D, 0);
     },
     "EQ0" "AI11" "Aa1" "EP1D"},
    {"Code128GsShownButNotSentOnType3", 3, 108, 0, 5,
     [](CCodeFamily& f) { dynamic_cast<CCode128Family&>(f).GsSubstitution().SetValue(1, 0); }, "EQ0" "AI11"},
    {"Code128WithoutFamilyOptions", 8, 200, 0, 5, Defaults, "AI11"},
    {"EanUpcType2", 2, 204, 0, 2, Defaults, "AA1" "AP0" "AAG1" "AAH1" "AAJ1" "AAI1"},
    {"EanUpcType8LeavesCheckDigitsOut", 8, 200, 0, 2, Defaults, "AA1" "AP0" "AAG0" "AAH0" "AAJ0" "AAI0"},
    {"EanUpcStandardReaderHasNoIsbn", 1, 500, 0, 2, Defaults, "AA1" "AAG1" "AAH1" "AAJ1" "AAI1"},
    {"Code93", 2, 204, 0, 6, Defaults, "AK1"},
    {"Code16K", 2, 204, 0, 11, Defaults, "AJ1"},
    {"Code49", 2, 204, 0, 13, Defaults, "AM1"},
    {"CodablockA", 2, 204, 0, 15, Defaults, "AO1"},
    {"Pdf417", 2, 204, 1, 16, Defaults, "AR1"},
    {"Msi", 2, 204, 0, 7, [](CCodeFamily& f) { f.FamilyOptions().SetValue(4, 0); }, "AE5"},
    {"Code11", 2, 204, 0, 9, [](CCodeFamily& f) { f.FamilyOptions().SetValue(6, 0); }, "AG42"},
    {"DeltaIbm", 2, 204, 0, 10, Defaults, "AH1"},
    {"PlesseyCheckAfterEveryMember", 2, 204, 0, 8,
     [](CCodeFamily& f) {
         SetFlags(f.Members(), {1, 1});
         f.FamilyOptions().SetValue(2, 0);
     },
     "AF1" "3" "AF2" "3"},
    {"Telepen", 2, 204, 0, 12, Defaults, "AL1" "1"},
    {"CodablockF", 2, 204, 0, 14, [](CCodeFamily& f) { SetFlags(f.Members(), {1, 1}); }, "AN1" "AN2"},
    {"PharmacodeDefaults", 8, 210, 0, 17, Defaults, "AQ1" "02" "16" "AQA" "06"},
    {"Rss5ExpandedAndRss14", 11, 300, 0, 18, [](CCodeFamily& f) { SetFlags(f.Members(), {1, 0, 1, 0, 0}); },
     "AQ11" "AQ31"},
    {"Rss3Defaults", 11, 310, 0, 18, Defaults, "AQ11"},
};

class FamilyCommands : public ::testing::TestWithParam<SCommandCase> {};

TEST_P(FamilyCommands, SlotLine)
{
    const SCommandCase& c = GetParam();
    test::MessageBoxRecorder boxes;
    CCodeSelectionSlot slot;
    familytest::Build(slot, c.type, c.release, c.pdf, c.code);
    ASSERT_NE(slot.GetCurrentFamily(), nullptr);
    // This guards the case so that its change runs on the family it was written for.
    ASSERT_EQ(slot.GetCurrentFamily()->GetFamilyCode(), c.code);
    c.change(*slot.GetCurrentFamily());
    EXPECT_EQ(familytest::Commands(slot), c.line);
    EXPECT_EQ(boxes.Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(ByFamily, FamilyCommands, ::testing::ValuesIn(kCommandCases),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace
