/*
 * Tests the sending layer of CConfigTransfer through TransferFixture. Each fragment goes,
 * depending on mode and dry-run flag, to the port, the log, the sheet and the remote text. The
 * fixture's clock records the pause after each command, and boxes records messages. Senders starts
 * each test in Direct mode with dry run on, and tests that need the wire turn dry run off.
 */
#include "tests/link/TransferFixture.h"

using Sheet = std::vector<std::string>;

class Senders : public TransferFixture {
protected:
    void SetUp() override
    {
        TransferFixture::SetUp();
        // Dry run on, so by default nothing reaches the port.
        transfer->SetMode(TransferMode::Direct, 1);
    }
};

TEST_F(Senders, DecimalAndHexDigitsAreFragmentsOfOneCharacter)
{
    struct Case {
        bool hex;
        int value;
        Sheet fragments;
    };
    // Only the low 8 bits are sent. For example 256 + 42 = 298 gives 298 & 0xFF = 42, hence "4",
    // "2", and 0x1FE gives "F", "E".
    const Case cases[] = {
        {false, 7, {"0", "7"}},   {false, 42, {"4", "2"}},  {false, 0, {"0", "0"}},
        {false, 99, {"9", "9"}},  {false, 256 + 42, {"4", "2"}}, // low 8 bits only
        {true, 0xA5, {"A", "5"}}, {true, 0x0F, {"0", "F"}}, {true, 0x1FE, {"F", "E"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        sheet.clear();
        if (c.hex)
            transfer->SendHex2(c.value);
        else
            transfer->SendDecimal2(c.value);
        // Each digit is its own fragment, and each is followed by an empty sheet line.
        EXPECT_EQ(sheet, (Sheet{c.fragments[0], "", c.fragments[1], ""}));
    }
}

TEST_F(Senders, DirectDryRunFillsOnlyTheSheet)
{
    transfer->Send("$+");
    transfer->EndCommand();
    EXPECT_EQ(sheet, (Sheet{"$+", ""}));
    EXPECT_EQ(log, "");
    EXPECT_EQ(com1->Written(), "");
    EXPECT_TRUE(clock.Sleeps().empty());
    EXPECT_FALSE(transfer->HasWriteFailed());
}

TEST_F(Senders, DirectWritesThePortAndLogAndPausesAfterEachCommand)
{
    transfer->SetMode(TransferMode::Direct, 0);
    transfer->Send("$+");
    transfer->EndCommand();
    EXPECT_EQ(com1->Written(), "$+\r");
    EXPECT_EQ(log, "$+\n");
    EXPECT_EQ(sheet, (Sheet{"$+", "", ""}));
    // One 1000 ms pause follows each completed command.
    EXPECT_EQ(clock.Sleeps(), (std::vector<int>{1000}));
    EXPECT_FALSE(transfer->HasWriteFailed());
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(Senders, AnEmptyFragmentAddsNoSheetLineAndIsNoFailure)
{
    transfer->SetMode(TransferMode::Direct, 0);
    transfer->Send("");
    EXPECT_TRUE(sheet.empty());
    EXPECT_EQ(com1->Written(), "");
    EXPECT_FALSE(transfer->HasWriteFailed());
}

// What one command "$+BH2$-" leaves behind in each mode.
TEST_F(Senders, EveryMode)
{
    struct Case {
        TransferMode mode;
        int dryRun;
        const char* wire;
        const char* log;
        Sheet sheet;
        const char* remote;
        std::size_t sleeps;
    };
    // Only Direct fills the sheet fragment by fragment. Any non-dry mode sends "\r", logs a line
    // and pauses once. RemoteCollect gathers the command text whether or not dry run is on.
    const Case cases[] = {
        {TransferMode::Direct, 0, "$+BH2$-\r", "$+BH2$-\n", {"$+", "", "BH2", "", "$-", "", ""}, "", 1},
        {TransferMode::Direct, 1, "", "", {"$+", "", "BH2", "", "$-", ""}, "", 0},
        {TransferMode::XmlFile, 0, "$+BH2$-\r", "$+BH2$-\n", {""}, "", 1},
        {TransferMode::XmlFile, 1, "", "", {}, "", 0},
        {TransferMode::WriteWizard, 0, "$+BH2$-\r", "$+BH2$-\n", {""}, "", 1},
        {TransferMode::RemoteCollect, 1, "", "", {}, "$+BH2$-", 0},
        {TransferMode::RemoteCollect, 0, "$+BH2$-\r", "$+BH2$-\n", {""}, "$+BH2$-", 1},
        {TransferMode::RemoteApply, 0, "$+BH2$-\r", "$+BH2$-\n", {""}, "", 1},
    };
    for (const Case& c : cases) {
        // Mode and dry run are combined into one number so a failing case can be told apart.
        SCOPED_TRACE(static_cast<int>(c.mode) * 10 + c.dryRun);
        log.clear();
        sheet.clear();
        clock.ClearSleeps();
        com1->TakeWritten();
        // A fresh engine for each case keeps remote text and failure state from carrying over,
        // while sharing the fixture's log and sheet.
        CConfigTransfer engine(log, sheet);
        engine.SetMode(c.mode, c.dryRun);
        engine.Send("$+");
        engine.Send("BH2");
        engine.Send("$-");
        engine.EndCommand();
        EXPECT_EQ(com1->Written(), c.wire);
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(sheet, c.sheet);
        EXPECT_EQ(engine.GetRemoteText(), c.remote);
        EXPECT_EQ(clock.Sleeps().size(), c.sleeps);
        EXPECT_EQ(engine.GetMode(), c.mode);
        EXPECT_EQ(engine.IsDryRun(), c.dryRun);
    }
}

TEST_F(Senders, RemoteTextIsCutIntoChunksOfMoreThanTwentyCharacters)
{
    transfer->SetMode(TransferMode::RemoteCollect, 1);
    const std::string commands[] = {"$+AAAAAAAA$-", "$+BBBBBBBB$-", "$+CCCCCCCC$-"}; // 12 characters each
    for (const std::string& command : commands) {
        transfer->Send(command);
        transfer->EndCommand();
    }
    // A mark follows a command only once the text since the last mark exceeds 20 characters. After
    // the first command it holds 12, then 24 after the second, so the "~" falls after
    // "BBBBBBBB$-".
    EXPECT_EQ(transfer->GetRemoteText(), "$+AAAAAAAA$-$+BBBBBBBB$-~$+CCCCCCCC$-");

    // The mark counts from the "~": the next chunk also needs more than 20 characters.
    transfer->Send("$+DDDDDDDD$-");
    transfer->EndCommand();
    EXPECT_EQ(transfer->GetRemoteText(), "$+AAAAAAAA$-$+BBBBBBBB$-~$+CCCCCCCC$-$+DDDDDDDD$-~");
    transfer->EndCommand();
    EXPECT_EQ(transfer->GetRemoteText(), "$+AAAAAAAA$-$+BBBBBBBB$-~$+CCCCCCCC$-$+DDDDDDDD$-~")
        << "no second mark in a row";

    transfer->ClearRemoteText();
    transfer->EndCommand();
    EXPECT_EQ(transfer->GetRemoteText(), "") << "an empty text gets no mark";
    // 21 characters is just over the limit, so a single command earns a mark.
    transfer->Send(std::string(21, 'X'));
    transfer->EndCommand();
    EXPECT_EQ(transfer->GetRemoteText(), std::string(21, 'X') + "~");
    EXPECT_EQ(com1->Written(), "");
}

TEST_F(Senders, ClosedPortWritesNothingSilentlyButTheCommandIsRecordedAsNotDelivered)
{
    // With the port closed, the write fails without a message box and still counts as not
    // delivered.
    Port().Close();
    transfer->SetMode(TransferMode::WriteWizard, 0);
    transfer->Send("$+$*");
    transfer->EndCommand();
    EXPECT_EQ(log, "$+$*\n");
    EXPECT_EQ(sheet, (Sheet{""}));
    EXPECT_EQ(boxes.Count(), 0);
    EXPECT_TRUE(transfer->HasWriteFailed());
}

TEST_F(Senders, FailedWriteShowsOneMessageAndTheRestGoesToTheLogOnly)
{
    transfer->SetMode(TransferMode::WriteWizard, 0);
    // Only 2 bytes are accepted, so "$+$*" stops after "$+" and the message reports 2 bytes.
    com1->LimitWrites(2);
    transfer->Send("$+$*");
    EXPECT_TRUE(transfer->HasWriteFailed());
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().text, "Error Writing data on Seial Device, Num Byte 2");
    com1->Vanish();
    transfer->EndCommand();
    transfer->Send("BH2");
    transfer->EndCommand();
    EXPECT_EQ(com1->Written(), "$+") << "nothing more goes to a failed link";
    EXPECT_EQ(boxes.Count(), 1) << "one message, not one per fragment";
    EXPECT_TRUE(clock.Sleeps().empty()) << "no pauses for a lost link";
    EXPECT_EQ(log, "$+$*\nBH2\n");
}

TEST_F(Senders, LostCarriageReturnIsRecorded)
{
    transfer->SetMode(TransferMode::Direct, 0);
    transfer->Send("$+");
    EXPECT_FALSE(transfer->HasWriteFailed());
    com1->Vanish();
    transfer->EndCommand();
    EXPECT_TRUE(transfer->HasWriteFailed());
    EXPECT_EQ(boxes.Count(), 1);
}

TEST_F(Senders, RawCommandGoesWithACarriageReturnWithoutLogOrPause)
{
    // SendRawCommand reports 1 when written and 0 on a closed port, and shows no box in either
    // case.
    EXPECT_EQ(transfer->SendRawCommand("$+BH2$-"), 1);
    EXPECT_EQ(com1->Written(), "$+BH2$-\r");
    EXPECT_EQ(log, "");
    EXPECT_TRUE(sheet.empty());
    EXPECT_TRUE(clock.Sleeps().empty());
    Port().Close();
    EXPECT_EQ(transfer->SendRawCommand("$!"), 0);
    EXPECT_EQ(boxes.Count(), 0);
}
