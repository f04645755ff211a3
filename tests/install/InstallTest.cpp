// The installation of the build under test (cmake --install, the second half of scripts/install)
// into a temporary prefix (with a blank in its path): what lands there, and that the installed
// programs start, find their libraries and their data, and that a client of the installed
// libraries builds against the installed headers alone. It installs what this build made and
// builds nothing: .ci/install-road runs scripts/install itself, in the README's order on a fresh
// clone.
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

class InstallTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        scratch = new test::ScratchFolder;
        prefix = scratch->Path() + "pre fix";
        installed =
            Shell(Quoted(Q_CMAKE_COMMAND) + " --install " + Quoted(Q_BUILD_DIR) + " --prefix " + Quoted(prefix));
    }
    static void TearDownTestSuite()
    {
        delete scratch;
        scratch = nullptr;
    }
    void SetUp() override { ASSERT_EQ(installed.status, 0) << installed.output; }

    static std::string At(const std::string& relative) { return prefix + "/" + relative; }
    static std::string Lib(const std::string& name) { return At(std::string(Q_INSTALL_LIBDIR) + "/" + name); }

    static inline test::ScratchFolder* scratch = nullptr;
    static inline std::string prefix;
    static inline Result installed;
};

const char* const kPrograms[] = {"Quendrix", "Loader", "Brenvik", "Lumbrel", "Fendrix"};
const char* const kIcons[] = {"quendrix", "quendrix-loader", "quendrix-brenvik", "quendrix-lumbrel",
                              "quendrix-fendrix"};

} // namespace

TEST_F(InstallTest, TheSuiteLandsUnderThePrefix)
{
    for (const char* program : kPrograms)
        EXPECT_TRUE(fs::is_regular_file(At(std::string("bin/") + program))) << program;
    for (const char* library : {"libdownloader.so", "libMardock.so"})
        EXPECT_TRUE(fs::is_regular_file(Lib(library))) << library;
    EXPECT_EQ(test::ReadText(At("share/quendrix/Devices.cfg")),
              test::ReadText(test::SourceDir() + "/data/Devices.cfg"));
    EXPECT_TRUE(fs::is_regular_file(At("share/doc/quendrix/index.html")));
    EXPECT_TRUE(fs::is_regular_file(At("share/doc/quendrix/road/03-connected.png"))) << "the page's pictures";
    EXPECT_EQ(test::ReadText(At("lib/udev/rules.d/70-quendrix-boot.rules")),
              test::ReadText(test::SourceDir() + "/data/udev/70-quendrix-boot.rules"));

    // A desktop entry for each window program, naming its installed path and its icon.
    for (std::size_t i = 0; i < std::size(kPrograms); ++i) {
        const std::string program = kPrograms[i];
        const std::string icon = kIcons[i];
        SCOPED_TRACE(program);
        const std::string entryPath = At("share/applications/" + icon + ".desktop");
        const std::string entry = test::ReadText(entryPath);
        EXPECT_TRUE(entry.starts_with("[Desktop Entry]\n")) << entry;
        EXPECT_TRUE(Has(entry, "\nExec=\"" + At("bin/" + program) + "\"\n")) << entry;
        EXPECT_TRUE(Has(entry, "\nTryExec=" + At("bin/" + program) + "\n")) << entry;
        EXPECT_TRUE(Has(entry, "\nIcon=" + icon + "\n")) << entry;
        EXPECT_TRUE(fs::is_regular_file(At("share/icons/hicolor/scalable/apps/" + icon + ".svg")));
        if (Shell("command -v desktop-file-validate").status == 0) {
            const Result valid = Shell("desktop-file-validate " + Quoted(entryPath));
            EXPECT_EQ(valid.status, 0) << valid.output;
        }
    }

    // The programs find the installed libraries relative to themselves, not in the build tree.
    const Result dynamic = Shell("readelf -d " + Quoted(At("bin/Quendrix")));
    EXPECT_TRUE(Has(dynamic.output, "[$ORIGIN/../" + std::string(Q_INSTALL_LIBDIR) + "]")) << dynamic.output;
    EXPECT_FALSE(Has(dynamic.output, Q_BUILD_DIR)) << dynamic.output;
}

TEST_F(InstallTest, EachInstalledProgramStartsAndFindsItsData)
{
    const std::string home = scratch->Path() + "home";
    const std::string environment = "env -u QUENDRIX_DATA_DIR -u LD_LIBRARY_PATH XDG_DATA_HOME=" + Quoted(home) +
                                    " QUENDRIX_CONFIG_DIR=" + Quoted(scratch->Path() + "config") + " ";
    for (const char* program : kPrograms) {
        SCOPED_TRACE(program);
        const Result help = Shell(environment + Quoted(At(std::string("bin/") + program)) + " --help");
        ASSERT_EQ(help.status, 0) << help.output;
        EXPECT_TRUE(help.output.starts_with(std::string("usage: ") + program)) << help.output;
        EXPECT_TRUE(Has(help.output, "Documentation:   " + At("share/doc/quendrix/index.html") + "\n")) << help.output;
        // The user's data folder is given the installed database at the first start.
        const bool readsData = std::string(program) != "Loader" && std::string(program) != "Brenvik";
        EXPECT_EQ(Has(help.output, "Device database: " + home + "/quendrix/Devices.cfg (copied from " +
                                       At("share/quendrix/Devices.cfg") + " at the first start)\n"),
                  readsData)
            << help.output;
    }
    EXPECT_FALSE(fs::exists(home)) << "help writes nothing";
}

TEST_F(InstallTest, ClientsBuildAgainstTheInstalledHeadersAndLibraries)
{
    // Each header compiles alone.
    for (const char* header : {"engines/downloader/Downloader.h", "engines/addressbook/AddressBook.h",
                               "engines/addressbook/Contact.h", "engines/addressbook/MardockApi.h"}) {
        const std::string installed = At(std::string("include/quendrix/") + header);
        const Result alone = Shell(std::string(Q_CXX_COMPILER) + " -std=c++20 -fsyntax-only -x c++ -I" +
                                   Quoted(At("include/quendrix")) + " " + Quoted(installed));
        EXPECT_EQ(alone.status, 0) << header << "\n" << alone.output;
    }
    // A client of the address book, built with the flags pkg-config gives, keeps a contact.
    const std::string source = scratch->File("client.cpp");
    test::WriteText(source, "#include \"engines/addressbook/AddressBook.h\"\n"
                            "#include <cstdio>\n"
                            "int main(int, char** argv)\n"
                            "{\n"
                            "    AddressBook book;\n"
                            "    Contact contact;\n"
                            "    contact.SetName(\"Bench 7\");\n"
                            "    unsigned index = 0;\n"
                            "    if (!book.Load(argv[1]) || !book.AddContact(index, &contact))\n"
                            "        return 1;\n"
                            "    std::printf(\"%u\\n\", book.GetContactNumber());\n"
                            "    return 0;\n"
                            "}\n");
    const std::string pkgConfig = "PKG_CONFIG_PATH=" + Quoted(Lib("pkgconfig")) + " pkg-config ";
    const Result flags = Shell(pkgConfig + "--cflags --libs quendrix-mardock");
    ASSERT_EQ(flags.status, 0) << flags.output;
    ASSERT_EQ(Shell(pkgConfig + "--exists quendrix-downloader").status, 0);
    const std::string client = scratch->File("client");
    // eval: pkg-config escapes the blank of the prefix for the shell to read.
    const Result built = Shell("eval " + std::string(Q_CXX_COMPILER) + " " + Q_CXX_FLAGS + " -std=c++20 " +
                               Quoted(Quoted(source)) +
                               " -o " + Quoted(Quoted(client)) + " $(" + pkgConfig +
                               "--cflags --libs quendrix-mardock) -Wl,-rpath," + Quoted(Quoted(Lib(""))));
    ASSERT_EQ(built.status, 0) << built.output;
    const Result ran = Shell(Quoted(client) + " " + Quoted(scratch->File("book.adb")));
    EXPECT_EQ(ran.status, 0) << ran.output;
    EXPECT_EQ(ran.output, "1\n");
}
