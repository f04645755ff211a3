#pragma once

namespace ui {
class IDialogControls;
}

// The dialog framework's integer fields: the edit's text read as an integer within a range.
// A text that is no integer shows "Please enter an integer.", one outside the range "Please
// enter an integer between %d and %d." (caption the product's, warning icon); both answer
// false and leave value as it was.
bool GetIntegerField(const ui::IDialogControls& dialog, int id, int minimum, int maximum, int& value);

// The same, for a check that needs no value.
bool CheckIntegerField(const ui::IDialogControls& dialog, int id, int minimum, int maximum);
