// Each program's --help, run as a newcomer runs it on an empty home folder: it prints its usage
// and where its files are, ends, and leaves no trace (no settings folder, no data folder).
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestPaths.h"
#include "tests/support/ToolOutput.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using Result = test::ShellResult;
constexpr auto Quoted = &test::ShellQuoted;
constexpr auto Shell = &test::RunShell;

bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Every path below root, folders and files alike.
std::vector<std::string> Tree(const std::string& root)
{
    std::vector<std::string> paths;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        paths.push_back(entry.path().string());
    std::sort(paths.begin(), paths.end());
    return paths;
}

} // namespace

TEST(ProgramHelp, PrintsAndEndsWritingNothing)
{
    test::ScratchFolder scratch;
    const std::string root = scratch.Path();
    // The folders a program could write into: empty, and the current folder among them.
    const char* const kFolders[] = {"home", "config", "data", "cache", "state", "runtime", "tmp", "work"};
    for (const char* folder : kFolders)
        fs::create_directory(root + folder);
    fs::permissions(root + "runtime", fs::perms::owner_all, fs::perm_options::replace);
    const std::vector<std::string> before = Tree(root);
    const std::string environment =
        "cd " + Quoted(root + "work") +
        " && env -u QUENDRIX_DATA_DIR -u QUENDRIX_CONFIG_DIR -u QUENDRIX_PORT_MAP -u QUENDRIX_STARTUP_PROBE"
        " HOME=" + Quoted(root + "home") + " XDG_CONFIG_HOME=" + Quoted(root + "config") +
        " XDG_DATA_HOME=" + Quoted(root + "data") + " XDG_CACHE_HOME=" + Quoted(root + "cache") +
        " XDG_STATE_HOME=" + Quoted(root + "state") + " XDG_RUNTIME_DIR=" + Quoted(root + "runtime") +
        " TMPDIR=" + Quoted(root + "tmp") + " ";

    struct Program {
        const char* name;
        bool readsDataFolder; // its help names the data folder and the device database
        bool suite;           // a program of the suite (its help names the settings folder)
    };
    const Program programs[] = {
        {"Quendrix", true, true},    {"Loader", false, true},     {"Brenvik", false, true},
        {"Lumbrel", true, true},     {"Fendrix", true, true},     {"reader", false, false},
        {"bootdevice", false, false}, {"peer", false, false},     {"webservice", false, false},
        {"bookwriter", false, false},
    };
    for (const Program& program : programs) {
        SCOPED_TRACE(program.name);
        const Result help = Shell(environment + Quoted(test::BinDir() + "/" + program.name) + " --help");
        EXPECT_EQ(help.status, 0) << help.output;
        EXPECT_TRUE(help.output.starts_with(std::string("usage: ") + program.name)) << help.output;
        if (program.suite) {
            EXPECT_TRUE(Has(help.output, "Settings folder: " + root + "config/quendrix/ ")) << help.output;
            EXPECT_EQ(Has(help.output, "Data folder:     " + root + "data/quendrix/ "), program.readsDataFolder)
                << help.output;
            // Not there yet: the first start copies the shipped one.
            EXPECT_EQ(Has(help.output, "Device database: " + root + "data/quendrix/Devices.cfg (copied from " +
                                           test::SourceDir() + "/data/Devices.cfg at the first start)\n"),
                      program.readsDataFolder)
                << help.output;
        }
        EXPECT_EQ(Tree(root), before) << "--help wrote something";
    }
}
