#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class SettingsHive { CurrentUser, LocalMachine };

// The programs' registry keys, kept as INI files in the settings folder: one file per
// hive and key, named from both with every character outside [a-z0-9_-] encoded, so
// no key text can reach outside the folder (HKEY_CURRENT_USER
// "SOFTWARE\ORVANE\BRISCOUP\" -> "hkcu.software.orvane.briscoup.ini"). Key paths
// match without regard to case and to leading, trailing or doubled backslashes, as
// registry keys do. Values live in the section [Values]. The local machine's hive is
// per user here too (a user cannot write system-wide settings). Every write replaces
// the file atomically. The folder is SettingsFolder() ($QUENDRIX_CONFIG_DIR in tests).
class SettingsStore {
public:
    SettingsStore(SettingsHive hive, std::string_view keyPath);

    const std::string& FilePath() const { return file_; }

    std::optional<std::string> ReadString(std::string_view name) const;
    std::string ReadString(std::string_view name, std::string_view defaultValue) const;
    // The value as a decimal integer; the default when missing or not a number.
    int ReadInt(std::string_view name, int defaultValue) const;

    bool WriteString(std::string_view name, std::string_view value);
    bool WriteInt(std::string_view name, int value);
    bool DeleteValue(std::string_view name);
    // Removes the whole key (its file).
    bool DeleteKey();

    // File name for a hive and key (no folder).
    static std::string FileNameFor(SettingsHive hive, std::string_view keyPath);

private:
    std::string file_;
};

} // namespace platform
