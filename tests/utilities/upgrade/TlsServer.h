#pragma once

#include "tests/support/ScratchFolder.h"

#include <string>
#include <sys/types.h>

namespace upgradetest {

// A TLS server on the loopback interface whose certificate nobody trusts: a fresh
// self-signed one made for this test by the openssl program, which also serves it.
class TlsServer {
public:
    TlsServer();
    ~TlsServer();
    TlsServer(const TlsServer&) = delete;
    TlsServer& operator=(const TlsServer&) = delete;

    // False when openssl is missing or the server did not come up.
    bool Ok() const { return port_ > 0; }
    std::string BaseUrl() const { return "https://127.0.0.1:" + std::to_string(port_); }

private:
    test::ScratchFolder folder_;
    pid_t pid_ = -1;
    int port_ = 0;
};

} // namespace upgradetest
