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

    // Client side.
    int Connect(const std::string& host, int port, int reconnect);
    // 1 when an answer arrived in time.
    int SendProgrammingString(const std::string& value);
    // On 1 the peer's answer is copied into answer.
    int GetConfiguration(std::string& answer);
    int SendChat(int isCommand, const std::string& text);
    int SendChatMessage(const std::string& text) { return SendChat(0, text); }
    int SendChatCommand(const std::string& text) { return SendChat(1, text); }
    int SendFile(const std::string& path);

    // Listening side.
    int StartListening();
    int StopListening();

    // "IP Adress: %d.%d.%d.%d" of this computer.
    void GetLocalAddressText(std::string& text) const;

private:
    CTVCConfigDoc* owner = nullptr;
    std::string host;
    int port = kDefaultPort;
    int receiving = 0;            // 1 while an incoming file is being written
    std::FILE* file = nullptr;    // the incoming transfer's temporary file
    long receivedCount = 0;       // bytes of the incoming transfer, header included
};
