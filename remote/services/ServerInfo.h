#pragma once

#include <string>

// One installation registered at the naming service, as the list answer gives it.
class CServerInfo {
public:
    std::string address;   // IPADDRESS
    std::string alias;     // ALIAS
    std::string webServer; // WEBSERVER
    int busy = 0;          // 1 busy, 0 free (STATE "FREE")

    bool operator==(const CServerInfo&) const = default;
};
