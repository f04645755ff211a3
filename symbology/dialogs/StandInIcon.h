#pragma once

namespace ui::qt {
class ControlTable;
}

// The pictures the dialogs name by resource number, drawn with the desktop style's own icons:
// plain stand-ins that say what the button or the dialog is for.
enum class StandInIcon {
    Add,        // add the chosen character or field
    DeleteLast, // delete the last character
    Up,
    Down,
    Restore,
    Remove,
    Dialog, // the dialog's own picture, top left
};

// On a push button: the icon in place of a text; on a picture: the icon at the picture's size.
void SetStandInIcon(ui::qt::ControlTable& table, int id, StandInIcon icon);
