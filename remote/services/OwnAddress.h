#pragma once

#include <string>
#include <vector>

// The IPv4 address this installation tells the naming service, so that a remote
// installation can connect to it.
std::string OwnAddress();

// The choice behind it: the first address of the host-name lookup that is not a
// loopback address; else the first such address of a network interface (Linux
// systems often map the host name to 127.0.1.1, which no other computer reaches);
// else the lookup's first address; else "".
std::string ChooseOwnAddress(const std::vector<std::string>& lookup, const std::vector<std::string>& interfaces);
