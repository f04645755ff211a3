#pragma once

#include <string>
#include <sys/types.h>

namespace platform {

enum class DesktopOpenResult { Opened, NoHandler, Failed };

// Hands a file to the program the desktop opens files of its MIME type with: asks xdg-mime for
// that program and, when the desktop names one, runs xdg-open on the file. Runs in a session of
// its own, so that closing our program leaves the viewer it started running. Nothing here
// waits: the owner watches EndFd and then takes the outcome.
class DesktopOpener {
public:
    DesktopOpener() = default;
    // A still running opener is left to run (the system reaps it once we have gone).
    ~DesktopOpener();
    DesktopOpener(const DesktopOpener&) = delete;
    DesktopOpener& operator=(const DesktopOpener&) = delete;

    // False (errno set) when the opener could not be started.
    bool Start(const std::string& path, const std::string& mimeType);
    // Becomes readable once the opener has ended; -1 when none was started.
    int EndFd() const { return endFd_; }
    // Once EndFd is readable: the outcome. Opened when xdg-open reported success; NoHandler when
    // the desktop names no program for the type or xdg-utils is missing; Failed otherwise.
    DesktopOpenResult Finish();

private:
    pid_t pid_ = -1;
    int endFd_ = -1;
};

} // namespace platform
