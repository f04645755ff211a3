/*
 * Builds and prints a program's help. AskedForHelp scans the arguments. FoldersHelpText assembles
 * the folder lines from the path helpers and checks files only with StatRegularFile.
 * PrintHelpIfAsked prints those lines after the usage text.
 */
#include "platform/ProgramHelp.h"

#include "platform/AtomicFile.h"
#include "platform/Paths.h"

#include <cstdio>
#include <cstring>

namespace platform {

bool AskedForHelp(int argc, char** argv)
{
    // Starts at 1 so argv[0], the program's own name, is never taken as an option; a match
    // anywhere among the arguments counts.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            return true;
    return false;
}

std::string FoldersHelpText(bool readsDataFolder)
{
    std::string text;
    if (readsDataFolder) {
        const std::string data = ProgramFolderPath();
        const std::string database = data + "Devices.cfg";
        // The user's folder gets the shipped database at the program's first start.
        const std::string shipped = ProgramFolderSeed();
        // The seed counts only when a seed folder exists and holds a regular Devices.cfg; it
        // decides which note follows the database line when the user's own database is absent.
        const bool seeded = !shipped.empty() && StatRegularFile(shipped + "Devices.cfg").has_value();
        text += "Data folder:     " + data + " (QUENDRIX_DATA_DIR names another)\n";
        text += "Device database: " + database;
        // An existing database gets no note; otherwise the note names the seed it would come from,
        // or says it is missing.
        if (StatRegularFile(database))
            text += "\n";
        else if (seeded)
            text += " (copied from " + shipped + "Devices.cfg at the first start)\n";
        else
            text += " (missing)\n";
    }
    text += "Settings folder: " + SettingsFolderPath() + " (QUENDRIX_CONFIG_DIR names another)\n";
    const std::string docs = ShippedFolder(Shipped::Documentation);
    text += "Documentation:   ";
    // An empty folder path means no documentation was found, so nothing is appended to it.
    text += docs.empty() ? std::string("not installed") : docs + "index.html";
    text += '\n';
    return text;
}

bool PrintHelpIfAsked(int argc, char** argv, const char* usage, bool readsDataFolder)
{
    if (!AskedForHelp(argc, argv))
        return false;
    // Prints the usage, a blank line, then the folder lines; the true result tells the caller help
    // was printed.
    std::fputs(usage, stdout);
    std::fputs("\n", stdout);
    std::fputs(FoldersHelpText(readsDataFolder).c_str(), stdout);
    return true;
}

} // namespace platform
