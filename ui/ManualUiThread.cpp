/*
 * Queues posted calls under a mutex for the owning thread to drain with RunPending or RunUntil,
 * while Invoke blocks any other thread until its call has run there.
 */
#include "ui/ManualUiThread.h"

#include <algorithm>
#include <future>

namespace ui {

ManualUiThread::ManualUiThread() : owner_(std::this_thread::get_id()) {}

void ManualUiThread::Post(std::function<void()> call)
{
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(call));
    }
    arrived_.notify_all();
}

void ManualUiThread::Invoke(std::function<void()> call)
{
    // On the owning thread the call runs at once; queuing it would wait on a queue that only this
    // thread drains.
    if (IsUiThread()) {
        call();
        return;
    }
    std::promise<void> ran;
    std::future<void> done = ran.get_future();
    // Capturing by reference holds because Invoke waits on the future until the call has run.
    Post([&call, &ran] {
        call();
        ran.set_value();
    });
    done.wait();
}

bool ManualUiThread::IsUiThread() const
{
    return std::this_thread::get_id() == owner_;
}

int ManualUiThread::RunPending()
{
    int count = 0;
    for (;;) {
        std::function<void()> call;
        {
            std::lock_guard lock(mutex_);
            if (queue_.empty())
                return count;
            call = std::move(queue_.front());
            // Calls run one at a time with the lock released, so a call may Post; RunPending runs
            // those posts in the same loop.
            queue_.pop_front();
        }
        call();
        ++count;
    }
}

bool ManualUiThread::RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        RunPending();
        if (done())
            return true;
        std::unique_lock lock(mutex_);
        // Wakes for each posted call; the short wait also notices a done()
        // that changed without a post.
        const auto next = std::min(end, std::chrono::steady_clock::now() + std::chrono::milliseconds(5));
        arrived_.wait_until(lock, next, [this] { return !queue_.empty(); });
        // The deadline ends the loop only when the queue is empty, and done() is asked one final
        // time.
        if (std::chrono::steady_clock::now() >= end && queue_.empty()) {
            lock.unlock();
            return done();
        }
    }
}

int ManualUiThread::PendingCount() const
{
    std::lock_guard lock(mutex_);
    return static_cast<int>(queue_.size());
}

} // namespace ui
