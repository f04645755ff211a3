/*
 * Fetches the upgrade server's pages over HTTP into temporary files: the version list, the report
 * of an upgrade, and a single file. Every public call goes through Fetch, which appends its page
 * to requestUrl, checks HTTP support and the URL, downloads under the set limits and abort flag,
 * and leaves either answerPath or errorText set. Only GetFile first resets requestUrl to the base
 * from the settings, which is why it alone can be repeated on one object.
 */
#include "utilities/upgrade/UpgradeClient.h"

#include "platform/Paths.h"
#include "platform/Profile.h"

#include <cstdio>

namespace {

constexpr const char* kNoFunctions = "No DLLs functions Loaded";
constexpr const char* kNoAnswerFile = "Failed to open the file to download into";
constexpr const char* kBadUrl = "Failed to Parse the Server URL";
constexpr const char* kRequestFailed = "Failed to issue internet request";
constexpr const char* kAborted = "aborted";

// Empty when the settings file or its [LOCATION] "http" key is missing; Fetch then fails with the
// bad-URL text.
std::string BaseUrl(const std::string& settingsPath)
{
    return platform::GetPrivateProfileString("LOCATION", "http", "", settingsPath);
}

} // namespace

std::string CUpgradeClient::SettingsPath()
{
    return platform::ProgramFolder() + "Upgrade.cfg";
}

CUpgradeClient::CUpgradeClient() : settingsPath(SettingsPath()), requestUrl(BaseUrl(settingsPath))
{
}

CUpgradeClient::~CUpgradeClient() = default;

int CUpgradeClient::GetUpgradeInfo(std::string& path)
{
    path.clear();
    if (!Fetch("/brpUpgrade.asp", false))
        return 0;
    path = answerPath;
    return 1;
}

int CUpgradeClient::ReportUpgrade(const std::string& user, const std::string& file)
{
    // Values are percent-encoded: a blank or '&' in a name cannot end the value or add a
    // parameter; the server reads them decoded.
    if (!Fetch("/brpUpgrade.asp?Action=Upgrade&User=" + platform::PercentEncoded(user) +
                   "&FileName=" + platform::PercentEncoded(file),
               false))
        return 0;
    // The report's answer body is not needed, so its temporary file is deleted at once and
    // answerPath is left empty.
    std::remove(answerPath.c_str());
    answerPath.clear();
    return 1;
}

int CUpgradeClient::GetFile(std::string& name)
{
    // Earlier calls left their pages appended to requestUrl; starting again from the base keeps
    // one file's path from stacking onto the last one.
    requestUrl = BaseUrl(settingsPath);
    if (!Fetch("/Files/" + platform::PercentEncoded(name), true))
        return 0;
    name = answerPath;
    return 1;
}

int CUpgradeClient::Fetch(const std::string& pageAndQuery, bool wholeFile)
{
    answerPath.clear();
    aborted = false;
    if (!platform::HttpAvailable()) {
        errorText = kNoFunctions;
        return 0;
    }
    // No server in the settings (no "Upgrade.cfg"): the page alone would read as a host name.
    if (requestUrl.empty()) {
        errorText = kBadUrl;
        return 0;
    }
    requestUrl += pageAndQuery;
    const std::string url = platform::UsableHttpUrl(requestUrl);
    if (url.empty()) {
        errorText = kBadUrl;
        return 0;
    }
    platform::HttpLimits bounds = limits;
    // Only file downloads must arrive at the length the server announced; the info and report
    // pages may come without a length.
    bounds.requireAnnouncedLength = wholeFile;
    const platform::HttpAnswer answer = platform::HttpGetToFile(url, "BRP", bounds, abort);
    if (answer.aborted) {
        aborted = true;
        errorText = kAborted;
        return 0;
    }
    if (!answer.ok) {
        errorText = std::string(answer.noFile ? kNoAnswerFile : kRequestFailed) + " (" + answer.reason + ")";
        return 0;
    }
    answerPath = answer.path;
    return 1;
}
