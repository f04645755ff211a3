#pragma once

#include <QIcon>

namespace ui::qt {

// The program icons drawn for the suite, by their icon name: "quendrix", "quendrix-loader",
// "quendrix-brenvik", "quendrix-lumbrel", "quendrix-fendrix". Built into the programs, so a
// program shows its icon without being installed; the installation puts the same drawings in
// the icon theme under the same names for the desktop entries.
QIcon ProgramIcon(const char* name);

// Makes the icon the icon of every window of the program, and names the program's desktop
// entry (<name>.desktop) for the desktop to match its windows with.
void UseProgramIcon(const char* name);

} // namespace ui::qt
