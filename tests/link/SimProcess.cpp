/*
 * Starts the reader program from the test bin directory with two pipes. One pipe feeds the
 * program's standard input and stays open as input; the other carries its standard output, which
 * is read up to the first newline to get the terminal path and then closed. The destructor closes
 * input, then waits for the child to exit.
 */
#include "tests/link/SimProcess.h"

#include "tests/support/TestPaths.h"

#include <cstdio>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

SimProcess::SimProcess(const std::vector<std::string>& options)
{
    int in[2], out[2];
    // If either pipe fails, pid, input and path keep their defaults, so Ok() is false and the
    // destructor does nothing.
    if (pipe(in) != 0)
        return;
    if (pipe(out) != 0) {
        close(in[0]);
        close(in[1]);
        return;
    }
    const std::string program = test::BinDir() + "/reader";
    // The argv entries point into program and options, which outlive posix_spawn; the list ends
    // with nullptr.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& option : options)
        argv.push_back(const_cast<char*>(option.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    // The child closes the parent's ends, so once the parent closes input the child's standard
    // input sees end of file.
    posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    input = in[1];
    // When the spawn fails, input is still closed by the destructor, and pid is reset so no
    // waitpid runs.
    if (spawned != 0) {
        pid = -1;
        close(out[0]);
        return;
    }
    // The first line is the terminal's path.
    std::string line;
    char c;
    pollfd p{out[0], POLLIN, 0};
    // Each poll waits up to 5 seconds for one byte. The loop stops on a timeout, an error, end of
    // file or a newline, and the newline is not kept; path stays empty if nothing arrives.
    while (poll(&p, 1, 5000) > 0 && read(out[0], &c, 1) == 1 && c != '\n')
        line += c;
    close(out[0]);
    path = line;
}

SimProcess::~SimProcess()
{
    if (input >= 0)
        close(input);
    if (pid > 0) {
        int status = 0;
        // Blocks until the child exits, which only happens after input was closed above.
        waitpid(pid, &status, 0);
    }
}
