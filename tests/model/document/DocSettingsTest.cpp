#include "tests/model/document/DocFixture.h"

#include "model/document/RegistryStrings.h"

#include <string>

namespace doctest {
namespace {

// The registry helpers, on a private settings folder.
using DocSettings = DocFixture;

TEST_F(DocSettings, RegistryStringsRoundTrip)
{
    std::string text = "unchanged";
    EXPECT_EQ(ReadRegistryString("Missing", text), 0);
    EXPECT_EQ(text, "unchanged");
    EXPECT_EQ(WriteRegistryString("FlatControl", "Disabled"), 1);
    EXPECT_EQ(WriteRegistryString("Empty", ""), 1);
    EXPECT_EQ(ReadRegistryString("FlatControl", text), 1);
    EXPECT_EQ(text, "Disabled");
    EXPECT_EQ(ReadRegistryString("flatcontrol", text), 1); // value names ignore case
    EXPECT_EQ(text, "Disabled");
    EXPECT_EQ(ReadRegistryString("Empty", text), 1);
    EXPECT_EQ(text, "");
}

} // namespace
} // namespace doctest
