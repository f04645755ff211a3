/*
 * Checks how CAdvFormat writes its items to configuration-file XML and reads them back. Write
 * tests compare the text from XmlOf with a fixed list of elements. ReadInto wraps elements in a
 * Format element, parses them, and gives each child to ReadXml, counting the matches. Reading back
 * must yield the same XML and the same reader commands, while out-of-range or unknown text must
 * leave the format at its factory values.
 */
#include "model/xml/XmlDocument.h"
#include "symbology/formats/AdvFormat.h"
#include "symbology/identifiers/CodeIdTable.h"
#include "tests/symbology/formats/AdvFormatTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

using advtest::Build;
using advtest::SetList;
using advtest::XmlOf;

namespace {

// Puts a newline after the opening tag and after the closing tag, matching the text XmlOf is
// expected to produce byte for byte.
std::string Element(const std::string& key, const std::string& text)
{
    return "<" + key + ">\n" + text + "</" + key + ">\n";
}

// A format that leaves hardly an item at its factory value.
void Fill(CAdvFormat& format)
{
    // Values go in through SetValue, so they differ from the factory values and get written.
    format.CodeLength().SetValue(12, 0);
    format.MatchLength().SetValue(2, 0);
    SetList(format.MatchChars(), {'A', 'B'});
    format.Position().SetValue(3, 0);
    // A stored count of 2 gives three fields, as kFilledXml holds elements for fields 1 to 3.
    format.FieldCount().SetValue(2, 0);
    format.Field(0).Separator().SetValue(',', 0);
    format.Field(0).Include().SetValue(1, 0);
    format.Field(1).Kind().SetValue(1, 0);
    format.Field(1).Length().SetValue(5, 0);
    format.Field(1).Separator().SetValue('!', 0); // not used by a length field
    format.Field(2).Kind().SetValue(3, 0);
    format.Field(2).Separator().SetValue('-', 0);
    format.Field(2).TerminatorCount().SetValue(1, 0);
    SetList(format.Field(2).Terminators(), {13});
    format.Field(3).Kind().SetValue(2, 0); // beyond the field count
    format.Fixed(0).Length().SetValue(2, 0);
    SetList(format.Fixed(0).Chars(), {'#', '$'});
    format.FieldsToTransmit().SetValue(3, 0);
    SetList(format.Order(), {3, 1, 2, 6});
    format.StandardFormatting().SetValue(1, 0);
}

// Elements appear in write order. Field 1 keeps factory kind 0, so no DefineField1 is written, and
// the length field's separator is left out. Characters are written as decimal codes in brackets.
const std::string kFilledXml =
    Element("MatchCodeLength", "12") + Element("MatchStringLength", "Match with 2 Characters")
    + Element("MatchCharacters", "[65][66]") + Element("PositionFirstCharacter", "3")
    + Element("DivideCodeIntoFields", "2") + Element("FieldSeparatorCharacterFiled1", "44")
    + Element("FieldIncludeDiscardSepratorField1", "Include Separator")
    + Element("DefineField2", "Field Length") + Element("FieldLengthField2", "5")
    + Element("DefineField3", "Match Charcter") + Element("FieldSeparatorCharacterFiled3", "45")
    + Element("FieldTerminatorLengthField3", "One Field Terminator")
    + Element("FieldTerminatorCharactersField3", "[13]")
    + Element("FirstAdditionalFixedField", "2 Character First Fixed Field")
    + Element("FirstFixedFiledCharacters", "[35][36]")
    + Element("NumberOfFieldsToTransmit", "Transmit 4 fields")
    + Element("FieldOrderTransmission", "[Field 3][Field 1][Field 2][Fixed Field 1]")
    + Element("StandardFormatting", "Apply standard formatting");

// Every child of the parsed "Format" element given to the format.
int ReadInto(CAdvFormat& format, const std::string& elements)
{
    CXmlDocument doc;
    // If the load fails, root is null and the loop takes no child, so the count is 0.
    EXPECT_EQ(doc.LoadText("<Format Number=\"1\">" + elements + "</Format>"), 1);
    CXmlElement* root = doc.FindElement("Format");
    int matched = 0;
    for (CXmlElement* child = root ? root->GetFirstChild() : nullptr; child; child = root->GetNextChild())
        matched += format.ReadXml(*child);
    return matched;
}

class AdvFormatXml : public advtest::CommandFixture {};

} // namespace

TEST(AdvFormatXmlWrite, FactoryValuesWriteNothing)
{
    CAdvFormat format;
    Build(format, 1, 1);
    // A format at factory values writes no element at all.
    EXPECT_EQ(XmlOf(format), "");
}

TEST(AdvFormatXmlWrite, ElementsInOrderAndOnlyTheFieldsInUse)
{
    CAdvFormat format;
    Build(format, 1, 1);
    Fill(format);
    EXPECT_EQ(XmlOf(format), kFilledXml);
}

TEST_F(AdvFormatXml, WhatIsWrittenReadsBackToTheSameCommands)
{
    CAdvFormat written;
    Build(written, 2, 1);
    Fill(written);
    CAdvFormat read;
    Build(read, 2, 1);
    // 18 matched children, one for each element of kFilledXml.
    EXPECT_EQ(ReadInto(read, XmlOf(written)), 18);
    EXPECT_EQ(XmlOf(read), kFilledXml);
    // Equal commands show that every value written also reaches the reader.
    EXPECT_EQ(Commands(read), Commands(written));
    EXPECT_EQ(Commands(read), "HA1HB0HC12HD24142HE03HF3\r"
                              "HG02C1HH0HG105HH0HG32DHH10DHI22324HJ0HK43126HL1\r"
                              "HM1\r");
    // A file's values are the device's as well.
    EXPECT_EQ(read.Field(2).Terminators().IsChangedFromDevice(), 0);
}

namespace {

struct BadText {
    const char* key;
    const char* text;
};

} // namespace

class AdvFormatXmlRefused : public ::testing::TestWithParam<BadText> {};

TEST_P(AdvFormatXmlRefused, LeavesTheFormatAsItWas)
{
    CAdvFormat format;
    // Built without the extended flag, so a Match Charcter kind is refused as well.
    Build(format, 1, 0);
    ReadInto(format, Element(GetParam().key, GetParam().text));
    // Any value that was taken would have been written, so empty XML means each text was refused.
    EXPECT_EQ(XmlOf(format), "");
}

INSTANTIATE_TEST_SUITE_P(
    Texts, AdvFormatXmlRefused,
    ::testing::Values(BadText{"MatchStringLength", "Match with 5 Characters"},
                      BadText{"MatchCharacters", "[65][66][67][68][69]"},
                      BadText{"MatchCharacters", "[300]"}, BadText{"MatchCharacters", "[-1]"},
                      BadText{"MatchCodeLength", "100"}, BadText{"MatchCodeLength", "-1"},
                      BadText{"PositionFirstCharacter", "99999999999999999999"},
                      BadText{"DivideCodeIntoFields", "5"}, BadText{"DivideCodeIntoFields", "-1"},
                      BadText{"MatchCodeType", "Match Code Nothing"},
                      // Only a reader with the extended-format flag knows this kind.
                      BadText{"DefineField1", "Match Charcter"},
                      BadText{"FieldSeparatorCharacterFiled1", "256"},
                      BadText{"FieldTerminatorCharactersField2", "[13][10][9]"},
                      BadText{"FieldTerminatorLengthField5", "Three Field Terminators"},
                      BadText{"FirstFixedFiledCharacters", "[1][2][3][4][5][6][7]"},
                      BadText{"SecondAdditionalFixedField", "7 Character Second Fixed Field"},
                      BadText{"NumberOfFieldsToTransmit", "Transmit 8 fields"},
                      BadText{"DefineField6", "Field Length"}, BadText{"Status", "Enabled"}));

TEST(AdvFormatXmlRead, AnswersWhetherAKeyMatched)
{
    CAdvFormat format;
    Build(format, 1, 1);
    // Field numbers in keys start at 1, so Field5 is index 4 and Field0 matches nothing.
    EXPECT_EQ(format.ReadXml("FieldLengthField5", "7"), 1);
    EXPECT_EQ(format.Field(4).Length().GetCurrent(), 7);
    EXPECT_EQ(format.ReadXml("DefineField4", "Match Charcter"), 1);
    EXPECT_EQ(format.Field(3).Kind().GetCurrent(), 3);
    EXPECT_EQ(format.ReadXml("FieldLengthField0", "7"), 0);
    // An empty key matches nothing and returns 0.
    EXPECT_EQ(format.ReadXml("", ""), 0);
}

TEST(AdvFormatXmlRead, CodeNameEndingInBlanksReadsBack)
{
    const auto table = CreateCodeIdTable(2, 310, 1);
    ASSERT_TRUE(table);
    const int row = table->FindRowByLetter('u');
    ASSERT_GE(row, 0);
    // The chosen code name ends in a blank, so this checks that a trailing blank survives both the
    // write and the read.
    ASSERT_EQ(table->GetName(row).back(), ' ');
    CAdvFormat written;
    Build(written, 1, 1, table->GetRowCount());
    written.SetCodeTypes(*table);
    written.MatchCodeType().SetValue(row + 1, 0);
    CAdvFormat read;
    Build(read, 1, 1, table->GetRowCount());
    read.SetCodeTypes(*table);
    EXPECT_EQ(ReadInto(read, XmlOf(written)), 1);
    EXPECT_EQ(read.MatchCodeType().GetCurrent(), row + 1);
    // The read value is also the device value, as for every value read from a file.
    EXPECT_EQ(read.MatchCodeType().GetDevice(), row + 1);
}

TEST(AdvFormatXmlWrite, WellFormedForAnOutsideJudge)
{
    // The test is skipped when the shell finds no xmllint command.
    if (std::system("command -v xmllint >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xmllint not installed";
    CAdvFormat format;
    Build(format, 1, 1);
    Fill(format);
    std::string path;
    const int fd = platform::CreateTempFile("advlint", ".xml", path);
    ASSERT_GE(fd, 0);
    ::close(fd);
    std::ofstream(path, std::ios::binary) << "<Format Number=\"1\">\n" << XmlOf(format) << "</Format>\n";
    // The path is put in single quotes for the shell. With --noout, xmllint returns 0 for a
    // well-formed file.
    EXPECT_EQ(std::system(("xmllint --noout '" + path + "' 2>/dev/null").c_str()), 0);
    std::filesystem::remove(path);
}
