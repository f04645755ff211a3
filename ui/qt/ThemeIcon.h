#pragma once

#include <QIcon>

namespace ui::qt {

// The freely licensed icon theme the packages install; it answers where the desktop names
// no theme of its own (a bare X server, the offscreen platform of the tests and screens) and
// for names the desktop's theme lacks.
inline constexpr const char* kFallbackIconTheme = "Adwaita";

// Makes the icon theme answer: adds the system's icon folders to the search path when the
// platform gave none, and picks the fallback theme when the platform named no theme.
// Runs once, on the GUI thread, after the QApplication exists; ThemeIcon calls it.
void EnsureIconTheme();

// A picture by its freedesktop standard name ("document-save", "go-down"), from the
// desktop's theme; a name of our own ("quendrix-...") that no theme knows is drawn here
// (DrawnIcon). Null when neither has it.
QIcon ThemeIcon(const char* name);

} // namespace ui::qt
