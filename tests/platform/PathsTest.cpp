/*
 * Checks where the program finds its serial ports, settings, data, shipped files and private
 * temporary files, each steered by environment variables that ScopedEnv sets for one scope. Port
 * names map to numbers 1 to 20, and numbers map to device paths through fixed default ranges. A
 * ports.ini map file, or a file named by a variable, can override those paths. Settings and data
 * folders follow XDG variables with HOME fallbacks and are created owner-only. The data folder is
 * seeded from shipped files without overwriting anything the user has. PrivateTempDir and
 * CreateTempFile must give owner-only places and refuse a symlinked folder.
 */
#include "platform/Paths.h"
#include "platform/PortMap.h"
#include "platform/TempDir.h"
#include "tests/support/FifoFile.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;
using test::ScopedEnv;
using test::ScratchFolder;
using test::WriteText;

TEST(PortMap, PortNames)
{
    struct Case {
        const char* name;
        int number;
    };
    // Valid names are COM1 to COM20 in any case, with an optional trailing ':' or the "\\.\"
    // prefix. Out-of-range numbers, a leading zero, a missing number, another prefix and trailing
    // junk all give 0.
    const Case cases[] = {
        {"COM1", 1}, {"com20", 20}, {"COM3:", 3}, {"\\\\.\\COM12", 12},
        {"COM0", 0}, {"COM21", 0}, {"COM03", 0}, {"COM", 0}, {"LPT1", 0}, {"COM1x", 0}, {"/dev/ttyS0", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PortNumberFromName(c.name), c.number) << c.name;
}

TEST(PortMap, DefaultMap)
{
    ScratchFolder dir;
    ScopedEnv config("QUENDRIX_CONFIG_DIR", dir.Path());
    // nullopt unsets the variable, so the map comes from ports.ini in the config folder, which is
    // absent here.
    ScopedEnv map("QUENDRIX_PORT_MAP", std::nullopt);
    // Numbers 1-4 map to ttyS0-3, 5-12 to ttyUSB0-7 and 13-20 to ttyACM0-7. For example, 12 gives
    // ttyUSB(12-5) = ttyUSB7. Numbers 0 and 21 give "".
    const std::pair<int, const char*> cases[] = {
        {1, "/dev/ttyS0"}, {4, "/dev/ttyS3"}, {5, "/dev/ttyUSB0"}, {12, "/dev/ttyUSB7"},
        {13, "/dev/ttyACM0"}, {20, "/dev/ttyACM7"}, {0, ""}, {21, ""},
    };
    for (const auto& [number, path] : cases) {
        // With no map file, the mapped path must equal the built-in default.
        EXPECT_EQ(DefaultPortDevice(number), path) << number;
        EXPECT_EQ(PortDevicePath(number), path) << number;
    }
    // The map file's path is formed even when the file does not exist.
    EXPECT_EQ(PortMapFile(), dir.Path() + "ports.ini");
}

TEST(PortMap, UserFileOverridesSomePorts)
{
    ScratchFolder dir;
    ScopedEnv config("QUENDRIX_CONFIG_DIR", dir.Path());
    ScopedEnv map("QUENDRIX_PORT_MAP", std::nullopt);
    // Keys match without case and with blanks around '=' ignored. An empty value hides the port
    // and a relative path is refused, both giving "". COM4 is unlisted and keeps its default.
    WriteText(dir.File("ports.ini"), "[Ports]\r\ncom1 = /dev/serial/by-id/cradle\r\nCOM2=\r\nCOM3=relative/path\r\n");
    EXPECT_EQ(PortDevicePath("COM1"), "/dev/serial/by-id/cradle");
    EXPECT_EQ(PortDevicePath("COM2"), "");  // hidden
    EXPECT_EQ(PortDevicePath("COM3"), "");  // only absolute paths
    EXPECT_EQ(PortDevicePath("COM4"), "/dev/ttyS3");
}

TEST(PortMap, EnvironmentNamesAnotherMap)
{
    ScratchFolder dir;
    ScopedEnv config("QUENDRIX_CONFIG_DIR", dir.Path());
    WriteText(dir.File("ports.ini"), "[Ports]\nCOM5=/dev/from-settings\n");
    WriteText(dir.File("test-map.ini"), "[Ports]\nCOM5=/dev/pts/99\n");
    // The named map wins over ports.ini in the config folder. COM6, absent from it, falls back to
    // the default ttyUSB(6-5) = ttyUSB1.
    ScopedEnv map("QUENDRIX_PORT_MAP", dir.File("test-map.ini"));
    EXPECT_EQ(PortMapFile(), dir.File("test-map.ini"));
    EXPECT_EQ(PortDevicePath(5), "/dev/pts/99");
    EXPECT_EQ(PortDevicePath(6), "/dev/ttyUSB1");
}

TEST(PortMap, AMapThatIsNoFileGivesTheDefaultsAtOnce)
{
    // Read at every port open: a FIFO there must not freeze the open.
    ScratchFolder dir;
    const test::FifoFile fifo(dir.File("fifo-map.ini"));
    // First a FIFO, then a folder stands as the map. Each must be treated as no map, so COM2 gets
    // its default ttyS1.
    for (const std::string& map : {fifo.Path(), dir.Path()}) {
        ScopedEnv variable("QUENDRIX_PORT_MAP", map);
        EXPECT_TRUE(fifo.ReturnsPromptly([] { EXPECT_EQ(PortDevicePath("COM2"), "/dev/ttyS1"); })) << map;
    }
}

TEST(Paths, ProgramAndSettingsFolders)
{
    ScratchFolder dir;
    {
        // The data variable is used as given, with a trailing slash added.
        ScopedEnv data("QUENDRIX_DATA_DIR", dir.Path() + "data");
        EXPECT_EQ(ProgramFolder(), dir.Path() + "data/");
    }
    // With the config variable unset, XDG_CONFIG_HOME decides the settings folder.
    ScopedEnv config("QUENDRIX_CONFIG_DIR", std::nullopt);
    ScopedEnv xdg("XDG_CONFIG_HOME", dir.Path() + "xdg");
    EXPECT_EQ(SettingsFolder(), dir.Path() + "xdg/quendrix/");
    struct stat st {};
    ASSERT_EQ(stat((dir.Path() + "xdg/quendrix").c_str(), &st), 0);
    // The settings folder is created with owner-only mode 0700.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // A relative XDG_CONFIG_HOME is ignored in favour of HOME/.config.
    ScopedEnv relative("XDG_CONFIG_HOME", "relative");
    ScopedEnv home("HOME", dir.Path() + "home");
    EXPECT_EQ(SettingsFolder(), dir.Path() + "home/.config/quendrix/");
}

TEST(Paths, WithoutTheVariableTheUsersDataFolderIsSeeded)
{
    ScratchFolder dir;
    ScopedEnv data("QUENDRIX_DATA_DIR", std::nullopt);
    ScopedEnv xdg("XDG_DATA_HOME", dir.Path() + "xdg");
    const std::string shipped = test::ReadText(test::SourceDir() + "/data/Devices.cfg");
    ASSERT_FALSE(shipped.empty());

    // Without the data variable, the data folder goes under XDG_DATA_HOME. It is created 0700 and
    // seeded with the shipped Devices.cfg.
    EXPECT_EQ(ProgramFolder(), dir.Path() + "xdg/quendrix/");
    struct stat st {};
    ASSERT_EQ(stat((dir.Path() + "xdg/quendrix").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(test::ReadText(dir.File("xdg/quendrix/Devices.cfg")), shipped);

    // The user's own database stays, whatever it holds; one removed comes back.
    for (const std::string& own : {std::string("[Devices]\r\nDev1=Own\r\n"), std::string()}) {
        WriteText(dir.File("xdg/quendrix/Devices.cfg"), own);
        ProgramFolder();
        EXPECT_EQ(test::ReadText(dir.File("xdg/quendrix/Devices.cfg")), own);
    }
    std::remove(dir.File("xdg/quendrix/Devices.cfg").c_str());
    ProgramFolder();
    EXPECT_EQ(test::ReadText(dir.File("xdg/quendrix/Devices.cfg")), shipped);

    // A relative XDG_DATA_HOME is ignored and HOME/.local/share is used, and seeded, instead.
    ScopedEnv relative("XDG_DATA_HOME", "relative");
    ScopedEnv home("HOME", dir.Path() + "home");
    EXPECT_EQ(ProgramFolder(), dir.Path() + "home/.local/share/quendrix/");
    EXPECT_EQ(test::ReadText(dir.File("home/.local/share/quendrix/Devices.cfg")), shipped);
}

TEST(Paths, ShippedFilesBesideTheProgramOrInTheSourceTree)
{
    ScratchFolder dir;
    ASSERT_TRUE(MakeFolders(dir.Path() + "prefix/bin", 0755));
    ASSERT_TRUE(MakeFolders(dir.Path() + "prefix/share/quendrix", 0755));
    ASSERT_TRUE(MakeFolders(dir.Path() + "prefix/share/doc/quendrix", 0755));
    const std::string installed = dir.Path() + "prefix/bin/Quendrix";
    // An installed program at prefix/bin finds its data in prefix/share and its documents in
    // prefix/share/doc.
    EXPECT_EQ(ShippedFolderOf(Shipped::Data, installed), dir.Path() + "prefix/share/quendrix/");
    EXPECT_EQ(ShippedFolderOf(Shipped::Documentation, installed), dir.Path() + "prefix/share/doc/quendrix/");
    // A program neither installed with its data nor in the build tree has none.
    EXPECT_EQ(ShippedFolderOf(Shipped::Data, dir.Path() + "elsewhere/bin/Quendrix"), "");
    // One of the build tree takes the source tree's.
    const std::string built = test::BinDir() + "/Quendrix";
    // A program in the build folder takes the source tree's data and docs folders.
    EXPECT_EQ(ShippedFolderOf(Shipped::Data, built), test::SourceDir() + "/data/");
    EXPECT_EQ(ShippedFolderOf(Shipped::Documentation, built), test::SourceDir() + "/docs/");
}

TEST(Paths, SeedingCopiesOnlyWhatTheFolderLacks)
{
    ScratchFolder dir;
    ASSERT_TRUE(MakeFolders(dir.Path() + "shipped/Pictures", 0755));
    // The user already has a folder named like one shipped file, and below a dangling symlink in
    // place of another.
    ASSERT_TRUE(MakeFolders(dir.Path() + "user/Other.cfg", 0755));
    WriteText(dir.File("shipped/Devices.cfg"), "shipped devices");
    WriteText(dir.File("shipped/Other.cfg"), "shipped other");
    WriteText(dir.File("shipped/Pictures/a.png"), "png");
    ASSERT_EQ(symlink("nowhere", dir.File("user/Remoting.cfg").c_str()), 0);
    WriteText(dir.File("shipped/Remoting.cfg"), "shipped remoting");

    // The first argument is the folder to fill and the second the shipped source.
    SeedFolder(dir.Path() + "user/", dir.Path() + "shipped/");
    EXPECT_EQ(test::ReadText(dir.File("user/Devices.cfg")), "shipped devices");
    struct stat st {};
    ASSERT_EQ(stat(dir.File("user/Devices.cfg").c_str(), &st), 0);
    // The seeded copy has mode 0644, writable by the user.
    EXPECT_EQ(st.st_mode & 0777, 0644u) << "the user's copy is the user's to change";
    EXPECT_EQ(stat(dir.File("user/Pictures").c_str(), &st), -1) << "only files are seeded";
    ASSERT_EQ(lstat(dir.File("user/Remoting.cfg").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "a name the user has, even a dangling link, stays";
    ASSERT_EQ(stat(dir.File("user/Other.cfg").c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // Nothing is left behind under a temporary name.
    int entries = 0;
    for (DIR* d = opendir(dir.File("user").c_str()); d;) {
        const dirent* e = readdir(d);
        if (!e) {
            closedir(d);
            break;
        }
        entries += std::string(e->d_name) != "." && std::string(e->d_name) != "..";
    }
    // Exactly three entries remain: the seeded Devices.cfg, the Other.cfg folder and the
    // Remoting.cfg link. So Pictures was skipped and no temporary copy is left over.
    EXPECT_EQ(entries, 3);
}

TEST(TempDir, PrivateFolderAndFiles)
{
    ScratchFolder runtime;
    // The runtime path is given without its trailing slash. PrivateTempDir adds a subfolder and
    // the slash itself.
    ScopedEnv env("XDG_RUNTIME_DIR", runtime.Path().substr(0, runtime.Path().size() - 1));
    const std::string dir = PrivateTempDir();
    EXPECT_EQ(dir, runtime.Path() + "quendrix/");
    struct stat st {};
    ASSERT_EQ(lstat(dir.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // The folder must belong to the effective user.
    EXPECT_EQ(st.st_uid, geteuid());

    // A loose mode is tightened.
    chmod(dir.c_str(), 0755);
    // A folder loosened to 0755 is tightened back to 0700, and the same path is returned.
    EXPECT_EQ(PrivateTempDir(), dir);
    ASSERT_EQ(lstat(dir.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    std::string a, b;
    // Each call returns an open descriptor, which the caller closes, and fills in the path. Two
    // calls with the same prefix and suffix give distinct names in that folder, with mode 0600.
    const int fa = CreateTempFile("dl-", ".hex", a);
    const int fb = CreateTempFile("dl-", ".hex", b);
    ASSERT_GE(fa, 0);
    ASSERT_GE(fb, 0);
    close(fa);
    close(fb);
    EXPECT_NE(a, b);
    EXPECT_EQ(a.rfind(dir + "dl-", 0), 0u);
    EXPECT_EQ(a.substr(a.size() - 4), ".hex");
    ASSERT_EQ(stat(a.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(TempDir, RefusesALinkInPlaceOfTheFolder)
{
    ScratchFolder runtime;
    ScratchFolder elsewhere;
    // A symlink to another scratch folder stands where the private folder would be made.
    ASSERT_EQ(symlink(elsewhere.Path().c_str(), (runtime.Path() + "quendrix").c_str()), 0);
    ScopedEnv env("XDG_RUNTIME_DIR", runtime.Path().substr(0, runtime.Path().size() - 1));
    // Falls back to the folder in /tmp rather than using the link.
    const std::string dir = PrivateTempDir();
    EXPECT_EQ(dir, "/tmp/quendrix-" + std::to_string(geteuid()) + "/");
}
