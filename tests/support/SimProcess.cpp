/*
 * Starts a simulator program from BinDir with pipes on its standard input and output, and blocks
 * until it prints its first line, ends its output or stays silent past the poll limit. After that
 * only the write end of the input pipe is kept. The destructor closes that input, sends SIGTERM
 * and reaps the child.
 */
#include "tests/support/SimProcess.h"

#include "tests/support/TestPaths.h"

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace test {
namespace {

// The first line comes at once; a program that says nothing must not hang the test.
constexpr int kPathWaitMs = 5000;

// Reads one byte at a time so nothing after the newline is consumed. Each byte gets its own poll
// timeout, so the whole wait can exceed kPathWaitMs when bytes trickle in.
std::string ReadFirstLine(int fd)
{
    std::string line;
    char c;
    pollfd p {fd, POLLIN, 0};
    while (poll(&p, 1, kPathWaitMs) > 0 && read(fd, &c, 1) == 1 && c != '\n')
        line += c;
    return line;
}

} // namespace

SimProcess::SimProcess(const std::string& name, const std::vector<std::string>& options)
{
    int in[2], out[2];
    // O_CLOEXEC keeps the pipe ends out of the child except the two that dup2 places on its
    // standard streams.
    if (pipe2(in, O_CLOEXEC) != 0)
        return;
    if (pipe2(out, O_CLOEXEC) != 0) {
        close(in[0]);
        close(in[1]);
        return;
    }
    const std::string program = BinDir() + "/" + name;
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& option : options)
        argv.push_back(const_cast<char*>(option.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    // posix_spawn returns an error number instead of setting errno. On failure pid_ is reset so
    // that Wait and the destructor leave the process alone.
    const int spawned = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    input_ = in[1];
    if (spawned != 0) {
        pid_ = -1;
        close(out[0]);
        return;
    }
    firstLine_ = ReadFirstLine(out[0]);
    close(out[0]);
}

SimProcess::~SimProcess()
{
    CloseInput();
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

bool SimProcess::WriteInput(const std::string& text)
{
    std::size_t done = 0;
    while (input_ >= 0 && done < text.size()) {
        const ssize_t n = write(input_, text.data() + done, text.size() - done);
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return input_ >= 0;
}

void SimProcess::CloseInput()
{
    if (input_ >= 0)
        close(input_);
    input_ = -1;
}

int SimProcess::Wait()
{
    if (pid_ <= 0)
        return -1;
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
}

} // namespace test
