#pragma once

#include <string>

// Receives what CServerListHandler reads from the web service's server list.
class IServerListOwner {
public:
    virtual ~IServerListOwner() = default;
    // One listed installation; busy is 1 unless its state was "FREE".
    virtual void AddServer(const std::string& ipAddress, const std::string& alias, const std::string& webServer,
                           int busy) = 0;
    // The answer held an "ERROR" element.
    virtual void SetError() = 0;
};
