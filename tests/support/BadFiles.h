#pragma once

#include <string>
#include <sys/stat.h>
#include <vector>

namespace test {

class ScratchFolder;

// What a reader is handed where it expects a file and which it must refuse at once, leaving
// it as it is: an empty file, one of many gigabytes (sparse, so it costs no disk; left out
// where the file system keeps no such file), a folder and a FIFO. Each bears the given name,
// in a sub-folder of its own (so one folder takes the bad files of several names).
struct BadFile {
    std::string what;
    std::string path;
    struct stat made {};

    // True when the file is still what it was made as (kind, length, times).
    bool Unchanged() const;
};

std::vector<BadFile> MakeBadFiles(const ScratchFolder& folder, const std::string& name);

} // namespace test
