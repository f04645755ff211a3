/*
 * Tests how CTVCConfigApp reads the program settings into the shared AppSettings returned by
 * GetAppSettings, and writes them back. LoadSettings reads named string values and a Remoting.cfg
 * data file from the fixture's private folder, and ExitInstance writes the values back as strings.
 * GetAppSettings outlives each app object, so a test resets it to a default-constructed
 * AppSettings when it must show that values come from storage. That also makes the order matter:
 * set or load first, then read.
 */
#include "tests/model/document/DocFixture.h"

#include "model/document/AppSettings.h"
#include "model/document/RegistryStrings.h"
#include "shell/app/TVCConfigApp.h"

#include <cstdio>
#include <string>

namespace doctest {
namespace {

// The application's settings as it loads and keeps them, on a private settings folder.
using DocSettings = DocFixture;

// With nothing stored, the defaults are the three flags 1, 1 and 0 plus four colours. Exit writes
// flags as Enabled or Disabled and colours in decimal, for example 0xFF0000 as 16711680 and
// 0x00FF00 as 65280.
TEST_F(DocSettings, FirstRunDefaultsAreWrittenAtExit)
{
    CTVCConfigApp app;
    app.LoadSettings();
    EXPECT_EQ(GetAppSettings().flatControl, 1);
    EXPECT_EQ(GetAppSettings().officeXPMenu, 1);
    EXPECT_EQ(GetAppSettings().xpMode, 0);
    EXPECT_EQ(GetAppSettings().changesBK, 0xFF0000u);
    EXPECT_EQ(GetAppSettings().defaultBK, 0x00FF00u);
    EXPECT_EQ(GetAppSettings().changesText, 0xFFFFFFu);
    EXPECT_EQ(GetAppSettings().defaultText, 0x000000u);
    EXPECT_EQ(app.ExitInstance(), 0);

    const struct {
        const char* name;
        const char* value;
    } written[] = {{"FlatControl", "Enabled"}, {"OfficeXPMenu", "Enabled"}, {"XPMode", "Disabled"},
                   {"ChangesBK", "16711680"},  {"DefaultBK", "65280"},      {"ChangesText", "16777215"},
                   {"DefaultText", "0"}};
    for (const auto& w : written) {
        std::string text;
        // ReadRegistryString returns 1 when the value exists, so each name must have been written.
        EXPECT_EQ(ReadRegistryString(w.name, text), 1) << w.name;
        EXPECT_EQ(text, w.value) << w.name;
    }
}

// Flags match "Enabled" exactly and treat empty as on. Colours take their leading digits, so
// "255xyz" gives 255 and "abc" gives 0, while an empty value keeps the default.
TEST_F(DocSettings, StoredValuesAreReadByTheirRules)
{
    WriteRegistryString("FlatControl", "enabled"); // exact comparison: off
    WriteRegistryString("OfficeXPMenu", "");       // empty: on
    WriteRegistryString("XPMode", "Enabled");
    WriteRegistryString("ChangesBK", "abc"); // no digits: black
    WriteRegistryString("DefaultBK", "");    // empty keeps the default
    WriteRegistryString("ChangesText", "255xyz");
    CTVCConfigApp app;
    app.LoadSettings();
    EXPECT_EQ(GetAppSettings().flatControl, 0);
    EXPECT_EQ(GetAppSettings().officeXPMenu, 1);
    EXPECT_EQ(GetAppSettings().xpMode, 1);
    EXPECT_EQ(GetAppSettings().changesBK, 0u);
    EXPECT_EQ(GetAppSettings().defaultBK, 0x00FF00u);
    EXPECT_EQ(GetAppSettings().changesText, 255u);
}

// The values set on the shared settings before ExitInstance are the ones written out; 0x123456 is
// stored as 1193046.
TEST_F(DocSettings, SettingsSurviveARun)
{
    CTVCConfigApp first;
    GetAppSettings().flatControl = 0;
    GetAppSettings().officeXPMenu = 0;
    GetAppSettings().defaultText = 0x123456;
    first.ExitInstance();
    // The next run starts from the defaults and finds the values in the settings key.
    GetAppSettings() = AppSettings();
    CTVCConfigApp second;
    second.LoadSettings();
    EXPECT_EQ(GetAppSettings().flatControl, 0);
    EXPECT_EQ(GetAppSettings().officeXPMenu, 0);
    EXPECT_EQ(GetAppSettings().defaultText, 0x123456u);
}

// remotingState is 0 without a file, 1 only for Enabled=1 under [REMOTING], and 2 for any other
// file, including a wrong key or a wrong section.
TEST_F(DocSettings, RemotingStateFromTheRemotingFile)
{
    const struct {
        const char* file; // null: no file
        int state;
    } cases[] = {
        {nullptr, 0},
        {"[REMOTING]\nEnabled=1\n", 1},
        {"[REMOTING]\nEnabled=0\n", 2},
        {"[REMOTING]\nOther=1\n", 2},
        {"[SERVICE]\nEnabled=1\n", 2},
    };
    for (const auto& c : cases) {
        // Removes the file left by the previous case. When there is none, remove just fails and
        // its result is ignored.
        std::remove((dataFolder + "Remoting.cfg").c_str());
        if (c.file)
            WriteDataFile("Remoting.cfg", c.file);
        CTVCConfigApp app;
        app.LoadSettings();
        EXPECT_EQ(GetAppSettings().remotingState, c.state) << (c.file ? c.file : "no file");
    }
}

} // namespace
} // namespace doctest
