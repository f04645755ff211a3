/*
 * Tests UpgradeConfig's static helpers on files in a scratch folder. The helpers cover four jobs.
 * They map a listed file name to the name shown and to the section that holds its version. They
 * read and write installed versions in Upgrade.cfg. They decide whether a name is a plain file of
 * the folder. Compare reads the server's answer XML against the installed versions and builds one
 * row per offered file.
 */
#include "tests/support/ScratchFolder.h"
#include "utilities/upgrade/UpgradeConfig.h"

#include <gtest/gtest.h>

TEST(UpgradeConfig, NamesShownAndNamesWrittenBack)
{
    // FileName gives the upper-case name that is shown, and VersionSection gives the section a
    // version is written to. The expected values show that both can change a name's spelling as
    // well as its case.
    EXPECT_EQ(UpgradeConfig::FileName("Quendryx.exe"), "QUENDRIX.EXE");
    EXPECT_EQ(UpgradeConfig::FileName("quendryx-quendryx.dll"), "QUENDRIX-QUENDRIX.DLL");
    EXPECT_EQ(UpgradeConfig::FileName("Devices.cfg"), "DEVICES.CFG");
    EXPECT_EQ(UpgradeConfig::VersionSection("Quendrix.chm"), "QUENDRYX.CHM");
    EXPECT_EQ(UpgradeConfig::VersionSection("Devices.cfg"), "DEVICES.CFG");
}

TEST(UpgradeConfig, TheVersionIsReadBackFromWhereItIsWritten)
{
    test::ScratchFolder folder;
    const std::string cfg = folder.File("Upgrade.cfg");
    test::WriteText(cfg, "[Quendrix.chm]\r\nVersion=5\r\n[Devices.cfg]\r\nVersion=3\r\n");
    // The settings file's version is updated in place, because its existing section matches
    // VersionSection apart from case. The help file's version goes into a new section under the
    // VersionSection name, appended after a blank line. Later reads take it from there, as the
    // exact text checked below shows.
    EXPECT_EQ(UpgradeConfig::InstalledVersion(cfg, "Quendrix.chm"), 5) << "nothing written back yet";
    ASSERT_TRUE(UpgradeConfig::WriteVersion(cfg, "Quendrix.chm", 7));
    ASSERT_TRUE(UpgradeConfig::WriteVersion(cfg, "Devices.cfg", 4));
    EXPECT_EQ(UpgradeConfig::InstalledVersion(cfg, "Quendrix.chm"), 7) << "not offered again after the update";
    EXPECT_EQ(UpgradeConfig::InstalledVersion(cfg, "Devices.cfg"), 4);
    EXPECT_EQ(test::ReadText(cfg), "[Quendrix.chm]\r\nVersion=5\r\n[Devices.cfg]\r\nVersion=4\r\n\r\n[QUENDRYX.CHM]\r\n"
                                   "Version=7\r\n");
}

// Accepted names have no path separator, drive prefix, leading dot or line break. Spaces are
// allowed, and the empty name is refused.
TEST(UpgradeConfig, OnlyPlainFileNamesOfTheFolder)
{
    for (const char* good : {"DEVICES.CFG", "Quendrix.chm", "a b.txt"})
        EXPECT_TRUE(UpgradeConfig::IsPlainFileName(good)) << good;
    for (const char* bad : {"", "..", "../Upgrade.cfg", "/etc/passwd", "sub/file", "sub\\file", ".hidden", "C:file",
                            "line\nbreak"})
        EXPECT_FALSE(UpgradeConfig::IsPlainFileName(bad)) << bad;
}

TEST(UpgradeConfig, TheAnswerNamesTheRows)
{
    test::ScratchFolder folder;
    // Five files are listed, but NotOffered.dll has no element in the answer and ../Escape.cfg is
    // not a plain name. That leaves three rows, in list order: DEVICES.CFG, Remoting.cfg and the
    // executable.
    test::WriteText(folder.File("Upgrade.cfg"),
                    "[FILES]\r\nFileNum=5\r\nFile1=Devices.cfg\r\nFile2=NotOffered.dll\r\nFile3=../Escape.cfg\r\n"
                    "File4=Remoting.cfg\r\nFile5=Quendryx.exe\r\n[DEVICES.CFG]\r\nVersion=3\r\n[Remoting.cfg]\r\n"
                    "Version=2\r\n");
    test::WriteText(folder.File("answer.xml"), "<UPGRADE><DEVICES.CFG>4</DEVICES.CFG><REMOTING.CFG>2</REMOTING.CFG>"
                                               "<ESCAPE.CFG>9</ESCAPE.CFG><QUENDRYX.EXE>12</QUENDRYX.EXE></UPGRADE>");
    const auto c = UpgradeConfig::Compare(folder.File("answer.xml"), folder.Path());
    ASSERT_TRUE(c.answerRead);
    ASSERT_EQ(c.rows.size(), 3u) << "a file the answer does not name, or no plain name, gets no row";
    EXPECT_EQ(c.rows[0].name, "DEVICES.CFG");
    EXPECT_EQ(c.rows[0].actual, 3);
    EXPECT_EQ(c.rows[0].newest, 4) << "the element is found without regard to case";
    // While the folder holds no Backup folder, previous is -1 and backupExists is false.
    EXPECT_EQ(c.rows[0].previous, -1);
    // Remoting.cfg is installed at version 2 and offered at 2, so Newer is false. DEVICES.CFG, at
    // 3 against 4, is newer.
    EXPECT_FALSE(c.rows[1].Newer());
    EXPECT_EQ(c.rows[2].name, "QUENDRIX.EXE");
    EXPECT_EQ(c.rows[2].newest, 12);
    EXPECT_TRUE(c.upgradeAvailable);
    EXPECT_FALSE(c.backupExists);

    // A truncated answer sets answerRead to false.
    test::WriteText(folder.File("bad.xml"), "<UPGRADE><DEVICES.CFG>4</DEV");
    EXPECT_FALSE(UpgradeConfig::Compare(folder.File("bad.xml"), folder.Path()).answerRead);
}
