#pragma once

#include <map>
#include <string>
#include <vector>

namespace sim {

// One HTTP answer of the simulated web server.
struct HttpReply {
    int status = 200;
    std::string contentType = "text/xml";
    std::string body;
};

// The naming and upgrade services of the simulated web server, apart from the
// sockets: registrations kept in memory, files served from one folder.
class WebService {
public:
    struct Registration {
        std::string address, alias, webServer;
        bool busy = false;
    };

    // files: the folder served under "/Files/" (empty: none); versions: the upgrade
    // answer's elements, file name to version.
    WebService(std::string files, std::map<std::string, std::string> versions);

    // A registration made before any request.
    void Preset(const Registration& registration) { registrations_.push_back(registration); }

    // The answer to "GET target" (path and query as the request line gives them).
    HttpReply Get(const std::string& target);

    const std::vector<Registration>& Registrations() const { return registrations_; }

private:
    HttpReply Naming(const std::map<std::string, std::string>& query);
    HttpReply File(const std::string& name) const;
    Registration* Find(const std::string& address);

    std::string files_;
    std::map<std::string, std::string> versions_;
    std::vector<Registration> registrations_;
};

// "a=1&b=%41" -> {a: "1", b: "A"}, keys and values percent-decoded.
std::map<std::string, std::string> ParseQuery(const std::string& query);
// "%41b+c" -> "Ab c".
std::string PercentDecode(const std::string& text);
std::string XmlEscaped(const std::string& text);

} // namespace sim
