#include "link/TransferWindows.h"

#include <atomic>

namespace {

// Queries may run on a worker thread while the program starts.
std::atomic<ITransferWindows*> g_windows = nullptr;

} // namespace

ITransferWindows* GetTransferWindows()
{
    return g_windows.load();
}

void SetTransferWindows(ITransferWindows* windows)
{
    g_windows.store(windows);
}
