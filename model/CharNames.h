#pragma once

#include <string>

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
