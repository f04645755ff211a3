/*
 * Checks what the engine's Write sends in write-wizard mode, and in what order and at which line
 * settings. The WriteFixture records each write on the wire, placing a bracket such as "[9600
 * 8N1]" before it whenever the line settings change. The tests compare that wire with the engine's
 * log, the sheet's headings, the clock's sleeps, the port's final state and the message boxes. The
 * cases cover the restore and link reset, following the model's serial settings, gun restores by
 * reader type, the enter string and its pause, an own write procedure, and failed, short or
 * vanished writes.
 */
#include "tests/link/WriteTestSupport.h"

using writetest::RecordingProgress;
using writetest::RecordingStatus;
using Lines = std::vector<std::string>;
using Sleeps = std::vector<int>;

namespace {

// The step headings that only a full write puts on the sheet; a remote collection must add none of
// them.
constexpr const char* kAllHeadings[] = {"~READ DOWN FROM HERE:", "~Restore Default:", "~Set RS232 Interface Selection:",
                                        "~Enter Configuration:"};

} // namespace

class WriteSequence : public writetest::WriteFixture {
protected:
    void SetUp() override
    {
        WriteFixture::SetUp();
        transfer->SetMode(TransferMode::WriteWizard, 0);
    }
};

TEST_F(WriteSequence, RestoresDefaultsResetsTheLinkAndSendsTheChangedGroups)
{
    model->beeperTone.SetValue(2, 0);
    ASSERT_EQ(transfer->Write(), 1);

    // The restore goes out at the fixture's 19200 7E2. The link then drops to 9600 8N1 for the
    // interface selection and the one changed group.
    EXPECT_EQ(wire, "[19200 7E2]\r$+$*\r[9600 8N1]$+CP0$-\r$+BH2$-\r");
    EXPECT_EQ(log, "Restore Default: $+$*\n\nSet RS232 Interface Selection: $+CP0$-\nEnter Configuration: "
                   "\nReading Parameters\n$+BH2$-\n\nExit and Save configuration: ");
    EXPECT_EQ(Headings(), (Lines{"~READ DOWN FROM HERE:", "~Restore Default:", "~Set RS232 Interface Selection:",
                                 "~Enter Configuration:", "~Reading Parameters", "~Exit and Save configuration:"}));
    // A pause after every CR, and the step pauses before the interface selection and the
    // configuration.
    EXPECT_EQ(clock.Sleeps(), (Sleeps{1000, 1000, 1000, 1000, 1000, 1000}));
    // The interface was not written: the reader listens at its defaults.
    EXPECT_EQ(Port().GetSettings(), (SerialSettings{1, 9600, 0, 8, 0, 2000}));
    EXPECT_TRUE(Port().IsOpen());
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(WriteSequence, FollowsTheReaderToTheModelsSerialSettingsWhenTheInterfaceWasWritten)
{
    model->baudRate.SetValue(7, 0);
    ASSERT_EQ(transfer->Write(), 1);
    // A changed baud rate writes the interface group "$+CD7$-", after which the port takes the
    // model's own serial settings, including its 2000 field.
    EXPECT_EQ(wire, "[19200 7E2]\r$+$*\r[9600 8N1]$+CP0$-\r$+CD7$-\r");
    EXPECT_EQ(Port().GetSettings(), (SerialSettings{1, 19200, 2, 7, 2, 2000}));
    EXPECT_EQ(writetest::SettingsText(com1->Settings()), "[19200 7E2]");
}

TEST_F(WriteSequence, OnlyBaseStationsAndMastersRestoreTheirGunsDefaults)
{
    struct Case {
        int readerType;
        bool master;
        bool restoresGun;
    };
    // Reader types 4 and 5 and a master station must add the gun restore "$+RX0$-"; types 1 and 13
    // must not.
    const Case cases[] = {{1, false, false}, {4, false, true}, {5, false, true}, {13, false, false}, {2, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.readerType);
        wire.clear();
        // Cleared so the first write of each pass prints its settings bracket again.
        lastSettings.clear();
        sheet.clear();
        // Opened at 9600 8N1, the settings the link is reset to, so the wire shows no second
        // bracket.
        ASSERT_EQ(Port().Open(1, 9600, 0, 8, 0, 2000), 0);
        if (c.master) {
            auto station = rmtest::MakeStationWithGun();
            station->readerType = c.readerType;
            doc->SetMainModel(std::move(station));
        } else {
            doc->SetMainModel(std::make_unique<writetest::SerialModel>());
            doc->currentModel->readerType = c.readerType;
        }
        ASSERT_EQ(transfer->Write(), 1);
        EXPECT_EQ(wire, c.restoresGun ? "[9600 8N1]\r$+$*\r$+RX0$-\r$+CP0$-\r" : "[9600 8N1]\r$+$*\r$+CP0$-\r");
        EXPECT_EQ(log.find("Restore Gun Default: $+RX0$-\n") != std::string::npos, c.restoresGun);
        const Lines headings = Headings();
        EXPECT_EQ(std::count(headings.begin(), headings.end(), "~Restore Gun Default:"), c.restoresGun ? 1 : 0);
    }
}

TEST_F(WriteSequence, AnEnterStringWithAPauseGoesOutAloneBeforeTheRestore)
{
    // The 1500 ms enter pause replaces the second 1000 ms sleep, the log's restore line stays
    // empty, and no sheet line holds "$*".
    model->enter = "#+";
    model->enterPauseMs = 1500;
    ASSERT_EQ(transfer->Write(), 1);
    EXPECT_EQ(wire, "[19200 7E2]\r#+$*\r[9600 8N1]$+CP0$-\r");
    EXPECT_EQ(clock.Sleeps(), (Sleeps{1000, 1500, 1000, 1000, 1000, 1000}));
    EXPECT_EQ(log.rfind("Restore Default: \n\nSet RS232", 0), 0u) << log;
    EXPECT_EQ(std::count(sheet.begin(), sheet.end(), "$*"), 0);
}

TEST_F(WriteSequence, AModelWithItsOwnProcedureWritesAlone)
{
    model->ownWrite = true;
    model->beeperTone.SetValue(2, 0);
    // The model's own procedure decides the result (7 here), writes no headings and leaves the
    // port at the fixture's settings.
    EXPECT_EQ(transfer->Write(), 7);
    EXPECT_EQ(wire, "[19200 7E2]OWN\r");
    EXPECT_EQ(log, "OWN\n");
    EXPECT_TRUE(Headings().empty());
    EXPECT_EQ(Port().GetSettings(), (SerialSettings{1, 19200, 2, 7, 2, 3000}));

    // Its commands not reaching the reader make it a failed write too.
    Port().Close();
    EXPECT_EQ(transfer->Write(), 0);
}

TEST_F(WriteSequence, APortThatCannotBeResetFailsAfterTheRestore)
{
    model->beeperTone.SetValue(2, 0);
    // Replaces the fixture's recorder, so no brackets appear; after the restore's CR, every change
    // of line settings fails.
    com1->SetResponder([this](platform::FakeSerialPort& port, const std::string& written) {
        wire += written;
        if (written == "\r" && wire.find("$*") != std::string::npos)
            port.FailLineSettings(true);
    });
    EXPECT_EQ(transfer->Write(), 0);
    EXPECT_EQ(wire, "\r$+$*\r");
    // Both the reset and the return to the earlier settings were tried.
    EXPECT_FALSE(Port().IsOpen());
    EXPECT_EQ(Port().GetSettings().baud, 19200);
    EXPECT_EQ(Port().GetSettings().parity, 2);
}

TEST_F(WriteSequence, ProgressAndStatusFollowTheSteps)
{
    RecordingProgress progress;
    RecordingStatus status;
    transfer->SetProgressWindows(&progress, &status);
    ASSERT_EQ(transfer->Write(), 1);
    EXPECT_EQ(status.texts, (Lines{"Restore Default", "Set RS232 Interface Selection", "Enter Configuration",
                                   "Exit and Save configuration"}));
    EXPECT_EQ(progress.steps, 4);

    // The bar is forgotten after a completed write; the status text stays.
    ASSERT_EQ(transfer->Write(), 1);
    EXPECT_EQ(progress.steps, 4);
    EXPECT_EQ(status.texts.size(), 8u);
}

TEST_F(WriteSequence, AVirtualConnectionRefusesTheInterfaceAndTheReaderStaysAtItsDefaults)
{
    // A virtual connection with an interface kind set gives one warning box, and the wire and port
    // stay as in the default write.
    model->virtualConnection = 1;
    model->kindOfInterface.SetValue(1, 0);
    model->beeperTone.SetValue(2, 0);
    ASSERT_EQ(transfer->Write(), 1);
    EXPECT_EQ(wire, "[19200 7E2]\r$+$*\r[9600 8N1]$+CP0$-\r$+BH2$-\r");
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().icon, ui::MsgIcon::Warning);
    EXPECT_EQ(Port().GetSettings(), (SerialSettings{1, 9600, 0, 8, 0, 2000}));
}

TEST_F(WriteSequence, ARemoteCollectionSendsOnlyTheConfiguration)
{
    model->beeperTone.SetValue(2, 0);
    model->baudRate.SetValue(7, 0);
    model->standby.SetValue(30, 0);
    // The groups are collected in the order BH, PA, CD and end with "~"; nothing is sent, and
    // there are no pauses.
    ASSERT_EQ(transfer->CollectRemoteText(), 1);
    EXPECT_EQ(transfer->GetRemoteText(), "$+BH2$-$+PA30$-$+CD7$-~");
    EXPECT_EQ(wire, "");
    EXPECT_TRUE(Headings().size() == 3u); // the groups' own headings only
    for (const char* heading : kAllHeadings)
        EXPECT_EQ(std::count(sheet.begin(), sheet.end(), heading), 0) << heading;
    EXPECT_TRUE(clock.Sleeps().empty());
    EXPECT_EQ(Port().GetSettings(), (SerialSettings{1, 19200, 2, 7, 2, 3000}));
}

// A failed or short write is a failed write, and nothing more goes to a reader that is gone.
TEST_F(WriteSequence, AReaderThatVanishesEndsTheWriteAsAFailure)
{
    struct Case {
        const char* vanishAfter;
        const char* wire;
    };
    const Case cases[] = {
        {"$+$*", "$+$*"},       // before the link reset: nothing more is sent
        {"$+CP0$-", "$+CP0$-"}, // after it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vanishAfter);
        // A fresh COM1 is made for each case, and the port is reopened on it.
        backend.RemovePort("COM1");
        com1 = backend.AddPort("COM1");
        ASSERT_EQ(Port().Open(1, 19200, 2, 7, 2, 2000), 0);
        doc->SetMainModel(std::make_unique<writetest::SerialModel>());
        // The cast is valid because a SerialModel was set as the main model on the line above.
        auto& fresh = static_cast<writetest::SerialModel&>(*doc->currentModel);
        fresh.beeperTone.SetValue(2, 0);
        wire.clear();
        boxes.Clear();
        // Replaces the fixture's recorder, so the wire holds the raw writes without brackets.
        com1->SetResponder([&](platform::FakeSerialPort& port, const std::string& written) {
            wire += written;
            if (written == c.vanishAfter)
                port.Vanish();
        });
        EXPECT_EQ(transfer->Write(), 0);
        // The wire must end with the command after which the reader vanished; the beeper group
        // never goes out, and the model keeps its value.
        EXPECT_TRUE(wire.ends_with(c.wire)) << wire << boxes.Last().text;
        EXPECT_EQ(wire.find("BH2"), std::string::npos);
        EXPECT_EQ(boxes.Count(), 1);
        EXPECT_EQ(fresh.beeperTone.GetCurrent(), 2);
    }
}

TEST_F(WriteSequence, AShortWriteIsAFailure)
{
    model->beeperTone.SetValue(2, 0);
    // Writes are cut short, so the write fails, a box is shown and HasWriteFailed reports it.
    com1->LimitWrites(3);
    EXPECT_EQ(transfer->Write(), 0);
    EXPECT_GE(boxes.Count(), 1);
    EXPECT_TRUE(transfer->HasWriteFailed());
}

TEST_F(WriteSequence, AClosedPortIsAFailedWriteAndStaysClosed)
{
    Port().Close();
    EXPECT_EQ(transfer->Write(), 0);
    EXPECT_FALSE(Port().IsOpen());
    EXPECT_EQ(com1->OpenCount(), 2); // the fixture's two opens only
}

TEST_F(WriteSequence, NoCurrentModelWritesNothing)
{
    // With no current model, Write returns 0 before sending anything.
    doc->currentModel = nullptr;
    EXPECT_EQ(transfer->Write(), 0);
    EXPECT_EQ(wire, "");
}
