/*
 * Tests the character-name and code-family lookups, the text helpers, and the bracketed
 * character-list format. GetCharName and GetCharCode convert between a byte and its display name;
 * the code-family functions read three parallel columns indexed 0 to 38 plus two orderings between
 * them. FormatCharList and ParseCharList turn a code list into bracketed text and back, as the
 * dialogs pass lists to the model.
 */
#include "model/items/CharNames.h"
#include "model/xml/TextUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Control codes use their short names, printable characters are themselves, 128 and 255 read
// "Disabled", 129 and 254 "Code Length", and the other high codes are empty; 269 and -1 wrap to 13
// and 255 because only the low byte is used.
TEST(CharNames, NamesEveryKindOfCode)
{
    const struct {
        int code;
        const char* name;
    } cases[] = {
        {0, "NUL"}, {10, "LF"}, {13, "CR"}, {22, "SIN"}, {27, "ESC"}, {31, "US"}, {32, "SPC"},
        {33, "!"}, {65, "A"}, {126, "~"}, {127, "DEL"}, {128, "Disabled"}, {255, "Disabled"},
        {129, "Code Length"}, {254, "Code Length"}, {130, ""}, {200, ""}, {253, ""},
        {256 + 13, "CR"}, {-1, "Disabled"}, // only the low byte counts
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetCharName(c.code), c.name) << c.code;
}

TEST(CharNames, CodeOfANameIsTheInverseForTheFirstHalf)
{
    // Only codes 0-127 round-trip, since the high half shares names ("Disabled", "Code Length",
    // empty) across several codes.
    for (int code = 0; code <= 127; ++code)
        EXPECT_EQ(GetCharCode(GetCharName(code)), code) << code;
}

TEST(CharNames, CodeOfSpecialAndUnknownNames)
{
    const struct {
        const char* name;
        int code;
    } cases[] = {
        {"Disabled", 255}, {"disabled", 255}, {"DISABLED", 255},
        {"Code Length", 0}, // only codes 0-127 are searched
        {"cr", 0},          // case matters
        {"CR", 13}, {"SPC", 32}, {" ", 0}, {"", 0}, {"NOPE", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetCharCode(c.name), c.code) << c.name;
}

TEST(CodeFamilies, ReadTheThreeColumns)
{
    EXPECT_EQ(GetCodeName(0), "2/5 interleaved");
    EXPECT_EQ(GetCodeName(21), "EAN 128");
    EXPECT_EQ(GetCodeName(38), "ISBT128");
    EXPECT_EQ(GetAimIdentifier(4), "] E 4");
    EXPECT_EQ(GetAimIdentifier(1), "] x y");
    EXPECT_EQ(GetAimIdentifier(38), "] C 4");
    EXPECT_EQ(GetCodeIdLetter(0), "N");
    EXPECT_EQ(GetCodeIdLetter(21), "k");
    EXPECT_EQ(GetCodeIdLetter(38), "f");
    // Concatenating the three texts checks that each lookup returns empty for -1 and for 39, one
    // past the last family.
    for (const int outside : {-1, 39})
        EXPECT_EQ(GetCodeName(outside) + GetAimIdentifier(outside) + GetCodeIdLetter(outside), "");
}

TEST(CodeFamilies, LetterLookupsAndTheSecondOrder)
{
    EXPECT_EQ(FindCodeIdLetter('N'), 0);
    EXPECT_EQ(FindCodeIdLetter('k'), 21);
    // Letter lookups are case-sensitive ('k' is 21, 'K' is 9), and an unknown letter gives 255.
    EXPECT_EQ(FindCodeIdLetter('K'), 9);
    EXPECT_EQ(FindCodeIdLetter('z'), 255);
    EXPECT_EQ(MapCodeLetterOrder('f'), 38);
    // An unknown letter in the second order, and any position outside 0-38 below, maps to 39, one
    // past the last family.
    EXPECT_EQ(MapCodeLetterOrder('z'), 39);
    EXPECT_EQ(MapCodeOrderIndex(0), 24);  // 'e' CIP/HR
    EXPECT_EQ(MapCodeOrderIndex(1), 0);   // 'N'
    EXPECT_EQ(MapCodeOrderIndex(38), 37); // 'r' PDF417
    EXPECT_EQ(MapCodeOrderIndex(39), 39);
    EXPECT_EQ(MapCodeOrderIndex(-1), 39);
    // The second order is a permutation of the 39 families.
    int seen[39] = {};
    // Each family must be counted exactly once, which proves the second order misses none and
    // repeats none.
    for (int position = 0; position < 39; ++position)
        ++seen[MapCodeOrderIndex(position)];
    for (int family = 0; family < 39; ++family)
        EXPECT_EQ(seen[family], 1) << family;
}

TEST(ExtractBetween, Cases)
{
    const struct {
        const char* start;
        const char* end;
        const char* text;
        bool strip;
        const char* result;
    } cases[] = {
        {"<A>", "</A>", "x<A>value</A>y", false, "value"},
        {"<A>", "</A>", "<A>one</A><A>two</A>", false, "one"}, // first start, first end
        {"<A>", "</A>", "</A><A>late", false, ""},               // end before start
        {"<A>", "</A>", "<A>open", false, ""},
        {"<A>", "</A>", "close</A>", false, ""},
        {"<A>", "</A>", "<A></A>", false, ""},
        {"<A>", "</A>", "<a>case</a>", false, ""}, // case-sensitive
        {"<A>", "</A>", "<A>li\r\nne\n</A>", true, "line"},
        {"<A>", "</A>", "<A>li\r\nne\n</A>", false, "li\r\nne\n"},
        {"ab", "b", "ab-b", false, ""}, // end marker inside the start marker comes first
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExtractBetween(c.start, c.end, c.text, c.strip), c.result) << c.text;
}

TEST(TextHelpers, ReplaceMarkupCharsAndDigits)
{
    std::string text = "a<b>&c\"";
    // Each listed character becomes '_', and characters not listed, such as the quote, stay.
    ReplaceMarkupChars(text, "<>&");
    EXPECT_EQ(text, "a_b__c\"");
    // IsDigitFrom answers 1 only for a digit whose value is at least the second argument: '5'
    // passes for 5 but not for 6.
    EXPECT_EQ(IsDigitFrom('5', 6), 0);
    EXPECT_EQ(IsDigitFrom('5', 5), 1);
    EXPECT_EQ(IsDigitFrom('9', 9), 1);
    EXPECT_EQ(IsDigitChar('0'), 1);
    EXPECT_EQ(IsDigitChar('a'), 0);
    // '/' is the character just below '0', so it checks the lower bound of the digit range.
    EXPECT_EQ(IsDigitChar('/'), 0);
}

} // namespace

namespace {

// Every code a character combo offers (0-154), and every other byte, comes back from the
// list text as itself: the dialogs hand lists to the model as this text.
TEST(CharLists, EveryCodeRoundTrips)
{
    for (int code = 0; code <= 255; ++code) {
        // The list mixes the code with '[' and ']', which the format must escape, and repeats it
        // to show each occurrence is kept.
        const std::vector<int> list = {'A', code, '[', ']', code, 13};
        EXPECT_EQ(ParseCharList(FormatCharList(list), 50), list) << code;
    }
}

TEST(CharLists, TextFormAndOddTexts)
{
    // Names in brackets, '[' and ']' bracketed as themselves, codes 128-254 as decimal numbers and
    // 255 as "Disabled".
    EXPECT_EQ(FormatCharList({13, 10, '[', ']', 128, 129, 140, 254, 255}),
              "[CR][LF][[][]][128][129][140][254][Disabled]");
    const struct {
        const char* text;
        std::vector<int> codes;
    } cases[] = {
        {"", {}},
        {"[A][B", {65}},          // a missing "]" ends the list
        {"junk[A]junk[]][[]", {65, 93, 91}},
        {"[XYZ][cr]", {0, 0}},    // unknown names read as NUL, as GetCharCode gives
        {"[disabled][5][12][300]", {255, 53, 12, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseCharList(c.text, 50), c.codes) << c.text;
    // The second argument caps the count: parsing stops after two codes.
    EXPECT_EQ(ParseCharList("[A][B][C]", 2), (std::vector<int>{65, 66}));
}

} // namespace
