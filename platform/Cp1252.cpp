/*
 * Converts between Windows-1252 bytes and Unicode as UTF-32 or UTF-8. Only 0x80..0x9F need the
 * table; every other byte equals its code point. Encoding back searches that table. Any UTF-8
 * sequence that is malformed, overlong, a surrogate, above 0x10FFFF or cut short gives one
 * replacement byte per byte consumed.
 */
#include "platform/Cp1252.h"

#include <array>

namespace platform {
namespace {

// 0x80..0x9F; undefined slots keep their own code.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Example: U+20AC becomes three bytes, E2, 82 and AC, from c >> 12, (c >> 6) & 0x3F and c & 0x3F.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

constexpr char32_t kInvalid = 0xFFFFFFFF;

// Decodes one UTF-8 sequence at text[i], advancing i; kInvalid for a malformed one
// (which then consumes one byte).
char32_t DecodeUtf8(std::string_view text, std::size_t& i)
{
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80)
        return lead;
    int extra;
    char32_t c;
    // C0 and C1 are excluded because they could only start an overlong two-byte form. F5 and above
    // are excluded because they would exceed 0x10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        c = lead & 0x07;
    } else {
        return kInvalid;
    }
    std::size_t j = i;
    for (int k = 0; k < extra; ++k, ++j) {
        // A sequence cut off at the end of the text is invalid.
        if (j >= text.size())
            return kInvalid;
        const auto b = static_cast<unsigned char>(text[j]);
        if ((b & 0xC0) != 0x80)
            return kInvalid;
        c = (c << 6) | (b & 0x3F);
    }
    // Rejects overlong forms such as E0 80 80, which decodes to 0, below the three-byte minimum of
    // 0x800.
    const char32_t minimum = extra == 1 ? 0x80 : extra == 2 ? 0x800 : 0x10000;
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return kInvalid;
    // i advances past continuation bytes only on success. After a failure only the lead byte is
    // consumed, and each following continuation byte becomes its own replacement.
    i = j;
    return c;
}

} // namespace

char32_t Cp1252ToUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return kHigh[byte - 0x80];
    return byte;
}

int UnicodeToCp1252(char32_t codePoint)
{
    // Code points 0x80..0x9F are reached only through the table. U+0081 is found there and gives
    // 0x81, while U+0080 is not and gives -1.
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<int>(codePoint);
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == codePoint)
            return static_cast<int>(0x80 + i);
    return -1;
}

std::u32string Cp1252ToUtf32(std::string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    for (char ch : text)
        out += Cp1252ToUnicode(static_cast<unsigned char>(ch));
    return out;
}

std::string Cp1252ToUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char ch : text)
        AppendUtf8(out, Cp1252ToUnicode(static_cast<unsigned char>(ch)));
    return out;
}

std::string Utf32ToCp1252(std::u32string_view text, char replacement)
{
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        const int b = UnicodeToCp1252(c);
        out += b < 0 ? replacement : static_cast<char>(b);
    }
    return out;
}

std::string Utf8ToCp1252(std::string_view text, char replacement)
{
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const char32_t c = DecodeUtf8(text, i);
        const int b = c == kInvalid ? -1 : UnicodeToCp1252(c);
        out += b < 0 ? replacement : static_cast<char>(b);
    }
    return out;
}

} // namespace platform
