/*
 * Tests the layer check against a small tree written into a scratch folder and against inline
 * manifest text. The MadeUpTree fixture writes the sources, and Manifest describes them, including
 * a generated source under the build folder and an imported link. The tests check the reported
 * upward includes, the set of files read, the loops found and the refused manifests.
 */
#include "tests/layers/LayerCheck.h"
#include "tests/support/ScratchFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// EXPECT rather than ASSERT: a refused manifest is reported, but the test goes on with whatever
// targets were read.
std::vector<layers::Target> Read(const std::string& manifest, const std::string& root)
{
    std::istringstream in(manifest);
    std::vector<layers::Target> targets;
    std::string why;
    EXPECT_TRUE(layers::ReadManifest(in, root, targets, why)) << why;
    return targets;
}

// Two libraries, "upper" linking "lower", and two programs; one file and one header of the lower
// library include the upper library's header.
class MadeUpTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        Write("lower/Lower.h", "#pragma once\n");
        Write("lower/Lower.cpp", "#include \"lower/Lower.h\"\n");
        Write("lower/Sneak.h", "#include \"upper/Upper.h\"\n");
        Write("lower/Sneak.cpp", "#include \"lower/Sneak.h\"\n\n  #  include \"upper/Upper.h\" // up\n#include <vector>\n");
        Write("upper/Upper.h", "#pragma once\n#include \"lower/Lower.h\"\n");
        Write("upper/Upper.cpp", "#include \"upper/Upper.h\"\n#include \"Missing.h\"\n");
        Write("app/main.cpp", "#include \"upper/Upper.h\"\n#include \"Local.h\"\n");
        Write("app/Local.h", "#pragma once\n");
        Write("tool/main.cpp", "#include \"lower/Lower.h\"\n#include \"upper/Upper.h\"\n");
    }

    void Write(const std::string& name, const std::string& text)
    {
        std::filesystem::create_directories(std::filesystem::path(root.File(name)).parent_path());
        test::WriteText(root.File(name), text);
    }

    // gen.cpp lies below the binary folder and must be dropped. Threads::Threads names no target.
    // Local.h is listed by an executable, so it is read but owned by no library.
    std::string Manifest() const
    {
        const std::string r = root.Path();
        return "binary;" + r + "build\n"
               "target;lower;STATIC_LIBRARY\ndir;" + r + "lower\nsources;Lower.cpp;Sneak.cpp;" + r + "build/gen.cpp\n"
               "links;Threads::Threads\n"
               "target;upper;STATIC_LIBRARY\ndir;" + r + "upper\nsources;" + r + "upper/Upper.cpp\nlinks;lower\n"
               "target;app;EXECUTABLE\ndir;" + r + "app\nsources;main.cpp;Local.h\nlinks;upper\n"
               "target;tool;EXECUTABLE\ndir;" + r + "tool\nsources;main.cpp\nlinks;lower\n";
    }

    test::ScratchFolder root;
};

} // namespace

TEST_F(MadeUpTree, AnUpwardIncludeIsNamedWithItsFileLineAndHeader)
{
    const layers::IncludeReport report = layers::CheckIncludes(Read(Manifest(), root.Path()), root.Path());
    // Sneak.h is judged because it lies in lower's folder and belongs to lower through Sneak.cpp.
    // app/main.cpp passes because app links upper, and Upper.h's include of Lower.h passes because
    // upper links lower.
    EXPECT_THAT(report.findings,
                ElementsAre("lower/Sneak.cpp:3: #include \"upper/Upper.h\" is of upper, which lower does not link",
                            "lower/Sneak.h:1: #include \"upper/Upper.h\" is of upper, which lower does not link",
                            "tool/main.cpp:2: #include \"upper/Upper.h\" is of upper, which tool does not link"));
    // Every source and every header of a library folder was read; generated files were not.
    EXPECT_THAT(report.filesRead, ElementsAre("app/Local.h", "app/main.cpp", "lower/Lower.cpp", "lower/Lower.h",
                                              "lower/Sneak.cpp", "lower/Sneak.h", "tool/main.cpp", "upper/Upper.cpp",
                                              "upper/Upper.h"));
}

TEST_F(MadeUpTree, DownwardIncludesPass)
{
    // With the upward includes removed, upper linking lower is the only library edge, so there is
    // neither a finding nor a loop.
    Write("lower/Sneak.h", "#pragma once\n");
    Write("lower/Sneak.cpp", "#include \"lower/Sneak.h\"\n");
    Write("tool/main.cpp", "#include \"lower/Lower.h\"\n");
    const layers::IncludeReport report = layers::CheckIncludes(Read(Manifest(), root.Path()), root.Path());
    EXPECT_THAT(report.findings, IsEmpty());
    EXPECT_THAT(layers::FindLoops(Read(Manifest(), root.Path())), IsEmpty());
}

TEST(LayerLoops, EveryLoopOfLibrariesIsNamedOnce)
{
    // c also links b; this extra edge stays inside the same component and still yields one loop. d
    // and f only lead into loops. The "::@" marks are dropped, and program linking itself is
    // ignored because it is no library.
    const std::string manifest = "target;a;STATIC_LIBRARY\nlinks;b;Qt6::Widgets\n"
                                 "target;b;STATIC_LIBRARY\nlinks;c\n"
                                 "target;c;STATIC_LIBRARY\nlinks;a;b\n"
                                 "target;d;SHARED_LIBRARY\nlinks;a\n"
                                 "target;e;STATIC_LIBRARY\nlinks;e\n"
                                 "target;f;STATIC_LIBRARY\nlinks;::@(0x1);d;::@\n"
                                 "target;program;EXECUTABLE\nlinks;f;program\n";
    EXPECT_THAT(layers::FindLoops(Read(manifest, "/")), ElementsAre("a -> b -> c -> a", "e -> e"));
}

TEST(LayerManifest, ALineOfNoKindOrBeforeAnyTargetIsRefused)
{
    // The three cases: a links line before any target, an unknown key, and a target line cut
    // short.
    const char* broken[] = {"links;a\ntarget;a;STATIC_LIBRARY\n", "target;a;STATIC_LIBRARY\nuses;b\n",
                            "target;a\n"};
    for (const char* manifest : broken) {
        std::istringstream in(manifest);
        std::vector<layers::Target> targets;
        std::string why;
        EXPECT_FALSE(layers::ReadManifest(in, "/", targets, why)) << manifest;
        EXPECT_FALSE(why.empty());
    }
}
