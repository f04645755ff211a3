/*
 * Keeps the installed reader host in one file-local pointer that starts null; SetReaderHost
 * replaces it and GetReaderHost returns it.
 */
#include "model/readers/ReaderHost.h"

namespace {

IReaderHost* g_host = nullptr;

} // namespace

IReaderHost* GetReaderHost()
{
    return g_host;
}

void SetReaderHost(IReaderHost* host)
{
    g_host = host;
}
