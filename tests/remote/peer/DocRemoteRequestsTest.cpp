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
    return "<COMMANDRESPONSE Command=\"GET_CONFIGURATION\"><TARGET>QUENDRIX</TARGET><READERTYPE>" + type +
           "</READERTYPE><READERNAME>" + name + "</READERNAME><GUNANSWER>" + identity + "</GUNANSWER><GUNANSWER_GUN>" +
           gun + "</GUNANSWER_GUN><CONFIGURATION>" + image + "</CONFIGURATION><CONFIGURATION_GUN>" + gunImage +
           "</CONFIGURATION_GUN></COMMANDRESPONSE>";
}

} // namespace

using DocRemoteRequests = PeerDocFixture;

TEST_F(DocRemoteRequests, AConfigurationRequestWithoutFromOrWithAnUnknownCommandGetsNoAnswer)
{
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
    const std::string data = std::string("\x00\x01\x02:10000000\r\n", 14) + std::string(4000, 'F');
    RecordingSocket socket;

    boxes.Answer({ui::IDNO});
    doc->OnReceiveFileEnd(path, data, socket);
    EXPECT_FALSE(std::ifstream(path).good());
    EXPECT_FALSE(frame.Has("EndRemoteDownload"));

    boxes.Answer({ui::IDYES});
    doc->OnReceiveFileEnd(path, data, socket);
    EXPECT_NE(boxes.Last().text.find("4014 bytes"), std::string::npos);
    EXPECT_NE(boxes.Last().text.find("10.0.0.7"), std::string::npos);
    EXPECT_EQ(test::ReadText(path), data);
    EXPECT_EQ(doc->receivedFilePath, path);
    EXPECT_TRUE(frame.Has("EndRemoteDownload"));
}

TEST_F(DocRemoteRequests, AnAnswerWithoutAUsableDeviceTypeKeepsTheCurrentModel)
{
    ASSERT_EQ(doc->ReadRemoteConfiguration(ConfigurationAnswer("2", "Test Reader", "TEST READER 1.00", "")), 1);
    CReaderModel* before = doc->currentModel;
    ASSERT_NE(before, nullptr);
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
    ASSERT_EQ(doc->ReadRemoteConfiguration(
                  ConfigurationAnswer("2", "Test Reader", "TEST READER 1.00", "ERROR_GETTING_CONFIGURATION")),
              1);
    ASSERT_NE(doc->currentModel, nullptr);
    EXPECT_EQ(doc->currentModel->readerType, 2);
    EXPECT_EQ(doc->currentModel->deviceName, "Test Reader");
    EXPECT_EQ(doc->currentModel->softwareRelease, 310);
    EXPECT_EQ(doc->currentModel->softwareReleaseText, "3.10");

    ASSERT_EQ(doc->ReadRemoteConfiguration(ConfigurationAnswer("2", "R&amp;D", "ID&lt;/GUNANSWER&gt;&amp;X", "")), 1);
    EXPECT_EQ(doc->currentModel->identificationAnswer, "ID</GUNANSWER>&X");

    ASSERT_EQ(doc->ReadRemoteConfiguration(ConfigurationAnswer("2", "", "SOFTWARE RELEASE 2.00", "")), 1);
    EXPECT_EQ(doc->currentModel->deviceName, "STANDARD READER");
}

TEST_F(DocRemoteRequests, TheListeningPortIsASettingOfTheRemotingFile)
{
    EXPECT_EQ(doc->GetListenPort(), 0);
    test::WriteText(folders->DataFolder() + "Remoting.cfg", "[REMOTING]\nEnabled=1\nPort=4251\n");
    EXPECT_EQ(doc->GetListenPort(), 4251);
    test::WriteText(folders->DataFolder() + "Remoting.cfg", "[REMOTING]\nEnabled=1\nPort=70000\n");
    EXPECT_EQ(doc->GetListenPort(), CRemoteLink::kDefaultPort);
    test::WriteText(folders->DataFolder() + "Remoting.cfg", "[REMOTING]\nEnabled=1\n");
    EXPECT_EQ(doc->GetListenPort(), CRemoteLink::kDefaultPort);
}

TEST_F(DocRemoteRequests, EveryCommandThatWouldReachTheReaderIsListedInOrder)
{
    const struct {
        std::string answer;
        std::string value;
        std::vector<std::string> commands;
    } cases[] = {
        // Identification, defaults, the RS232 selection, then the peer's own.
        {ConfigurationAnswer("2", "Test Reader", "TEST READER 1.00", ""), "$+CP6$-",
         {"$+$!", "$+$*", "$+CP0$-", "$+CP6$-"}},
        // A base station also puts its gun back to its defaults.
        {ConfigurationAnswer("4", "Test Station", "STATION 1.00", ""), "$+BH2$-~$+PA30$-",
         {"$+$!", "$+$*", "$+RX0$-", "$+CP0$-", "$+BH2$-", "$+PA30$-"}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(doc->ReadRemoteConfiguration(c.answer), 1);
        const std::vector<std::string> commands = doc->RemoteProgrammingCommands(c.value);
        EXPECT_EQ(commands, c.commands) << c.value;
    }
    // A preview sends nothing and pauses for nothing.
    EXPECT_EQ(clock.TotalSleptMs(), 0);
}

TEST_F(DocRemoteRequests, AYesGivenAfterThePeerWentIsANoAndNothingIsSent)
{
    test::ScratchFolder scratch;
    const struct {
        std::string request;
        std::string logged;
    } cases[] = {
        {peer::ChatRequest(true, "RX1"), "Log Remote command dropped: the remote installation 10.0.0.7 has gone: $+RX1"},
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
        if (c.request.empty())
            doc->OnReceiveFileEnd(scratch.File("Firmware1.hex"), "data", socket);
        else
            doc->OnRemoteCommand(c.request, socket);
        ui::SetMessageHandler(before);
        EXPECT_TRUE(frame.Has(c.logged)) << testing::PrintToString(frame.calls);
        EXPECT_TRUE(socket.sent.empty()) << c.logged;
        EXPECT_FALSE(frame.Has("RunRemoteCommand $+RX1"));
        EXPECT_FALSE(frame.Has("EndRemoteDownload"));
    }
    EXPECT_EQ(test::ReadText(scratch.File("Firmware1.hex")), "");

    // A peer already gone is not asked about at all.
    RecordingSocket gone;
    gone.gone->Fire();
    doc->OnRemoteCommand(peer::ChatRequest(true, "RX2"), gone);
    EXPECT_EQ(boxes.Count(), 0);
}
