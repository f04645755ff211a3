#pragma once

#include <string>

// The replacement behind the data-file upgrade of the main program (whether a download is fit
// to replace a file is remote/services/DataFileCheck's): the user's own remoting settings
// survive it, and the file in place is backed up first and never seen half written.
namespace datafileupgrade {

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
