#pragma once

#include <string>

namespace platform {

// Folder of the program's data files ("Devices.cfg", "Remoting.cfg", ...): $QUENDRIX_DATA_DIR
// when set, else the user's data folder (UserDataFolder), created when missing and given a copy
// of each shipped data file it lacks; a file the user has is never replaced. Ends with '/'.
std::string ProgramFolder();
// The folder ProgramFolder gives, neither created nor seeded.
std::string ProgramFolderPath();
// The shipped folder ProgramFolder seeds the user's data folder from; empty when
// $QUENDRIX_DATA_DIR names the folder (never seeded) or nothing is shipped.
std::string ProgramFolderSeed();

// The user's writable data folder: $XDG_DATA_HOME/quendrix, else ~/.local/share/quendrix.
// Ends with '/'; not created here.
std::string UserDataFolder();

// What the suite ships beside its programs.
enum class Shipped { Data, Documentation };

// Folder of the shipped files: <prefix>/share/quendrix (data) or <prefix>/share/doc/quendrix
// (documentation) of an installed suite whose programs are in <prefix>/bin; for a program run
// from its build tree, the source tree's data/ or docs/. Empty when there is none. Ends with '/'.
std::string ShippedFolder(Shipped what);
// The same for the program at executablePath.
std::string ShippedFolderOf(Shipped what, const std::string& executablePath);

// Copies each regular file of shipped into folder that folder lacks (a file it has stays as
// it is). The copy appears whole or not at all, also when two programs seed at once.
void SeedFolder(const std::string& folder, const std::string& shipped);

// The user's settings folder: $QUENDRIX_CONFIG_DIR, else $XDG_CONFIG_HOME/quendrix,
// else ~/.config/quendrix. Created (0700) when missing. Ends with '/'.
std::string SettingsFolder();
// The folder SettingsFolder gives, not created.
std::string SettingsFolderPath();

// Creates a folder and its missing parents with the given mode.
bool MakeFolders(const std::string& path, unsigned mode);

} // namespace platform
