/*
 * Resolves a data file name in the document's folder while one is set, else in the program folder.
 */
#include "remote/services/DataFile.h"

#include "platform/Paths.h"

#include <mutex>

namespace {

std::mutex g_mutex;
std::string g_documentFolder;

} // namespace

std::string DataFile(const std::string& name)
{
    {
        std::lock_guard lock(g_mutex);
        // The folder and name are joined as they are, so the folder must end with its separator.
        if (!g_documentFolder.empty())
            return g_documentFolder + name;
    }
    return platform::ProgramFolder() + name;
}

void SetDocumentFolder(const std::string& folder)
{
    std::lock_guard lock(g_mutex);
    g_documentFolder = folder;
}
