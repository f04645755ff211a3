/*
 * Picks the wait feedback for a reader query: a factory set under the mutex comes first, then the
 * installed windows' own, then a silent object whose methods do nothing. The factory is copied out
 * under the lock and called outside it, so a factory may itself call SetWaitProgressFactory
 * without deadlock.
 */
#include "link/WaitProgress.h"

#include "link/TransferWindows.h"

#include <mutex>

namespace {

std::mutex g_mutex;
WaitProgressFactory g_factory;

class SilentProgress final : public IWaitProgress {
public:
    void SetRange(int, int, int) override {}
    void Step() override {}
};

} // namespace

std::unique_ptr<IWaitProgress> CreateWaitProgress(int kind)
{
    WaitProgressFactory factory;
    {
        std::lock_guard lock(g_mutex);
        factory = g_factory;
    }
    if (factory)
        return factory(kind);
    if (ITransferWindows* windows = GetTransferWindows())
        return windows->CreateWaitProgress(kind);
    return std::make_unique<SilentProgress>();
}

WaitProgressFactory SetWaitProgressFactory(WaitProgressFactory factory)
{
    std::lock_guard lock(g_mutex);
    WaitProgressFactory previous = std::move(g_factory);
    g_factory = std::move(factory);
    return previous;
}
