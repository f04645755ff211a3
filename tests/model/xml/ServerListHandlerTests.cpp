/*
 * Feeds server-list XML through a CXmlDocument with a CServerListHandler attached, and checks what
 * the handler reports to a recording owner. Owner turns each AddServer call into one
 * "ip|alias|web|busy" string and counts SetError calls, so each test can compare plain vectors.
 * The handler has to be set on the document before loading, because it hears of elements while the
 * text is being read.
 */
#include "model/xml/ServerListHandler.h"
#include "model/xml/XmlDocument.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Owner : IServerListOwner {
    void AddServer(const std::string& ip, const std::string& alias, const std::string& web, int busy) override
    {
        servers.push_back(ip + "|" + alias + "|" + web + "|" + std::to_string(busy));
    }
    void SetError() override { ++errors; }
    std::vector<std::string> servers;
    int errors = 0;
};

// Builds a fresh document and handler on each call, so nothing from an earlier read carries over.
// Returns LoadText's result, which is 1 on success.
int Read(const std::string& text, Owner& owner)
{
    CXmlDocument doc;
    CServerListHandler handler(owner);
    doc.SetHandler(&handler);
    return doc.LoadText(text);
}

TEST(ServerListHandler, OneRecordPerServer)
{
    Owner owner;
    CXmlDocument doc;
    CServerListHandler handler(owner);
    doc.SetHandler(&handler);
    ASSERT_EQ(doc.Load(test::Fixture("xml/serverlist-etree.xml")), 1);
    EXPECT_EQ(owner.servers, (std::vector<std::string>{"10.0.0.5|Bench 1|http://ws.example/a|0",
                                                       "10.0.0.7|Line <2> & co|http://ws.example/b|1"}));
    EXPECT_EQ(owner.errors, 0);
}

TEST(ServerListHandler, MissingPartsRepeatThePreviousServer)
{
    Owner owner;
    // The second SERVER has only an IP and an unknown child, and the third has only a STATE. The
    // expected records show the alias and web server carried over from the first server. STATE
    // "FREE" gives busy 0 while "free" gives 1.
    ASSERT_EQ(Read("<L><SERVER><IPADDRESS>1.1.1.1</IPADDRESS><ALIAS>one</ALIAS>"
                   "<WEBSERVER>w</WEBSERVER><STATE>FREE</STATE></SERVER>"
                   "<SERVER><IPADDRESS>2.2.2.2</IPADDRESS><OTHER>x</OTHER></SERVER>"
                   "<SERVER><STATE>free</STATE></SERVER></L>",
                   owner),
              1);
    EXPECT_EQ(owner.servers,
              (std::vector<std::string>{"1.1.1.1|one|w|0", "2.2.2.2|one|w|0", "2.2.2.2|one|w|1"}));
}

TEST(ServerListHandler, ErrorElementReportsAnError)
{
    Owner owner;
    // A document that is only an ERROR element still loads with 1. The failure reaches the owner
    // as a single SetError call, and no server is added.
    ASSERT_EQ(Read("<ANSWER><ERROR>not registered</ERROR></ANSWER>", owner), 1);
    EXPECT_EQ(owner.errors, 1);
    EXPECT_TRUE(owner.servers.empty());
}

} // namespace
