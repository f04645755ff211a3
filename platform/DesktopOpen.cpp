#include "platform/DesktopOpen.h"

#include <cstdio>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform {

namespace {

// Runs a program with arguments (no shell) and gives its standard output.
bool RunForOutput(const char* const argv[], std::string& output)
{
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return false;
    }
    char buffer[256];
    ssize_t n = 0;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0)
        output.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

DesktopOpenResult OpenWithDesktop(const std::string& path, const std::string& mimeType)
{
    std::string handler;
    const char* const query[] = {"xdg-mime", "query", "default", mimeType.c_str(), nullptr};
    if (!RunForOutput(query, handler) || handler.find_first_not_of(" \t\r\n") == std::string::npos)
        return DesktopOpenResult::NoHandler;

    // xdg-open may wait for the viewer it starts: it runs in a grandchild that init reaps.
    const pid_t child = fork();
    if (child < 0)
        return DesktopOpenResult::Failed;
    if (child == 0) {
        if (fork() == 0) {
            setsid();
            execlp("xdg-open", "xdg-open", path.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? DesktopOpenResult::Opened : DesktopOpenResult::Failed;
}

} // namespace platform
