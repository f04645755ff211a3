#pragma once

#include "ui/WindowTimer.h"

#include <QObject>

#include <map>

class QTimer;

namespace ui::qt {

// Window timers on Qt timers. The object lives on the GUI thread (create it
// there, usually as a child of its window, so the timers end with it);
// Start and Kill from other threads are queued to it in order.
class QtWindowTimer final : public QObject, public IWindowTimer {
    Q_OBJECT
public:
    explicit QtWindowTimer(QObject* parent = nullptr);

    void Start(int id, int ms, std::function<void()> callback) override;
    void Kill(int id) override;
    // Only on the GUI thread.
    bool IsRunning(int id) const;

private:
    void StartHere(int id, int ms, std::function<void()> callback);
    void KillHere(int id);

    struct Timer {
        QTimer* timer;
        std::function<void()> callback;
    };
    std::map<int, Timer> timers_;
};

} // namespace ui::qt
