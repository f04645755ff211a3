// The rule both upgrades go by before a downloaded file replaces an installed one.
#include "remote/services/DataFileCheck.h"

#include <gtest/gtest.h>

// Refusal returns an empty string when the file is fit, otherwise the reason. The file name is
// matched regardless of case. A settings file may start with comments and blank lines, but not
// with a key before any section, a NUL byte or an XML body. A stated version must equal the
// announced one. Devices.cfg and Remoting.cfg must state one, and Devices.cfg must list at least
// one device. Other text files must hold no NUL, and for the rest only emptiness counts.
TEST(DataFileCheck, EachKindIsJudgedByWhatItCanShow)
{
    const std::string devices = "[VERSION]\r\nVersion=4\r\n[Devices]\r\nDev1=Talvor RS232\r\n";
    const struct {
        const char* name;
        std::string content;
        int announced;
        const char* refusal; // "" when fit
    } cases[] = {
        {"Devices.cfg", devices, 4, ""},
        {"DEVICES.CFG", "; the maker's list\r\n\r\n" + devices, 4, ""},
        {"Devices.cfg", "", 4, "the file is empty"},
        {"Devices.cfg", devices + std::string("\0", 1), 4, "the file is no settings file"},
        {"Devices.cfg", "<UPGRADE><ERROR>Not found</ERROR></UPGRADE>", 4, "the file is no settings file"},
        {"Devices.cfg", "Version=4\r\n" + devices, 4, "the file is no settings file"},
        {"Devices.cfg", devices, 5, "the file is version 4, the server announced 5"},
        {"Devices.cfg", "[Devices]\r\nDev1=A\r\n", 4, "the file states no version"},
        {"Devices.cfg", "[VERSION]\r\nVersion=4\r\n[Devices]\r\n", 4, "the file lists no devices"},
        {"Remoting.cfg", "[SERVICE]\r\nhttp=x\r\n", 2, "the file states no version"},
        {"Remoting.cfg", "[SERVICE]\r\nhttp=x\r\n[VERSION]\r\nVersion=2\r\n", 2, ""},
        // Another settings file need not state a version, but one it states must agree.
        {"Colours.cfg", "[Colours]\r\nBack=1\r\n", 3, ""},
        {"Colours.cfg", "[VERSION]\r\nVersion=2\r\n", 3, "the file is version 2, the server announced 3"},
        {"Readme.txt", "notes", 3, ""},
        {"Readme.txt", std::string("no\0tes", 6), 3, "the file is no text file"},
        // Programs and help: only their length tells.
        {"Quendrix.chm", std::string("IT\0SF", 5), 3, ""},
        {"QUENDRIX.EXE", "", 3, "the file is empty"},
        {"NOEXTENSION", "x", 3, ""},
    };
    for (const auto& c : cases) {
        // The trace shows the name and content, so a failing case can be told from its neighbours.
        SCOPED_TRACE(std::string(c.name) + ": " + c.content);
        EXPECT_EQ(datafilecheck::Refusal(c.name, c.content, c.announced), c.refusal);
    }
}
