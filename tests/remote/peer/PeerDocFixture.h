#pragma once

#include "model/document/TVCConfigDoc.h"
#include "readers/ReaderCatalogue.h"
#include "tests/remote/peer/PeerTestSupport.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/PrivateDataFolders.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestClock.h"
#include "ui/ManualUiThread.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

// One document with its own data and settings folders, the test clock, boxes answered from a
// script (No unless told), a UI thread the test runs by hand and a recording main window.
class PeerDocFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        folders.emplace("peerdoc");
        ASSERT_TRUE(folders->Ok());
        test::WriteText(folders->DataFolder() + "Devices.cfg", peertest::kDevices);
        test::WriteText(folders->DataFolder() + "Remoting.cfg", "[REMOTING]\nEnabled=1\nPort=0\n");
        InstallReaderCatalogue();
        previousUi = ui::SetUiThread(&uiThread);
        boxes.SetDefaultAnswer(ui::IDNO);
        doc = std::make_unique<CTVCConfigDoc>();
        doc->frame = &frame;
    }

    void TearDown() override
    {
        doc.reset();
        uiThread.RunPending();
        ui::SetUiThread(previousUi);
    }

    // Runs posted calls until done holds (a few seconds at most).
    bool RunUntil(const std::function<bool()>& done)
    {
        return uiThread.RunUntil(done, std::chrono::seconds(10));
    }

    std::optional<test::PrivateDataFolders> folders;
    test::TestClock clock;
    // Holds the link's worker for a test that needs a round of its in a known state; it lives
    // as long as the document, whose worker may be reading the time through it.
    peertest::WorkerHold hold{clock};
    test::MessageBoxRecorder boxes;
    ui::ManualUiThread uiThread;
    ui::IUiThread* previousUi = nullptr;
    peertest::RecordingDocFrame frame;
    std::unique_ptr<CTVCConfigDoc> doc;
};
