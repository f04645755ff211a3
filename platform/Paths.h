#pragma once

#include <string>

namespace platform {

// Folder of the program's data files ("Devices.cfg", "Remoting.cfg", ...): the
// current directory, as the programs take it at start-up, or $QUENDRIX_DATA_DIR.
// Ends with '/'.
std::string ProgramFolder();

// The user's settings folder: $QUENDRIX_CONFIG_DIR, else $XDG_CONFIG_HOME/quendrix,
// else ~/.config/quendrix. Created (0700) when missing. Ends with '/'.
std::string SettingsFolder();

// Creates a folder and its missing parents with the given mode.
bool MakeFolders(const std::string& path, unsigned mode);

} // namespace platform
