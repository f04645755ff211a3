#include "model/items/ParamItem.h"
#include "model/xml/XmlDocument.h"
#include "tests/model/items/ParamItemTestSupport.h"

#include <gtest/gtest.h>

namespace {

constexpr int kStart = 9;

// Labels with blanks and tabs at their ends, as some catalogues hold them.
constexpr ParamChoice kLabels[] = {
    {"Off", "LB0"},
    {"RSS 14 Stacked and Linear      ", "LB1"},
    {"German ", "LB2"},
    {"\tTabbed\t", "LB3"},
    {"  <auto> ", "LB4"},
    {"Twin ", "LB5"},
    {"Twin", "LB6"},
    {"Dup ", "LB7"},
    {"Dup  ", "LB8"},
    {"Start", "LB9"},
};

void MakeLabelled(CParamItem& item)
{
    item.Define({"Labels", "Labels", 17, ControlKind::Combo, 1579, ValueKind::DecimalByte, 0, 0, nullptr, nullptr,
                 kLabels});
    item.InitValue(kStart);
}

struct LabelCase {
    const char* text;
    int expected; // -1: unchanged
};

} // namespace

class SavedLabel : public ::testing::TestWithParam<LabelCase> {};

TEST_P(SavedLabel, ExactFirstThenTrimmed)
{
    const LabelCase c = GetParam();
    CParamItem item;
    MakeLabelled(item);
    item.SetFromText(c.text);
    const int expected = c.expected == -1 ? kStart : c.expected;
    EXPECT_EQ(item.GetCurrent(), expected);
    EXPECT_EQ(item.GetDevice(), expected);
    EXPECT_EQ(item.GetDefault(), kStart);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SavedLabel,
    ::testing::Values(LabelCase{"Off", 0}, LabelCase{"RSS 14 Stacked and Linear      ", 1},
                      LabelCase{"RSS 14 Stacked and Linear", 1}, LabelCase{"German", 2}, LabelCase{" German\t", 2},
                      LabelCase{"Tabbed", 3}, LabelCase{"\tTabbed\t", 3}, LabelCase{"_auto_", 4},
                      LabelCase{"<auto>", -1},    // the label side only is compared after the replacement
                      LabelCase{"Twin", 6},       // exact match beats a trimmed one
                      LabelCase{"Twin ", 5},      // exact
                      LabelCase{"  Twin", 6},     // both fit when trimmed: the last wins
                      LabelCase{"Dup ", 7},       // exact
                      LabelCase{"Dup", 8},        // both fit when trimmed: the last wins
                      LabelCase{"german", -1},    // case counts
                      LabelCase{"Ger man", -1},   // inner blanks count
                      LabelCase{"RSS 14 Stacked and  Linear", -1}, LabelCase{"", -1}, LabelCase{"  \t ", -1},
                      LabelCase{"Off\n", -1}));   // only blanks and tabs are ignored

// What a configuration file holds reads back as the same label once the XML reader has
// trimmed the element's text.
TEST(SavedLabelFile, LabelEndingInBlanksSurvivesTheReader)
{
    CParamItem written;
    MakeLabelled(written);
    written.SetValue(1, 0);
    const std::string xml = itemtest::XmlOf(written);

    CXmlDocument doc;
    ASSERT_EQ(doc.LoadText(xml), 1);
    const CXmlElement* element = doc.FindElement("Labels");
    ASSERT_NE(element, nullptr);
    ASSERT_EQ(element->GetText(), "RSS 14 Stacked and Linear");

    CParamItem read;
    MakeLabelled(read);
    read.SetFromText(element->GetText());
    EXPECT_EQ(read.GetCurrent(), 1);
    EXPECT_EQ(read.IsChangedFromDevice(), 0);
    EXPECT_EQ(itemtest::CommandOf(read), "LB1");
}
