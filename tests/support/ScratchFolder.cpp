/*
 * Gives each test a temporary folder whose contents the destructor deletes, plus helpers that
 * write or read a whole file as raw bytes.
 */
#include "tests/support/ScratchFolder.h"

#include "platform/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace test {

ScratchFolder::ScratchFolder() : path_(platform::CreateTempFolder("test-"))
{
    EXPECT_FALSE(path_.empty());
}

ScratchFolder::~ScratchFolder()
{
    // The error_code overload of remove_all reports a failure here instead of throwing, and
    // nothing checks the result.
    std::error_code ignored;
    if (!path_.empty())
        std::filesystem::remove_all(path_, ignored);
}

void WriteText(const std::string& path, const std::string& content)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

} // namespace test
