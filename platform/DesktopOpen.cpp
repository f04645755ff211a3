#include "platform/DesktopOpen.h"

#include <cerrno>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform {

namespace {

// Exit statuses of the opener that say no program could open the file: its own for a desktop
// that names none, xdg-open's "a required tool could not be found", the shell's "not found".
constexpr int kNoHandler = 99;
constexpr int kXdgNoTool = 3;
constexpr int kNotFound = 127;

// The file and the type come as arguments, never as shell text; 99 is kNoHandler.
constexpr const char* kScript =
    "handler=$(xdg-mime query default \"$1\" 2>/dev/null) || exit 99\n"
    "case $handler in *[![:space:]]*) ;; *) exit 99 ;; esac\n"
    "exec xdg-open \"$2\"\n";

} // namespace

DesktopOpener::~DesktopOpener()
{
    if (pid_ > 0)
        waitpid(pid_, nullptr, WNOHANG);
    if (endFd_ >= 0)
        close(endFd_);
}

bool DesktopOpener::Start(const std::string& path, const std::string& mimeType)
{
    if (pid_ > 0)
        return false;
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    const char* const argv[] = {"sh", "-c", kScript, "sh", mimeType.c_str(), path.c_str(), nullptr};
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, "/bin/sh", nullptr, &attributes, const_cast<char* const*>(argv), environ);
    posix_spawnattr_destroy(&attributes);
    if (spawned != 0) {
        errno = spawned;
        return false;
    }
    pid_ = pid;
    // Readable once the process has ended, whatever it started meanwhile.
    endFd_ = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (endFd_ < 0) {
        const int error = errno;
        waitpid(pid, nullptr, 0);
        pid_ = -1;
        errno = error;
        return false;
    }
    return true;
}

DesktopOpenResult DesktopOpener::Finish()
{
    if (pid_ <= 0)
        return DesktopOpenResult::Failed;
    int status = 0;
    pid_t ended;
    while ((ended = waitpid(pid_, &status, 0)) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    if (ended < 0 || !WIFEXITED(status))
        return DesktopOpenResult::Failed;
    switch (WEXITSTATUS(status)) {
    case 0: return DesktopOpenResult::Opened;
    case kNoHandler:
    case kXdgNoTool:
    case kNotFound: return DesktopOpenResult::NoHandler;
    default: return DesktopOpenResult::Failed;
    }
}

} // namespace platform
