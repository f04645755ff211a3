#pragma once

#include <string>

// Small text helpers used on the remote-protocol texts and in the dialogs.

// The text between the first start marker and the first end marker (both searched from the
// beginning, case-sensitive); empty when either is missing or the end marker comes first.
// With stripLineEnds every CR and LF is removed from the result.
std::string ExtractBetween(const std::string& startMarker, const std::string& endMarker,
                           const std::string& text, bool stripLineEnds);

// Every occurrence of each of the characters in the text becomes '_'.
void ReplaceMarkupChars(std::string& text, const std::string& characters);

// 1 when the character is a decimal digit from digit to 9, else 0.
int IsDigitFrom(char character, int digit);
// IsDigitFrom with digit 0.
int IsDigitChar(char character);
