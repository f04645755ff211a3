#pragma once

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace doctest {

// A one-thread HTTP server on 127.0.0.1 for the web-service tests: answers every request with
// the given status and body and keeps the request lines. Serves until destroyed.
class LoopbackServer {
public:
    LoopbackServer(int status, std::string body);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int Port() const { return port; }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port); }
    // Request lines ("GET /path HTTP/1.1") received so far.
    std::vector<std::string> Requests();

private:
    void Serve();

    int status;
    std::string body;
    int listener = -1;
    int stopPipe[2] = {-1, -1};
    int port = 0;
    std::thread worker;
    std::vector<std::string> requests;
    std::mutex mutex;
};

} // namespace doctest
