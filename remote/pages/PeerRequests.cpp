/*
 * The default IPeerRequests. Each call looks up the current document's remote link at the moment
 * of the call and forwards to it. When there is no document or link, the call returns 0.
 */
#include "remote/pages/PeerRequests.h"

#include "model/document/TVCConfigDoc.h"
#include "remote/peer/RemoteLink.h"

namespace {

class DocumentLink final : public IPeerRequests {
public:
    int Connect(const std::string& host, int port, int reconnect) override
    {
        CRemoteLink* link = Link();
        return link ? link->Connect(host, port, reconnect) : 0;
    }
    int GetConfiguration(std::string& answer) override
    {
        CRemoteLink* link = Link();
        return link ? link->GetConfiguration(answer) : 0;
    }
    int SendProgrammingString(const std::string& text) override
    {
        CRemoteLink* link = Link();
        return link ? link->SendProgrammingString(text) : 0;
    }

private:
    static CRemoteLink* Link() { return g_pDocument ? g_pDocument->remoteLink.get() : nullptr; }
};

} // namespace

IPeerRequests& DocumentPeerRequests()
{
    // A function-local static, so one instance is built on first use and every page that keeps the
    // default shares it.
    static DocumentLink link;
    return link;
}
