#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace test {

// The standard output of a shell command, whole ("" when it could not run). For outside
// tools that judge what the program wrote (ghostscript, zbarimg).
inline std::string RunTool(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 4096> buffer;
        while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
            out.append(buffer.data(), n);
        pclose(pipe);
    }
    return out;
}

// A text as one word of a shell command line, whatever it holds.
inline std::string ShellQuoted(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

struct ShellResult {
    int status = -1; // the exit status; -1 when it did not run or did not exit
    std::string output; // both streams
};

// Runs a shell command line: its exit status and what it printed on either stream.
inline ShellResult RunShell(const std::string& command)
{
    ShellResult result;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return result;
    std::array<char, 4096> buffer;
    while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
        result.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Whether the tool is on the path.
inline bool HaveTool(const char* tool)
{
    return !RunTool(std::string("command -v ") + tool + " 2>/dev/null").empty();
}

} // namespace test
