#include "ui/UiThread.h"

#include <atomic>

namespace ui {

namespace {

// Without a window system every thread may run the calls itself.
class DirectUiThread final : public IUiThread {
public:
    void Post(std::function<void()> call) override { call(); }
    void Invoke(std::function<void()> call) override { call(); }
    bool IsUiThread() const override { return true; }
};

DirectUiThread direct;
std::atomic<IUiThread*> current{&direct};

} // namespace

IUiThread* SetUiThread(IUiThread* thread)
{
    IUiThread* previous = current.exchange(thread ? thread : &direct);
    return previous == &direct ? nullptr : previous;
}

IUiThread& UiThread()
{
    return *current.load();
}

} // namespace ui
