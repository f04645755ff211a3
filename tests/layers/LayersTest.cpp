#include "tests/layers/LayerCheck.h"
#include "tests/support/TestPaths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using ::testing::Contains;
using ::testing::IsEmpty;

namespace {

// This build's targets, as CMake wrote them when it generated the build.
std::vector<layers::Target> ThisBuild()
{
    std::ifstream in(Q_LAYER_MANIFEST);
    std::vector<layers::Target> targets;
    std::string why = "cannot read " Q_LAYER_MANIFEST;
    EXPECT_TRUE(in && layers::ReadManifest(in, test::SourceDir(), targets, why)) << why;
    return targets;
}

} // namespace

TEST(Layers, EveryIncludePointsToItsOwnTargetOrALibraryItLinks)
{
    const layers::IncludeReport report = layers::CheckIncludes(ThisBuild(), test::SourceDir());
    EXPECT_THAT(report.findings, IsEmpty());
    // The check reached the libraries' sources and headers, the programs and the tests.
    EXPECT_THAT(report.filesRead, Contains("link/ConfigTransferRead.cpp"));
    EXPECT_THAT(report.filesRead, Contains("model/document/TVCConfigDoc.h"));
    EXPECT_THAT(report.filesRead, Contains("shell/main.cpp"));
    EXPECT_THAT(report.filesRead, Contains("tests/layers/LayersTest.cpp"));
}

TEST(Layers, NoLibraryLinksItselfRoundALoop)
{
    EXPECT_THAT(layers::FindLoops(ThisBuild()), IsEmpty());
}
