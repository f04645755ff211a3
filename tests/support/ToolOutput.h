#pragma once

#include <array>
#include <cstdio>
#include <string>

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

// Whether the tool is on the path.
inline bool HaveTool(const char* tool)
{
    return !RunTool(std::string("command -v ") + tool + " 2>/dev/null").empty();
}

} // namespace test
