#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class IConfigSender;

// Text and wire helpers shared by the parameter item classes.
namespace paramtext {

// Decimal value of a text: leading blanks skipped, an optional sign, then the leading
// digits; 0 when no digit follows. A number beyond the int range saturates at the
// nearest limit instead of overflowing.
int ParseDecimal(std::string_view text);

// True when the text holds only the digits 0-9 (the empty text too).
bool IsDigitsOnly(std::string_view text);

// Value of a digits-only text (empty = 0); false when it does not fit an int.
bool ParseUnsigned(std::string_view text, int& value);

// Bracket tokens: the k-th "[" paired with the k-th "]", scanning stops at the first
// missing bracket; at most limit tokens are taken.
std::vector<std::string> ScanBracketTokens(std::string_view text, std::size_t limit);

// Appends "[" + text + "]".
void AppendBracketed(std::string& out, std::string_view text);

// The text with every space removed.
std::string RemoveSpaces(std::string_view text);

// The text without the blanks and tabs at either end.
std::string_view TrimBlanks(std::string_view text);

// Whether element index of current differs from other; an index that either list does
// not reach counts as changed.
bool ElementDiffers(const std::vector<int>& current, const std::vector<int>& other, int index);

// Whether one element of a list item can go out in the value kind: 0 decimal byte
// 0-99, 1 character 0-255, 2 16-bit 0-65535, 3 hexadecimal digit 0-15; kinds 4 and 5
// send nothing and take any value.
bool ElementFits(int valueKind, int element);

// Sends one element of a list item in its value kind: 0 two decimal digits, 1 two
// hexadecimal digits, 2 low byte then high byte in hexadecimal, 3 one hexadecimal
// digit, 4 and 5 nothing.
void SendElement(IConfigSender& sender, int valueKind, int element);

} // namespace paramtext
