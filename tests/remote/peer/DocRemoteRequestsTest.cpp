// The document's answers to a peer's requests and the model it builds from a peer's
// configuration answer, without sockets.
#include "model/readers/ReaderModel.h"
#include "remote/peer/PeerProtocol.h"
#include "remote/peer/RemoteLink.h"
#include "tests/remote/peer/PeerDocFixture.h"

#include <fstream>

using peertest::RecordingSocket;

namespace {

std::string ConfigurationAnswer(const std::string& type, const std::string& name, const std::string& identity,
                                const std::string& image, const std::string& gun = "",
                                const std::string& gunImage = "")
{
    // The fields are pasted in raw, so a caller that wants entities in the answer passes them
    // already encoded.
    return "<COMMANDRESPONSE Command=\"GET_CONFIGURATION\"><TARGET>QUENDRIX</TARGET><READERTYPE>" + type +
           "</READERTYPE><READERNAME>" + name + "</READERNAME><GUNANSWER>" + identity + "</GUNANSWER><GUNANSWER_GUN>" +
           gun + "</GUNANSWER_GUN><CONFIGURATION>" + image + "</CONFIGURATION><CONFIGURATION_GUN>" + gunImage +
           "</CONFIGURATION_GUN></COMMANDRESPONSE>";
}

} // namespace

using DocRemoteRequests = PeerDocFixture;

TEST_F(DocRemoteRequests, AConfigurationRequestWithoutFromOrWithAnUnknownCommandGetsNoAnswer)
{
    // None of these gets an answer or opens a box: a configuration request with an empty FROM, an
    // unknown command, and a request with no COMMAND.
    for (const std::string request : {"<REQUEST><COMMAND>GET_CONFIGURATION</COMMAND><FROM></FROM></REQUEST>",
                                      "<REQUEST><COMMAND>FORMAT_DISK</COMMAND></REQUEST>",
                                      "<REQUEST><VALUE>$+BH2$-</VALUE></REQUEST>"}) {
        RecordingSocket socket;
        doc->OnRemoteCommand(request, socket);
        EXPECT_TRUE(socket.sent.empty()) << request;
    }
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(DocRemoteRequests, ARefusedConfigurationRequestIsAnsweredKoAndNamesThePeer)
{
    RecordingSocket socket;
    // The fixture answers No, so the request is refused. The box names both the socket's peer
    // address and the FROM name, and a single KO answer goes back.
    doc->OnRemoteCommand(peer::ConfigurationRequest("DESK7"), socket);
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_NE(boxes.Last().text.find("10.0.0.7"), std::string::npos);
    EXPECT_NE(boxes.Last().text.find("DESK7"), std::string::npos);
    ASSERT_EQ(socket.sent.size(), 1u);
    EXPECT_EQ(socket.sent[0], peer::RefusedConfigurationAnswer());
    EXPECT_TRUE(frame.Has("Log Configuration request refused"));
}

TEST_F(DocRemoteRequests, ProgrammingWithoutAnOpenPortIsKoWithoutAQuestion)
{
    RecordingSocket socket;
    // No reader port is open in this fixture, so programming is answered false at once, with no
    // box asked.
    doc->OnRemoteCommand(peer::ProgrammingRequest("$+BH2$-"), socket);
    EXPECT_EQ(boxes.Count(), 0);
    ASSERT_EQ(socket.sent.size(), 1u);
    EXPECT_EQ(socket.sent[0], peer::ProgrammingAnswer(false));
}

TEST_F(DocRemoteRequests, ChatTextIsShownAndAReaderCommandRunsOnlyWhenAccepted)
{
    const struct {
        std::string request;
        int answer;
        std::string call;
    } cases[] = {
        {peer::ChatRequest(false, "hello there"), 0, "ShowChatMessage hello there"},
        {peer::ChatRequest(true, "RX1"), ui::IDYES, "RunRemoteCommand $+RX1"},
        {peer::ChatRequest(true, "$+RX1"), ui::IDYES, "RunRemoteCommand $+RX1"},
        {peer::ChatRequest(true, "RX1"), ui::IDNO, "Log Remote command refused: $+RX1"},
    };
    for (const auto& c : cases) {
        frame.calls.clear();
        boxes.Clear();
        // An answer of 0 leaves the fixture's default No in place; no box is expected then.
        if (c.answer)
            boxes.Answer({c.answer});
        RecordingSocket socket;
        doc->OnRemoteCommand(c.request, socket);
        EXPECT_EQ(frame.calls, std::vector<std::string>{c.call}) << c.request;
        EXPECT_TRUE(socket.sent.empty());
        EXPECT_EQ(boxes.Count(), c.answer ? 1 : 0);
    }
}

TEST_F(DocRemoteRequests, AReceivedFileIsWrittenOnlyAfterConsent)
{
    test::ScratchFolder scratch;
    const std::string path = scratch.File("Firmware1.hex");
    // The length 14 is passed explicitly so the leading NUL bytes stay in the string. With 4000
    // 'F' bytes that makes the 4014 the box reports.
    const std::string data = std::string("\x00\x01\x02:10000000\r\n", 14) + std::string(4000, 'F');
    RecordingSocket socket;

    // On No, nothing is written and the download is not ended.
    boxes.Answer({ui::IDNO});
    doc->OnReceiveFileEnd(path, data, socket);
    EXPECT_FALSE(std::ifstream(path).good());
    EXPECT_FALSE(frame.Has("EndRemoteDownload"));

    boxes.Answer({ui::IDYES});
    doc->OnReceiveFileEnd(path, data, socket);
    EXPECT_NE(boxes.Last().text.find("4014 bytes"), std::string::npos);
    EXPECT_NE(boxes.Last().text.find("10.0.0.7"), std::string::npos);
    EXPECT_EQ(test::ReadText(path), data);
    // On Yes the file is written byte for byte, its path is kept on the document, and the frame is
    // told that the download ended.
    EXPECT_EQ(doc->receivedFilePath, path);
    EXPECT_TRUE(frame.Has("EndRemoteDownload"));
}

TEST_F(DocRemoteRequests, AnAnswerWithoutAUsableDeviceTypeKeepsTheCurrentModel)
{
    // A valid type-2 answer first gives the document a model that the bad answers must leave in
    // place.
    ASSERT_EQ(doc->ReadRemoteConfiguration(ConfigurationAnswer("2", "Test Reader", "TEST READER 1.00", "")), 1);
    CReaderModel* before = doc->currentModel;
    ASSERT_NE(before, nullptr);
    // The empty type, an out-of-range type, a negative type, trailing text, an overflowing number
    // and a leading blank are each rejected. Each returns 0, keeps the model pointer and shows one
    // box.
    for (const std::string type : {"", "20", "-1", "2x", "99999999999", " 2"}) {
        boxes.Clear();
        EXPECT_EQ(doc->ReadRemoteConfiguration(ConfigurationAnswer(type, "Test Reader", "TEST READER 1.00", "")), 0)
            << type;
        EXPECT_EQ(doc->currentModel, before) << type;
        EXPECT_EQ(boxes.Count(), 1) << type;
    }
    // Refusals and error answers hold no type either.
    EXPECT_EQ(doc->ReadRemoteConfiguration(peer::RefusedConfigurationAnswer()), 0);
    EXPECT_EQ(doc->currentModel, before);
}

TEST_F(DocRemoteRequests, TheModelTakesThePeersIdentityWithItsEntitiesDecoded)
{
    // A configuration holding the ERROR_GETTING_CONFIGURATION text still builds a model from the
    // type, name and identity.
    ASSERT_EQ(doc->ReadRemoteConfiguration(
                  ConfigurationAnswer("2", "Test Reader", "TEST READER 1.00", "ERROR_GETTING_CONFIGURATION")),
              1);
    ASSERT_NE(doc->currentModel, nullptr);
    EXPECT_EQ(doc->currentModel->readerType, 2);
    EXPECT_EQ(doc->currentModel->deviceName, "Test Reader");
    EXPECT_EQ(doc->currentModel->softwareRelease, 310);
    EXPECT_EQ(doc->currentModel->softwareReleaseText, "3.10");

    // Entities are decoded after the fields are split, so an encoded closing tag inside the
    // identity does not end its element. "ID&lt;/GUNANSWER&gt;&amp;X" becomes "ID</GUNANSWER>&X".
    ASSERT_EQ(doc->ReadRemoteConfiguration(ConfigurationAnswer("2", "R&amp;D", "ID&lt;/GUNANSWER&gt;&amp;X", "")), 1);
    EXPECT_EQ(doc->currentModel->identificationAnswer, "ID</GUNANSWER>&X");

    // An empty reader name falls back to "STANDARD READER".
    ASSERT_EQ(doc->ReadRemoteConfiguration(ConfigurationAnswer("2", "", "SOFTWARE RELEASE 2.00", "")), 1);
    EXPECT_EQ(doc->currentModel->deviceName, "STANDARD READER");
}

TEST_F(DocRemoteRequests, TheListeningPortIsASettingOfTheRemotingFile)
{
    // The fixture's file says Port=0, which is read as 0. 70000 is above 65535 and falls back to
    // the default port, as does a missing Port key.
    EXPECT_EQ(doc->GetListenPort(), 0);
    test::WriteText(folders->DataFolder() + "Remoting.cfg", "[REMOTING]\nEnabled=1\nPort=4251\n");
    EXPECT_EQ(doc->GetListenPort(), 4251);
    test::WriteText(folders->DataFolder() + "Remoting.cfg", "[REMOTING]\nEnabled=1\nPort=70000\n");
    EXPECT_EQ(doc->GetListenPort(), CRemoteLink::kDefaultPort);
    test::WriteText(folders->DataFolder() + "Remoting.cfg", "[REMOTING]\nEnabled=1\n");
    EXPECT_EQ(doc->GetListenPort(), CRemoteLink::kDefaultPort);
}

TEST_F(DocRemoteRequests, EveryCommandThatWouldReachTheReaderIsListedInOrderWithItsCr)
{
    const struct {
        std::string answer;
        std::string value;
        std::vector<std::string> commands;
    } cases[] = {
        // Identification, the write sequence's lone CR, defaults, the RS232 selection, then the
        // peer's own.
        {ConfigurationAnswer("2", "Test Reader", "TEST READER 1.00", ""), "$+CP6$-",
         {"$+$!\r", "\r", "$+$*\r", "$+CP0$-\r", "$+CP6$-\r"}},
        // A base station also puts its gun back to its defaults; an empty entry is a lone CR.
        {ConfigurationAnswer("4", "Test Station", "STATION 1.00", ""), "$+BH2$-~~$+PA30$-~",
         {"$+$!\r", "\r", "$+$*\r", "$+RX0$-\r", "$+CP0$-\r", "$+BH2$-\r", "\r", "$+PA30$-\r", "\r"}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(doc->ReadRemoteConfiguration(c.answer), 1);
        const std::vector<std::string> commands = doc->RemoteProgrammingCommands(c.value);
        EXPECT_EQ(commands, c.commands) << c.value;
    }
    // A preview sends nothing and pauses for nothing.
    EXPECT_EQ(clock.TotalSleptMs(), 0);
}

TEST_F(DocRemoteRequests, AReaderCommandIsShownWholeByteForByte)
{
    const std::string blanks(1600, ' ');
    const struct {
        std::string value;
        // The box's text holds this; its details are exactly details.
        std::string text;
        std::string details;
    } cases[] = {
        {"RX1", ":\n\n$+RX1<CR>\n\nSend it?", ""},
        // Control and non-ASCII bytes are named; none is left out or passed as it is.
        {std::string("RX\x1b\x00\xad\x7f", 6), ":\n\n$+RX<1B><00><AD><7F><CR>\n\nSend it?", ""},
        // "<" is named too: a text that looks like a name reads apart from the byte it names.
        {"RX<1B>Y<CR>", ":\n\n$+RX<3C>1B>Y<3C>CR><CR>\n\nSend it?", ""},
        // Too long for the text: whole under the details, the hidden end included.
        {"RX1$-" + blanks + "$+$*$-HIDDEN",
         ": 1 command, 1620 bytes, listed whole under Show Details.\n\nSend it?",
         "$+RX1$-" + blanks + "$+$*$-HIDDEN<CR>\n"},
    };
    for (const auto& c : cases) {
        boxes.Clear();
        frame.calls.clear();
        boxes.Answer({ui::IDYES});
        RecordingSocket socket;
        doc->OnRemoteCommand(peer::ChatRequest(true, c.value), socket);
        ASSERT_EQ(boxes.Count(), 1) << c.text;
        EXPECT_NE(boxes.Last().text.find("asks to send this command to the reader" + c.text), std::string::npos)
            << boxes.Last().text;
        EXPECT_EQ(boxes.Last().details, c.details);
        // No part of the command is shortened with "..." in the text.
        EXPECT_EQ(boxes.Last().text.find("..."), std::string::npos);
        // The command that runs is the value with "$+" added only when it is missing.
        const std::string sent = c.value.starts_with("$+") ? c.value : "$+" + c.value;
        EXPECT_EQ(frame.calls, std::vector<std::string>{"RunRemoteCommand " + sent});
    }
}

TEST_F(DocRemoteRequests, EveryPromptOfAPeerDefaultsToNo)
{
    test::ScratchFolder scratch;
    RecordingSocket socket;
    // The three kinds of prompt from a peer are a reader command, a configuration request and a
    // received file.
    doc->OnRemoteCommand(peer::ChatRequest(true, "RX1"), socket);
    doc->OnRemoteCommand(peer::ConfigurationRequest("DESK7"), socket);
    doc->OnReceiveFileEnd(scratch.File("Firmware1.hex"), "data", socket);
    ASSERT_EQ(boxes.Count(), 3);
    for (const ui::MessageRequest& box : boxes.Boxes()) {
        EXPECT_EQ(box.buttons, ui::MsgButtons::YesNo) << box.text;
        EXPECT_EQ(ui::DefaultAnswer(box), ui::IDNO) << box.text;
    }
}

TEST_F(DocRemoteRequests, AYesGivenAfterThePeerWentIsANoAndNothingIsSent)
{
    test::ScratchFolder scratch;
    const struct {
        std::string request;
        std::string logged;
    } cases[] = {
        {peer::ConfigurationRequest("DESK7"),
         "Log Configuration request dropped: the remote installation 10.0.0.7 has gone"},
        {"", "Log The file from 10.0.0.7 was dropped: the remote installation has gone"},
    };
    for (const auto& c : cases) {
        frame.calls.clear();
        RecordingSocket socket;
        // The user says yes, but only after the peer has gone.
        ui::MessageHandler before = ui::SetMessageHandler([&socket](const ui::MessageRequest& box) {
            EXPECT_EQ(box.withdrawn, socket.gone);
            socket.gone->Fire();
            return ui::IDYES;
        });
        // An empty request stands for the file case, which goes through OnReceiveFileEnd.
        if (c.request.empty())
            doc->OnReceiveFileEnd(scratch.File("Firmware1.hex"), "data", socket);
        else
            doc->OnRemoteCommand(c.request, socket);
        ui::SetMessageHandler(before);
        EXPECT_TRUE(frame.Has(c.logged)) << testing::PrintToString(frame.calls);
        EXPECT_TRUE(socket.sent.empty()) << c.logged;
        EXPECT_FALSE(frame.Has("EndRemoteDownload"));
    }
    // Neither dropped case wrote the file.
    EXPECT_EQ(test::ReadText(scratch.File("Firmware1.hex")), "");

    // A peer already gone is not asked about at all.
    RecordingSocket gone;
    // When the peer is gone before the request is handled, the configuration request opens no box.
    gone.gone->Fire();
    doc->OnRemoteCommand(peer::ConfigurationRequest("DESK7"), gone);
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(DocRemoteRequests, AReaderCommandThatCameWholeStandsWhenItsPeerLeavesButNotWhenItsConnectionIsCut)
{
    const std::string run = "RunRemoteCommand $+RX1";
    const struct {
        const char* name;
        bool goneBefore;
        // While the box is open: the peer leaves, or this side cuts its connection.
        bool leavesMeanwhile;
        bool cutMeanwhile;
        int answer;
        std::string call;
    } cases[] = {
        {"gone before, yes", true, false, false, ui::IDYES, run},
        {"gone before, no", true, false, false, ui::IDNO, "Log Remote command refused: $+RX1"},
        {"leaves meanwhile, yes", false, true, false, ui::IDYES, run},
        {"cut meanwhile, yes", false, false, true, ui::IDYES,
         "Log Remote command dropped: the connection of the remote installation 10.0.0.7 was closed: $+RX1"},
    };
    for (const auto& c : cases) {
        frame.calls.clear();
        RecordingSocket socket;
        if (c.goneBefore)
            socket.gone->Fire();
        std::string text;
        ui::MessageHandler before = ui::SetMessageHandler([&](const ui::MessageRequest& box) {
            text = box.text;
            // Reader-command boxes are withdrawn by the connection's cut signal, not by the peer
            // leaving. A command that arrived whole still runs if its peer leaves, but not if this
            // side cuts the connection while the box is open.
            EXPECT_EQ(box.withdrawn, socket.cut) << c.name;
            if (c.leavesMeanwhile)
                socket.gone->Fire();
            if (c.cutMeanwhile)
                socket.CutIt();
            return c.answer;
        });
        doc->OnRemoteCommand(peer::ChatRequest(true, "RX1"), socket);
        ui::SetMessageHandler(before);
        EXPECT_EQ(frame.calls, std::vector<std::string>{c.call}) << c.name;
        EXPECT_TRUE(socket.sent.empty()) << c.name;
        // The box says that the peer has gone when it had at its opening.
        EXPECT_EQ(text.find("The remote installation has disconnected since") != std::string::npos, c.goneBefore)
            << c.name << ": " << text;
    }
    // A connection cut before the box opens takes the command with it, unasked.
    frame.calls.clear();
    RecordingSocket cut;
    // A cut before the box opens drops the command unasked.
    cut.CutIt();
    doc->OnRemoteCommand(peer::ChatRequest(true, "RX1"), cut);
    EXPECT_EQ(boxes.Count(), 0);
    EXPECT_FALSE(frame.Has(run));
}

TEST_F(DocRemoteRequests, ARefusedCommandIsLoggedCutButItsPromptListsItWhole)
{
    const struct {
        const char* name;
        std::string value;
        std::string logged;
        // The prompt's list (its text, or its details when too long) ends so.
        std::string listEnd;
    } cases[] = {
        {"short", "RX1<", "Log Remote command refused: $+RX1<3C>", "$+RX1<3C><CR>\n\nSend it?"},
        // Cut before a byte's name, not inside it.
        {"long", std::string(195, 'A') + "\x1b" + std::string(60000, 'B'),
         "Log Remote command refused: $+" + std::string(195, 'A') + "... (cut; 60199 bytes in all)",
         "A<1B>" + std::string(60000, 'B') + "<CR>\n"},
        {"long plain", std::string(60000, 'B'),
         "Log Remote command refused: $+" + std::string(198, 'B') + "... (cut; 60003 bytes in all)",
         "$+" + std::string(60000, 'B') + "<CR>\n"},
    };
    for (const auto& c : cases) {
        frame.calls.clear();
        boxes.Clear();
        boxes.Answer({ui::IDNO});
        RecordingSocket socket;
        const std::string request = peer::ChatRequest(true, c.value);
        ASSERT_FALSE(request.empty()) << c.name;
        doc->OnRemoteCommand(request, socket);
        EXPECT_EQ(frame.calls, std::vector<std::string>{c.logged}) << c.name;
        ASSERT_EQ(boxes.Count(), 1) << c.name;
        const std::string listed = boxes.Last().details.empty() ? boxes.Last().text : boxes.Last().details;
        EXPECT_TRUE(listed.ends_with(c.listEnd)) << c.name;
        // The log counts the bytes the prompt counts: those that would have reached the reader.
        const std::size_t cut = c.logged.find("(cut; ");
        if (cut != std::string::npos) {
            // 6 is the length of "(cut; "; the count runs up to the next blank.
            const std::string count = c.logged.substr(cut + 6, c.logged.find(' ', cut + 6) - cut - 6);
            EXPECT_NE(boxes.Last().text.find("1 command, " + count + " bytes,"), std::string::npos)
                << c.name << ": " << boxes.Last().text;
        }
    }
}
