/*
 * Prepares the scan windows' tests: twenty fake ports, a private data folder holding a device
 * database, a fresh document and an empty record of clock sleeps. TearDown releases the document
 * before the folders, the reverse of the order SetUp created them in.
 */
#include "tests/link/ScanWindowFixture.h"

#include "tests/support/ScratchFolder.h"

#include <string>

namespace {

// Each device has a section under its name giving its answer, and a section keyed by that answer
// naming the device and its release.
constexpr const char* kDevices =
    "[Devices]\n"
    "Dev1=Test Reader\n"
    "Dev2=Test Cradle\n"
    "Dev3=Test Gun\n"
    "[Test Reader]\nKind=2\nType=38\nCCD=1\nPDF=1\nTrigger=2\nAnswer1=TEST READER 1.00\n"
    "[Test Cradle]\nKind=5\nType=3\nCCD=0\nPDF=0\nTrigger=3\nAnswer1=CRADLE 3.10\n"
    "[Test Gun]\nKind=6\nType=10\nCCD=2\nPDF=1\nTrigger=1\nAnswer1=GUN 2.00\n"
    "[TEST READER 1.00]\nName_Device1=Test Reader\nSW_Release=1.00\nSWRelease=100\n"
    "[CRADLE 3.10]\nName_Device1=Test Cradle\nSW_Release=3.10\nSWRelease=310\n"
    "[GUN 2.00]\nName_Device1=Test Gun\nSW_Release=2.00\nSWRelease=200\n";

} // namespace

void ScanWindowFixture::SetUp()
{
    for (int n = 1; n <= 20; ++n)
        ports[static_cast<std::size_t>(n - 1)] = backend.AddPort("COM" + std::to_string(n));
    folders.emplace("scanwin");
    ASSERT_TRUE(folders->Ok());
    test::WriteText(folders->DataFolder() + "Devices.cfg", kDevices);
    doc = std::make_unique<CTVCConfigDoc>();
    // Sleeps recorded before this point are dropped, so a test sees only its own.
    clock.ClearSleeps();
}

void ScanWindowFixture::TearDown()
{
    doc.reset();
    folders.reset();
}
