#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Whole file as bytes; nullopt (errno set) when it cannot be read.
std::optional<std::string> ReadFileBytes(const std::string& path);

// Replaces a file's content through a temporary file in the same folder and a rename,
// so readers see the old or the new file, never half of one, and a failed write leaves
// the old file whole. An existing file keeps its permissions; a symbolic link is
// followed. False (errno set) on failure.
bool WriteFileAtomically(const std::string& path, std::string_view content);

} // namespace platform
