// The web-service client against the simulated web server, through the real HTTP path.
#include "remote/services/OwnAddress.h"
#include "remote/services/WebServiceClient.h"
#include "tests/support/PrivateDataFolders.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/WebServiceProcess.h"

#include <gmock/gmock.h>

#include <sys/stat.h>
#include <unistd.h>

using ::testing::ElementsAre;
using ::testing::StartsWith;

namespace {

class WebService : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folders.Ok()); }

    // Writes Remoting.cfg in the document's data folder, with CRLF line ends, so that every client
    // made afterwards reaches the simulated server at its base URL. The file enables both the
    // [SERVICE] and [REMOTING] sections. The default alias holds a space and an '&' so the request
    // lines can show how values are encoded. A server that did not start is a fatal failure in
    // this helper, and then no file is written.
    void UseServer(const test::WebServiceProcess& server, const std::string& alias = "bench one&two")
    {
        ASSERT_TRUE(server.Ok());
        test::WriteText(folders.DataFolder() + "Remoting.cfg",
                        "[SERVICE]\r\nhttp=" + server.BaseUrl() + "\r\nWebServer=web.example\r\nalias=" + alias +
                            "\r\nEnabled=1\r\n[REMOTING]\r\nEnabled=1\r\n");
    }

    // Private data and settings folders for each test; SetUp stops the test unless they report Ok.
    test::PrivateDataFolders folders{"webservice"};
};

TEST_F(WebService, NamingRoundTrip)
{
    test::WebServiceProcess server({"--server", "10.1.1.1,far away,web.far,BUSY"});
    UseServer(server);
    // The own address is read first because it appears both in the expected list and in every
    // query that carries values. It adds no request to the server's log.
    const std::string own = CWebServiceClient().GetOwnAddress();
    ASSERT_FALSE(own.empty());

    // Each call uses a new client object, so registration and busy state live on the server
    // between calls, not in a client.
    EXPECT_EQ(CWebServiceClient().Register(), 1);
    EXPECT_EQ(CWebServiceClient().MarkState(1), 1);
    EXPECT_EQ(CWebServiceClient().MarkState(0), 1);
    // ListServers appends to the vector it is given, so the "kept" entry stays first. After it
    // come the preloaded server, then this one with busy 0, because MarkState(0) was the last
    // state sent.
    std::vector<CServerInfo> list{{"kept", "", "", 0}};
    EXPECT_EQ(CWebServiceClient().ListServers(list), 1);
    EXPECT_THAT(list, ElementsAre(CServerInfo{"kept", "", "", 0}, CServerInfo{"10.1.1.1", "far away", "web.far", 1},
                                  CServerInfo{own, "bench one&two", "web.example", 0}));

    // After MarkState(1) the list has two entries, the preloaded one and this one, and this one
    // now reads busy 1.
    EXPECT_EQ(CWebServiceClient().MarkState(1), 1);
    list.clear();
    EXPECT_EQ(CWebServiceClient().ListServers(list), 1);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].busy, 1);

    // Unregister removes only this installation; the preloaded entry is left.
    EXPECT_EQ(CWebServiceClient().Unregister(), 1);
    list.clear();
    EXPECT_EQ(CWebServiceClient().ListServers(list), 1);
    EXPECT_THAT(list, ElementsAre(CServerInfo{"10.1.1.1", "far away", "web.far", 1}));

    // Values go percent-encoded, so the '&' of the alias stays in the value.
    const std::string tail = "IPServer=" + own + "&Alias=bench%20one%26two&DNSWeb=web.example HTTP/1.1";
    // The server logs one request per call, in call order: eight in all. MarkState(1) and
    // MarkState(0) become the actions MarkBusy and MarkFree, and ListServer carries no values.
    EXPECT_THAT(server.Requests(),
                ElementsAre("GET /brpNaming.asp?Action=Register&" + tail, "GET /brpNaming.asp?Action=MarkBusy&" + tail,
                            "GET /brpNaming.asp?Action=MarkFree&" + tail, "GET /brpNaming.asp?Action=ListServer HTTP/1.1",
                            "GET /brpNaming.asp?Action=MarkBusy&" + tail, "GET /brpNaming.asp?Action=ListServer HTTP/1.1",
                            "GET /brpNaming.asp?Action=Unregister&" + tail,
                            "GET /brpNaming.asp?Action=ListServer HTTP/1.1"));
}

TEST_F(WebService, UpgradeCheckAndDownloads)
{
    test::ScratchFolder files;
    test::WriteText(files.File("Devices.cfg"), "[DEVICES]\r\nCount=3\r\n");
    test::WriteText(files.File("Remoting.cfg"), "[VERSION]\r\nVersion=4\r\n");
    // The server serves files from the scratch folder and announces the versions DEVICES.CFG=7 and
    // REMOTING.CFG=4 in its upgrade answer.
    test::WebServiceProcess server({"--files", files.Path(), "--version", "DEVICES.CFG=7", "--version",
                                    "REMOTING.CFG=4"});
    UseServer(server);
    CWebServiceClient client;
    // CheckUpgrade and DownloadFile replace their string argument with the path of the file they
    // wrote, so "stale" and the plain names end up as readable paths.
    std::string upgrade = "stale";
    ASSERT_EQ(client.CheckUpgrade(upgrade), 1);
    std::string devices = "Devices.cfg", remoting = "Remoting.cfg";
    ASSERT_EQ(client.DownloadFile(devices), 1);
    ASSERT_EQ(client.DownloadFile(remoting), 1);
    // The upgrade answer gives each announced file as an element holding its version number.
    EXPECT_THAT(test::ReadText(upgrade), ::testing::HasSubstr("<DEVICES.CFG>7</DEVICES.CFG><REMOTING.CFG>4</REMOTING.CFG>"));
    EXPECT_EQ(test::ReadText(devices), "[DEVICES]\r\nCount=3\r\n");
    EXPECT_EQ(test::ReadText(remoting), "[VERSION]\r\nVersion=4\r\n");
    EXPECT_THAT(server.Requests(), ElementsAre("GET /brpUpgrade.asp HTTP/1.1", "GET /Files/Devices.cfg HTTP/1.1",
                                               "GET /Files/Remoting.cfg HTTP/1.1"));
    // Removes the answer and the two downloads, whose paths the client chose.
    for (const std::string& path : {upgrade, devices, remoting})
        std::remove(path.c_str());
}

TEST_F(WebService, FailedRequestsLeaveTheirTextAndNoFile)
{
    test::ScratchFolder files;
    test::WriteText(files.File("Devices.cfg"), "x");
    const struct {
        const char* what;
        std::vector<std::string> options;
        // An empty errorText marks the answers that were received and then rejected; the HTTP
        // faults set the transport error text.
        const char* errorText; // empty: the request went well, the answer did not
    } cases[] = {
        {"status", {"--fault", "status"}, "Failed to issue internet request"},
        {"stall", {"--fault", "stall"}, "Failed to issue internet request"},
        {"short", {"--fault", "short"}, "Failed to issue internet request"},
        {"partial", {"--fault", "partial"}, "Failed to issue internet request"},
        {"oversized", {"--fault", "oversized", "--oversize", "1048576"}, "Failed to issue internet request"},
        {"broken XML", {"--fault", "broken-xml"}, ""},
        {"an ERROR element", {"--fault", "error-element"}, ""},
    };
    // Tight limits keep each case short: at most 400 ms per request and a 64 KiB body. The
    // oversized case sends 1048576 bytes, 16 times that cap.
    platform::HttpLimits limits;
    limits.maxBodyBytes = 64 * 1024;
    limits.totalTimeoutMs = 400;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> options = c.options;
        // The files folder holds Devices.cfg, so a failed download comes from the fault and not
        // from a missing file.
        options.insert(options.end(), {"--files", files.Path()});
        // Each case starts its own server process, because the fault is fixed by the process's
        // options.
        test::WebServiceProcess server(options);
        UseServer(server);

        CWebServiceClient naming;
        naming.SetLimits(limits);
        std::vector<CServerInfo> list;
        // A failed ListServers returns 0, adds no entry and leaves its reason in GetErrorText.
        EXPECT_EQ(naming.ListServers(list), 0);
        EXPECT_TRUE(list.empty());
        EXPECT_EQ(naming.GetErrorText(), c.errorText);

        // Only the transport faults are checked on downloads. A failed DownloadFile leaves the
        // name unchanged, while a failed CheckUpgrade sets its argument to an empty string.
        if (*c.errorText) { // the naming-only faults do not touch files
            CWebServiceClient download;
            download.SetLimits(limits);
            std::string name = "Devices.cfg";
            EXPECT_EQ(download.DownloadFile(name), 0);
            EXPECT_EQ(name, "Devices.cfg");
            EXPECT_EQ(download.GetErrorText(), c.errorText);
            std::string upgrade = "stale";
            EXPECT_EQ(download.CheckUpgrade(upgrade), 0);
            EXPECT_EQ(upgrade, "");
        }
    }
}

TEST_F(WebService, OnlyFilesOfTheServedFolderCome)
{
    test::ScratchFolder root;
    test::WriteText(root.File("secret"), "x");
    // The secret file sits outside the served folder. The served folder holds a dot file and a
    // symlink to the secret.
    ASSERT_EQ(mkdir(root.File("served").c_str(), 0700), 0);
    test::WriteText(root.File("served/.hidden"), "x");
    ASSERT_EQ(symlink(root.File("secret").c_str(), root.File("served/link").c_str()), 0);
    test::WebServiceProcess server({"--files", root.File("served")});
    UseServer(server);
    // Each name must fail with the transport error. Devices.cfg is absent from the served folder.
    // "../secret", plain and percent-encoded, tries to climb out of it. ".hidden" is a dot file,
    // and "link" points outside.
    for (const char* name : {"Devices.cfg", "../secret", "%2E%2E%2Fsecret", ".hidden", "link"}) {
        std::string path = name;
        CWebServiceClient client;
        EXPECT_EQ(client.DownloadFile(path), 0) << name;
        EXPECT_EQ(client.GetErrorText(), "Failed to issue internet request") << name;
    }
}

TEST(OwnAddress, PrefersAnAddressOthersCanReach)
{
    const struct {
        std::vector<std::string> lookup, interfaces;
        const char* chosen;
    } cases[] = {
        {{"192.168.1.5", "10.0.0.2"}, {"10.0.0.2"}, "192.168.1.5"},
        {{"127.0.1.1"}, {"192.168.1.5", "10.0.0.2"}, "192.168.1.5"},
        {{"127.0.0.1", "10.0.0.9"}, {"192.168.1.5"}, "10.0.0.9"},
        {{"127.0.1.1"}, {}, "127.0.1.1"},
        {{}, {"172.16.0.3"}, "172.16.0.3"},
        {{}, {}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooseOwnAddress(c.lookup, c.interfaces), c.chosen);
    // The machine running the test always yields some address.
    EXPECT_FALSE(OwnAddress().empty());
}

} // namespace
