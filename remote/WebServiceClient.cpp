/*
 * Talks to a web service that names installations and serves upgrades and files. The constructor
 * reads the SERVICE settings and this computer's IPv4 address. Register, Unregister and MarkState
 * send the address, alias and web server to brpNaming.asp, and CServerListHandler parses the XML
 * answer. CheckUpgrade and DownloadFile hand the downloaded file's path to the caller. Every
 * request goes through Fetch, which appends its page to requestUrl, writes the body into one
 * temporary file (answerPath) and records failures in errorText. answerHandedOut decides whether
 * that file is deleted.
 */
#include "remote/WebServiceClient.h"

#include "model/ServerListHandler.h"
#include "model/TVCConfigDoc.h"
#include "model/XmlDocument.h"
#include "platform/HexDigits.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "platform/TempDir.h"

#include <curl/curl.h>

#include <arpa/inet.h>
#include <mutex>
#include <netdb.h>
#include <unistd.h>

namespace {

// Fetch sets errorText to one of these texts, one for each step that can fail.
constexpr const char* kNoFunctions = "No DLLs functions Loaded";
constexpr const char* kNoAnswerFile = "Failed to open the file to download into";
constexpr const char* kBadUrl = "Failed to Parse the Server URL";
constexpr const char* kRequestFailed = "Failed to issue internet request";

bool CurlReady()
{
    // call_once runs curl_global_init a single time per process, even across threads. A failed
    // init is not retried, so every later call returns false.
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] { ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    return ready;
}

std::string SettingsPath()
{
    // The document's own path wins when it is set. Without a document or a path, Remoting.cfg in
    // the program folder is used.
    if (g_pDocument && !g_pDocument->remotingPath.empty())
        return g_pDocument->remotingPath;
    return platform::ProgramFolder() + "Remoting.cfg";
}

std::string LocalAddress()
{
    char host[256] = {};
    // Passing one byte less than the zeroed buffer leaves a terminating zero, even when the name
    // is cut short.
    if (gethostname(host, sizeof host - 1) != 0)
        return {};
    addrinfo hints{};
    // Only IPv4 results are asked for, so the first entry really holds a sockaddr_in, which the
    // cast below relies on.
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (getaddrinfo(host, nullptr, &hints, &found) != 0 || !found)
        return {};
    const auto* address = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    char text[INET_ADDRSTRLEN] = {};
    const bool ok = inet_ntop(AF_INET, &address->sin_addr, text, sizeof text) != nullptr;
    // The list is freed only after inet_ntop has copied the text, because address points into it.
    freeaddrinfo(found);
    return ok ? text : std::string();
}

// Values go into the query percent-encoded, so a blank or '&' in a name cannot end the value
// or add a parameter of its own; the server reads them decoded.
std::string QueryValue(const std::string& value)
{
    std::string out;
    for (const char c : value) {
        // The byte is made unsigned so that bytes above 127 are split into two hex digits (high
        // nibble first) rather than treated as negative values.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
            byte == '-' || byte == '_' || byte == '.' || byte == '~') {
            out += c;
        } else {
            out += '%';
            out += platform::HexDigit(byte >> 4);
            out += platform::HexDigit(byte);
        }
    }
    return out;
}

// The URL as the request will use it: as given when it parses, else with "http://" in front;
// empty when neither parses.
std::string ParsedUrl(const std::string& url)
{
    for (const std::string& candidate : {url, "http://" + url}) {
        CURLU* handle = curl_url();
        if (!handle)
            return {};
        const bool ok = curl_url_set(handle, CURLUPART_URL, candidate.c_str(), 0) == CURLUE_OK;
        char* host = nullptr;
        // A URL that parses but has an empty host is rejected as well.
        const bool hasHost = ok && curl_url_get(handle, CURLUPART_HOST, &host, 0) == CURLUE_OK && host && *host;
        // curl_free accepts a null pointer, so it runs whether or not a host was obtained.
        curl_free(host);
        curl_url_cleanup(handle);
        if (hasHost)
            return candidate;
    }
    return {};
}

size_t WriteBody(char* data, size_t size, size_t count, void* stream)
{
    // fwrite counts whole items, so the result is multiplied by size to report bytes. A short
    // write makes libcurl abort the transfer with a write error.
    return std::fwrite(data, size, count, static_cast<std::FILE*>(stream)) * size;
}

} // namespace

CWebServiceClient::CWebServiceClient()
{
    // The settings are read once here. Only DownloadFile reads the http entry again later.
    settingsPath = SettingsPath();
    requestUrl = platform::GetPrivateProfileString("SERVICE", "http", "", settingsPath);
    webServer = platform::GetPrivateProfileString("SERVICE", "WebServer", "", settingsPath);
    alias = platform::GetPrivateProfileString("SERVICE", "alias", "", settingsPath);
    // A missing Level reads as 5, and a missing Enabled reads as 0.
    level = platform::GetPrivateProfileInt("SERVICE", "Level", 5, settingsPath);
    enabled = platform::GetPrivateProfileInt("SERVICE", "Enabled", 0, settingsPath);
    ownAddress = LocalAddress();
}

CWebServiceClient::~CWebServiceClient()
{
    // Answers the caller took over stay; the naming answers were only read here.
    if (!answerPath.empty() && !answerHandedOut)
        std::remove(answerPath.c_str());
}

void CWebServiceClient::AddServer(const std::string&, const std::string&, const std::string&, int)
{
}

void CWebServiceClient::SetError()
{
    // NamingRequest clears failed before each parse, so a 1 here only reflects the answer being
    // parsed now.
    failed = 1;
}

std::string CWebServiceClient::NamingQuery() const
{
    return "IPServer=" + QueryValue(ownAddress) + "&Alias=" + QueryValue(alias) + "&DNSWeb=" + QueryValue(webServer);
}

int CWebServiceClient::Register()
{
    return NamingRequest("/brpNaming.asp?Action=Register&" + NamingQuery());
}

int CWebServiceClient::Unregister()
{
    return NamingRequest("/brpNaming.asp?Action=Unregister&" + NamingQuery());
}

int CWebServiceClient::MarkState(int busy)
{
    // Only busy == 1 marks the installation busy. Any other value, 0 or 2 alike, sends MarkFree.
    return NamingRequest(std::string("/brpNaming.asp") + (busy == 1 ? "?Action=MarkBusy" : "?Action=MarkFree") + "&" +
                         NamingQuery());
}

int CWebServiceClient::CheckUpgrade(std::string& path)
{
    // The path is cleared first, so a failed fetch leaves the caller with an empty path.
    path.clear();
    if (!Fetch("/brpUpgrade.asp"))
        return 0;
    path = answerPath;
    // The caller now owns the file, so the destructor leaves it in place.
    answerHandedOut = true;
    return 1;
}

int CWebServiceClient::DownloadFile(std::string& name)
{
    // The base URL is read again because Fetch appended a page to it. This drops any earlier page
    // from a fetch on this object.
    requestUrl = platform::GetPrivateProfileString("SERVICE", "http", "", settingsPath);
    // An earlier answer that nobody took is deleted. Clearing answerPath makes NewAnswerFile
    // create a fresh file instead of reusing it.
    if (!answerHandedOut && !answerPath.empty())
        std::remove(answerPath.c_str());
    answerPath.clear();
    answerHandedOut = false;
    if (!Fetch("/Files/" + name))
        return 0;
    // On entry name is the file's name under /Files/; on success it is replaced by the local path
    // of the download.
    name = answerPath;
    answerHandedOut = true;
    return 1;
}

int CWebServiceClient::NamingRequest(const std::string& pageAndQuery)
{
    if (!Fetch(pageAndQuery))
        return 0;
    // An answer that does not parse, or holds an ERROR element, fails without a new text.
    failed = 0;
    // The handler is given this client to report into.
    CServerListHandler handler(*this);
    CXmlDocument answer;
    answer.SetHandler(&handler);
    // An answer that cannot be loaded counts as a failure, whatever the handler reported.
    if (!answer.Load(answerPath))
        SetError();
    return failed ? 0 : 1;
}

bool CWebServiceClient::NewAnswerFile()
{
    // An existing answer file is reused. Fetch reopens it with "wb", which truncates it, so no
    // tail of an older answer survives.
    if (!answerPath.empty())
        return true;
    // CreateTempFile fills answerPath. The descriptor is closed because Fetch reopens the file by
    // name.
    const int fd = platform::CreateTempFile("BRP", "", answerPath);
    if (fd < 0) {
        answerPath.clear();
        return false;
    }
    close(fd);
    return true;
}

int CWebServiceClient::Fetch(const std::string& pageAndQuery)
{
    if (!CurlReady()) {
        errorText = kNoFunctions;
        return 0;
    }
    // The URL is not reset: one client object serves one request.
    requestUrl += pageAndQuery;
    std::FILE* answer = NewAnswerFile() ? std::fopen(answerPath.c_str(), "wb") : nullptr;
    if (!answer) {
        errorText = kNoAnswerFile;
        return 0;
    }
    // On this failure, and on a failed request, the file stays at answerPath and the destructor
    // removes it unless it was handed out.
    const std::string url = ParsedUrl(requestUrl);
    if (url.empty()) {
        std::fclose(answer);
        errorText = kBadUrl;
        return 0;
    }
    const int sent = SendRequest(url, answer);
    // The file is closed before returning, so the body is flushed to disk before NamingRequest
    // parses it or a caller reads it.
    std::fclose(answer);
    if (!sent) {
        errorText = kRequestFailed;
        return 0;
    }
    return 1;
}

int CWebServiceClient::SendRequest(const std::string& url, std::FILE* answer)
{
    CURL* curl = curl_easy_init();
    if (!curl)
        return 0;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // Only http and https are allowed, for the first request and for each of at most 5 redirects.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    // libcurl is kept from using signals for its timeouts, since signals do not mix well with
    // other threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "OV Quendrix");
    // Never from a cache: the answers change with every registration.
    curl_slist* headers = curl_slist_append(nullptr, "Pragma: no-cache");
    headers = curl_slist_append(headers, "Cache-Control: no-cache");
    headers = curl_slist_append(headers, "Accept: */*");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // A server that stops answering must not hold the program for ever.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
    // The transfer is aborted once it stays below 1 byte per second for 60 seconds.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, answer);

    const CURLcode result = curl_easy_perform(curl);
    long status = 0;
    // The status stays 0 when no response arrived, which then counts as a failure.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    // Only a complete body of 200 or 206 counts. Pages behind a password (401, 407) fail:
    // there is nobody to ask for credentials.
    return result == CURLE_OK && (status == 200 || status == 206) ? 1 : 0;
}
