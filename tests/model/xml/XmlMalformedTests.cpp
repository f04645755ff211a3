/*
 * Feeds broken and oversized inputs to CXmlDocument and expects each load to return 0 without
 * crashing. Whatever was built before the fault must stay correctly indexed, saveable and
 * clearable. Each parameterized case builds its input through a std::function only when it runs.
 * Separate tests check that deep well-formed nesting loads, saves, walks and frees, that a
 * ten-megabyte file without its closing tag and an input longer than kMaxTextSize fail, and that
 * stored fuzz findings replay and, if they load, save to the same bytes twice.
 */
#include "model/xml/XmlDocument.h"
#include "tests/model/xml/XmlTestSupport.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <random>
#include <sstream>
#include <string>

namespace {

// Each case builds its input when it runs: the large ones would otherwise be built by every
// process that merely lists the tests.
struct Malformed {
    const char* what;
    std::function<std::string()> make;
    // gtest uses this PrintTo overload to show the case's label instead of the struct's raw bytes.
    friend void PrintTo(const Malformed& m, std::ostream* os) { *os << m.what; }
};

class XmlMalformed : public ::testing::TestWithParam<Malformed> {};

TEST_P(XmlMalformed, FailsCleanly)
{
    CXmlDocument doc;
    xmltest::Recorder recorder;
    doc.SetHandler(&recorder);
    EXPECT_EQ(doc.LoadText(GetParam().make()), 0) << GetParam().what;
    // What was built before the fault stays readable and can be cleared.
    for (int i = 1; i <= doc.GetElementCount(); ++i)
        EXPECT_EQ(doc.GetElementAt(i)->GetIndex(), i);
    // The saved text is not compared; saving a partly built document only has to return.
    std::ostringstream out;
    doc.Save(out);
    EXPECT_EQ(doc.Clear(), 1);
}

std::string Repeat(const std::string& piece, std::size_t times)
{
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        out += piece;
    return out;
}

std::string Junk(std::size_t size)
{
    // A fixed seed gives the same bytes on every run, so a failure can be repeated; "% 255 + 1"
    // keeps each byte between 1 and 255.
    std::mt19937 random(12345);
    std::string out(size, ' ');
    for (char& c : out)
        c = static_cast<char>(random() % 255 + 1); // no zero byte
    return out;
}

// Tests are named case0, case1 and so on by their position in this list, and the label is shown
// through PrintTo.
INSTANTIATE_TEST_SUITE_P(
    Inputs, XmlMalformed,
    ::testing::Values(
        Malformed{"unclosed element", [] { return std::string("<a><b></b>"); }},
        Malformed{"end tag without start", [] { return std::string("</a>"); }},
        Malformed{"end tag of another name", [] { return std::string("<a>x</b>"); }},
        Malformed{"end tag closes an outer element", [] { return std::string("<a><b></a>"); }},
        Malformed{"truncated end tag", [] { return std::string("<a><b>text</b></a"); }},
        Malformed{"truncated start tag", [] { return std::string("<a/><b"); }},
        Malformed{"stray less-than in text", [] { return std::string("<a>1 < 2</a>"); }},
        Malformed{"stray less-than at the end", [] { return std::string("<a/><"); }},
        Malformed{"unterminated comment", [] { return std::string("<a/><!-- no end >"); }},
        Malformed{"bare word ends the tag", [] { return std::string("<a n=\"1\" bare>"); }},
        Malformed{"blanks around equals", [] { return std::string("<a n = \"1\"/>"); }},
        Malformed{"empty tag", [] { return std::string("<>"); }},
        Malformed{"double slash", [] { return std::string("<a//>"); }},
        Malformed{"bad attribute name", [] { return std::string("<a <n=\"1\"/>"); }},
        Malformed{"text only", [] { return std::string("hello"); }},
        Malformed{"zero byte", [] { return std::string("<a>\0</a>", 8); }},
        Malformed{"utf-16 little endian", [] { return std::string("\xFF\xFE<\0a\0/\0>\0", 10); }},
        Malformed{"utf-16 big endian", [] { return std::string("\xFE\xFF\0<\0a\0/\0>", 10); }},
        Malformed{"binary junk", [] { return Junk(4096); }},
        Malformed{"deep unclosed nesting", [] { return Repeat("<a>", 200000); }},
        Malformed{"ten megabytes of less-thans", [] { return std::string(10u << 20, '<'); }},
        Malformed{"a megabyte of open tags", [] { return Repeat("<x n=\"1\">", (1u << 20) / 9); }},
        Malformed{"ten megabytes of text, end tag missing",
                  [] { return "<r>" + std::string(10u << 20, 'v'); }},
        Malformed{"a megabyte of elements, last end tag missing",
                  [] { return "<r>" + Repeat("<item>value</item>", (1u << 20) / 18); }}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(XmlMalformed, DeepNestingLoadsSavesWalksAndFrees)
{
    constexpr std::size_t depth = 200000;
    // 200000 nested <a> elements, all closed properly. This input has to load, save, walk and be
    // freed at that depth.
    const std::string text = Repeat("<a>", depth) + Repeat("</a>", depth);
    auto doc = std::make_unique<CXmlDocument>();
    xmltest::Recorder recorder;
    doc->SetHandler(&recorder);
    ASSERT_EQ(doc->LoadText(text), 1);
    // There is one handler call per element while loading, and Walk then adds 200000 more.
    EXPECT_EQ(recorder.names.size(), depth);
    std::ostringstream out;
    EXPECT_EQ(doc->Save(out), 1);
    EXPECT_EQ(out.str(), text);
    doc->Walk();
    EXPECT_EQ(recorder.names.size(), 2 * depth);
    // Removing index 2 takes every deeper element with it and leaves only the outermost.
    EXPECT_EQ(doc->RemoveElement(2), 1);
    EXPECT_EQ(doc->GetElementCount(), 1);
    // The reset frees the remaining tree inside the test body.
    doc.reset();
}

TEST(XmlMalformed, TenMegabyteFileFailsCleanly)
{
    xmltest::TempFolder folder;
    // The closing </r> is left out, so the load has to fail after reading about ten megabytes.
    const std::string path = folder.Write("big.xml", "<r>" + Repeat("<item n=\"1\">value</item>", (10u << 20) / 25));
    CXmlDocument doc;
    EXPECT_EQ(doc.Load(path), 0);
}

TEST(XmlMalformed, TooLargeTextIsRefused)
{
    CXmlDocument doc;
    // The whole input is seven bytes longer than kMaxTextSize, and the load is refused.
    const std::string big = "<a>" + std::string(CXmlDocument::kMaxTextSize, 'x') + "</a>";
    EXPECT_EQ(doc.LoadText(big), 0);
}

// Inputs the fuzzer found worth keeping: none may crash or hang.
TEST(XmlMalformed, FuzzFindingsReplay)
{
    const std::filesystem::path folder = test::Fixture("xml/fuzz");
    // Without the fixture folder the test is skipped, not failed.
    if (!std::filesystem::is_directory(folder))
        GTEST_SKIP() << "no fuzz findings";
    int replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        CXmlDocument doc;
        xmltest::Recorder recorder;
        doc.SetHandler(&recorder);
        const int result = doc.Load(entry.path().string());
        // Only inputs that loaded are checked for a round trip: save, reload the output, save
        // again, and both saves must give the same bytes.
        if (result == 1) {
            std::ostringstream first;
            doc.Save(first);
            CXmlDocument again;
            EXPECT_EQ(again.LoadText(first.str()), 1) << entry.path();
            std::ostringstream second;
            again.Save(second);
            EXPECT_EQ(first.str(), second.str()) << entry.path();
        }
        ++replayed;
    }
    // Adds the number of files replayed to the test report.
    RecordProperty("replayed", replayed);
}

} // namespace
