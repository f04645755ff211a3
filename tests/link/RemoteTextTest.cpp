/*
 * Tests the transfer's remote text. A peer's text is split at '~' into commands, the model's
 * settings are collected as remote text, and a peer's commands are applied over the fixture's
 * recorded wire. The preview must list exactly the bytes that applying puts on the wire. The wire
 * holds the bytes sent, with the line settings in force written in brackets such as "[19200 7E2]".
 */
#include "tests/link/WriteTestSupport.h"

using Lines = std::vector<std::string>;

class RemoteText : public writetest::WriteFixture {};

TEST_F(RemoteText, SplitsAtEveryMarkKeepingEmptyPieces)
{
    struct Case {
        const char* text;
        Lines list;
    };
    // The text is split at every '~' and empty pieces are kept: "a~" gives {"a", ""} and "" gives
    // {""}.
    const Case cases[] = {
        {"", {""}},
        {"$+BH2$-", {"$+BH2$-"}},
        {"$+BH2$-$+PA30$-~$+CD7$-", {"$+BH2$-$+PA30$-", "$+CD7$-"}},
        {"a~~b", {"a", "", "b"}},
        {"a~", {"a", ""}},
        {"~a", {"", "a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        transfer->SplitCommandList(c.text);
        EXPECT_EQ(transfer->GetCommandList(), c.list);
    }
}

// Commands join a chunk until it passes 20 characters, and then a '~' follows. Here 7 + 11 + 11 =
// 29 characters close the first chunk, so $+CD7$- starts the next.
TEST_F(RemoteText, CollectsWholeCommandsInChunksOfMoreThanTwentyCharacters)
{
    model->beeperTone.SetValue(2, 0);
    model->standby.SetValue(30, 0);
    model->sleepMode.SetValue(1, 0);
    model->radioChannel.SetValue(7, 0);
    model->baudRate.SetValue(7, 0);
    ASSERT_EQ(transfer->CollectRemoteText(), 1);
    // Reading, power save (standby and sleep in one frame), radio in full, interface.
    EXPECT_EQ(transfer->GetRemoteText(), "$+BH2$-$+PA30PB1$-$+RC07RP2$-~$+CD7$-");
    // Collecting the text sends nothing.
    EXPECT_EQ(wire, "");
}

TEST_F(RemoteText, APeersCommandsGoToTheReaderEachWithOneCr)
{
    ASSERT_EQ(transfer->ApplyRemoteCommands("$+BH2$-$+PA30$-~"), 1);
    // After the entry steps the port is at 9600 8N1. Each piece then goes out with one CR, and the
    // empty piece after the trailing '~' goes out as a lone CR.
    EXPECT_EQ(wire, "[19200 7E2]\r$+$*\r[9600 8N1]$+CP0$-\r$+BH2$-$+PA30$-\r\r");
    EXPECT_NE(log.find("Enter Configuration: \nFrom Remote: $+BH2$-$+PA30$-\n\n"), std::string::npos) << log;
    // Steps paused as in the wizard: two CRs and two step pauses before the commands.
    EXPECT_EQ(clock.Sleeps(), (std::vector<int>{1000, 1000, 1000, 1000, 1000, 1000, 1000}));
}

TEST_F(RemoteText, AfterAPeersCommandsThePortListensAtTheReadersDefaults)
{
    // The local model's changed interface says nothing about what the peer sent.
    model->baudRate.SetValue(7, 0);
    ASSERT_EQ(transfer->ApplyRemoteCommands("$+BH2$-"), 1);
    // The port ends at 9600 8N1 with a 2000 ms time-out, whatever the model's baud rate says.
    EXPECT_EQ(Port().GetSettings(), (SerialSettings{1, 9600, 0, 8, 0, 2000}));
}

TEST_F(RemoteText, ATextWithoutMarksIsOneCommand)
{
    ASSERT_EQ(transfer->ApplyRemoteCommands("$+BH2$-"), 1);
    EXPECT_TRUE(wire.ends_with("$+CP0$-\r$+BH2$-\r")) << wire;
}

TEST_F(RemoteText, ThePreviewHoldsEveryByteThePeersCommandsPutOnTheWire)
{
    const struct {
        const char* name;
        std::string enter;
        int enterPauseMs;
        int readerType;
        bool ownWrite;
        std::string text;
    } cases[] = {
        {"empty entries are lone CRs", "$+", 0, 2, false, "$+BH2$-~~$+PA30$-~"},
        {"a base station restores its gun", "$+", 0, 4, false, "$+BH2$-"},
        {"an enter string with a pause", "#!", 300, 2, false, "~$+BH2$-"},
        {"a write procedure of the model's own", "$+", 0, 2, true, "$+BH2$-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        model->enter = c.enter;
        model->enterPauseMs = c.enterPauseMs;
        model->readerType = c.readerType;
        model->ownWrite = c.ownWrite;
        std::string previewLog;
        std::vector<std::string> previewSheet;
        // The preview uses a transfer of its own, with its own log and sheet.
        CConfigTransfer preview(previewLog, previewSheet);
        std::string listed;
        for (const std::string& command : preview.PreviewRemoteCommands(c.text)) {
            // Every listed command must end in CR, because together they must equal the bytes
            // sent.
            EXPECT_TRUE(command.ends_with('\r')) << command;
            listed += command;
        }
        wire.clear();
        lastSettings.clear();
        transfer->ApplyRemoteCommands(c.text);
        // The wire without the line settings it went out at.
        std::string bytes;
        // Copies the text up to each '[' and skips past the matching ']'. When no '[' is left,
        // npos minus at copies the rest.
        for (std::size_t at = 0; at < wire.size();) {
            const std::size_t open = wire.find('[', at);
            bytes += wire.substr(at, open - at);
            at = open == std::string::npos ? wire.size() : wire.find(']', open) + 1;
        }
        EXPECT_EQ(listed, bytes);
    }
}
