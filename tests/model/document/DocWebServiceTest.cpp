/*
 * Checks the naming-service client against a separate simulated web-service process, and the
 * document's own naming calls. Remoting.cfg is rewritten before each client or document is made,
 * since both read it then. Results are checked against the request lines the server recorded and
 * against the client's return values and error text.
 */
#include "tests/model/document/DocFixture.h"

#include "remote/peer/RemoteSocket.h"
#include "remote/services/WebServiceClient.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/WebServiceProcess.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace doctest {
namespace {

// The naming-service client, and the document unregistering itself at exit.
class DocWebService : public DocFixture {
protected:
    // The alias holds a space and an ampersand, so requests must carry them encoded as %20 and
    // %26. remotingState 1 lets the file's Enabled value decide the service state.
    void WriteRemoting(const std::string& http, int serviceEnabled)
    {
        WriteDataFile("Remoting.cfg", "[SERVICE]\r\nhttp=" + http + "\r\nWebServer=web.example\r\nalias=bench one&two\r\n"
                                      "Enabled=" + std::to_string(serviceEnabled) + "\r\n[REMOTING]\r\nEnabled=1\r\n");
        GetAppSettings().remotingState = 1;
    }

    // This installation, registered at the simulated server from the start.
    static std::vector<std::string> Registered()
    {
        // The server starts with this machine's own address already listed as free, so Unregister
        // and ListServers find this installation.
        return {"--server", CWebServiceClient().GetOwnAddress() + ",bench,web.example,FREE"};
    }

    std::string NamingQuery(const std::string& action, const CWebServiceClient& client)
    {
        // Every naming request is a GET of the same page carrying the action, own address, encoded
        // alias and web server, in that order.
        return "GET /brpNaming.asp?Action=" + action + "&IPServer=" + client.GetOwnAddress() +
               "&Alias=bench%20one%26two&DNSWeb=web.example HTTP/1.1";
    }
};

TEST_F(DocWebService, ReadsItsSettings)
{
    WriteRemoting("http://server.example/base", 1);
    CWebServiceClient client;
    EXPECT_EQ(client.IsEnabled(), 1);
    EXPECT_EQ(client.GetRequestUrl(), "http://server.example/base");
    WriteRemoting("x", 0);
    EXPECT_EQ(CWebServiceClient().IsEnabled(), 0);
}

TEST_F(DocWebService, UnregisterSendsTheNamingRequest)
{
    test::WebServiceProcess server(Registered());
    WriteRemoting(server.BaseUrl(), 1);
    CWebServiceClient client;
    EXPECT_EQ(client.Unregister(), 1);
    EXPECT_THAT(server.Requests(), ElementsAre(NamingQuery("Unregister", client)));
}

TEST_F(DocWebService, OtherNamingRequests)
{
    test::WebServiceProcess server;
    WriteRemoting(server.BaseUrl(), 1);
    CWebServiceClient reg, busy, idle;
    EXPECT_EQ(reg.Register(), 1);
    // MarkState(1) sends MarkBusy and MarkState(0) sends MarkFree.
    EXPECT_EQ(busy.MarkState(1), 1);
    EXPECT_EQ(idle.MarkState(0), 1);
    const std::string tail = "&IPServer=" + reg.GetOwnAddress() + "&Alias=bench%20one%26two&DNSWeb=web.example HTTP/1.1";
    EXPECT_THAT(server.Requests(), ElementsAre(NamingQuery("Register", reg), "GET /brpNaming.asp?Action=MarkBusy" + tail,
                                               "GET /brpNaming.asp?Action=MarkFree" + tail));
}

TEST_F(DocWebService, FailedNamingRequests)
{
    // Each case starts a fresh server with one fault. Every case fails, but only a failed HTTP
    // status sets an error text; an ERROR element or an answer that cannot be parsed leaves it
    // empty.
    const struct {
        const char* what;
        const char* fault;
        const char* errorText; // empty: the request itself went well
    } cases[] = {
        {"an ERROR element", "error-element", ""},
        {"an answer that does not parse", "broken-xml", ""},
        {"a failed request", "status", "Failed to issue internet request"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> options = Registered();
        options.insert(options.end(), {"--fault", c.fault});
        test::WebServiceProcess server(options);
        WriteRemoting(server.BaseUrl(), 1);
        CWebServiceClient client;
        EXPECT_EQ(client.Unregister(), 0) << c.what;
        EXPECT_EQ(client.GetErrorText(), c.errorText) << c.what;
    }
}

TEST_F(DocWebService, ABaseUrlWithoutSchemeGetsHttp)
{
    test::WebServiceProcess server(Registered());
    // The base URL has no scheme; the client must add http and still reach the server.
    WriteRemoting("127.0.0.1:" + std::to_string(server.Port()), 1);
    EXPECT_EQ(CWebServiceClient().Unregister(), 1);
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(DocWebService, AnUnusableUrlFailsToParse)
{
    WriteRemoting("bad host", 1);
    CWebServiceClient client;
    EXPECT_EQ(client.Unregister(), 0);
    EXPECT_EQ(client.GetErrorText(), "Failed to Parse the Server URL");
}

TEST_F(DocWebService, CheckUpgradeHandsTheAnswerFileOver)
{
    // The server's upgrade answer carries this version entry. The service is disabled in
    // Remoting.cfg, yet CheckUpgrade still sends its request.
    test::WebServiceProcess server({"--version", "DEVICES.CFG=4"});
    WriteRemoting(server.BaseUrl(), 0);
    std::string path = "stale";
    {
        CWebServiceClient client;
        ASSERT_EQ(client.CheckUpgrade(path), 1);
    }
    // CheckUpgrade replaced path with a file holding the answer. That file outlives the client,
    // which is why it is removed at the end.
    EXPECT_THAT(test::ReadText(path), ::testing::HasSubstr("<UPGRADE><DEVICES.CFG>4</DEVICES.CFG></UPGRADE>"));
    EXPECT_THAT(server.Requests(), ElementsAre("GET /brpUpgrade.asp HTTP/1.1"));
    std::remove(path.c_str());
}

TEST_F(DocWebService, TheDocumentUnregistersWhenItWasListening)
{
    test::WebServiceProcess server(Registered());
    WriteRemoting(server.BaseUrl(), 1);
    CTVCConfigDoc& d = MakeDoc();
    ASSERT_EQ(d.serviceState, 1);
    // listening is set by hand, and together with service state 1 it makes destruction send
    // Unregister.
    d.listening = 1;
    DestroyDoc();
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_THAT(server.Requests()[0], ::testing::StartsWith("GET /brpNaming.asp?Action=Unregister&"));
}

TEST_F(DocWebService, TheDocumentDoesNotUnregisterOtherwise)
{
    test::WebServiceProcess server;
    WriteRemoting(server.BaseUrl(), 1);
    MakeDoc(); // not listening
    DestroyDoc();
    // Enabled=2 gives service state 2, which sends nothing at destruction even while listening.
    WriteRemoting(server.BaseUrl(), 2); // service state 2
    MakeDoc().listening = 1;
    DestroyDoc();
    EXPECT_THAT(server.Requests(), IsEmpty());
}

TEST_F(DocWebService, APeerMarksTheInstallationBusyUntilItLeaves)
{
    // A peer socket that reports itself connected and never cut, and whose sends always succeed.
    struct Peer : IRemoteSocket {
        int Send(const std::string&) override { return 1; }
        std::string PeerAddress() const override { return "127.0.0.1"; }
        bool IsConnected() const override { return true; }
        std::shared_ptr<ui::CancelSignal> Gone() const override { return std::make_shared<ui::CancelSignal>(); }
        bool IsCut() const override { return false; }
        std::shared_ptr<ui::CancelSignal> Cut() const override { return std::make_shared<ui::CancelSignal>(); }
    } peer;
    test::WebServiceProcess server(Registered());
    WriteRemoting(server.BaseUrl(), 1);
    CTVCConfigDoc& d = MakeDoc();
    ASSERT_EQ(d.serviceState, 1);
    // Reads this installation's busy flag back from the server's list, or -1 when the list does
    // not hold exactly one server.
    auto busy = [] {
        std::vector<CServerInfo> list;
        CWebServiceClient().ListServers(list);
        return list.size() == 1 ? list[0].busy : -1;
    };
    ASSERT_EQ(busy(), 0);
    d.OnPeerConnection(peer, 0); // a caller turned away changes nothing
    EXPECT_EQ(busy(), 0);
    EXPECT_EQ(d.peerConnected, 0);
    // An accepted peer sets peerConnected and marks the installation busy at the server, and
    // OnPeerDisconnected marks it free again.
    d.OnPeerConnection(peer, 1);
    EXPECT_EQ(d.peerConnected, 1);
    EXPECT_EQ(busy(), 1);
    d.OnPeerDisconnected("");
    EXPECT_EQ(d.peerConnected, 0);
    EXPECT_EQ(busy(), 0);
}

} // namespace
} // namespace doctest
