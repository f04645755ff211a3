/*
 * Byte-wise string helpers: text between two markers, replacement of chosen characters, and digit
 * tests returning 1 or 0.
 */
#include "model/xml/TextUtils.h"

#include <algorithm>

std::string ExtractBetween(const std::string& startMarker, const std::string& endMarker,
                           const std::string& text, bool stripLineEnds)
{
    const std::size_t start = text.find(startMarker);
    const std::size_t end = text.find(endMarker);
    if (start == std::string::npos || end == std::string::npos)
        return {};
    const std::size_t from = start + startMarker.size();
    // The end marker lies before the start marker ends: for "<a>x", start "<a>" gives from 3, but
    // end "a" is found at 1.
    if (end < from)
        return {};
    std::string result = text.substr(from, end - from);
    if (stripLineEnds)
        std::erase_if(result, [](char c) { return c == '\r' || c == '\n'; });
    return result;
}

void ReplaceMarkupChars(std::string& text, const std::string& characters)
{
    for (char& c : text) {
        if (characters.find(c) != std::string::npos)
            c = '_';
    }
}

int IsDigitFrom(char character, int digit)
{
    // Example: digit 5 accepts '5' to '9'; '4' gives 0.
    return character >= '0' + digit && character <= '9' ? 1 : 0;
}

int IsDigitChar(char character)
{
    return IsDigitFrom(character, 0);
}
