/*
 * Carries the user's remoting keys from the installed settings text into a downloaded one. Before
 * a file is replaced, its installed bytes are copied to a sibling file with the extension OLD, and
 * Restore copies them back. Every write goes through WriteFileAtomically. A failed step reports
 * the text for whatever errno holds afterwards.
 */
#include "remote/services/DataFileUpgrade.h"

#include "platform/AtomicFile.h"
#include "platform/IniDocument.h"
#include "platform/Profile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace datafileupgrade {

namespace {

struct UserKey {
    const char* section;
    const char* key;
};

// What the options page writes: the user's, not the server's.
constexpr UserKey kUserKeys[] = {
    {"SERVICE", "WebServer"}, {"SERVICE", "alias"},   {"SERVICE", "Enabled"},
    {"REMOTING", "Enabled"},  {"MAILING", "Enabled"},
};

std::string SystemReason()
{
    return std::strerror(errno);
}

} // namespace

std::string KeepUserSettings(const std::string& fresh, const std::string& installed)
{
    platform::IniDocument doc = platform::IniDocument::Parse(fresh);
    const platform::IniDocument old = platform::IniDocument::Parse(installed);
    const platform::ProfileSnapshot before = platform::ProfileSnapshot::Of(old);
    for (const UserKey& entry : kUserKeys) {
        // A key missing from the installed file keeps the fresh file's value. A key present there
        // is copied even when its value is empty.
        if (old.FindKey(entry.section, entry.key) == platform::IniDocument::npos)
            continue;
        doc.SetKey(entry.section, entry.key, before.GetString(entry.section, entry.key, ""));
    }
    return doc.Serialize();
}

std::string BackupPath(const std::string& path)
{
    // "/data/Devices.cfg" gives "/data/Devices.OLD"; a name with no extension just gains ".OLD".
    return std::filesystem::path(path).replace_extension("OLD").string();
}

bool Replace(const std::string& path, const std::string& content, std::string& why)
{
    std::error_code error;
    // With no installed file, no backup is written, and any older .OLD file is left as it is.
    if (std::filesystem::exists(path, error)) {
        const std::optional<std::string> installed = platform::ReadFileBytes(path);
        if (!installed) {
            why = "cannot read " + path + ": " + SystemReason();
            return false;
        }
        // The backup is written before the new content, so a failure at either step leaves the
        // installed file as it was.
        if (!platform::WriteFileAtomically(BackupPath(path), *installed)) {
            why = "cannot back up " + path + ": " + SystemReason();
            return false;
        }
    }
    if (!platform::WriteFileAtomically(path, content)) {
        why = "cannot write " + path + ": " + SystemReason();
        return false;
    }
    return true;
}

bool Restore(const std::string& path)
{
    // This is false when the backup cannot be read or cannot be written back; the backup itself is
    // left in place either way.
    const std::optional<std::string> backup = platform::ReadFileBytes(BackupPath(path));
    return backup && platform::WriteFileAtomically(path, *backup);
}

} // namespace datafileupgrade
