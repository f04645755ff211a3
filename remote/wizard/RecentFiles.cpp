/*
 * Keeps the recent-file lists in the current user's settings store, one key per list chosen by the
 * extension. Load reads numbered values until the first missing one. Save writes the entries back
 * under the same names, and Promote reorders the list in memory before a Save.
 */
#include "remote/wizard/RecentFiles.h"

#include "platform/SettingsStore.h"

#include <algorithm>
#include <cctype>

namespace recentfiles {

namespace {

constexpr const char* kProgramKey = "SOFTWARE\\ORVANE\\BRISCOUP\\";

std::string ValueName(int number)
{
    return "File" + std::to_string(number);
}

bool IsXml(std::string_view extension)
{
    // Each character is upper-cased and compared with "XML", so "xml" and "Xml" pick the XML list.
    // Anything else, including an empty extension, picks the other list.
    return extension.size() == 3 && std::equal(extension.begin(), extension.end(), "XML", [](char a, char b) {
               return std::toupper(static_cast<unsigned char>(a)) == b;
           });
}

} // namespace

std::string KeyFor(std::string_view extension)
{
    return std::string(kProgramKey) + (IsXml(extension) ? "LRUSXML" : "LRUSHEX");
}

std::vector<std::string> Load(std::string_view extension)
{
    const platform::SettingsStore store(platform::SettingsHive::CurrentUser, KeyFor(extension));
    std::vector<std::string> entries;
    // At most kReadCount (9) values are read, while Save writes up to kSavedCount (10), so a
    // stored tenth value is never read back.
    for (int number = 1; number <= kReadCount; ++number) {
        std::optional<std::string> value = store.ReadString(ValueName(number));
        if (!value)
            break;
        entries.push_back(std::move(*value));
    }
    return entries;
}

bool Save(std::string_view extension, const std::vector<std::string>& entries)
{
    platform::SettingsStore store(platform::SettingsHive::CurrentUser, KeyFor(extension));
    bool ok = true;
    const std::size_t count = std::min<std::size_t>(entries.size(), kSavedCount);
    for (std::size_t i = 0; i < count; ++i)
        ok = store.WriteString(ValueName(static_cast<int>(i) + 1), entries[i]) && ok;
    return ok;
}

void Promote(std::vector<std::string>& entries, const std::string& path)
{
    // Every exact, case-sensitive match is removed before the path goes to the front, so the list
    // never holds it twice.
    entries.erase(std::remove(entries.begin(), entries.end(), path), entries.end());
    entries.insert(entries.begin(), path);
}

} // namespace recentfiles
