#pragma once

#include <cstdio>
#include <string>

class CTVCConfigDoc;

// The TCP link between two installations (port 4250): one side listens and answers, the other
// connects and sends requests, chat and firmware files. Everything the link receives goes to its
// owner, the document.
class CRemoteLink {
public:
    static constexpr int kDefaultPort = 4250;

    CRemoteLink();
    virtual ~CRemoteLink();

    CRemoteLink(const CRemoteLink&) = delete;
    CRemoteLink& operator=(const CRemoteLink&) = delete;

    // The document that receives requests, connection events and transfer progress.
    void SetOwner(CTVCConfigDoc* document) { owner = document; }
    CTVCConfigDoc* GetOwner() const { return owner; }

    const std::string& GetHost() const { return host; }
    int GetPort() const { return port; }

private:
    CTVCConfigDoc* owner = nullptr;
    std::string host;
    int port = kDefaultPort;
    int receiving = 0;            // 1 while an incoming file is being written
    std::FILE* file = nullptr;    // the incoming transfer's temporary file
    long receivedCount = 0;       // bytes of the incoming transfer, header included
};
