/*
 * Keeps the web server and remote name given at construction; no request method reads them, and
 * errorText is left empty.
 */
#include "remote/HttpRemoteLink.h"

CHttpRemoteLink::CHttpRemoteLink(const std::string& server, const std::string& name)
    : webServer(server), remoteName(name)
{
}

CHttpRemoteLink::~CHttpRemoteLink() = default;

// Placeholders until the relay is spoken: every request fails.
int CHttpRemoteLink::SendChatMessage(const std::string&) { return 0; }
int CHttpRemoteLink::SendChatCommand(const std::string&) { return 0; }
int CHttpRemoteLink::GetConfiguration(std::string&) { return 0; }
int CHttpRemoteLink::SetConfiguration(const std::string&) { return 0; }
