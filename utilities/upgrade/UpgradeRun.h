#pragma once

#include "platform/HttpGet.h"
#include "utilities/upgrade/UpgradeConfig.h"

#include <atomic>
#include <string>
#include <vector>

// What an update tells its window as it goes (from its worker thread).
class IUpgradeProgress {
public:
    virtual ~IUpgradeProgress() = default;
    virtual void Status(const std::string& text) = 0;
    // Row images: 0 newer version available, 1 failed, 2 downloaded or installed, 3 current.
    virtual void RowImage(int row, int image) = 0;
};

// One update of the installed files: download every newer file whole, back up the files it
// will replace, replace them one by one, write each version once its file is in place, and
// report each upgrade to the server. Nothing is replaced unless the backup is complete, and a
// failing replacement leaves every file whole (the old one or the new one).
class UpgradeRun {
public:
    enum class Result { Current, Upgraded, DownloadFailed, NotInstalled, Aborted };

    struct FileResult {
        int row = 0;
        std::string name;
        Result result = Result::Current;
        std::string reason; // for a failure
    };

    struct Outcome {
        bool backupFailed = false;
        std::string backupReason;
        std::vector<FileResult> files; // the rows that had a newer version
        bool Succeeded() const;
        bool Aborted() const;
        // "Upgrade Successfully executed", or what failed.
        std::string Summary() const;
        // The status line that goes with the summary.
        std::string StatusText() const;
    };

    // The pauses an update makes (the status texts stay readable), on the clock seam.
    static constexpr int kPauseMs = 1000;

    UpgradeRun(std::string folder, std::vector<UpgradeConfig::Row> rows);

    // The user name sent with each report, and the bounds of the requests.
    std::string user;
    platform::HttpLimits limits;

    // Runs the update. Setting abort stops it before the next download and cuts the one
    // under way short; what came whole before is installed.
    Outcome Run(const std::atomic<int>& abort, IUpgradeProgress& progress);

    // Puts back, each replaced whole, the files the last update replaced (as the backup's
    // record names them; every file of a backup made without one); their copies leave the
    // backup once all are back, and the folder goes when nothing else is in it. Nothing (and
    // true) without a backup; false with the reason otherwise, the backup kept.
    static bool Restore(const std::string& folder, bool& restored, std::string& reason);

    // The backup's record of the files the last update replaced, one name a line. Its name
    // cannot be a listed file's (those never begin with a dot).
    static constexpr const char* kRecordName = ".replaced";

private:
    struct Fetched {
        std::size_t row;
        std::string path; // the downloaded file
    };

    bool Backup(const std::vector<Fetched>& fetched, std::string& reason) const;
    bool Replace(const Fetched& file, std::string& reason) const;
    void Report(const std::string& name) const;

    std::string folder;
    std::vector<UpgradeConfig::Row> rows;
};

// The user name the upgrade reports carry: the installation's alias of the main program's
// "Remoting.cfg" ([SERVICE] "alias"), else the login name.
std::string UpgradeUserName(const std::string& folder);
