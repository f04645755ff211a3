#pragma once

#include "platform/HttpGet.h"

#include <atomic>
#include <string>

// The on-line upgrade utility's HTTP client: the newest versions of the installed files,
// a file, and the report of an upgrade made. Its base URL is [LOCATION] "http" of
// "Upgrade.cfg" in the program folder. GetUpgradeInfo and ReportUpgrade append to the
// request URL, so one object serves one of them; GetFile may be repeated.
class CUpgradeClient {
public:
    CUpgradeClient();
    virtual ~CUpgradeClient();
    CUpgradeClient(const CUpgradeClient&) = delete;
    CUpgradeClient& operator=(const CUpgradeClient&) = delete;

    // The upgrade page into a private temporary file; on 1 path holds it (the caller owns it).
    virtual int GetUpgradeInfo(std::string& path);
    // Tells the server that the user upgraded the file; 1 when the server took it.
    virtual int ReportUpgrade(const std::string& user, const std::string& file);
    // "/Files/" + name into a private temporary file; on 1 name is replaced by its path (the
    // caller owns it). Only a whole body of the length the server announced counts.
    virtual int GetFile(std::string& name);

    // The last failure, for the user: the system's text, then why.
    const std::string& GetErrorText() const { return errorText; }
    const std::string& GetRequestUrl() const { return requestUrl; }
    // Bounds of the requests (tests shorten them).
    void SetLimits(const platform::HttpLimits& value) { limits = value; }
    // A flag another thread sets to cut the request short (not owned; null: none).
    void SetAbortFlag(const std::atomic<int>* flag) { abort = flag; }
    // Whether the last request ended because the abort flag was set.
    bool WasAborted() const { return aborted; }

    // "Upgrade.cfg" in the program folder.
    static std::string SettingsPath();

private:
    // Appends to the request URL and fetches it; 1 with the answer's file in answerPath.
    int Fetch(const std::string& pageAndQuery, bool wholeFile);

    std::string settingsPath;
    std::string requestUrl;
    std::string answerPath;
    std::string errorText;
    platform::HttpLimits limits;
    const std::atomic<int>* abort = nullptr;
    bool aborted = false;
};
