#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ui {
class IDialogControls;
}

// Display names of character codes, as headers, terminators and separators are shown and typed
// in the dialogs, and the names, AIM identifiers and identifier letters of the 39 code families.

// 0-32 control names ("NUL" .. "US", "SPC"), 33-126 the character itself, 127 "DEL",
// 128 and 255 "Disabled", 129 and 254 "Code Length", 130-253 empty. Only the low byte counts.
std::string GetCharName(int code);

// 255 for "DISABLED" in any case; else the first code 0-127 whose name matches exactly; else 0.
int GetCharCode(const std::string& name);

// Character lists as the dialogs show and read them: one "[" name "]" per character. Every
// code 0-255 comes back as itself: the codes whose name is not theirs alone (128-254: "Disabled"
// and "Code Length" name two codes each, 130-253 have none) are written as their decimal
// number, "[" and "]" are read as names of their own.
std::string CharListName(int code);
std::string FormatCharList(const std::vector<int>& codes);
// Tokens in order until a "[" or its "]" is missing, at most limit of them: a number of two or
// more digits up to 255 is that code, any other token its GetCharCode.
std::vector<int> ParseCharList(std::string_view text, std::size_t limit);

// Empties the combo box and adds the names of the codes 0 to last, in order.
void FillCharCombo(ui::IDialogControls& dialog, int comboId, int last);

// Code families, index 0-38; an index outside gives an empty text.
std::string GetCodeName(int family);
std::string GetAimIdentifier(int family);
std::string GetCodeIdLetter(int family);

// Letter -> family index; 255 when the letter is none of the 39.
int FindCodeIdLetter(char letter);
// Letter -> family index; 39 when the letter is none of the 39.
int MapCodeLetterOrder(char letter);
// Position 0-38 in the second letter order -> family index; 39 for any other position.
int MapCodeOrderIndex(int position);
