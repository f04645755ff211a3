/*
 * Checks the free device-database lookups, which read Devices.cfg through the current document.
 * Per-device keys are found by device name, and the display name and release are found by identity
 * answer.
 */
#include "tests/model/document/DocFixture.h"

#include "model/readers/DeviceDatabase.h"

namespace doctest {
namespace {

using DocDeviceKeys = DocFixture;

TEST_F(DocDeviceKeys, ReadTheDeviceSection)
{
    CopyFixture("Devices.cfg");
    MakeDoc();
    EXPECT_EQ(GetDeviceKind("Alpha Reader"), 2);
    EXPECT_EQ(GetDeviceType("Alpha Reader"), 38);
    EXPECT_EQ(GetDeviceCCD("Alpha Reader"), 1);
    EXPECT_EQ(GetDevicePDF("Alpha Reader"), 1);
    EXPECT_EQ(GetDeviceTrigger("Alpha Reader"), 2);
    EXPECT_EQ(GetDeviceKind("beta station"), 11); // names match without regard to case
    EXPECT_EQ(GetDeviceTrigger("Beta Station"), 3);
    EXPECT_EQ(GetDeviceCCD("Gamma Charger"), 0); // missing key
    EXPECT_EQ(GetDeviceKind("Lost Device"), 0);  // missing section
}

TEST_F(DocDeviceKeys, ReadTheAnswerSection)
{
    CopyFixture("Devices.cfg");
    MakeDoc();
    EXPECT_EQ(GetDeviceDisplayName("ALPHA 1.00"), "Alpha Reader");
    EXPECT_EQ(GetDeviceReleaseText("ALPHA 1.00"), "1.00");
    EXPECT_EQ(GetDeviceRelease("ALPHA 1.00"), 100);
    EXPECT_EQ(GetDeviceRelease("BETA 3.10"), 310); // leading digits
    EXPECT_EQ(GetDeviceReleaseText("BETA 3.10"), "3.10 beta");
    EXPECT_EQ(GetDeviceDisplayName("UNKNOWN"), "");
    EXPECT_EQ(GetDeviceRelease("UNKNOWN"), 0);
}

TEST_F(DocDeviceKeys, ReadOnDemandAndGiveDefaultsWithoutADocument)
{
    MakeDoc();
    EXPECT_EQ(GetDeviceKind("Alpha Reader"), 0);
    CopyFixture("Devices.cfg"); // the file appears while the program runs
    EXPECT_EQ(GetDeviceKind("Alpha Reader"), 2);
    DestroyDoc();
    // With no document there is no database path, so each lookup gives its default even though the
    // file is still in the folder.
    EXPECT_EQ(DeviceDatabasePath(), "");
    EXPECT_EQ(GetDeviceKind("Alpha Reader"), 0);
    EXPECT_EQ(GetDeviceDisplayName("ALPHA 1.00"), "");
}

} // namespace
} // namespace doctest
