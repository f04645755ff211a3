/*
 * The constructor is defaulted and the destructor closes an incoming transfer's temporary file if
 * one is open. Connect only records the host and port, and the other request methods return fixed
 * values without touching the network.
 */
#include "remote/RemoteLink.h"

CRemoteLink::CRemoteLink() = default;

CRemoteLink::~CRemoteLink()
{
    if (file)
        std::fclose(file);
}

// Placeholders until the link speaks TCP: every request fails.
int CRemoteLink::Connect(const std::string& toHost, int toPort, int)
{
    // GetHost and GetPort report these values from now on, even though Connect returns 0.
    host = toHost;
    port = toPort;
    return 0;
}
int CRemoteLink::SendProgrammingString(const std::string&) { return 0; }
int CRemoteLink::GetConfiguration(std::string&) { return 0; }
int CRemoteLink::SendChat(int, const std::string&) { return 0; }
int CRemoteLink::SendFile(const std::string&) { return 0; }
int CRemoteLink::StartListening() { return 0; }
int CRemoteLink::StopListening() { return 1; }
void CRemoteLink::GetLocalAddressText(std::string& text) const { text.clear(); }
