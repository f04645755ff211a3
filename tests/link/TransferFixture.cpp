/*
 * Gives each test private folders, a document with COM1 open, and an engine with its own log and
 * sheet; TearDown frees the engine first and the folders last.
 */
#include "tests/link/TransferFixture.h"

void TransferFixture::SetUp()
{
    folders.emplace("linktest");
    ASSERT_TRUE(folders->Ok());
    folder = folders->Root();

    doc = std::make_unique<CTVCConfigDoc>();
    ASSERT_EQ(Port().Open(1, 9600, 0, 8, 0, 2000), 0);
    transfer = std::make_unique<CConfigTransfer>(log, sheet);
    // Cleared so tests see only the sleeps of the code they run.
    clock.ClearSleeps();
}

void TransferFixture::TearDown()
{
    transfer.reset();
    doc.reset();
    folders.reset();
}
