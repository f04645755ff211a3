// Lumbrel against the simulated reader program on a pseudo-terminal, reached through the port
// map as a technician would set it up, "Devices.cfg" in a private program folder.
#include "platform/Profile.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/PrivateDataFolders.h"
#include "tests/support/ReaderProcess.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedPortMap.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestPaths.h"
#include "tests/utilities/devicelist/DeviceDatabase.h"
#include "tests/utilities/devicelist/WizardDriver.h"
#include "ui/DialogResult.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using lumbreltest::WizardDriver;

// A real line needs real silence to end an answer; the test waits less than a person would.
constexpr int kTestSilenceMs = 150;

// Fixture for the pseudo-terminal tests: each test gets its own private data folder holding a
// fresh copy of the test device database, and a recorder that counts the message boxes the wizard
// raises.
class LumbrelPty : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without an executable reader program in the binary folder no test here can run, so the
        // test is skipped rather than failed.
        if (access((test::BinDir() + "/reader").c_str(), X_OK) != 0)
            GTEST_SKIP() << "the reader program is not built";
        // A fatal failure in SetUp stops the test body from running, so nothing is written into a
        // folder that could not be made.
        ASSERT_TRUE(folders.Ok());
        // Every test starts from the same known text, which later checks compare byte for byte.
        test::WriteText(Devices(), lumbreltest::kDevices);
    }
    // DataFolder() is joined to the file name with no separator added, so the folder path carries
    // its own trailing separator.
    std::string Devices() const { return folders.DataFolder() + "Devices.cfg"; }
    // Shortens the silence that ends a reader's answer so each query finishes quickly; it takes
    // effect only if set before Run, when the queries are made.
    static void Quick(WizardDriver& run) { run.wizard->identifier.SetSilenceMs(kTestSilenceMs); }

    test::PrivateDataFolders folders{"lumbrel-pty"};
    test::MessageBoxRecorder boxes;
};

} // namespace

// A reader whose identity is already in the database reaches the final report after a single
// query, and the database is left unchanged.
TEST_F(LumbrelPty, AKnownReaderReachesItsReport)
{
    test::ReaderProcess reader({"--identity", "TALVOR RS232 2.06"});
    ASSERT_TRUE(reader.Ok());
    // The map names the pseudo-terminal as COM2 for as long as this object lives, so the wizard
    // sees the simulated reader on that port.
    test::ScopedPortMap map("COM2=" + reader.Path() + "\n");
    WizardDriver run;
    Quick(run);
    run.Next().Expect(401).Next().Expect(105).Finish();
    EXPECT_EQ(run.Run(), ui::ID_WIZFINISH);
    // The chosen port is the one the map gave the pseudo-terminal.
    EXPECT_EQ(run.wizard->identifier.portNumber, 2);
    EXPECT_EQ(test::ReadText(Devices()), lumbreltest::kDevices);
}

// An unknown release is added after the user picks row 0 among the compatible devices; a second
// run on the same reader then reports it as known and writes nothing more.
TEST_F(LumbrelPty, AnUnknownReaderIsAddedOnceAndKnownTheNextRun)
{
    test::ReaderProcess reader({"--identity", "TALVOR RS232 2.20"});
    ASSERT_TRUE(reader.Ok());
    test::ScopedPortMap map("COM1=" + reader.Path() + "\n");
    {
        WizardDriver run;
        Quick(run);
        run.Next().Next().Expect(4).Next().Expect(201).Pick(0).Next().Expect(111).Finish();
        EXPECT_EQ(run.Run(), ui::ID_WIZFINISH);
    }
    std::string expected = lumbreltest::kDevices;
    // replace() throws std::out_of_range if find() returns npos, so the test stops loudly if the
    // starting text lacks this block.
    const std::string count = "NumAnswer=2\r\nAnswer1=TALVOR RS232 2.06\r\nAnswer2=TALVOR RS232 2.10\r\n";
    // The picked device's answer count goes from 2 to 3 with the new identity as Answer3, and the
    // next step adds a section for the identity at the end, all with CRLF line endings.
    expected.replace(expected.find(count), count.size(), "NumAnswer=3\r\nAnswer1=TALVOR RS232 2.06\r\n"
                                                         "Answer2=TALVOR RS232 2.10\r\nAnswer3=TALVOR RS232 2.20\r\n");
    expected += "\r\n[TALVOR RS232 2.20]\r\nNumDevice=1\r\nName_Device1=Talvor RS232\r\nSW_Release=2.06\r\n"
                "SWRelease=206\r\n";
    EXPECT_EQ(test::ReadText(Devices()), expected);

    WizardDriver again;
    Quick(again);
    again.Next().Next().Expect(105).Finish();
    EXPECT_EQ(again.Run(), ui::ID_WIZFINISH);
    // The file is the same as after the first run: the addition happens only once.
    EXPECT_EQ(test::ReadText(Devices()), expected);
}

// A cradle and its gun, both unknown: each is added through its own pick of row 0, and a rerun
// then finds both of them known.
TEST_F(LumbrelPty, ACradleAndItsGun)
{
    test::ReaderProcess reader({"--identity", "TCRADL 2.00", "--gun", "RADIOG 3.02"});
    ASSERT_TRUE(reader.Ok());
    test::ScopedPortMap map("COM1=" + reader.Path() + "\n");
    {
        WizardDriver run;
        Quick(run);
        run.Next().Next().Expect(4).Next().Expect(201).Pick(0).Next().Expect(8)
            .Next().Expect(9).Next().Expect(303).Pick(0).Next().Expect(114).Finish();
        EXPECT_EQ(run.Run(), ui::ID_WIZFINISH);
    }
    EXPECT_EQ(platform::GetPrivateProfileString("Talvor Cradle", "Answer2", "", Devices()), "TCRADL 2.00");
    EXPECT_EQ(platform::GetPrivateProfileString("Radio Gun", "Answer2", "", Devices()), "RADIOG 3.02");

    WizardDriver again;
    Quick(again);
    again.Next().Next().Expect(1).Next().Expect(101).Finish();
    EXPECT_EQ(again.Run(), ui::ID_WIZFINISH);
    // The recorder belongs to the fixture, so it counts boxes from both runs: the two additions in
    // the first run and none in the second.
    EXPECT_EQ(boxes.Count(), 2) << "one box per addition";
}

TEST_F(LumbrelPty, GarbledSilentAndEndlessReadersAreCommunicationErrors)
{
    // Each fault gets its own reader process and port map, built at the start of an iteration and
    // destroyed at its end.
    for (const char* fault : {"garbage", "silent", "endless"}) {
        SCOPED_TRACE(fault);
        test::ReaderProcess reader({"--fault", fault});
        ASSERT_TRUE(reader.Ok());
        test::ScopedPortMap map("COM1=" + reader.Path() + "\n");
        WizardDriver run;
        Quick(run);
        // All three faults must lead to the same status, from which the wizard can only be
        // cancelled.
        run.Next().Next().Expect(11).Cancel();
        EXPECT_EQ(run.Run(), ui::IDCANCEL);
    }
    // Checked once, after all three faults: none of them changed the database.
    EXPECT_EQ(test::ReadText(Devices()), lumbreltest::kDevices);
}

// No data folder set: the device database is the user's copy of the shipped one, and a new
// release of a shipped reader is added to that copy alone.
TEST(LumbrelShippedDatabase, ANewReleaseIsAddedToTheUsersCopy)
{
    // The same skip as the fixture's, since this test has no fixture.
    if (access((test::BinDir() + "/reader").c_str(), X_OK) != 0)
        GTEST_SKIP() << "the reader program is not built";
    test::ScratchFolder scratch;
    // With no value the variable is removed for the test's lifetime, so the wizard's path must
    // come from the scratch data home set next.
    const test::ScopedEnv noDataDir("QUENDRIX_DATA_DIR", std::nullopt);
    const test::ScopedEnv dataHome("XDG_DATA_HOME", scratch.Path() + "data");
    const test::ScopedEnv config("QUENDRIX_CONFIG_DIR", scratch.Path() + "config");
    test::MessageBoxRecorder boxes;
    const std::string shipped = test::ReadText(test::SourceDir() + "/data/Devices.cfg");
    const std::string devices = scratch.Path() + "data/quendrix/Devices.cfg";

    test::ReaderProcess reader({"--identity", "TALVOR 3.20"});
    ASSERT_TRUE(reader.Ok());
    const test::ScopedPortMap map("COM1=" + reader.Path() + "\n");
    {
        WizardDriver run;
        run.wizard->identifier.SetSilenceMs(kTestSilenceMs);
        run.Next().Next().Expect(4).Next().Expect(201).Pick(0).Next().Expect(111).Finish();
        EXPECT_EQ(run.Run(), ui::ID_WIZFINISH);
        EXPECT_EQ(run.wizard->identifier.Path(), devices);
    }
    EXPECT_EQ(platform::GetPrivateProfileString("Talvor Reader", "Answer3", "", devices), "TALVOR 3.20");
    EXPECT_EQ(platform::GetPrivateProfileString("TALVOR 3.20", "Name_Device1", "", devices), "Talvor Reader");
    // The stored release does not follow the new identity's version: 3.20 gives 310 here, as 2.20
    // gives 210 in the wizard tests.
    EXPECT_EQ(platform::GetPrivateProfileString("TALVOR 3.20", "SWRelease", "", devices), "310");
    std::string grown = test::ReadText(devices);
    // If the section name were absent, find() would return npos and substr() would take whole
    // strings, turning this into a full comparison.
    EXPECT_EQ(grown.substr(0, shipped.find("[Talvor Reader]")), shipped.substr(0, shipped.find("[Talvor Reader]")))
        << "the lines before the change keep their bytes";
    // The source tree's copy is read again to show the addition went only to the user's copy.
    EXPECT_EQ(test::ReadText(test::SourceDir() + "/data/Devices.cfg"), shipped) << "the shipped copy stays as it is";

    WizardDriver again;
    again.wizard->identifier.SetSilenceMs(kTestSilenceMs);
    // A second run reads the user's copy and finds the new release already known.
    again.Next().Next().Expect(105).Finish();
    EXPECT_EQ(again.Run(), ui::ID_WIZFINISH);
}
