#include "platform/ProgramHelp.h"

#include "platform/AtomicFile.h"
#include "platform/Paths.h"

#include <cstdio>
#include <cstring>

namespace platform {

bool AskedForHelp(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            return true;
    return false;
}

std::string FoldersHelpText(bool readsDataFolder)
{
    std::string text;
    if (readsDataFolder) {
        const std::string data = ProgramFolder();
        const bool database = StatRegularFile(data + "Devices.cfg").has_value();
        text += "Data folder:     " + data + " (QUENDRIX_DATA_DIR names another)\n";
        text += "Device database: " + data + "Devices.cfg" + (database ? "\n" : " (missing)\n");
    }
    text += "Settings folder: " + SettingsFolder() + " (QUENDRIX_CONFIG_DIR names another)\n";
    const std::string docs = ShippedFolder(Shipped::Documentation);
    text += "Documentation:   ";
    text += docs.empty() ? std::string("not installed") : docs + "index.html";
    text += '\n';
    return text;
}

bool PrintHelpIfAsked(int argc, char** argv, const char* usage, bool readsDataFolder)
{
    if (!AskedForHelp(argc, argv))
        return false;
    std::fputs(usage, stdout);
    std::fputs("\n", stdout);
    std::fputs(FoldersHelpText(readsDataFolder).c_str(), stdout);
    return true;
}

} // namespace platform
