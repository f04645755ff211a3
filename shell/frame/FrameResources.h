#pragma once

#include <span>

// The main window's resources as data: menu 128, the four toolbars, the keys, the status
// prompts with their tool tips and the icons of the icon menu.
namespace FrameResources {

enum class MenuKind { Popup, EndPopup, Item, Separator };

struct MenuEntry {
    MenuKind kind;
    const char* text = nullptr; // "\t" separates the shortcut text
    int command = 0;
};

// Menu 128 in order; a popup's entries run to its EndPopup.
std::span<const MenuEntry> MainMenu();

// Toolbar resources 128, 330, 350, 372: their buttons in order, 0 a separator.
struct Toolbar {
    int id;
    std::span<const int> buttons;
};
std::span<const Toolbar> Toolbars();

// Keys of the window: Qt's portable key text ("Ctrl+N", "Shift+F1") and the command.
struct Accelerator {
    const char* key;
    int command;
};
std::span<const Accelerator> Accelerators();

// "prompt\ntool tip" of a command; null when it has none.
const char* Prompt(int command);

// The icon of a command in the icon menu; 0 when it has none.
int MenuIcon(int command);

// The status bar's idle text and its connection pane's initial text.
inline constexpr const char* kIdleText = "For Help, press F1";
inline constexpr const char* kConnectionPaneText =
    "COM:                                                     ";

} // namespace FrameResources
