/*
 * Checks how a CCodeSelectionSlot writes its current code family to XML and reads it back. Each
 * test builds a slot with familytest::Build, whose last two arguments pick the family code and the
 * Number attribute. It then either compares the Xml output, or reads text through ReadXml or
 * SetFromText and compares the resulting Commands, flags and values. Written XML holds the
 * CodeFamily key and then only the items that differ from their defaults, in the family's own
 * order. Reading leaves the slot as it was for any key, label or value it cannot match.
 */
#include "symbology/families/Code128Family.h"
#include "symbology/families/CodeFamily.h"
#include "symbology/families/CodeSelectionSlot.h"
#include "symbology/families/PharmacodeFamily.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/symbology/families/FamilyTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using familytest::Build;
using familytest::SetFlags;
using familytest::Xml;

class FamilyXml : public ::testing::Test {
protected:
    // Each test gets a fresh recorder; the loading tests require its Count() to stay 0, so a load
    // that raises a message box fails them.
    test::MessageBoxRecorder boxes;
};

TEST_F(FamilyXml, FamilyAtDefaultsWritesOnlyItsKey)
{
    CCodeSelectionSlot slot;
    Build(slot, 2, 204, 0, 3, 3);
    // At defaults only the CodeFamily key goes out, inside a Code element whose Number is Build's
    // last argument; each element's text starts on a new line.
    EXPECT_EQ(Xml(slot), "<Code Number=\"3\">\n"
                         "<CodeFamily>\nCODE39Family</CodeFamily>\n"
                         "</Code>\n");
}

TEST_F(FamilyXml, ChangedParametersFollowInTheFamilysOrder)
{
    CCodeSelectionSlot slot;
    Build(slot, 2, 204, 0, 3, 1);
    CCodeFamily& family = *slot.GetCurrentFamily();
    // Members {1,1,0,0} selects rows 0 and 1, written as two bracketed labels. MaxLength is set
    // before GeneralOptions, yet the options come first in the expected text, so output follows
    // the family's item order and not the order of the changes.
    SetFlags(family.Members(), {1, 1, 0, 0});
    family.MaxLength().SetValue(40, 0);
    family.GeneralOptions().SetValue(1, 0);
    EXPECT_EQ(Xml(slot), "<Code Number=\"1\">\n"
                         "<CodeFamily>\nCODE39Family</CodeFamily>\n"
                         "<Code39FamilyMembers>\n[Standard Code 39][Full ASCII Code 39]</Code39FamilyMembers>\n"
                         "<Code39GeneralOptions>\n[Check Digit control and transmission]</Code39GeneralOptions>\n"
                         "<Code39MaxCodeLength>\n40</Code39MaxCodeLength>\n"
                         "</Code>\n");
}

TEST_F(FamilyXml, PharmacodeWritesOptionsRatioThenLengths)
{
    CCodeSelectionSlot slot;
    Build(slot, 8, 210, 0, 17, 2);
    // Only the derived type has the Pharmacode items, and a dynamic_cast to a reference throws
    // std::bad_cast if the slot built another family, which fails the test.
    auto& family = dynamic_cast<CPharmacodeFamily&>(*slot.GetCurrentFamily());
    family.FamilyOptions().SetValue(1, 0);
    family.OverflowRatio().SetValue(9, 0);
    family.MinLength().SetValue(3, 0);
    family.MaxLength().SetValue(12, 0);
    EXPECT_EQ(Xml(slot), "<Code Number=\"2\">\n"
                         "<CodeFamily>\nCODEPHARMACODEFamily</CodeFamily>\n"
                         "<PHARMACODEFamilyOptions>\n[Code TX Direction Reverse]</PHARMACODEFamilyOptions>\n"
                         "<OverflowRatio>\n9</OverflowRatio>\n"
                         "<PharmacodeMinCodeLength>\n3</PharmacodeMinCodeLength>\n"
                         "<PharmacodeMaxCodeLength>\n12</PharmacodeMaxCodeLength>\n"
                         "</Code>\n");
}

TEST_F(FamilyXml, Code25CipWritesOnlyItsMember)
{
    CCodeSelectionSlot slot;
    Build(slot, 2, 204, 0, 1, 1);
    CCodeFamily& family = *slot.GetCurrentFamily();
    // Row 0 in both lists writes Members but leaves GeneralOptions out, so row 0 differs from the
    // members list's default but matches the options list's default.
    family.Members().SetValue(0, 0);
    family.GeneralOptions().SetValue(0, 0);
    EXPECT_EQ(Xml(slot), "<Code Number=\"1\">\n"
                         "<CodeFamily>\nCODE25Family</CodeFamily>\n"
                         "<Code25FamilyMembers>\n[Code CIP/HR]</Code25FamilyMembers>\n"
                         "</Code>\n");
}

TEST_F(FamilyXml, Code128GsParametersOnlyWhereShown)
{
    // Each tuple gives Build's first two arguments and whether the GS elements must appear. The
    // search needs both elements together and in this order, and the XML is printed if the check
    // fails.
    for (const auto& [type, release, shown] : {std::tuple{3, 108, true}, std::tuple{2, 204, false}}) {
        CCodeSelectionSlot slot;
        Build(slot, type, release, 0, 5, 4);
        dynamic_cast<CCode128Family&>(*slot.GetCurrentFamily()).GsSubstitution().SetValue(1, 0);
        dynamic_cast<CCode128Family&>(*slot.GetCurrentFamily()).GsCharacter().SetValue(29, 0);
        const std::string xml = Xml(slot);
        EXPECT_EQ(xml.find("<Code128GSSubstitution>\nEnable GS Sustitution in EAN128</Code128GSSubstitution>\n"
                           "<Code128GSSubstitutionCharacter>\n29</Code128GSSubstitutionCharacter>\n")
                      != std::string::npos,
                  shown)
            << xml;
    }
}

TEST_F(FamilyXml, RoundTripLoadsChoiceAndValuesAsDeviceValues)
{
    CCodeSelectionSlot written;
    // Written and read slots start from the same Build arguments, so any difference after loading
    // comes from the XML alone.
    Build(written, 2, 204, 0, 3, 2);
    // Moving to family 4 after building on 3 makes the CodeFamily key itself part of what has to
    // round-trip.
    written.SelectFamilyByCode(4);
    CCodeFamily& family = *written.GetCurrentFamily();
    SetFlags(family.Members(), {0, 1, 1, 0});
    family.FamilyOptions().SetValue(1, 0);
    family.MinLength().SetValue(6, 0);
    family.MaxLength().SetValue(20, 0);

    CCodeSelectionSlot read;
    Build(read, 2, 204, 0, 3, 2);
    ASSERT_TRUE(familytest::ReadXml(read, Xml(written)));
    CCodeFamily& loaded = *read.GetCurrentFamily();
    EXPECT_EQ(loaded.GetFamilyCode(), 4);
    // SetFlags {0,1,1,0} sets rows 1 and 2, which Flags lists as "1 2".
    EXPECT_EQ(familytest::Flags(loaded.Members()), "1 2");
    EXPECT_EQ(familytest::Flags(loaded.FamilyOptions()), "1");
    EXPECT_EQ(loaded.MinLength().GetCurrent(), 6);
    EXPECT_EQ(loaded.MaxLength().GetCurrent(), 20);
    // After loading, change state 1 reads 0 for both the family item and the members, yet
    // IsDefault is still false because the values differ from the defaults.
    EXPECT_EQ(read.CodeFamilyItem().GetChangeState(1), 0);
    EXPECT_EQ(loaded.Members().GetChangeState(1), 0);
    EXPECT_FALSE(read.IsDefault());
    EXPECT_EQ(familytest::Commands(read), familytest::Commands(written));
    EXPECT_EQ(boxes.Count(), 0);
}

// Some check-digit labels end in a blank; the brackets keep it through the reader's trimming.
TEST_F(FamilyXml, LabelsEndingInABlankRoundTrip)
{
    CCodeSelectionSlot written;
    // The written slot is on family 7 with option row 3, and the reader starts on family 3. Its
    // command line can only become the expected one if both the family key and the label with its
    // trailing blank match.
    Build(written, 2, 204, 0, 7, 1);
    written.GetCurrentFamily()->FamilyOptions().SetValue(3, 0);
    CCodeSelectionSlot read;
    Build(read, 2, 204, 0, 3, 1);
    ASSERT_TRUE(familytest::ReadXml(read, Xml(written)));
    EXPECT_EQ(familytest::Commands(read), "AE4");
}

TEST_F(FamilyXml, SharedCodablockKeyReadsAsCodablockF)
{
    CCodeSelectionSlot slot;
    Build(slot, 2, 204, 0, 3, 1);
    // There is no CodeFamilyName here, so the shared key picks code 14. The members element after
    // it is then applied to that family.
    ASSERT_TRUE(familytest::ReadXml(slot, "<Code Number=\"1\"><CodeFamily>CODECODABLOCKAFamily</CodeFamily>"
                                          "<CODECODABLOCKFFamilymembers>[EAN]</CODECODABLOCKFFamilymembers></Code>"));
    EXPECT_EQ(slot.GetCurrentFamily()->GetFamilyCode(), 14);
    EXPECT_EQ(familytest::Flags(slot.GetCurrentFamily()->Members()), "1");
}

// Codablock-A is saved under the key it shares with Codablock-F; the family name saved beside it
// brings the A choice back.
TEST_F(FamilyXml, CodablockAChoiceSurvivesSaveAndReload)
{
    CCodeSelectionSlot written;
    Build(written, 2, 204, 0, 3, 5);
    written.SelectFamilyByCode(15);
    const std::string xml = Xml(written);
    // At defaults the A choice writes its shared key plus the name element and nothing else.
    EXPECT_EQ(xml, "<Code Number=\"5\">\n"
                   "<CodeFamily>\nCODECODABLOCKAFamily</CodeFamily>\n"
                   "<CodeFamilyName>\nCode Codablock-A Family</CodeFamilyName>\n"
                   "</Code>\n");
    CCodeSelectionSlot read;
    Build(read, 2, 204, 0, 3, 5);
    ASSERT_TRUE(familytest::ReadXml(read, xml));
    EXPECT_EQ(read.GetCurrentFamily()->GetFamilyCode(), 15);
    EXPECT_EQ(familytest::Commands(read), "AO1");

    CCodeSelectionSlot bySetter;
    Build(bySetter, 2, 204, 0, 3, 5);
    // The key alone lands on 14. The name only acts when it shares the current key, so it has to
    // come after the key to move the slot to 15.
    bySetter.SetFromText("CodeFamily", "CODECODABLOCKAFamily");
    EXPECT_EQ(bySetter.GetCurrentFamily()->GetFamilyCode(), 14);
    bySetter.SetFromText("CodeFamilyName", "Code Codablock-A Family");
    EXPECT_EQ(bySetter.GetCurrentFamily()->GetFamilyCode(), 15);
    // A name that does not share the current key changes nothing.
    bySetter.SetFromText("CodeFamilyName", "Code 39 Family");
    EXPECT_EQ(bySetter.GetCurrentFamily()->GetFamilyCode(), 15);
}

// A member with its own length limits: the lengths saved with it come back.
TEST_F(FamilyXml, Code25MemberLengthsSurviveSaveAndReload)
{
    CCodeSelectionSlot written;
    Build(written, 2, 204, 0, 1, 1);
    CCodeFamily& family = *written.GetCurrentFamily();
    family.Members().SetValue(4, 0); // Matrix 2/5: minimum 1 allowed
    family.MinLength().SetRange(1, 99);
    family.MinLength().SetValue(2, 0);
    CCodeSelectionSlot read;
    Build(read, 2, 204, 0, 1, 1);
    ASSERT_TRUE(familytest::ReadXml(read, Xml(written)));
    EXPECT_EQ(familytest::Flags(read.GetCurrentFamily()->Members()), "4");
    EXPECT_EQ(read.GetCurrentFamily()->MinLength().GetCurrent(), 2);
    EXPECT_EQ(familytest::Commands(read), "AC4" "2" "02" "99");
}

TEST_F(FamilyXml, UnknownKeysAndTextsChangeNothing)
{
    CCodeSelectionSlot slot;
    Build(slot, 2, 204, 0, 3, 1);
    // Each element fails in a different way: an unknown family name, a length of 250, a
    // non-numeric length and an unknown key. ReadXml still answers true, and the slot stays on
    // family 3 at its defaults.
    ASSERT_TRUE(familytest::ReadXml(slot, "<Code Number=\"1\"><CodeFamily>NOSUCHFamily</CodeFamily>"
                                          "<Code39MinCodeLength>250</Code39MinCodeLength>"
                                          "<Code39MaxCodeLength>abc</Code39MaxCodeLength>"
                                          "<Whatever>1</Whatever></Code>"));
    EXPECT_EQ(slot.GetCurrentFamily()->GetFamilyCode(), 3);
    EXPECT_TRUE(slot.IsDefault());
    EXPECT_EQ(familytest::Commands(slot), "AB1" "1" "AB*" "01" "99");
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(FamilyXml, SetFromTextChoosesByKeyThenPassesTheKeyOn)
{
    CCodeSelectionSlot slot;
    Build(slot, 2, 204, 0, 3, 1);
    // Once the family key has switched the slot to MSI, later keys are handed to that family to
    // match against its own labels.
    slot.SetFromText("CodeFamily", "CODEMSIFamily");
    slot.SetFromText("CodeMSIFamilyOptions", "[Type 1 Check Control]"); // not an MSI label: kept
    EXPECT_EQ(familytest::Commands(slot), "AE1");
    slot.SetFromText("CodeMSIFamilyOptions", "[MOD10 Check digit control-trasnmission]");
    EXPECT_EQ(familytest::Commands(slot), "AE3");
}

// A single-choice list read from a file names one row or keeps its choice, so that no option
// or length goes out without the member it follows.
TEST_F(FamilyXml, SingleChoiceListsTakeOneRowOnly)
{
    // Each case reads one element into a fresh slot on the given family and compares the whole
    // command line.
    struct Case {
        int family;
        const char* element;
        const char* line;
    };
    // Bogus labels, two rows for a single choice, empty text and unknown labels all leave the
    // family's starting line. Only the last Telepen case names one valid row, and it moves the
    // line from AL1 to AL2.
    const Case cases[] = {
        {1, "<Code25FamilyMembers>[bogus]</Code25FamilyMembers>", "AC1" "2" "04" "99"},
        {1, "<Code25FamilyMembers>[Interleaved 2/5][Matrix 2/5 (3 Bars)]</Code25FamilyMembers>",
         "AC1" "2" "04" "99"},
        {1, "<Code25GeneralOptions></Code25GeneralOptions>", "AC1" "2" "04" "99"},
        {3, "<Code39GeneralOptions>[x]</Code39GeneralOptions>", "AB1" "1" "AB*" "01" "99"},
        {12, "<CodeTELEPENFamilyMembers>[Numeric][Alphanumeric]</CodeTELEPENFamilyMembers>", "AL1" "1"},
        {12, "<CodeTELEPENFamilyOptions>[none]</CodeTELEPENFamilyOptions>", "AL1" "1"},
        {12, "<CodeTELEPENFamilyMembers>[Alphanumeric]</CodeTELEPENFamilyMembers>", "AL2" "1"},
    };
    for (const Case& c : cases) {
        CCodeSelectionSlot slot;
        Build(slot, 2, 204, 0, c.family, 1);
        ASSERT_TRUE(familytest::ReadXml(slot, std::string("<Code Number=\"1\">") + c.element + "</Code>"));
        EXPECT_EQ(familytest::Commands(slot), c.line) << c.element;
    }

    CCodeSelectionSlot pharmacode;
    Build(pharmacode, 8, 210, 0, 17, 1);
    // Naming both directions at once in Pharmacode's single-choice options list is refused in the
    // same way.
    ASSERT_TRUE(familytest::ReadXml(pharmacode, "<Code Number=\"1\"><PHARMACODEFamilyOptions>[Code TX Direction "
                                                "Normal][Code TX Direction Reverse]</PHARMACODEFamilyOptions></Code>"));
    EXPECT_EQ(familytest::Commands(pharmacode), "AQ1" "02" "16" "AQA" "06");
}

} // namespace
