/*
 * Answers the simulated naming, upgrade and file pages without touching sockets. Get splits the
 * target at '?', hands the naming page's decoded query to Naming, builds the upgrade list from
 * versions_ and passes "/Files/" names to File. Naming reads and edits registrations_, a vector
 * kept in insertion order that ListServer reports as it stands.
 */
#include "WebService.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sim {
namespace {

// Returns the value of one hex digit in either case, or -1 so that PercentDecode copies a bad
// escape literally.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

HttpReply Xml(const std::string& body)
{
    return {200, "text/xml", "<?xml version=\"1.0\"?>\r\n" + body + "\r\n"};
}

HttpReply Error(const std::string& text)
{
    // Errors still come back with status 200; the failure shows only in the ERROR element.
    return Xml("<NAMING><ERROR>" + XmlEscaped(text) + "</ERROR></NAMING>");
}

HttpReply NotFound()
{
    return {404, "text/plain", "Not found\r\n"};
}

} // namespace

std::map<std::string, std::string> ParseQuery(const std::string& query)
{
    std::map<std::string, std::string> out;
    std::size_t start = 0;
    // Using <= lets a final empty piece be visited. For "a=1&", that empty pair is skipped and
    // start then passes the size. An empty query gives an empty map.
    while (start <= query.size()) {
        std::size_t end = query.find('&', start);
        if (end == std::string::npos)
            end = query.size();
        const std::string pair = query.substr(start, end - start);
        const auto equals = pair.find('=');
        // Empty pairs from "&&" are skipped. A key without '=' maps to an empty value, and a
        // repeated key keeps its last value.
        if (!pair.empty())
            out[PercentDecode(pair.substr(0, equals))] =
                equals == std::string::npos ? "" : PercentDecode(pair.substr(equals + 1));
        start = end + 1;
    }
    return out;
}

std::string PercentDecode(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An escape needs two hex digits after '%': "%41" becomes "A", while "%4" at the end or
        // "%zz" is copied as it is.
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            // '+' means a space, but an encoded "%2B" comes out as '+' because it takes the branch
            // above.
            out += text[i] == '+' ? ' ' : text[i];
        }
    }
    return out;
}

std::string XmlEscaped(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c;
        }
    }
    return out;
}

WebService::WebService(std::string files, std::map<std::string, std::string> versions)
    : files_(std::move(files)), versions_(std::move(versions))
{
}

WebService::Registration* WebService::Find(const std::string& address)
{
    // Linear search that returns the first entry with this address, or nullptr. The pointer is
    // into registrations_, so any later insertion or removal invalidates it.
    for (Registration& r : registrations_)
        if (r.address == address)
            return &r;
    return nullptr;
}

HttpReply WebService::Get(const std::string& target)
{
    const auto mark = target.find('?');
    const std::string path = target.substr(0, mark);
    const std::string query = mark == std::string::npos ? "" : target.substr(mark + 1);
    if (path == "/brpNaming.asp")
        return Naming(ParseQuery(query));
    if (path == "/brpUpgrade.asp") {
        std::string body = "<UPGRADE>";
        for (const auto& [name, version] : versions_)
            body += "<" + name + ">" + XmlEscaped(version) + "</" + name + ">";
        return Xml(body + "</UPGRADE>");
    }
    if (path.starts_with("/Files/"))
        return File(PercentDecode(path.substr(7)));
    return NotFound();
}

HttpReply WebService::Naming(const std::map<std::string, std::string>& query)
{
    const auto value = [&](const char* key) {
        const auto found = query.find(key);
        return found == query.end() ? std::string() : found->second;
    };
    const std::string action = value("Action");
    if (action == "ListServer") {
        std::string body = "<NAMING>";
        for (const Registration& r : registrations_)
            body += "<SERVER><IPADDRESS>" + XmlEscaped(r.address) + "</IPADDRESS><ALIAS>" + XmlEscaped(r.alias) +
                    "</ALIAS><WEBSERVER>" + XmlEscaped(r.webServer) + "</WEBSERVER><STATE>" +
                    (r.busy ? "BUSY" : "FREE") + "</STATE></SERVER>";
        return Xml(body + "</NAMING>");
    }
    const std::string address = value("IPServer");
    // Action is checked before IPServer, so a request with neither answers "Unknown action".
    if (action != "Register" && action != "Unregister" && action != "MarkBusy" && action != "MarkFree")
        return Error("Unknown action");
    if (address.empty())
        return Error("No IPServer");
    Registration* found = Find(address);
    if (action == "Register") {
        // push_back can move the vector, so found is taken again from back().
        if (!found) {
            registrations_.push_back({address, "", "", false});
            found = &registrations_.back();
        }
        // Registering again overwrites the alias and web server and resets the entry to FREE; a
        // missing Alias or DNSWeb gives an empty string.
        found->alias = value("Alias");
        found->webServer = value("DNSWeb");
        found->busy = false;
    } else if (!found) {
        return Error("Not registered");
    } else if (action == "Unregister") {
        // found - data() is the entry's index, turned back into an iterator for erase; later
        // entries keep their order.
        registrations_.erase(registrations_.begin() + (found - registrations_.data()));
    } else {
        found->busy = action == "MarkBusy";
    }
    return Xml("<NAMING><RESULT>OK</RESULT></NAMING>");
}

HttpReply WebService::File(const std::string& name) const
{
    // A plain name in the folder: no separator, no "..", no hidden file, no link.
    if (files_.empty() || name.empty() || name.find('/') != std::string::npos || name.front() == '.' ||
        name.find('\0') != std::string::npos)
        return NotFound();
    // O_NOFOLLOW makes open fail when the name is a symbolic link, which gives 404.
    const int fd = open((files_ + "/" + name).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return NotFound();
    struct stat st {};
    HttpReply reply{200, "application/octet-stream", {}};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return NotFound();
    }
    char buffer[65536];
    // Reads to end of file in 64 KiB pieces and retries on EINTR; the whole file is held in the
    // body.
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        reply.body.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    return reply;
}

} // namespace sim
