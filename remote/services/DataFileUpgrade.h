#pragma once

#include <string>
#include <string_view>

// The checks and the replacement behind the data-file upgrade of the main program: a file from
// the upgrade server replaces "Devices.cfg" or "Remoting.cfg" only when it is whole and states
// the version the server announced, the user's own remoting settings survive it, and the file
// in place is backed up first and never seen half written.
namespace datafileupgrade {

// Why a downloaded data file is refused ("" when it is fit): empty, no [VERSION] "Version" of
// the announced version, or a device database without devices.
std::string CheckFetched(std::string_view name, const std::string& content, int announcedVersion);

// The new "Remoting.cfg" with the values the options page keeps for the user ([SERVICE]
// "WebServer", "alias" and "Enabled", [REMOTING] and [MAILING] "Enabled") taken from the
// installed file wherever it holds them.
std::string KeepUserSettings(const std::string& fresh, const std::string& installed);

// "Devices.OLD" beside "Devices.cfg": the extension OLD in place of cfg.
std::string BackupPath(const std::string& path);

// Copies the installed file to its backup (when there is one), then replaces it whole with
// content. False with the reason when either step failed; the installed file is then unchanged.
bool Replace(const std::string& path, const std::string& content, std::string& why);

// Puts the backup made by Replace back in place (the upgrade of a later file failed).
bool Restore(const std::string& path);

} // namespace datafileupgrade
