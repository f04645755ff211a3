#pragma once

#include <string>
#include <string_view>

namespace platform {

// Windows-1252, the system's 8-bit text. 0x80..0x9F use their Windows meaning
// (0x80 euro sign, 0x99 trade mark sign); the five slots Windows leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control characters of the same code,
// so every byte string survives a round trip.
char32_t Cp1252ToUnicode(unsigned char byte);
// The byte for a code point; -1 when Windows-1252 has none.
int UnicodeToCp1252(char32_t codePoint);

std::u32string Cp1252ToUtf32(std::string_view text);
std::string Cp1252ToUtf8(std::string_view text);
// Characters without a Windows-1252 byte, and malformed UTF-8, become replacement.
std::string Utf32ToCp1252(std::u32string_view text, char replacement = '?');
std::string Utf8ToCp1252(std::string_view text, char replacement = '?');

} // namespace platform
