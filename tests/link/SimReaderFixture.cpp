/*
 * Plugs a model and an in-process simulated reader into the transfer fixture, drops the reader
 * before the base teardown, and saves the current model to a file to compare it as text.
 */
#include "tests/link/SimReaderFixture.h"

#include "model/readers/ReaderModel.h"
#include "tests/support/ScratchFolder.h"

#include <vector>

void SimReaderFixture::PlugModel(std::unique_ptr<CReaderModel> owned, const sim::ReaderProfile& profile)
{
    // Both the document's accepted answers and the model's own answer are set to the profile
    // identity, so identification matches.
    doc->identityAnswers = {profile.identity};
    owned->identificationAnswer = profile.identity;
    doc->SetMainModel(std::move(owned));
    const sim::Line& line = profile.line;
    const int opened = Port().Open(1, line.baud, line.parity, line.dataBits, line.stopBits, 2000);
    reader = std::make_unique<sim::FakeReaderLink>(com1, profile);
    clock.ClearSleeps();
    // Checked last, so the reader is plugged and the clock cleared even when the open failed.
    ASSERT_EQ(opened, 0);
}

void SimReaderFixture::TearDown()
{
    // The reader stands in for the clock: it goes before the test clock does.
    reader.reset();
    TransferFixture::TearDown();
}

std::string SimReaderFixture::Saved()
{
    const std::string path = folder + "saved.xml";
    std::string otherLog;
    std::vector<std::string> otherSheet;
    // A separate log and sheet keep the save from adding lines to the fixture's log and sheet.
    CConfigTransfer saver(otherLog, otherSheet);
    EXPECT_EQ(saver.SaveToFile(path), 1);
    return test::ReadText(path);
}
