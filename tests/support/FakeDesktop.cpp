/*
 * Stands in for the desktop's file opener by writing shell scripts named xdg-mime and xdg-open
 * into the scratch folder's bin and putting that folder first on PATH through path_. The scripts
 * read control files in the folder on every run. "handler" is what xdg-mime prints, "status" is
 * xdg-open's exit code, and the presence of "wait" makes xdg-open block on the gate FIFO. xdg-open
 * writes its pid and appends each argument, which OpenerGone and Opened read back. The setters
 * rewrite these files, so they affect only later runs of the scripts.
 */
#include "tests/support/FakeDesktop.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace test {

namespace {

void WriteScript(const std::string& path, const std::string& body)
{
    WriteText(path, "#!/bin/sh\n" + body);
    // The scripts must be executable to be run from PATH.
    chmod(path.c_str(), 0755);
}

} // namespace

FakeDesktop::FakeDesktop()
{
    const std::string dir = folder_.Path();
    mkdir((dir + "bin").c_str(), 0755);
    // By default xdg-mime names a handler, so a program is found.
    WriteText(dir + "handler", "viewer.desktop\n");
    WriteText(dir + "status", "0\n");
    // The gate FIFO lets Release hand a waiting xdg-open its exit status.
    EXPECT_EQ(mkfifo((dir + "gate").c_str(), 0600), 0);
    // Tools by their full path: without an opener, PATH holds only this folder.
    WriteScript(dir + "bin/xdg-mime", "/bin/cat '" + dir + "handler'\n");
    // The script writes its own pid ($$) and appends its argument as one line. With "wait"
    // present, read blocks until a writer opens the gate and sends a status. Full tool paths keep
    // it working once RemoveOpener narrows PATH.
    WriteScript(dir + "bin/xdg-open", "echo $$ > '" + dir + "pid'\n"
                                      "printf '%s\\n' \"$1\" >> '" + dir + "opened'\n"
                                      "if [ -e '" + dir + "wait' ]; then read status < '" + dir + "gate'; "
                                      "exit \"$status\"; fi\n"
                                      "exit \"$(/bin/cat '" + dir + "status')\"\n");
    // Prepended, so the fake tools are found before the system's.
    std::string path = dir + "bin";
    if (const char* rest = std::getenv("PATH")) {
        path += ':';
        path += rest;
    }
    path_.emplace("PATH", path);
}

FakeDesktop::~FakeDesktop() = default;

void FakeDesktop::NameNoProgram()
{
    WriteText(folder_.File("handler"), "");
}

void FakeDesktop::RemoveOpener()
{
    std::remove(folder_.File("bin/xdg-open").c_str());
    // Nor the system's.
    path_.reset();
    path_.emplace("PATH", folder_.Path() + "bin");
}

void FakeDesktop::OpenerEndsWith(int status)
{
    // Removing "wait" makes later runs exit at once with this status.
    std::remove(folder_.File("wait").c_str());
    WriteText(folder_.File("status"), std::to_string(status) + "\n");
}

void FakeDesktop::OpenerWaits()
{
    WriteText(folder_.File("wait"), "");
}

bool FakeDesktop::Release(int status)
{
    // Open for writing succeeds once the waiting opener has the gate open for reading.
    QDeadlineTimer deadline(5000);
    int fd;
    // With O_NONBLOCK, opening a FIFO for writing fails while it has no reader. The loop polls
    // every millisecond and gives up after 5 seconds.
    while ((fd = open(folder_.File("gate").c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)) < 0) {
        if (deadline.hasExpired())
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const std::string line = std::to_string(status) + "\n";
    // A short write counts as failure.
    const bool written = write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    close(fd);
    return written;
}

bool FakeDesktop::OpenerGone() const
{
    const std::string pid = ReadText(folder_.File("pid"));
    // Signal 0 only tests whether the process exists, and ESRCH means it does not. Without a pid
    // written, this returns false.
    return !pid.empty() && kill(std::atoi(pid.c_str()), 0) != 0 && errno == ESRCH;
}

std::vector<std::string> FakeDesktop::Opened() const
{
    std::vector<std::string> files;
    std::istringstream lines(ReadText(folder_.File("opened")));
    // One entry per argument, in the order the opener received them.
    for (std::string line; std::getline(lines, line);)
        files.push_back(line);
    return files;
}

} // namespace test
