#pragma once

#include "model/xml/ServerListOwner.h"
#include "model/xml/XmlHandler.h"

#include <string>

// Reads the web service's server list as the document reports its elements:
// the parts of a SERVER (IPADDRESS, ALIAS, WEBSERVER, STATE) complete before
// the SERVER itself, which hands them to the owner. The parts are kept from
// one SERVER to the next, so a SERVER lacking one repeats the previous value.
class CServerListHandler : public IXmlElementHandler {
public:
    explicit CServerListHandler(IServerListOwner& owner) : m_owner(owner) {}

    void OnElement(const CXmlElement& element) override;

private:
    IServerListOwner& m_owner;
    std::string m_ipAddress;
    std::string m_alias;
    std::string m_webServer;
    int m_busy = 0;
};
