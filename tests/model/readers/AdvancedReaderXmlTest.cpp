/*
 * Tests how an advanced reader saves to and loads from XML. Each test builds readers with
 * MakeReader and changes items with SetValue(…, 0). It then either compares SaveXml's text with an
 * exact expected file, or loads that text into a fresh reader with LoadXml and checks the values.
 * Wrap, Numbered and EmptyFields assemble the expected text. ChangeAll gives all four advanced
 * groups some content. The cases cover numbered wrappers, round trips, code names with trailing
 * blanks, wrappers and texts that loading skips, a key shared between two groups, and interface
 * elements that depend on release and kind of interface.
 */
#include "tests/model/readers/AdvancedReaderTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using advreadertest::Element;
using advreadertest::MakeReader;
using advreadertest::RowNamed;

namespace {

class AdvancedReaderXml : public advreadertest::AdvancedReaderFixture {};

// The identity block that starts every expected file, built for release 206, which is the release
// MakeReader defaults to.
const std::string kIdentity = rmtest::IdentityXml("STANDARD READER", 206, "", "", 0, 3, 1, 0);

// Places a body inside the Configuration and Reader root elements, with each tag on its own line
// as the saved text has it.
std::string Wrap(const std::string& body)
{
    return "<Configuration>\n<Reader>\n" + body + "</Reader>\n</Configuration>\n";
}

// Numbers in the text start at 1 while the arrays start at 0, so index 2 of the field arrays is
// saved inside Field Number="3".
std::string Numbered(const std::string& key, int number, const std::string& body)
{
    return "<" + key + " Number=\"" + std::to_string(number) + "\">\n" + body + "</" + key + ">\n";
}

// Emits one empty wrapper for each number from first to last inclusive; EmptyFields(1, 2) gives
// Field 1 and Field 2 with no body.
std::string EmptyFields(int first, int last)
{
    std::string text;
    for (int n = first; n <= last; ++n)
        text += Numbered("Field", n, "");
    return text;
}

// A reader with something changed in each of its four groups.
void ChangeAll(CAdvancedReader& r)
{
    // The field-adjustment identifier holds its table row plus one, while replaceCode and
    // concatCodeIdentifier below hold the row itself; all three save as the row's name.
    r.fieldCodeIdentifier[2].SetValue(RowNamed(r, "EAN 8") + 1, 0);
    r.fieldAdjustmentType[2].SetValue(3, 0);
    r.fieldNumberOfChars[2].SetValue(7, 0);
    // Characters are saved as decimal codes, so '*' appears as "42", '-' as "45" and '/' as "47"
    // in the expected text.
    r.fieldAdjustmentCharacter.SetValue('*', 0);
    r.codeLengthTx.SetValue(1, 0);
    r.characterReplacementState[1].SetValue(1, 0);
    r.replaceCode[1].SetValue(RowNamed(r, "Code 39"), 0);
    r.charToBeReplace[1].SetValue('-', 0);
    r.charToReplace[1].SetValue('/', 0);
    r.concatenationStatus.SetValue(1, 0);
    r.concatCodeIdentifier[0].SetValue(RowNamed(r, "UPC A"), 0);
    r.concatCodeLength[1].SetValue(8, 0);
    r.concatenationResultCodeId.SetValue(1, 0);
    r.concatenationTimeOut.SetValue(20, 0);
    r.transmissionAfterTimeOut.SetValue(2, 0);
    r.noMatchResult.SetValue(1, 0);
    r.status[1].SetValue(1, 0);
    r.formats[1].CodeLength().SetValue(13, 0);
    r.formats[1].FieldCount().SetValue(2, 0);
}

} // namespace

// Unchanged items are left out, yet every Replacement (1–3), Field (1–10) and Format (1–4) wrapper
// is still written, empty when nothing in it changed. Enumerated values save as their texts, so
// adjustment type 3 becomes "Left Deletion" and result code 1 becomes "Use Code 2 ID".
TEST_F(AdvancedReaderXml, EveryGroupExactlyWithItsNumberedWrappers)
{
    auto reader = MakeReader();
    ChangeAll(*reader);
    const std::string text = SaveXml(*reader);
    const std::string expected = Wrap(
        kIdentity + "<CharacterReplacement>\n" + Numbered("Replacement", 1, "")
        + Numbered("Replacement", 2,
                   Element("CharacterReplacementState", "Enabled") + Element("ReplaceCode", "Code 39")
                       + Element("CharToBeReplace", "45") + Element("CharToReplace", "47"))
        + Numbered("Replacement", 3, "") + "</CharacterReplacement>\n" + "<FieldAdjustment>\n"
        + Element("FieldAdjustmentCharacter", "42") + Element("CodeLengthTX", "Transmitted") + EmptyFields(1, 2)
        + Numbered("Field", 3,
                   Element("FieldCodeIdentifier", "EAN 8") + Element("FieldAdjustmentType", "Left Deletion")
                       + Element("FieldNumberOfChars", "7"))
        + EmptyFields(4, 10) + "</FieldAdjustment>\n" + "<Concatenation>\n"
        + Element("ConcatenationStatus", "Enabled")
        + Numbered("ConcatenationCode", 1, Element("CodeIdentifier", "UPC A"))
        + Numbered("ConcatenationCode", 2, Element("CodeLength", "8"))
        + Element("ConcatenationResultCodeID", "Use Code 2 ID") + Element("ConcatenationTimeOut", "20")
        + Element("TransmissionAfterTimeOut", "Only Code 2 transmitted after timeout") + "</Concatenation>\n"
        + "<AdvancedFormatting>\n" + Element("NoMatchResult", "Transmit data using standard format")
        + Numbered("Format", 1, "")
        + Numbered("Format", 2,
                   Element("Status", "Enabled") + Element("MatchCodeLength", "13")
                       + Element("DivideCodeIntoFields", "2"))
        + Numbered("Format", 3, "") + Numbered("Format", 4, "") + "</AdvancedFormatting>\n");
    EXPECT_EQ(text, expected);
    // The schema check runs only where xmllint is installed, so the exact-text comparison above is
    // the part that always runs.
    if (advreadertest::HaveXmllint()) {
        EXPECT_TRUE(advreadertest::XmllintAccepts(text));
    }
}

// kolvix and the format separator are set on top of ChangeAll so that items outside the four
// groups and nested format fields also pass through the round trip.
TEST_F(AdvancedReaderXml, AReloadGivesTheSameValues)
{
    auto reader = MakeReader();
    ChangeAll(*reader);
    reader->kolvix.SetValue(1, 0);
    reader->formats[1].Field(1).Separator().SetValue(';', 0);
    const std::string text = SaveXml(*reader);

    auto loaded = MakeReader();
    ASSERT_TRUE(LoadXml(*loaded, text));
    EXPECT_EQ(SaveXml(*loaded), text);
    // The expected value comes from the source reader, not a literal, because the identifier is a
    // table row plus one and the rows depend on the reader's table.
    EXPECT_EQ(loaded->fieldCodeIdentifier[2].GetCurrent(), reader->fieldCodeIdentifier[2].GetCurrent());
    EXPECT_EQ(loaded->fieldAdjustmentType[2].GetCurrent(), 3);
    EXPECT_EQ(loaded->replaceCode[1].GetCurrent(), RowNamed(*loaded, "Code 39"));
    EXPECT_EQ(loaded->charToReplace[1].GetCurrent(), '/');
    EXPECT_EQ(loaded->concatenationTimeOut.GetCurrent(), 20);
    EXPECT_EQ(loaded->concatCodeIdentifier[0].GetCurrent(), RowNamed(*loaded, "UPC A"));
    EXPECT_EQ(loaded->noMatchResult.GetCurrent(), 1);
    EXPECT_EQ(loaded->status[1].GetCurrent(), 1);
    EXPECT_EQ(loaded->kolvix.GetCurrent(), 1);
    EXPECT_EQ(loaded->formats[1].Field(1).Separator().GetCurrent(), ';');
    // Loaded values are device values too.
    EXPECT_EQ(loaded->status[1].IsChangedFromDevice(), 0);
}

// Saving writes the table name with its blanks, and loading must still match it to the same row
// after the text has been trimmed.
TEST_F(AdvancedReaderXml, CodeNamesEndingInBlanksReadBack)
{
    // The XML reader trims texts; the code table has a name with trailing blanks.
    const std::string name = "RSS 14 Stacked and Linear      ";
    std::unique_ptr<CAdvancedReader> reader;
    // Searches class types 0 to 19 at release 400 for one whose table has this name; the ASSERT
    // below stops the test when none has it.
    for (int type = 0; type <= 19 && !reader; ++type) {
        auto candidate = MakeReader(type, 400);
        if (RowNamed(*candidate, name) >= 0)
            reader = std::move(candidate);
    }
    ASSERT_TRUE(reader) << "no table with the row";
    const int row = RowNamed(*reader, name);
    // As in ChangeAll, the field identifier and the format's match type take row + 1, while the
    // replace and concatenation codes take the row.
    reader->fieldCodeIdentifier[9].SetValue(row + 1, 0);
    reader->characterReplacementState[0].SetValue(1, 0);
    reader->replaceCode[0].SetValue(row, 0);
    reader->concatenationStatus.SetValue(1, 0);
    reader->concatCodeIdentifier[1].SetValue(row, 0);
    reader->status[0].SetValue(1, 0);
    reader->formats[0].MatchCodeType().SetValue(row + 1, 0);
    const std::string text = SaveXml(*reader);

    // The loading reader needs the same class type so that its table has the same rows.
    auto loaded = MakeReader(reader->classType, 400);
    ASSERT_TRUE(LoadXml(*loaded, text));
    EXPECT_EQ(loaded->fieldCodeIdentifier[9].GetCurrent(), row + 1);
    EXPECT_EQ(loaded->replaceCode[0].GetCurrent(), row);
    EXPECT_EQ(loaded->concatCodeIdentifier[1].GetCurrent(), row);
    EXPECT_EQ(loaded->formats[0].MatchCodeType().GetCurrent(), row + 1);
}

// Loading is expected to skip wrappers numbered 0, 11, without a Number or with a non-numeric one,
// and also out-of-range numbers and unknown texts inside valid wrappers. Each skipped item leaves
// the reader's value unchanged, so fieldNumberOfChars[0] keeps the 4 set before the load.
TEST_F(AdvancedReaderXml, WrappersOutsideTheirArraysAndBadTextsAreSkipped)
{
    auto reader = MakeReader();
    reader->fieldNumberOfChars[0].SetValue(4, 0);
    const std::string file = Wrap(
        kIdentity + "<FieldAdjustment>\n" + Numbered("Field", 0, Element("FieldNumberOfChars", "9"))
        + Numbered("Field", 11, Element("FieldNumberOfChars", "9")) + "<Field>\n"
        + Element("FieldNumberOfChars", "9") + "</Field>\n" + "<Field Number=\"x1\">\n"
        + Element("FieldNumberOfChars", "9") + "</Field>\n"
        + Numbered("Field", 1, Element("FieldNumberOfChars", "150") + Element("FieldAdjustmentType", "Sideways"))
        + Numbered("Field", 2, Element("FieldNumberOfChars", "99") + Element("FieldCodeIdentifier", "No Such Code"))
        + "</FieldAdjustment>\n" + "<CharacterReplacement>\n"
        + Numbered("Replacement", 4, Element("CharacterReplacementState", "Enabled"))
        + Numbered("Replacement", 3, Element("CharToReplace", "300")) + "</CharacterReplacement>\n"
        + "<Concatenation>\n" + Numbered("ConcatenationCode", 3, Element("CodeLength", "5"))
        + "</Concatenation>\n" + "<AdvancedFormatting>\n" + Numbered("Format", 5, Element("Status", "Enabled"))
        + Numbered("Format", 4, Element("Status", "Maybe") + Element("Unknown", "1")) + "</AdvancedFormatting>\n");
    // Loading still reports success although parts of the file were skipped.
    ASSERT_TRUE(LoadXml(*reader, file));
    EXPECT_EQ(reader->fieldNumberOfChars[0].GetCurrent(), 4);
    EXPECT_EQ(reader->fieldAdjustmentType[0].GetCurrent(), 0);
    // Field 2's count of 99 is accepted even though its unknown code name is dropped, so one bad
    // element does not discard its neighbours.
    EXPECT_EQ(reader->fieldNumberOfChars[1].GetCurrent(), 99);
    EXPECT_EQ(reader->fieldCodeIdentifier[1].GetCurrent(), 0);
    for (int f = 2; f < 10; ++f)
        EXPECT_EQ(reader->fieldNumberOfChars[static_cast<std::size_t>(f)].GetCurrent(), 0);
    for (const CParamItem& state : reader->characterReplacementState)
        EXPECT_EQ(state.GetCurrent(), 0);
    // The value 300 in Replacement 3 is rejected, so the item keeps the 255 it started with.
    EXPECT_EQ(reader->charToReplace[2].GetCurrent(), 255);
    EXPECT_EQ(reader->concatCodeLength[0].GetCurrent(), 1);
    EXPECT_EQ(reader->concatCodeLength[1].GetCurrent(), 1);
    for (const CParamItem& s : reader->status)
        EXPECT_EQ(s.GetCurrent(), 0);
}

// Both the concatenation code and the data-format code are saved as a CodeIdentifier element.
// Loading has to tell them apart by the section around them, and the data format is unchanged
// here, so no DataFormat section is written.
TEST_F(AdvancedReaderXml, ConcatenationCodesShareTheKeyOfTheDataFormatCodeIdentifier)
{
    auto reader = MakeReader();
    reader->concatenationStatus.SetValue(1, 0);
    reader->concatCodeIdentifier[0].SetValue(RowNamed(*reader, "Code 128"), 0);
    reader->concatCodeIdentifier[1].SetValue(RowNamed(*reader, "Code 93"), 0);
    const std::string text = SaveXml(*reader);
    EXPECT_EQ(text.find("<DataFormat>"), std::string::npos);

    auto loaded = MakeReader();
    ASSERT_TRUE(LoadXml(*loaded, text));
    EXPECT_EQ(loaded->codeIdentifier.GetCurrent(), 0);
    EXPECT_EQ(loaded->concatCodeIdentifier[1].GetCurrent(), RowNamed(*loaded, "Code 93"));

    // And the other way round: a data-format Code Identifier leaves the concatenation alone.
    auto dataFormat = MakeReader();
    // A raw value, not a table row, because the data-format identifier is an enumeration of its
    // own.
    dataFormat->codeIdentifier.SetValue(2, 0);
    auto other = MakeReader();
    ASSERT_TRUE(LoadXml(*other, SaveXml(*dataFormat)));
    EXPECT_EQ(other->codeIdentifier.GetCurrent(), 2);
    EXPECT_EQ(other->concatCodeIdentifier[0].GetCurrent(), 0);
}

// At release 206 the Interface section includes the serial trigger elements; baud rate 8 saves as
// "38400", and a FIFO mode of 0 saves as "Disabled". At release 205 the trigger lock is left out
// even when it has been changed.
TEST_F(AdvancedReaderXml, InterfaceElementsBySerialReleaseAndWedgeNumLock)
{
    auto reader = MakeReader(0, 206);
    reader->serialTriggerLock.SetValue(1, 0);
    reader->serialTriggerEnableCharacter.SetValue(13, 0);
    reader->fifoMode.SetValue(0, 0);
    reader->baudRate.SetValue(8, 0);
    EXPECT_NE(SaveXml(*reader).find("<Interface>\n" + Element("BaudRate", "38400") + Element("FIFOMode", "Disabled")
                                    + Element("SerialTriggerLock", "Enabled")
                                    + Element("SerialTriggerEnableCharacter", "13") + "</Interface>\n"),
              std::string::npos);
    auto loaded = MakeReader(0, 206);
    ASSERT_TRUE(LoadXml(*loaded, SaveXml(*reader)));
    EXPECT_EQ(loaded->serialTriggerLock.GetCurrent(), 1);
    EXPECT_EQ(loaded->serialTriggerEnableCharacter.GetCurrent(), 13);
    EXPECT_EQ(loaded->baudRate.GetCurrent(), 8);

    auto old = MakeReader(0, 205);
    old->serialTriggerLock.SetValue(1, 0);
    EXPECT_EQ(SaveXml(*old).find("SerialTriggerLock"), std::string::npos);

    // A wedge carries NumLock twice, with one value.
    auto wedge = MakeReader();
    // Kind 9 is the AT wedge in ALT mode, which writes NumLock twice with the same value; loading
    // both copies still gives 0.
    wedge->kindOfInterface.SetValue(9, 0);
    wedge->numLock.SetValue(0, 0);
    const std::string text = SaveXml(*wedge);
    EXPECT_NE(text.find("<Interface>\n" + Element("KindOfInterface", "WEDGE for IBM AT - ALT mode")
                        + Element("NumLock", "Toggle") + Element("NumLock", "Toggle") + "</Interface>\n"),
              std::string::npos);
    auto wedgeLoaded = MakeReader();
    ASSERT_TRUE(LoadXml(*wedgeLoaded, text));
    EXPECT_EQ(wedgeLoaded->numLock.GetCurrent(), 0);
    EXPECT_EQ(wedgeLoaded->kindOfInterface.GetCurrent(), 9);
}
