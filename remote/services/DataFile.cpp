#include "remote/services/DataFile.h"

#include "model/document/TVCConfigDoc.h"
#include "platform/Paths.h"

std::string DataFile(const std::string& name)
{
    if (g_pDocument && !g_pDocument->programFolder.empty())
        return g_pDocument->programFolder + name;
    return platform::ProgramFolder() + name;
}
