/*
 * Picks the IPv4 address this computer announces by collecting two lists: the host-name lookup's
 * addresses and those of interfaces that are up and not loopback. Both lists go to
 * ChooseOwnAddress. Either list is empty when its system call fails, so the choice falls back on
 * the other list or on an empty string.
 */
#include "remote/services/OwnAddress.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <unistd.h>

namespace {

bool IsLoopback(const std::string& address)
{
    // Only the 127. prefix counts here; the interface list drops loopback by its flag instead.
    return address.starts_with("127.");
}

std::string Text(const sockaddr* address)
{
    char text[INET_ADDRSTRLEN] = {};
    const auto* in = reinterpret_cast<const sockaddr_in*>(address);
    // The address is read as AF_INET, which both callers request or filter for. The result is
    // empty when conversion fails.
    return inet_ntop(AF_INET, &in->sin_addr, text, sizeof text) ? text : "";
}

std::vector<std::string> HostAddresses()
{
    std::vector<std::string> out;
    char host[256] = {};
    // One byte is held back so that the zeroed array stays terminated even if the name is
    // truncated.
    if (gethostname(host, sizeof host - 1) != 0)
        return out;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host, nullptr, &hints, &found) != 0)
        return out;
    // The resolver's order decides which address wins.
    for (const addrinfo* a = found; a; a = a->ai_next)
        if (const std::string text = Text(a->ai_addr); !text.empty())
            out.push_back(text);
    freeaddrinfo(found);
    return out;
}

std::vector<std::string> InterfaceAddresses()
{
    std::vector<std::string> out;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return out;
    for (const ifaddrs* i = list; i; i = i->ifa_next)
        if (i->ifa_addr && i->ifa_addr->sa_family == AF_INET && (i->ifa_flags & IFF_UP) &&
            !(i->ifa_flags & IFF_LOOPBACK))
            if (const std::string text = Text(i->ifa_addr); !text.empty())
                out.push_back(text);
    freeifaddrs(list);
    return out;
}

std::string FirstNotLoopback(const std::vector<std::string>& addresses)
{
    for (const std::string& a : addresses)
        if (!IsLoopback(a))
            return a;
    return {};
}

} // namespace

std::string ChooseOwnAddress(const std::vector<std::string>& lookup, const std::vector<std::string>& interfaces)
{
    if (std::string a = FirstNotLoopback(lookup); !a.empty())
        return a;
    if (std::string a = FirstNotLoopback(interfaces); !a.empty())
        return a;
    return lookup.empty() ? std::string() : lookup.front();
}

std::string OwnAddress()
{
    return ChooseOwnAddress(HostAddresses(), InterfaceAddresses());
}
