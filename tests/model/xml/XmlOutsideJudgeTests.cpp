// Files written by other tools, judged by xmllint and read by us; and our own
// output judged by xmllint.
#include "model/xml/XmlDocument.h"
#include "tests/model/xml/XmlTestSupport.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

// command -v exits with 0 only when the shell finds xmllint, and all its output is discarded.
bool HaveXmllint()
{
    return std::system("command -v xmllint >/dev/null 2>&1") == 0;
}

// xmllint's standard output for the arguments, or nothing when it fails.
// Arguments are fixed texts of this file, quoted by the caller.
std::optional<std::string> Xmllint(const std::string& arguments)
{
    // Standard error is discarded, so only xmllint's answer is read back through the pipe.
    const std::string command = "xmllint " + arguments + " 2>/dev/null";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return std::nullopt;
    std::string out;
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, got);
    // pclose gives xmllint's exit status, so a parse error or a failed query comes back as
    // nullopt.
    if (::pclose(pipe) != 0)
        return std::nullopt;
    return out;
}

std::string Quoted(const std::string& path)
{
    // Single quotes keep a path with blanks as one shell word.
    return "'" + path + "'";
}

std::string XPath(const std::string& path, const std::string& expression)
{
    // On failure the value is a text no expected value equals, so the comparison fails and shows
    // it.
    std::string value = Xmllint("--xpath \"" + expression + "\" " + Quoted(path)).value_or("<xmllint failed>");
    if (value.ends_with('\n')) // newer versions end the answer with a line break
        value.pop_back();
    return value;
}

class XmlOutsideJudge : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Where xmllint is missing, each test in this fixture is skipped rather than failed.
        if (!HaveXmllint())
            GTEST_SKIP() << "xmllint is not installed";
    }
};

TEST_F(XmlOutsideJudge, ReadsAFileFormattedByXmllint)
{
    const std::string path = test::Fixture("xml/config-xmllint.xml");
    // With --noout, xmllint prints nothing and exits with nonzero status on a parse error, so
    // has_value means the fixture is well-formed.
    ASSERT_TRUE(Xmllint("--noout " + Quoted(path)).has_value()) << "fixture is not well-formed";
    CXmlDocument doc;
    ASSERT_EQ(doc.Load(path), 1);
    EXPECT_EQ(std::to_string(doc.GetElementCount()), XPath(path, "count(//*)"));
    for (const char* leaf : {"Baud", "Parity", "DataBits", "Header", "Terminator", "Prefix", "Family"})
        EXPECT_EQ(doc.FindElement(leaf)->GetText(), XPath(path, std::string("string((//") + leaf + ")[1])"))
            << leaf;
    // The fixture passes xmllint, so this text is escaped in the file, and the reader must give
    // back the decoded "<STX>".
    EXPECT_EQ(doc.FindElement("Prefix")->GetText(), "<STX>");
    CXmlElement* reader = doc.FindElement("Reader");
    for (const char* name : {"Model", "Release", "Note"})
        EXPECT_EQ(reader->FindAttribute(name)->GetValue(), XPath(path, std::string("string(//Reader/@") + name + ")"))
            << name;
    CXmlElement* slot = doc.FindElement("Slot");
    EXPECT_EQ(slot->GetFirstAttribute()->GetValue(), "1");
    // Searching after the first Slot's index reaches the second Slot.
    EXPECT_EQ(doc.FindNextElement(slot->GetIndex(), "Slot")->GetFirstAttribute()->GetValue(), "2");
}

TEST_F(XmlOutsideJudge, ReadsAServerListWrittenByAnXmlLibrary)
{
    const std::string path = test::Fixture("xml/serverlist-etree.xml");
    ASSERT_TRUE(Xmllint("--noout " + Quoted(path)).has_value());
    CXmlDocument doc;
    ASSERT_EQ(doc.Load(path), 1);
    EXPECT_EQ(std::to_string(doc.GetElementCount()), XPath(path, "count(//*)"));
    // The second ALIAS is found by searching after the index of the first.
    CXmlElement* second = doc.FindNextElement(doc.FindElement("ALIAS")->GetIndex(), "ALIAS");
    EXPECT_EQ(second->GetText(), XPath(path, "string((//ALIAS)[2])"));
    EXPECT_EQ(second->GetText(), "Line <2> & co");
}

TEST_F(XmlOutsideJudge, OurOutputIsWellFormed)
{
    CXmlDocument doc;
    ASSERT_EQ(doc.Load(test::Fixture("xml/config-xmllint.xml")), 1);
    // A text with <, &, quotes and > forces escaping on save. xmllint must accept the file and
    // give back exactly the same string.
    doc.SetElementText(doc.FindElement("Terminator")->GetIndex(), "a < b & \"c\" > d");
    xmltest::TempFolder folder;
    const std::string path = folder.File("ours.xml");
    ASSERT_EQ(doc.Save(path), 1);
    ASSERT_TRUE(Xmllint("--noout " + Quoted(path)).has_value()) << test::ReadText(path);
    EXPECT_EQ(std::to_string(doc.GetElementCount()), XPath(path, "count(//*)"));
    EXPECT_EQ(XPath(path, "string(//Terminator)"), "a < b & \"c\" > d");
    // Attribute values must also read the same in xmllint after our save.
    EXPECT_EQ(XPath(path, "string(//Reader/@Note)"), doc.FindElement("Reader")->FindAttribute("Note")->GetValue());
}

} // namespace
