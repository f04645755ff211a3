/*
 * Carries out one upgrade: it downloads each row whose version is newer, checks each download,
 * builds a fresh backup of the files about to be replaced, then copies the downloads over the
 * installed files and reports each success. Run drives the sequence, and Backup must succeed
 * before any Replace runs. The Fetched list ties each kept download to its row and to the
 * FileResult that Outcome reports. Backup assembles a new folder beside the old one, swaps it in
 * by renames and records in kRecordName which files it holds, so that Restore brings back exactly
 * those.
 */
#include "utilities/upgrade/UpgradeRun.h"

#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/Profile.h"
#include "remote/services/DataFileCheck.h"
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
    // The process id plus a counter keeps names apart between concurrent runs, and
    // create_directory returns false when it creates nothing, so the loop moves on to the next
    // counter. For example, with folder "/opt/app/" and pid 42 the first try is
    // "/opt/app/.Backup-new-42-0". After 1000 failed tries the empty string signals failure.
    for (int i = 0; i < 1000; ++i) {
        const std::string path = folder + stem + std::to_string(getpid()) + "-" + std::to_string(i);
        std::error_code error;
        if (fs::create_directory(path, error))
            return path + "/";
    }
    return {};
}

// Why the downloaded file is refused in place of the installed one ("" when it is fit).
std::string RefusalOf(const UpgradeConfig::Row& row, const std::string& path)
{
    // An empty string from datafilecheck::Refusal means the bytes are accepted for the row's name
    // and newest version.
    const auto bytes = platform::ReadFileBytes(path);
    if (!bytes)
        return "the download cannot be read: " + ErrnoText(errno);
    return datafilecheck::Refusal(row.name, *bytes, row.newest);
}

bool Listed(const std::vector<std::string>& names, const std::string& name)
{
    // Names are compared with ProfileNamesEqual rather than ==, so backup entries match under the
    // profile's own naming rule.
    for (const std::string& listed : names)
        if (platform::ProfileNamesEqual(listed, name))
            return true;
    return false;
}

// An entry of the previous backup into the one being made: linked where the file system
// can, copied where it cannot. Nothing writes into a backup in place, so a link is safe.
bool CarryOver(const fs::path& from, const fs::path& to, std::string& reason)
{
    // The first try hard-links the files, so they share storage with the old backup. When that
    // fails, any partial result is removed and a plain recursive copy is tried instead. Symlinks
    // are copied as links in both tries.
    std::error_code error;
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks | fs::copy_options::create_hard_links,
             error);
    if (!error)
        return true;
    fs::remove_all(to, error);
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
    if (!error)
        return true;
    reason = "cannot keep " + from.string() + ": " + error.message();
    return false;
}

// The names of the record, one a line; only plain file names count.
std::vector<std::string> RecordNames(const std::string& bytes)
{
    std::vector<std::string> names;
    std::size_t start = 0;
    // A last line without a newline still counts, because end falls back to the string's size. A
    // trailing \r is dropped, so "a\r\nb" gives "a" and "b". Blank lines and anything
    // IsPlainFileName rejects are skipped.
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        std::string name = bytes.substr(start, end - start);
        if (!name.empty() && name.back() == '\r')
            name.pop_back();
        if (UpgradeConfig::IsPlainFileName(name))
            names.push_back(std::move(name));
        start = end + 1;
    }
    return names;
}

void RemoveTree(const std::string& path)
{
    std::error_code error;
    fs::remove_all(path, error);
}

} // namespace

bool UpgradeRun::Outcome::Succeeded() const
{
    // Success needs a backup and every file either Upgraded or Current. An empty list, where
    // nothing was newer, counts as success.
    if (backupFailed)
        return false;
    for (const FileResult& file : files)
        if (file.result != Result::Upgraded && file.result != Result::Current)
            return false;
    return true;
}

bool UpgradeRun::Outcome::Aborted() const
{
    for (const FileResult& file : files)
        if (file.result == Result::Aborted)
            return true;
    return false;
}

std::string UpgradeRun::Outcome::StatusText() const
{
    if (Succeeded())
        return "Application successfully upgradated...";
    // backupFailed is checked before Aborted, so a failed backup is named as such even when the
    // run was also aborted.
    if (backupFailed)
        return "Backup Local Version failed: no file was replaced.";
    return Aborted() ? "Upgrade aborted: NOT completed." : "Upgrade NOT completed.";
}

std::string UpgradeRun::Outcome::Summary() const
{
    if (Succeeded())
        return "Upgrade Successfully executed";
    std::string text;
    if (backupFailed)
        text = "Backup Local Version failed: " + backupReason + "\nNo file was replaced.\n";
    else if (Aborted())
        text = "Upgrade aborted: NOT completed:\n";
    else
        text = "Upgrade NOT completed:\n";
    // Each row that had a newer version gets its own line. The reason is shown for download and
    // replacement failures.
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
        // The client lives only for the download loop; its scope ends before the backup starts.
        CUpgradeClient client;
        client.SetLimits(limits);
        client.SetAbortFlag(&abort);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const UpgradeConfig::Row& row = rows[i];
            // Rows that are not newer get no FileResult at all.
            if (!row.Newer())
                continue;
            // The result starts as Aborted, so a row skipped just below is recorded without any
            // further change.
            FileResult file{static_cast<int>(i), row.name, Result::Aborted, {}};
            // The status is shown and the pause taken only while no abort is set. The check after
            // the pause catches an abort set during it.
            if (!abort) {
                progress.Status("Downloading " + row.name + " ...");
                platform::SleepMs(kPauseMs);
            }
            // An abort during the pause spares the download.
            if (abort) {
                outcome.files.push_back(file);
                continue;
            }
            std::string path = row.name;
            if (!client.GetFile(path)) {
                // An abort that cuts the download short counts as Aborted rather than as a
                // download failure.
                file.result = client.WasAborted() ? Result::Aborted : Result::DownloadFailed;
                file.reason = client.GetErrorText();
                progress.RowImage(file.row, 1);
            } else if (std::string refused = RefusalOf(row, path); !refused.empty()) {
                file.result = Result::DownloadFailed;
                file.reason = std::move(refused);
                // A refused download is deleted at once, so only accepted files reach the backup
                // step.
                std::remove(path.c_str());
                progress.RowImage(file.row, 1);
            } else {
                fetched.push_back({i, path});
                file.result = Result::Upgraded; // until the replacement says otherwise
                progress.RowImage(file.row, 2);
            }
            outcome.files.push_back(file);
        }
    }
    // With nothing downloaded, no backup is made and no installed file is touched.
    if (fetched.empty())
        return outcome;

    progress.Status("Backup Local Version...");
    platform::SleepMs(kPauseMs);
    // Without a complete backup, no download is installed. Each would-be upgrade becomes
    // NotInstalled, and every downloaded file is deleted.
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
        // The matching FileResult is found by row index. Every Fetched entry has one, because each
        // push to fetched is followed by a push to outcome.files for the same row.
        FileResult* file = nullptr;
        for (FileResult& candidate : outcome.files)
            if (candidate.row == static_cast<int>(f.row))
                file = &candidate;
        std::string reason;
        // Only a replacement that succeeds is reported to the server, and its result stays
        // Upgraded.
        if (Replace(f, reason)) {
            Report(rows[f.row].name);
        } else if (file) {
            file->result = Result::NotInstalled;
            file->reason = reason;
            progress.RowImage(file->row, 1);
        }
        // Each download is deleted whether or not it was installed.
        std::remove(f.path.c_str());
    }
    return outcome;
}

bool UpgradeRun::Backup(const std::vector<Fetched>& fetched, std::string& reason) const
{
    // The new backup is made beside the old one, which stays until the new one is whole.
    // It keeps the old one's files that this update does not replace, and records which
    // files this update replaces: those are what a restore brings back.
    const std::string fresh = NewFolder(folder, ".Backup-new-");
    if (fresh.empty()) {
        reason = "cannot create a folder in " + folder + ": " + ErrnoText(errno);
        return false;
    }
    // The version file is backed up with the replaced files, since Replace writes each new version
    // into it.
    std::vector<std::string> names{UpgradeConfig::kFileName};
    for (const Fetched& f : fetched)
        names.push_back(UpgradeConfig::InstalledName(folder, rows[f.row].name));
    const std::string backup = folder + UpgradeConfig::kBackupFolder;
    std::error_code error;
    const bool hadOld = fs::exists(backup, error);
    if (hadOld) {
        for (const auto& entry : fs::directory_iterator(backup, error)) {
            const std::string name = entry.path().filename().string();
            // The old record and the old copies of files replaced now are left out. The new backup
            // takes fresh copies of them from the folder, so a restore returns to the state just
            // before this update.
            if (name == kRecordName || Listed(names, name))
                continue;
            if (!CarryOver(entry.path(), fresh + name, reason)) {
                RemoveTree(fresh);
                return false;
            }
        }
        if (error) {
            reason = "cannot read the previous backup " + backup + ": " + error.message();
            RemoveTree(fresh);
            return false;
        }
    }
    std::string record;
    for (const std::string& name : names) {
        // Only files actually copied enter the record, so Restore never asks for a file that this
        // backup lacks.
        if (!fs::exists(folder + name, error))
            continue; // a file not installed yet has nothing to keep
        if (!CopyWhole(folder + name, fresh + name, reason)) {
            RemoveTree(fresh);
            return false;
        }
        record += name + "\n";
    }
    if (!platform::WriteFileAtomically(fresh + kRecordName, record)) {
        reason = "cannot write " + fresh + kRecordName + ": " + ErrnoText(errno);
        RemoveTree(fresh);
        return false;
    }
    // made is fresh without its trailing slash, because rename needs the folder's own path;
    // "/opt/app/.Backup-new-42-0/" becomes "/opt/app/.Backup-new-42-0".
    const std::string made = fresh.substr(0, fresh.size() - 1);
    const std::string old = folder + ".Backup-old-" + std::to_string(getpid());
    // A leftover ".Backup-old-" folder with the same pid is cleared first, so the rename onto that
    // path can succeed.
    RemoveTree(old);
    // The swap takes two renames: the old backup is moved aside, then the new one is moved into
    // place. If the second rename fails, the old backup is renamed back. The old backup is removed
    // only once the new one is in place.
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
        // The installed file is already new at this point, yet false is returned, so Run marks the
        // row NotInstalled with this reason.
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
    // restored is set only after every file is back. Any false return leaves it false and keeps
    // the backup.
    restored = false;
    const std::string backup = folder + UpgradeConfig::kBackupFolder + "/";
    std::vector<std::string> names;
    std::error_code error;
    if (fs::exists(backup + kRecordName, error)) {
        const auto record = platform::ReadFileBytes(backup + kRecordName);
        if (!record) {
            reason = "cannot read " + backup + kRecordName + ": " + ErrnoText(errno);
            return false;
        }
        names = RecordNames(*record);
    } else {
        // A backup from before the record: all of it is the last update's.
        for (const auto& entry : fs::directory_iterator(backup, error))
            if (entry.is_regular_file(error))
                names.push_back(entry.path().filename().string());
    }
    // Every named file is checked before any copy starts, so a backup that lacks one changes
    // nothing in the folder.
    for (const std::string& name : names)
        if (!fs::is_regular_file(backup + name, error)) {
            reason = "the backup lacks " + name;
            return false;
        }
    // An empty record, or a backup folder that is missing or empty, gives true with restored still
    // false.
    if (names.empty())
        return true;
    for (const std::string& name : names)
        if (!CopyWhole(backup + name, folder + name, reason))
            return false; // the backup stays for another try
    // Only now that every file is back do the copies go.
    for (const std::string& name : names)
        fs::remove(backup + name, error);
    fs::remove(backup + kRecordName, error);
    fs::remove(backup, error); // only when empty: older files stay
    restored = true;
    return true;
}

std::string UpgradeUserName(const std::string& folder)
{
    // The settings file is looked up under its installed name in folder. An empty or missing alias
    // falls through to the account name from the password database, then to USER, and finally to
    // an empty string.
    const std::string settings = folder + UpgradeConfig::InstalledName(folder, "Remoting.cfg");
    const std::string alias = platform::GetPrivateProfileString("SERVICE", "alias", "", settings);
    if (!alias.empty())
        return alias;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_name)
        return entry->pw_name;
    const char* user = std::getenv("USER");
    return user ? user : "";
}
