#include "utilities/upgrade/UpgradeRun.h"

#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/IniFileCache.h"
#include "platform/Profile.h"
#include "utilities/upgrade/UpgradeClient.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string ErrnoText(int error)
{
    return std::strerror(error);
}

// The bytes of a file put in place of target in one rename (target's folder).
bool CopyWhole(const std::string& source, const std::string& target, std::string& reason)
{
    const auto bytes = platform::ReadFileBytes(source);
    if (!bytes) {
        reason = "cannot read " + source + ": " + ErrnoText(errno);
        return false;
    }
    if (!platform::WriteFileAtomically(target, *bytes)) {
        reason = "cannot write " + target + ": " + ErrnoText(errno);
        return false;
    }
    return true;
}

// A new folder of a unique name beside the backup, for the backup being made.
std::string NewFolder(const std::string& folder, const std::string& stem)
{
    for (int i = 0; i < 1000; ++i) {
        const std::string path = folder + stem + std::to_string(getpid()) + "-" + std::to_string(i);
        std::error_code error;
        if (fs::create_directory(path, error))
            return path + "/";
    }
    return {};
}

// A settings file that states its version ([VERSION] "Version", as the device database and
// the remoting settings do) must state the one the server announced.
bool StatesOtherVersion(const std::string& name, const std::string& path, int newest, std::string& reason)
{
    if (!name.ends_with(".CFG"))
        return false;
    const platform::ProfileSnapshot file(path);
    platform::ForgetIniFile(path);
    const std::string stated = file.GetString("VERSION", "Version", "");
    if (stated.empty() || file.GetInt("VERSION", "Version", 0) == newest)
        return false;
    reason = "the file states version " + stated + ", not " + std::to_string(newest);
    return true;
}

void RemoveTree(const std::string& path)
{
    std::error_code error;
    fs::remove_all(path, error);
}

} // namespace

bool UpgradeRun::Outcome::Succeeded() const
{
    if (backupFailed)
        return false;
    for (const FileResult& file : files)
        if (file.result != Result::Upgraded && file.result != Result::Current)
            return false;
    return true;
}

std::string UpgradeRun::Outcome::Summary() const
{
    if (Succeeded())
        return "Upgrade Successfully executed";
    std::string text;
    if (backupFailed)
        text = "Backup Local Version failed: " + backupReason + "\nNo file was replaced.\n";
    else
        text = "Upgrade NOT completed:\n";
    for (const FileResult& file : files) {
        text += "\n" + file.name + ": ";
        switch (file.result) {
        case Result::Upgraded:
            text += "upgraded";
            break;
        case Result::Current:
            text += "already up to date";
            break;
        case Result::DownloadFailed:
            text += "NOT downloaded (" + file.reason + ")";
            break;
        case Result::NotInstalled:
            text += "NOT replaced (" + file.reason + ")";
            break;
        case Result::Aborted:
            text += "NOT downloaded (aborted)";
            break;
        }
    }
    return text;
}

UpgradeRun::UpgradeRun(std::string folderPath, std::vector<UpgradeConfig::Row> tableRows)
    : folder(std::move(folderPath)), rows(std::move(tableRows))
{
}

UpgradeRun::Outcome UpgradeRun::Run(const std::atomic<int>& abort, IUpgradeProgress& progress)
{
    Outcome outcome;
    std::vector<Fetched> fetched;
    {
        CUpgradeClient client;
        client.SetLimits(limits);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const UpgradeConfig::Row& row = rows[i];
            if (!row.Newer())
                continue;
            FileResult file{static_cast<int>(i), row.name, Result::Aborted, {}};
            if (abort) {
                outcome.files.push_back(file);
                continue;
            }
            progress.Status("Downloading " + row.name + " ...");
            platform::SleepMs(kPauseMs);
            std::string path = row.name;
            std::string reason;
            if (client.GetFile(path) && !StatesOtherVersion(row.name, path, row.newest, reason)) {
                fetched.push_back({i, path});
                file.result = Result::Upgraded; // until the replacement says otherwise
                progress.RowImage(file.row, 2);
            } else {
                file.result = Result::DownloadFailed;
                file.reason = reason.empty() ? client.GetErrorText() : reason;
                if (!reason.empty())
                    std::remove(path.c_str());
                progress.RowImage(file.row, 1);
            }
            outcome.files.push_back(file);
        }
    }
    if (fetched.empty())
        return outcome;

    progress.Status("Backup Local Version...");
    platform::SleepMs(kPauseMs);
    if (!Backup(fetched, outcome.backupReason)) {
        outcome.backupFailed = true;
        for (FileResult& file : outcome.files)
            if (file.result == Result::Upgraded) {
                file.result = Result::NotInstalled;
                file.reason = "no backup";
                progress.RowImage(file.row, 1);
            }
        for (const Fetched& f : fetched)
            std::remove(f.path.c_str());
        return outcome;
    }

    progress.Status("Upgrade Application with new Version...");
    platform::SleepMs(kPauseMs);
    for (const Fetched& f : fetched) {
        FileResult* file = nullptr;
        for (FileResult& candidate : outcome.files)
            if (candidate.row == static_cast<int>(f.row))
                file = &candidate;
        std::string reason;
        if (Replace(f, reason)) {
            Report(rows[f.row].name);
        } else if (file) {
            file->result = Result::NotInstalled;
            file->reason = reason;
            progress.RowImage(file->row, 1);
        }
        std::remove(f.path.c_str());
    }
    progress.Status("Application successfully upgradated...");
    return outcome;
}

bool UpgradeRun::Backup(const std::vector<Fetched>& fetched, std::string& reason) const
{
    // The new backup is made beside the old one, which stays until the new one is whole.
    const std::string fresh = NewFolder(folder, ".Backup-new-");
    if (fresh.empty()) {
        reason = "cannot create a folder in " + folder + ": " + ErrnoText(errno);
        return false;
    }
    std::vector<std::string> names{UpgradeConfig::kFileName};
    for (const Fetched& f : fetched)
        names.push_back(UpgradeConfig::InstalledName(folder, rows[f.row].name));
    for (const std::string& name : names) {
        std::error_code error;
        if (!fs::exists(folder + name, error))
            continue; // a file not installed yet has nothing to keep
        if (!CopyWhole(folder + name, fresh + name, reason)) {
            RemoveTree(fresh);
            return false;
        }
    }
    const std::string made = fresh.substr(0, fresh.size() - 1);
    const std::string backup = folder + UpgradeConfig::kBackupFolder;
    const std::string old = folder + ".Backup-old-" + std::to_string(getpid());
    RemoveTree(old);
    std::error_code error;
    const bool hadOld = fs::exists(backup, error);
    if (hadOld && std::rename(backup.c_str(), old.c_str()) != 0) {
        reason = "cannot set the previous backup aside: " + ErrnoText(errno);
        RemoveTree(fresh);
        return false;
    }
    if (std::rename(made.c_str(), backup.c_str()) != 0) {
        reason = "cannot put the new backup in place: " + ErrnoText(errno);
        if (hadOld)
            std::rename(old.c_str(), backup.c_str());
        RemoveTree(fresh);
        return false;
    }
    if (hadOld)
        RemoveTree(old);
    return true;
}

bool UpgradeRun::Replace(const Fetched& file, std::string& reason) const
{
    const UpgradeConfig::Row& row = rows[file.row];
    const std::string target = folder + UpgradeConfig::InstalledName(folder, row.name);
    if (!CopyWhole(file.path, target, reason))
        return false;
    // The version is written once its file is in place.
    if (!UpgradeConfig::WriteVersion(folder + UpgradeConfig::kFileName, row.listed, row.newest)) {
        reason = "installed, but its version could not be written to " + std::string(UpgradeConfig::kFileName) + ": " +
                 ErrnoText(errno);
        return false;
    }
    return true;
}

void UpgradeRun::Report(const std::string& name) const
{
    // One client per report: each appends its query to the request URL. A report the server
    // does not take changes nothing here.
    CUpgradeClient client;
    client.SetLimits(limits);
    client.ReportUpgrade(user, name);
}

bool UpgradeRun::Restore(const std::string& folder, bool& restored, std::string& reason)
{
    restored = false;
    const std::string backup = folder + UpgradeConfig::kBackupFolder + "/";
    std::error_code error;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(backup, error))
        if (entry.is_regular_file(error))
            names.push_back(entry.path().filename().string());
    if (names.empty())
        return true;
    for (const std::string& name : names)
        if (!CopyWhole(backup + name, folder + name, reason))
            return false; // the backup stays for another try
    // Only now that every file is back do the copies go.
    RemoveTree(backup);
    restored = true;
    return true;
}

std::string UpgradeUserName(const std::string& folder)
{
    const std::string settings = folder + UpgradeConfig::InstalledName(folder, "Remoting.cfg");
    const std::string alias = platform::GetPrivateProfileString("SERVICE", "alias", "", settings);
    if (!alias.empty())
        return alias;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_name)
        return entry->pw_name;
    const char* user = std::getenv("USER");
    return user ? user : "";
}
