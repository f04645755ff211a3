#pragma once

#include <string>

namespace platform {

// Whether the command line asks for the program's help ("--help" or "-h" anywhere).
bool AskedForHelp(int argc, char** argv);

// When the command line asks for help, prints the usage text and the folders' lines on the
// standard output and gives true: the program then ends without opening a window, having
// written nothing anywhere.
bool PrintHelpIfAsked(int argc, char** argv, const char* usage, bool readsDataFolder);

// The lines of a program's help that say where its files are: the data folder (with the state
// of its device database) when the program reads it, the settings folder and the suite's
// documentation. Nothing is created or seeded to find them.
std::string FoldersHelpText(bool readsDataFolder);

} // namespace platform
