#include "link/WaitProgress.h"

#include <mutex>

namespace {

std::mutex g_mutex;
WaitProgressFactory g_factory;

} // namespace

std::unique_ptr<IWaitProgress> CreateWaitProgress(int kind)
{
    WaitProgressFactory factory;
    {
        std::lock_guard lock(g_mutex);
        factory = g_factory;
    }
    return factory ? factory(kind) : CreateWaitDialogProgress(kind);
}

WaitProgressFactory SetWaitProgressFactory(WaitProgressFactory factory)
{
    std::lock_guard lock(g_mutex);
    WaitProgressFactory previous = std::move(g_factory);
    g_factory = std::move(factory);
    return previous;
}
