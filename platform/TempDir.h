#pragma once

#include <string>

namespace platform {

// The user's private temporary folder (mode 0700, owned by the user):
// $XDG_RUNTIME_DIR/quendrix when that is set, else /tmp/quendrix-<uid>. Created on
// first use; a folder of another owner, a link or a file in its place is refused.
// Result ends with '/'; empty (errno set) on failure.
std::string PrivateTempDir();

// Creates a new file of a unique name in the private folder (mode 0600):
// <prefix>XXXXXX<suffix>. Returns an open descriptor and the path, or -1.
int CreateTempFile(const std::string& prefix, const std::string& suffix, std::string& path);
// Creates a new private folder of a unique name there; its path with '/' or empty.
std::string CreateTempFolder(const std::string& prefix);

} // namespace platform
