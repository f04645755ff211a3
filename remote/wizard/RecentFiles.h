#pragma once

#include <string>
#include <string_view>
#include <vector>

// The recently used files of the file page, one list per extension in the settings store:
// "File1" (the most recent), "File2", ... under the program's key "LRUSXML" for
// configuration files and "LRUSHEX" for any other extension.
namespace recentfiles {

inline constexpr int kReadCount = 9;
inline constexpr int kSavedCount = 10;

// The key path of the list for an extension ("XML" in any case, else the other list).
std::string KeyFor(std::string_view extension);
// "File1".."File9" in order, stopping at the first missing value; whole values.
std::vector<std::string> Load(std::string_view extension);
// The first ten entries as "File1".."File10"; false when the store refused a write.
bool Save(std::string_view extension, const std::vector<std::string>& entries);
// Puts path first: an entry naming exactly that path moves up instead of being repeated.
void Promote(std::vector<std::string>& entries, const std::string& path);

} // namespace recentfiles
