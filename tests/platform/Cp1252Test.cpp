/*
 * Checks Windows-1252 conversions of single bytes to and from Unicode code points, and of whole
 * texts to and from UTF-8 and UTF-32. Bytes 0x80 to 0x9F go to their Windows slots, undefined
 * slots keep the same number, and every other byte stays as it is. All 256 bytes must survive a
 * round trip. Characters with no byte, and broken UTF-8, become a replacement character, '?'
 * unless another one is given.
 */
#include "platform/Cp1252.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Cp1252, WindowsSlotsOf0x80To0x9F)
{
    struct Case {
        unsigned char byte;
        char32_t unicode;
    };
    const Case cases[] = {
        {0x80, 0x20AC}, // euro sign
        {0x99, 0x2122}, // trade mark sign
        {0x9F, 0x0178}, // Y with diaeresis
        {0x8A, 0x0160}, {0x85, 0x2026}, {0x96, 0x2013},
        {0x81, 0x0081}, {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x9D, 0x009D}, // undefined
        {0x41, 0x41}, {0xA0, 0xA0}, {0xE9, 0xE9}, {0xFF, 0xFF},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Cp1252ToUnicode(c.byte), c.unicode) << int(c.byte);
        // Each pair is checked in both directions, so the mapping has to be one-to-one over these
        // cases.
        EXPECT_EQ(UnicodeToCp1252(c.unicode), c.byte) << int(c.byte);
    }
}

TEST(Cp1252, Utf8RoundTripOfEveryByte)
{
    std::string all;
    for (int i = 0; i < 256; ++i)
        all += static_cast<char>(i);
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
    EXPECT_EQ(Utf32ToCp1252(Cp1252ToUtf32(all)), all);
}

TEST(Cp1252, Utf8Texts)
{
    EXPECT_EQ(Cp1252ToUtf8("\x80 5\x99"), "\xE2\x82\xAC 5\xE2\x84\xA2");
    EXPECT_EQ(Utf8ToCp1252("caf\xC3\xA9 \xE2\x82\xAC"), "caf\xE9 \x80");
}

TEST(Cp1252, UnmappableAndMalformedBecomeReplacement)
{
    // A code point with no byte gives -1 from the single-character form.
    EXPECT_EQ(UnicodeToCp1252(0x4E2D), -1);
    EXPECT_EQ(Utf8ToCp1252("a\xE4\xB8\xAD" "b"), "a?b");  // CJK character
    EXPECT_EQ(Utf8ToCp1252("a\xC3"), "a?");               // cut sequence
    EXPECT_EQ(Utf8ToCp1252("\xC0\xAF"), "??");            // overlong
    // The second argument replaces '?', and each of the three bytes becomes one '_'.
    EXPECT_EQ(Utf8ToCp1252("\xED\xA0\x80", '_'), "___");  // surrogate
}
