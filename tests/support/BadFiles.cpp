/*
 * Builds the inputs a file reader must refuse: an empty file, a sparse 64 GiB file, a folder and a
 * FIFO. Each one sits in its own sub-folder "name.sub" of the scratch folder. Its stat is recorded
 * right after it is made, so Unchanged can later compare kind, size, inode and modification time
 * against it. A kind whose creation fails is left out of the list, and the test only expects at
 * least three.
 */
#include "tests/support/BadFiles.h"

#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace test {

namespace {

// Compares nanoseconds as well as seconds, so a rewrite within the same second still counts as a
// change.
bool SameTime(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

} // namespace

bool BadFile::Unchanged() const
{
    struct stat now {};
    // A failing stat, such as when the file was removed, counts as changed; st_ino catches a file
    // replaced by a new one with the same name, mode and size.
    return stat(path.c_str(), &now) == 0 && now.st_mode == made.st_mode && now.st_size == made.st_size
           && now.st_ino == made.st_ino && SameTime(now.st_mtim, made.st_mtim);
}

std::vector<BadFile> MakeBadFiles(const ScratchFolder& folder, const std::string& name)
{
    // The cast to off_t comes before the shift, so 64 << 30 is computed in off_t and not int.
    constexpr off_t kHuge = off_t(64) << 30;
    std::vector<BadFile> files;
    const auto add = [&](const char* what, const char* sub, auto make) {
        const std::string dir = folder.File(name + "." + sub);
        const std::string path = dir + "/" + name;
        BadFile file {what, path, {}};
        // If the sub-folder already exists, mkdir fails and that kind is skipped rather than
        // reused.
        if (mkdir(dir.c_str(), 0700) == 0 && make(path) && stat(path.c_str(), &file.made) == 0)
            files.push_back(file);
    };
    add("an empty file", "empty", [](const std::string& path) {
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        return fd >= 0 && close(fd) == 0;
    });
    add("a file of 64 GiB", "huge", [&](const std::string& path) {
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        struct stat st {};
        // ftruncate extends the file without writing to it; the block check confirms that little
        // real storage was allocated.
        const bool sparse = fd >= 0 && ftruncate(fd, kHuge) == 0 && fstat(fd, &st) == 0 && st.st_blocks < 1024;
        if (fd >= 0)
            close(fd);
        if (!sparse) {
            unlink(path.c_str());
            std::printf("the file system keeps no sparse file of 64 GiB: left out\n");
        }
        return sparse;
    });
    add("a folder", "folder", [](const std::string& path) { return mkdir(path.c_str(), 0700) == 0; });
    add("a FIFO", "fifo", [](const std::string& path) { return mkfifo(path.c_str(), 0600) == 0; });
    // The check asks for three, not four, because the huge file may be left out.
    EXPECT_GE(files.size(), 3u) << "bad files could not be made";
    return files;
}

} // namespace test
