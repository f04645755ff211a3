#pragma once

#include "tests/support/SimProcess.h"

#include <memory>
#include <string>
#include <vector>

namespace test {

// The simulated web server (bin/webservice) on a free loopback port, with its
// request lines logged to a file the test can read.
class WebServiceProcess {
public:
    // options: more options of the simulator (--files, --fault ...).
    explicit WebServiceProcess(const std::vector<std::string>& options = {});
    ~WebServiceProcess();
    WebServiceProcess(const WebServiceProcess&) = delete;
    WebServiceProcess& operator=(const WebServiceProcess&) = delete;

    bool Ok() const { return process_ && process_->Ok(); }
    int Port() const;
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(Port()); }
    // Request lines ("GET /path HTTP/1.1") answered or begun so far.
    std::vector<std::string> Requests() const;

private:
    std::string log_;
    std::unique_ptr<SimProcess> process_;
};

} // namespace test
