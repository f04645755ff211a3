#include "remote/services/WebServiceClient.h"

#include "model/xml/ServerListHandler.h"
#include "model/xml/XmlDocument.h"
#include "platform/HttpGet.h"
#include "platform/Profile.h"
#include "remote/services/DataFile.h"
#include "remote/services/OwnAddress.h"

#include <cstdio>

namespace {

constexpr const char* kNoFunctions = "No DLLs functions Loaded";
constexpr const char* kNoAnswerFile = "Failed to open the file to download into";
constexpr const char* kBadUrl = "Failed to Parse the Server URL";
constexpr const char* kRequestFailed = "Failed to issue internet request";

// Values go into the query percent-encoded, so a blank or '&' in a name cannot end the value
// or add a parameter of its own; the server reads them decoded.
std::string QueryValue(const std::string& value)
{
    return platform::PercentEncoded(value);
}

} // namespace

CWebServiceClient::CWebServiceClient()
{
    settingsPath = DataFile("Remoting.cfg");
    requestUrl = platform::GetPrivateProfileString("SERVICE", "http", "", settingsPath);
    webServer = platform::GetPrivateProfileString("SERVICE", "WebServer", "", settingsPath);
    alias = platform::GetPrivateProfileString("SERVICE", "alias", "", settingsPath);
    level = platform::GetPrivateProfileInt("SERVICE", "Level", 5, settingsPath);
    enabled = platform::GetPrivateProfileInt("SERVICE", "Enabled", 0, settingsPath);
    ownAddress = OwnAddress();
}

CWebServiceClient::~CWebServiceClient()
{
    DropAnswer();
}

void CWebServiceClient::DropAnswer()
{
    // Answers the caller took over stay; the naming answers were only read here.
    if (!answerPath.empty() && !answerHandedOut)
        std::remove(answerPath.c_str());
    answerPath.clear();
    answerHandedOut = false;
}

void CWebServiceClient::AddServer(const std::string& ipAddress, const std::string& aliasText,
                                  const std::string& webServerText, int busy)
{
    if (serverList)
        serverList->push_back({ipAddress, aliasText, webServerText, busy});
}

void CWebServiceClient::SetError()
{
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
    return NamingRequest(std::string("/brpNaming.asp") + (busy == 1 ? "?Action=MarkBusy" : "?Action=MarkFree") + "&" +
                         NamingQuery());
}

int CWebServiceClient::ListServers(std::vector<CServerInfo>& list)
{
    // A failed answer adds no records, not even those read before its fault.
    const std::size_t before = list.size();
    serverList = &list;
    const int result = NamingRequest("/brpNaming.asp?Action=ListServer");
    serverList = nullptr;
    if (!result)
        list.resize(before);
    return result;
}

int CWebServiceClient::CheckUpgrade(std::string& path)
{
    path.clear();
    if (!Fetch("/brpUpgrade.asp"))
        return 0;
    path = answerPath;
    answerHandedOut = true;
    return 1;
}

int CWebServiceClient::DownloadFile(std::string& name)
{
    requestUrl = platform::GetPrivateProfileString("SERVICE", "http", "", settingsPath);
    if (!Fetch("/Files/" + name))
        return 0;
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
    CServerListHandler handler(*this);
    CXmlDocument answer;
    answer.SetHandler(&handler);
    if (!answer.Load(answerPath))
        SetError();
    return failed ? 0 : 1;
}

int CWebServiceClient::Fetch(const std::string& pageAndQuery)
{
    DropAnswer();
    if (!platform::HttpAvailable()) {
        errorText = kNoFunctions;
        return 0;
    }
    if (requestUrl.empty()) {
        // Nothing to ask: say what to fill in, and where.
        errorText = "No server is set. Put the server's address in the [SERVICE] section of \"" + settingsPath +
                    "\" as http=ADDRESS (for example http=http://server.example.com).";
        return 0;
    }
    // The URL is not reset: one client object serves one request.
    requestUrl += pageAndQuery;
    const std::string url = platform::UsableHttpUrl(requestUrl);
    if (url.empty()) {
        errorText = kBadUrl;
        return 0;
    }
    const platform::HttpAnswer answer = platform::HttpGetToFile(url, "BRP", limits);
    if (!answer.ok) {
        errorText = answer.noFile ? kNoAnswerFile : kRequestFailed;
        return 0;
    }
    answerPath = answer.path;
    return 1;
}
