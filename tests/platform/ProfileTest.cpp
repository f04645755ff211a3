/*
 * Tests the Windows-style profile functions (reading strings, integers, sections and names, and
 * writing or deleting keys and sections) over files shaped like field data. It also tests the
 * IniDocument parser, the parse cache and ProfileSnapshot. Reads match names without case, trim
 * blanks, drop one pair of quotes and answer only from the first of duplicate sections. Writes
 * touch only the affected lines and keep every other byte, line end and BOM. Refused input and
 * read-only, FIFO, device or folder targets leave the file as it was. The cache parses each file
 * once per change and must notice changes a timestamp alone would miss.
 */
#include "platform/Profile.h"

#include "platform/AtomicFile.h"
#include "platform/IniDocument.h"
#include "platform/IniFileCache.h"
#include "tests/support/FifoFile.h"
#include "tests/support/ScratchFolder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <sys/stat.h>
#include <thread>

using namespace platform;
using namespace std::string_literals;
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
    // SetUp writes kDevices afresh into the test's own scratch folder before each test.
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
    // Each lookup passes "dflt" as the default, so anything not found comes back as that.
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
    // The default itself loses trailing blanks: "def  " gives "def".
    EXPECT_EQ(GetPrivateProfileString("X", "Y", "def  ", file), "def");
    const std::string none = dir.File("none.ini");
    // With no file, every reader gives its default or an empty result.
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
    // Leading digits are read with an optional sign: "2abc" gives 2 and "+5" gives 5. Text without
    // digits gives 0, while an empty value counts as absent and gives the default 42.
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
    // The section lookup ignores case. Entries come back as key=value with blanks trimmed, and
    // lines without '=' or with an empty key are left out.
    EXPECT_EQ(GetPrivateProfileSection("devices", file), (std::vector<std::string>{"D1=Reader A", "D2=Reader B"}));
    // The text form ends each entry with a NUL: 11 characters plus a NUL, twice, makes 24 bytes.
    EXPECT_EQ(GetPrivateProfileSectionText("Devices", file), std::string("D1=Reader A\0D2=Reader B\0", 24));
    // Names come in file order, each once, with blanks trimmed. The duplicate "[reader a]" and the
    // unclosed "[broken" do not appear.
    EXPECT_EQ(GetPrivateProfileSectionNames(file), (std::vector<std::string>{"Devices", "Reader A", "Spaced"}));
    EXPECT_EQ(GetPrivateProfileKeys("Devices", file), (std::vector<std::string>{"D1", "D2"}));
    // An empty section name lists all section names, NUL-separated: 8 + 9 + 7 = 24 bytes.
    EXPECT_EQ(GetPrivateProfileString("", "", "", file), std::string("Devices\0Reader A\0Spaced\0", 24));
    // An empty key lists the section's keys, NUL-separated: 6 bytes.
    EXPECT_EQ(GetPrivateProfileString("Devices", "", "", file), std::string("D1\0D2\0", 6));
    EXPECT_TRUE(HasPrivateProfileSection("SPACED", file));
    EXPECT_FALSE(HasPrivateProfileSection("broken", file));
}

TEST_F(Profile, BufferFormCutsAsWindowsDoes)
{
    char buffer[8];
    // An 8-byte buffer holds at most 7 characters and a NUL. So "Reader A" is cut to "Reader ",
    // and the return value is the 7 characters copied.
    EXPECT_EQ(GetPrivateProfileString("Devices", "D1", "", buffer, sizeof buffer, file), 7u);
    EXPECT_STREQ(buffer, "Reader ");
    // A missing key copies the default and returns its length, 2.
    EXPECT_EQ(GetPrivateProfileString("Devices", "none", "ab", buffer, sizeof buffer, file), 2u);
    EXPECT_STREQ(buffer, "ab");
    char list[32];
    // A null key lists the keys ending in a double NUL. The count of 6 leaves out the final NUL.
    EXPECT_EQ(GetPrivateProfileString("Devices", nullptr, "", list, sizeof list, file), 6u);
    EXPECT_EQ(std::memcmp(list, "D1\0D2\0\0", 7), 0);
    EXPECT_EQ(GetPrivateProfileString(nullptr, nullptr, "", buffer, sizeof buffer, file), 6u);
    // A name list cut to fit 8 bytes still ends in two NULs: "Device", then NUL, NUL. The return
    // value is 8 - 2 = 6.
    EXPECT_EQ(std::memcmp(buffer, "Device\0\0", 8), 0);
}

TEST_F(Profile, ReReadsTheFileOnEveryCall)
{
    EXPECT_EQ(GetPrivateProfileInt("Reader A", "Type", 0, file), 7);
    // The rewritten content must be seen at once by the next call.
    WriteText(file, "[Reader A]\nType=9\n");
    EXPECT_EQ(GetPrivateProfileInt("Reader A", "Type", 0, file), 9);
}

TEST_F(Profile, WritesKeepTheRestOfTheFile)
{
    // Section and key match without case, so Type=7 is updated in place and keeps its CRLF. The
    // new key goes after the section's last key line, ahead of the trailing ";Type=99" comment.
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
    // A new file gets CRLF line ends, and a new section is set off by a blank line. In a file with
    // LF ends, the added key gets LF.
    EXPECT_EQ(ReadText(fresh), "[SERVICE]\r\nEnabled=1\r\n\r\n[MAILING]\r\nEnabled=0\r\n");

    const std::string unix = dir.File("unix.ini");
    WriteText(unix, "[A]\nx=1\n");
    ASSERT_TRUE(WritePrivateProfileString("A", "y", "2", unix));
    EXPECT_EQ(ReadText(unix), "[A]\nx=1\ny=2\n");
}

TEST_F(Profile, DeletesKeysAndSections)
{
    // A null value deletes the key. A null key as well deletes the whole section.
    ASSERT_TRUE(WritePrivateProfileString("Devices", "d1", nullptr, file));
    EXPECT_EQ(GetPrivateProfileSection("Devices", file), (std::vector<std::string>{"D2=Reader B"}));
    ASSERT_TRUE(WritePrivateProfileString("READER A", nullptr, nullptr, file));
    EXPECT_EQ(GetPrivateProfileSectionNames(file), (std::vector<std::string>{"Devices", "Spaced"}));
    // Deleting what is not there changes nothing and is no failure.
    const std::string before = ReadText(file);
    // Deleting a key or section that does not exist returns true and leaves the bytes alone.
    EXPECT_TRUE(WritePrivateProfileString("Nope", "x", nullptr, file));
    EXPECT_TRUE(WritePrivateProfileString("Nope", nullptr, nullptr, file));
    EXPECT_EQ(ReadText(file), before);
}

TEST_F(Profile, RefusesWhatTheFileCouldNotHold)
{
    const std::string before = ReadText(file);
    // Refused: a key holding '=', a key starting with ';', a value with a line break, a section
    // name with a newline and a null section. The file must stay byte for byte as it was.
    EXPECT_FALSE(WritePrivateProfileString("Devices", "a=b", "1", file));
    EXPECT_FALSE(WritePrivateProfileString("Devices", ";x", "1", file));
    EXPECT_FALSE(WritePrivateProfileString("Devices", "x", "1\r\n[Injected]", file));
    EXPECT_FALSE(WritePrivateProfileString("Dev\nices", "x", "1", file));
    EXPECT_FALSE(WritePrivateProfileString(nullptr, "x", "1", file));
    EXPECT_EQ(ReadText(file), before);
}

TEST_F(Profile, ReplacesASection)
{
    // The section's body is replaced by the given lines, and other sections keep their values.
    ASSERT_TRUE(WritePrivateProfileSection("Devices", {"X1=One", "X2=Two"}, file));
    EXPECT_EQ(GetPrivateProfileSection("Devices", file), (std::vector<std::string>{"X1=One", "X2=Two"}));
    EXPECT_EQ(GetPrivateProfileString("Reader A", "Type", "", file), "7");
}

TEST(ProfileFile, OddContentNeverBreaksReading)
{
    ScratchFolder dir;
    const std::string file = dir.File("odd.ini");
    // Holds a BOM, embedded NULs, "[]", "[B]]", a key without '=', a lone '=', a lone '[' and ']',
    // and a last line without a newline. sizeof - 1 drops only the array's terminator.
    static const char odd[] = "\xEF\xBB\xBF[A]\nk=v\n\0\0\n[]\n[B]]\nk2\n=\n[\n]\nx=1";
    WriteText(file, std::string(odd, sizeof odd - 1));
    EXPECT_EQ(GetPrivateProfileString("A", "k", "", file), "v");
    // "[B]]" opens a section named "B]". "k2" has no '=' and is no key.
    EXPECT_EQ(GetPrivateProfileString("B]", "k2", "d", file), "d");
    EXPECT_EQ(GetPrivateProfileString("B]", "x", "d", file), "1"); // "[" alone opens no section
    // The BOM is not part of the first name, and "[]" yields an empty section name.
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
    // Four threads each write 20 distinct keys into one section, 80 in all. Every key must
    // survive, so no write may overwrite another's read-modify-write.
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
    // Both a folder and a path inside a missing folder must fail as targets.
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "v", dir.Path()));
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "v", dir.File("no/such/folder.ini")));
}

namespace {

// One write to a file as found on a user's machine, and the bytes expected after it.
struct RewriteCase {
    const char* kind;
    std::string before;
    const char* section;
    const char* key;
    const char* value; // null deletes the key
    std::string after;
};

} // namespace

TEST(ProfileRewrite, KeepsUntouchedLinesByteForByte)
{
    const std::string bom = "\xEF\xBB\xBF";
    // Each case writes once and compares all bytes. An untouched "\r\r\n" line is kept as is,
    // while a written line gets the file's most common ending. A file without a final newline
    // still lacks one after a key is added at its end.
    const RewriteCase cases[] = {
        {"CRLF", "; c\r\n[A]\r\nx=1\r\ny=2\r\n", "A", "x", "9", "; c\r\n[A]\r\nx=9\r\ny=2\r\n"},
        {"LF", "; c\n[A]\nx=1\ny=2\n", "A", "y", "3", "; c\n[A]\nx=1\ny=3\n"},
        // Mixed: untouched lines keep their own ends, the written line gets the most common.
        {"mixed, mostly LF", "; c\r\n[A]\nx=1\ny=2\n", "A", "z", "5", "; c\r\n[A]\nx=1\ny=2\nz=5\n"},
        {"mixed, mostly CRLF", "[A]\r\nx=1\ny=2\r\n", "A", "x", "9", "[A]\r\nx=9\r\ny=2\r\n"},
        {"mixed, key deleted", "[A]\r\nx=1\ny=2\r\nz=3\n", "A", "y", nullptr, "[A]\r\nx=1\nz=3\n"},
        {"CR CR LF", "[A]\r\nk=v\r\r\nj=1\r\n", "A", "j", "2", "[A]\r\nk=v\r\r\nj=2\r\n"},
        {"CR CR LF, new key", "[A]\r\r\nk=v\r\r\n", "A", "j", "2", "[A]\r\r\nk=v\r\r\nj=2\r\n"},
        {"no final newline, new key", "[A]\nx=1", "A", "y", "2", "[A]\nx=1\ny=2"},
        {"no final newline, changed", "[A]\nx=1", "A", "x", "5", "[A]\nx=5"},
        {"no final newline, new section", "[A]\r\nx=1", "B", "k", "v", "[A]\r\nx=1\r\n\r\n[B]\r\nk=v"},
        {"no final newline, earlier key", "[A]\nx=1\n[B]\ny=2", "A", "z", "3", "[A]\nx=1\nz=3\n[B]\ny=2"},
        {"BOM", bom + "[A]\r\nx=1\r\n", "a", "X", "2", bom + "[A]\r\nx=2\r\n"},
        {"BOM, LF, new section", bom + "[A]\nx=1\n", "B", "k", "v", bom + "[A]\nx=1\n\n[B]\nk=v\n"},
        {"odd bytes kept", "[A]\r\n\0\x80 odd\n\tx = 1 \r\n"s, "A", "y", "2", "[A]\r\n\0\x80 odd\n\tx = 1 \r\ny=2\r\n"s},
    };
    ScratchFolder dir;
    const std::string file = dir.File("rewrite.ini");
    for (const RewriteCase& c : cases) {
        WriteText(file, c.before);
        EXPECT_TRUE(WritePrivateProfileString(c.section, c.key, c.value, file)) << c.kind;
        EXPECT_EQ(ReadText(file), c.after) << c.kind;
        // What was read before reads the same after.
        EXPECT_EQ(GetPrivateProfileString(c.section, c.key, "gone", file), c.value ? c.value : "gone") << c.kind;
    }
}

TEST(ProfileRewrite, AnyFileParsesBackToItsOwnBytes)
{
    // Random files of the bytes that matter to the parser, from a fixed seed.
    const std::string alphabet = "[]=; \t\r\n\r\nab\x80\0"s;
    // The fixed seed makes all 2000 rounds repeat identically from run to run.
    std::mt19937 random(12);
    for (int round = 0; round < 2000; ++round) {
        // Every 7th round starts with a BOM, and bodies run from 0 to 59 bytes.
        std::string content = round % 7 == 0 ? "\xEF\xBB\xBF" : "";
        const std::size_t size = random() % 60;
        for (std::size_t i = 0; i < size; ++i)
            content += alphabet[random() % alphabet.size()];
        // Parsing and then serializing must give back the exact input bytes.
        ASSERT_EQ(IniDocument::Parse(content).Serialize(), content) << "round " << round;
    }
}

TEST(ProfileRewrite, ReplacedSectionKeepsTheLinesAroundIt)
{
    ScratchFolder dir;
    const std::string file = dir.File("section.ini");
    WriteText(file, "[A]\n; note\r\nx=1\ny=2\r\n\n[B]\r\nz=3");
    ASSERT_TRUE(WritePrivateProfileSection("a", {"p=1", "q=2"}, file));
    // The header, the "; note" line with its CRLF, the blank line and section B stay. Only x and y
    // are replaced by the new entries.
    EXPECT_EQ(ReadText(file), "[A]\n; note\r\np=1\nq=2\n\n[B]\r\nz=3");
    // The replaced block ends with a line end, also where the file's last line had none.
    ASSERT_TRUE(WritePrivateProfileSection("B", {"w=4"}, file));
    // B's last line had no newline, yet the replaced block ends in one.
    EXPECT_EQ(ReadText(file), "[A]\n; note\r\np=1\nq=2\n\n[B]\r\nw=4\n");
}

TEST(ProfileCache, ParsesAFileOncePerChange)
{
    ScratchFolder dir;
    const std::string file = dir.File("many.ini");
    std::string text = "[Devices]\n";
    for (int i = 0; i < 200; ++i)
        text += "D" + std::to_string(i) + "=Device " + std::to_string(i) + "\n";
    WriteText(file, text);

    // The parse counter is global, so only its growth from here is checked.
    const std::uint64_t before = IniFileParseCount();
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(GetPrivateProfileString("Devices", "D" + std::to_string(i), "", file), "Device " + std::to_string(i));
    // 200 reads of an unchanged file parse it once.
    EXPECT_EQ(IniFileParseCount() - before, 1u);

    ASSERT_TRUE(WritePrivateProfileString("Devices", "D0", "Changed", file));
    EXPECT_EQ(GetPrivateProfileString("Devices", "D0", "", file), "Changed");
    EXPECT_EQ(GetPrivateProfileInt("Devices", "Missing", 5, file), 5);
    // The write followed by two reads adds exactly one more parse.
    EXPECT_EQ(IniFileParseCount() - before, 2u);
}

TEST(ProfileCache, SeesEveryChangeAtTheNextCall)
{
    // Rewrites in place with the same size, faster than the file system's clock ticks:
    // the stamp alone cannot tell the versions apart.
    ScratchFolder dir;
    const std::string file = dir.File("fast.ini");
    // The values 0 to 9 keep every version the same size, so only the content differs between
    // rounds.
    for (int i = 0; i < 50; ++i) {
        const int value = i % 10;
        WriteText(file, "[S]\nk=" + std::to_string(value) + "\n");
        ASSERT_EQ(GetPrivateProfileInt("S", "k", -1, file), value) << "round " << i;
    }
    // Replaced by a rename, removed, and back.
    const std::string other = dir.File("other.ini");
    WriteText(other, "[S]\nk=42\n");
    // The rename puts a different file under the same name; then removal gives the default -1, and
    // the recreated file gives 7.
    ASSERT_EQ(std::rename(other.c_str(), file.c_str()), 0);
    EXPECT_EQ(GetPrivateProfileInt("S", "k", -1, file), 42);
    ASSERT_EQ(std::remove(file.c_str()), 0);
    EXPECT_EQ(GetPrivateProfileInt("S", "k", -1, file), -1);
    WriteText(file, "[S]\nk=7\n");
    EXPECT_EQ(GetPrivateProfileInt("S", "k", -1, file), 7);
}

TEST(ProfileCache, ASnapshotKeepsTheVersionItSaw)
{
    ScratchFolder dir;
    const std::string file = dir.File("snap.ini");
    WriteText(file, "[S]\nk=1\n");
    // The snapshot keeps the version it read at construction. A later write does not change it,
    // but a new snapshot sees k=2.
    const ProfileSnapshot snapshot(file);
    WriteText(file, "[S]\nk=2\nj=3\n");
    EXPECT_EQ(snapshot.GetInt("S", "k", 0), 1);
    EXPECT_EQ(snapshot.GetKeys("s"), std::vector<std::string>{"k"});
    EXPECT_EQ(ProfileSnapshot(file).GetInt("S", "k", 0), 2);
}

TEST(ProfileOddFiles, AFifoDeviceOrFolderReadsAsMissingAtOnce)
{
    ScratchFolder dir;
    const test::FifoFile fifo(dir.File("fifo.ini"));
    struct Case {
        const char* kind;
        std::string path;
        int error;
    };
    // Each reader gives its default. ReadFileBytes returns nothing and sets errno: EINVAL for the
    // FIFO and the device, EISDIR for the folder. None of this may block on the FIFO.
    const Case cases[] = {{"FIFO", fifo.Path(), EINVAL}, {"device", "/dev/null", EINVAL}, {"folder", dir.Path(), EISDIR}};
    for (const Case& c : cases) {
        EXPECT_TRUE(fifo.ReturnsPromptly([&] {
            EXPECT_EQ(GetPrivateProfileString("A", "k", "dflt", c.path), "dflt") << c.kind;
            EXPECT_EQ(GetPrivateProfileInt("A", "k", 3, c.path), 3) << c.kind;
            EXPECT_TRUE(GetPrivateProfileSectionNames(c.path).empty()) << c.kind;
            errno = 0;
            EXPECT_FALSE(ReadFileBytes(c.path)) << c.kind;
            EXPECT_EQ(errno, c.error) << c.kind;
        })) << c.kind;
    }
}

// A bound on the bytes read refuses a longer file by its length, before anything is read.
TEST(ProfileOddFiles, ABoundedReadRefusesALongerFile)
{
    ScratchFolder dir;
    const std::string file = dir.File("four.bin");
    WriteText(file, "abcd");
    // The file holds 4 bytes: bounds 4 and 5 read it, while bounds 3 and 0 refuse it with EFBIG.
    const std::pair<std::size_t, bool> cases[] = {{3, false}, {4, true}, {5, true}, {0, false}};
    for (const auto& [bound, reads] : cases) {
        errno = 0;
        const auto bytes = ReadFileBytes(file, nullptr, bound);
        EXPECT_EQ(bytes.value_or("refused"), reads ? "abcd" : "refused") << bound;
        if (!reads) {
            EXPECT_EQ(errno, EFBIG) << bound;
        }
    }
}

TEST(ProfileOddFiles, AFifoOrFolderIsNotWritten)
{
    ScratchFolder dir;
    const test::FifoFile fifo(dir.File("fifo.ini"));
    // Writing to the FIFO fails with EINVAL, and to the folder with EISDIR. Afterwards the FIFO
    // must still exist as a FIFO.
    const std::pair<std::string, int> cases[] = {{fifo.Path(), EINVAL}, {dir.Path(), EISDIR}};
    for (const auto& c : cases) {
        const std::string& path = c.first;
        const int error = c.second;
        EXPECT_TRUE(fifo.ReturnsPromptly([&] {
            errno = 0;
            EXPECT_FALSE(WritePrivateProfileString("A", "k", "v", path)) << path;
            EXPECT_EQ(errno, error) << path;
            EXPECT_FALSE(WritePrivateProfileSection("A", {"k=v"}, path)) << path;
        })) << path;
    }
    struct stat st {};
    ASSERT_EQ(lstat(fifo.Path().c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST(ProfileReadOnly, AReadOnlyFileIsNotReplaced)
{
    ScratchFolder dir;
    const std::string file = dir.File("locked.ini");
    const std::string text = "[A]\r\nx=1\r\n";
    WriteText(file, text);
    // Mode 0444 makes the file read-only for everyone, its owner included.
    ASSERT_EQ(chmod(file.c_str(), 0444), 0);
    struct stat before {};
    ASSERT_EQ(stat(file.c_str(), &before), 0);

    errno = 0;
    EXPECT_FALSE(WritePrivateProfileString("A", "x", "2", file));
    // The refusal reports EACCES. Deleting the section and replacing it are refused too.
    EXPECT_EQ(errno, EACCES);
    EXPECT_FALSE(WritePrivateProfileString("A", nullptr, nullptr, file));
    EXPECT_FALSE(WritePrivateProfileSection("A", {"y=3"}, file));

    struct stat after {};
    ASSERT_EQ(stat(file.c_str(), &after), 0);
    // The same inode and mode show that the file was not replaced by a new one.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(ReadText(file), text);
    EXPECT_EQ(GetPrivateProfileInt("A", "x", 0, file), 1);

    // Writable again, it is written.
    ASSERT_EQ(chmod(file.c_str(), 0644), 0);
    EXPECT_TRUE(WritePrivateProfileString("A", "x", "2", file));
    EXPECT_EQ(GetPrivateProfileInt("A", "x", 0, file), 2);
}
