#pragma once

#include "platform/IniDocument.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// Parsed INI files kept per path, so that a file read key by key is parsed once per
// change and not once per read. A parsed copy is used while the file's identity, size
// and change times are those it was read with. A file changed within a few seconds of
// being read could change again within one tick of the file system's clock and keep
// its stamp; until it has aged, its bytes are read again and compared on every use, so
// a change is still seen by the next read.

// The file as parsed now: an empty document when it is missing, unreadable or not a
// regular file (a FIFO, device or folder is refused at once, never waited on).
std::shared_ptr<const IniDocument> LoadIniFile(const std::string& path);

// Drops the parsed copy of one file, or of every file.
void ForgetIniFile(const std::string& path);
void ForgetIniFiles();

// Parses done since the program started (tests and benchmarks count them).
std::uint64_t IniFileParseCount();

} // namespace platform
