#include "platform/Paths.h"
#include "platform/PortMap.h"
#include "platform/TempDir.h"
#include "tests/support/FifoFile.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>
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
    ScopedEnv map("QUENDRIX_PORT_MAP", std::nullopt);
    const std::pair<int, const char*> cases[] = {
        {1, "/dev/ttyS0"}, {4, "/dev/ttyS3"}, {5, "/dev/ttyUSB0"}, {12, "/dev/ttyUSB7"},
        {13, "/dev/ttyACM0"}, {20, "/dev/ttyACM7"}, {0, ""}, {21, ""},
    };
    for (const auto& [number, path] : cases) {
        EXPECT_EQ(DefaultPortDevice(number), path) << number;
        EXPECT_EQ(PortDevicePath(number), path) << number;
    }
    EXPECT_EQ(PortMapFile(), dir.Path() + "ports.ini");
}

TEST(PortMap, UserFileOverridesSomePorts)
{
    ScratchFolder dir;
    ScopedEnv config("QUENDRIX_CONFIG_DIR", dir.Path());
    ScopedEnv map("QUENDRIX_PORT_MAP", std::nullopt);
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
    for (const std::string& map : {fifo.Path(), dir.Path()}) {
        ScopedEnv variable("QUENDRIX_PORT_MAP", map);
        EXPECT_TRUE(fifo.ReturnsPromptly([] { EXPECT_EQ(PortDevicePath("COM2"), "/dev/ttyS1"); })) << map;
    }
}

TEST(Paths, ProgramAndSettingsFolders)
{
    ScratchFolder dir;
    {
        ScopedEnv data("QUENDRIX_DATA_DIR", dir.Path() + "data");
        EXPECT_EQ(ProgramFolder(), dir.Path() + "data/");
    }
    {
        ScopedEnv data("QUENDRIX_DATA_DIR", std::nullopt);
        char cwd[4096];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        EXPECT_EQ(ProgramFolder(), std::string(cwd) + "/");
    }
    ScopedEnv config("QUENDRIX_CONFIG_DIR", std::nullopt);
    ScopedEnv xdg("XDG_CONFIG_HOME", dir.Path() + "xdg");
    EXPECT_EQ(SettingsFolder(), dir.Path() + "xdg/quendrix/");
    struct stat st {};
    ASSERT_EQ(stat((dir.Path() + "xdg/quendrix").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ScopedEnv relative("XDG_CONFIG_HOME", "relative");
    ScopedEnv home("HOME", dir.Path() + "home");
    EXPECT_EQ(SettingsFolder(), dir.Path() + "home/.config/quendrix/");
}

TEST(TempDir, PrivateFolderAndFiles)
{
    ScratchFolder runtime;
    ScopedEnv env("XDG_RUNTIME_DIR", runtime.Path().substr(0, runtime.Path().size() - 1));
    const std::string dir = PrivateTempDir();
    EXPECT_EQ(dir, runtime.Path() + "quendrix/");
    struct stat st {};
    ASSERT_EQ(lstat(dir.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, geteuid());

    // A loose mode is tightened.
    chmod(dir.c_str(), 0755);
    EXPECT_EQ(PrivateTempDir(), dir);
    ASSERT_EQ(lstat(dir.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    std::string a, b;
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
    ASSERT_EQ(symlink(elsewhere.Path().c_str(), (runtime.Path() + "quendrix").c_str()), 0);
    ScopedEnv env("XDG_RUNTIME_DIR", runtime.Path().substr(0, runtime.Path().size() - 1));
    // Falls back to the folder in /tmp rather than using the link.
    const std::string dir = PrivateTempDir();
    EXPECT_EQ(dir, "/tmp/quendrix-" + std::to_string(geteuid()) + "/");
}
