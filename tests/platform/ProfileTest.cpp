#include "platform/Profile.h"
#include "tests/support/ScratchFolder.h"

#include <cstring>
#include <gtest/gtest.h>
#include <thread>

using namespace platform;
using test::ReadText;
using test::ScratchFolder;
using test::WriteText;

namespace {

// A file the way they come from the field: CRLF, comments, blanks, odd lines.
const char* const kDevices =
    "; device database\r\n"
    "[Devices]\r\n"
    "D1=Reader A\r\n"
    "  D2  =   Reader B   \r\n"
    "this line has no equals sign\r\n"
    "=no key\r\n"
    "[Reader A]\r\n"
    "Type=7\r\n"
    "NumAnswer=2abc\r\n"
    "Answer1=\"  quoted  \"\r\n"
    "Answer2='x'\r\n"
    "Negative=-12\r\n"
    "Plus=+5\r\n"
    "Empty=\r\n"
    "Text=abc\r\n"
    "Inline=1 ; not a comment\r\n"
    ";Type=99\r\n"
    "[ Spaced ]\r\n"
    "Euro\x80=\x99 mark\r\n"
    "[broken\r\n"
    "[reader a]\r\n"
    "Type=8\r\n"
    "Late=1\r\n";

class Profile : public ::testing::Test {
protected:
    ScratchFolder dir;
    std::string file = dir.File("Devices.cfg");
    void SetUp() override { WriteText(file, kDevices); }
};

} // namespace

TEST_F(Profile, ReadsValuesByWindowsRules)
{
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {"Devices", "D1", "Reader A"},
        {"DEVICES", "d2", "Reader B"},            // case and blanks
        {"Reader A", "Answer1", "  quoted  "},    // quotes dropped, inside kept
        {"Reader A", "Answer2", "x"},
        {"reader a", "TYPE", "7"},                // first of two equal sections
        {"Reader A", "Late", "dflt"},             // ... the second is not read
        {"Reader A", "Empty", ""},
        {"Reader A", "Inline", "1 ; not a comment"},
        {"Reader A", ";Type", "dflt"},            // comment lines are not keys
        {"Spaced", "euro\x80", "\x99 mark"},      // bytes kept
        {"Devices", "this line has no equals sign", "dflt"},
        {"Missing", "D1", "dflt"},
        {"Devices", "Missing", "dflt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetPrivateProfileString(c.section, c.key, "dflt", file), c.expected)
            << c.section << " / " << c.key;
}

TEST_F(Profile, DefaultLosesTrailingBlanksAndMissingFileGivesDefaults)
{
    EXPECT_EQ(GetPrivateProfileString("X", "Y", "def  ", file), "def");
    const std::string none = dir.File("none.ini");
    EXPECT_EQ(GetPrivateProfileString("Devices", "D1", "d", none), "d");
    EXPECT_EQ(GetPrivateProfileInt("Devices", "D1", 5, none), 5);
    EXPECT_TRUE(GetPrivateProfileSection("Devices", none).empty());
    EXPECT_TRUE(GetPrivateProfileSectionNames(none).empty());
}

TEST_F(Profile, ReadsIntegersByLeadingDigits)
{
    struct Case {
        const char* key;
        int expected;
    };
    const Case cases[] = {
        {"Type", 7}, {"NumAnswer", 2}, {"Negative", -12}, {"Plus", 5},
        {"Text", 0},     // present, not a number
        {"Empty", 42},   // present, empty: the default
        {"Nothing", 42}, // missing
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetPrivateProfileInt("Reader A", c.key, 42, file), c.expected) << c.key;
}

TEST_F(Profile, ReadsSectionsAndNames)
{
    EXPECT_EQ(GetPrivateProfileSection("devices", file), (std::vector<std::string>{"D1=Reader A", "D2=Reader B"}));
    EXPECT_EQ(GetPrivateProfileSectionText("Devices", file), std::string("D1=Reader A\0D2=Reader B\0", 24));
    EXPECT_EQ(GetPrivateProfileSectionNames(file), (std::vector<std::string>{"Devices", "Reader A", "Spaced"}));
    EXPECT_EQ(GetPrivateProfileKeys("Devices", file), (std::vector<std::string>{"D1", "D2"}));
    EXPECT_EQ(GetPrivateProfileString("", "", "", file), std::string("Devices\0Reader A\0Spaced\0", 24));
    EXPECT_EQ(GetPrivateProfileString("Devices", "", "", file), std::string("D1\0D2\0", 6));
    EXPECT_TRUE(HasPrivateProfileSection("SPACED", file));
    EXPECT_FALSE(HasPrivateProfileSection("broken", file));
}

TEST_F(Profile, BufferFormCutsAsWindowsDoes)
{
    char buffer[8];
    EXPECT_EQ(GetPrivateProfileString("Devices", "D1", "", buffer, sizeof buffer, file), 7u);
    EXPECT_STREQ(buffer, "Reader ");
    EXPECT_EQ(GetPrivateProfileString("Devices", "none", "ab", buffer, sizeof buffer, file), 2u);
    EXPECT_STREQ(buffer, "ab");
    char list[32];
    EXPECT_EQ(GetPrivateProfileString("Devices", nullptr, "", list, sizeof list, file), 6u);
    EXPECT_EQ(std::memcmp(list, "D1\0D2\0\0", 7), 0);
    EXPECT_EQ(GetPrivateProfileString(nullptr, nullptr, "", buffer, sizeof buffer, file), 6u);
    EXPECT_EQ(std::memcmp(buffer, "Device\0\0", 8), 0);
}

TEST_F(Profile, ReReadsTheFileOnEveryCall)
{
    EXPECT_EQ(GetPrivateProfileInt("Reader A", "Type", 0, file), 7);
    WriteText(file, "[Reader A]\nType=9\n");
    EXPECT_EQ(GetPrivateProfileInt("Reader A", "Type", 0, file), 9);
}

TEST_F(Profile, WritesKeepTheRestOfTheFile)
{
    ASSERT_TRUE(WritePrivateProfileString("reader A", "type", "11", file));
    ASSERT_TRUE(WritePrivateProfileString("Reader A", "NewKey", "new", file));
    std::string expected = kDevices;
    expected.replace(expected.find("Type=7\r\n"), 8, "Type=11\r\n");
    expected.replace(expected.find(";Type=99"), 0, "NewKey=new\r\n");
    EXPECT_EQ(ReadText(file), expected);
}

TEST_F(Profile, CreatesFileAndSectionsWithLineEndsOfTheFile)
{
    const std::string fresh = dir.File("Remoting.cfg");
    ASSERT_TRUE(WritePrivateProfileString("SERVICE", "Enabled", "1", fresh));
    ASSERT_TRUE(WritePrivateProfileString("MAILING", "Enabled", "0", fresh));
    EXPECT_EQ(ReadText(fresh), "[SERVICE]\r\nEnabled=1\r\n\r\n[MAILING]\r\nEnabled=0\r\n");

    const std::string unix = dir.File("unix.ini");
    WriteText(unix, "[A]\nx=1\n");
    ASSERT_TRUE(WritePrivateProfileString("A", "y", "2", unix));
    EXPECT_EQ(ReadText(unix), "[A]\nx=1\ny=2\n");
}

TEST_F(Profile, DeletesKeysAndSections)
{
    ASSERT_TRUE(WritePrivateProfileString("Devices", "d1", nullptr, file));
    EXPECT_EQ(GetPrivateProfileSection("Devices", file), (std::vector<std::string>{"D2=Reader B"}));
    ASSERT_TRUE(WritePrivateProfileString("READER A", nullptr, nullptr, file));
    EXPECT_EQ(GetPrivateProfileSectionNames(file), (std::vector<std::string>{"Devices", "Spaced"}));
    // Deleting what is not there changes nothing and is no failure.
    const std::string before = ReadText(file);
    EXPECT_TRUE(WritePrivateProfileString("Nope", "x", nullptr, file));
    EXPECT_TRUE(WritePrivateProfileString("Nope", nullptr, nullptr, file));
    EXPECT_EQ(ReadText(file), before);
}

TEST_F(Profile, RefusesWhatTheFileCouldNotHold)
{
    const std::string before = ReadText(file);
    EXPECT_FALSE(WritePrivateProfileString("Devices", "a=b", "1", file));
    EXPECT_FALSE(WritePrivateProfileString("Devices", ";x", "1", file));
    EXPECT_FALSE(WritePrivateProfileString("Devices", "x", "1\r\n[Injected]", file));
    EXPECT_FALSE(WritePrivateProfileString("Dev\nices", "x", "1", file));
    EXPECT_FALSE(WritePrivateProfileString(nullptr, "x", "1", file));
    EXPECT_EQ(ReadText(file), before);
}

TEST_F(Profile, ReplacesASection)
{
    ASSERT_TRUE(WritePrivateProfileSection("Devices", {"X1=One", "X2=Two"}, file));
    EXPECT_EQ(GetPrivateProfileSection("Devices", file), (std::vector<std::string>{"X1=One", "X2=Two"}));
    EXPECT_EQ(GetPrivateProfileString("Reader A", "Type", "", file), "7");
}

TEST(ProfileFile, OddContentNeverBreaksReading)
{
    ScratchFolder dir;
    const std::string file = dir.File("odd.ini");
    static const char odd[] = "\xEF\xBB\xBF[A]\nk=v\n\0\0\n[]\n[B]]\nk2\n=\n[\n]\nx=1";
    WriteText(file, std::string(odd, sizeof odd - 1));
    EXPECT_EQ(GetPrivateProfileString("A", "k", "", file), "v");
    EXPECT_EQ(GetPrivateProfileString("B]", "k2", "d", file), "d");
    EXPECT_EQ(GetPrivateProfileString("B]", "x", "d", file), "1"); // "[" alone opens no section
    EXPECT_EQ(GetPrivateProfileSectionNames(file), (std::vector<std::string>{"A", "", "B]"}));
    // A folder in place of the file reads as missing.
    EXPECT_EQ(GetPrivateProfileString("A", "k", "d", dir.Path()), "d");
}

TEST(ProfileNames, Windows1252LettersMatchWithoutCase)
{
    EXPECT_TRUE(ProfileNamesEqual("\xC9t\xE9", "\xE9T\xC9"));   // É/é
    EXPECT_TRUE(ProfileNamesEqual("\x8A", "\x9A"));             // Š/š
    EXPECT_FALSE(ProfileNamesEqual("\xD7", "\xF7"));            // × and ÷ are not letters
    EXPECT_FALSE(ProfileNamesEqual("ab", "abc"));
}

TEST(ProfileFile, ConcurrentWritersLoseNoKey)
{
    ScratchFolder dir;
    const std::string file = dir.File("shared.ini");
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t)
        writers.emplace_back([&, t] {
            for (int i = 0; i < 20; ++i) {
                std::string key = "K";
                key.append(std::to_string(t)).append("_").append(std::to_string(i));
                WritePrivateProfileString("S", key.c_str(), "v", file);
            }
        });
    for (auto& w : writers)
        w.join();
    EXPECT_EQ(GetPrivateProfileKeys("S", file).size(), 80u);
}

TEST(ProfileFile, WriteOverSomethingUnreadableFailsAndKeepsIt)
{
    ScratchFolder dir;
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "v", dir.Path()));
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "v", dir.File("no/such/folder.ini")));
}
