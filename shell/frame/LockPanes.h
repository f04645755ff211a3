#pragma once

#include "ui/LockKeys.h"

#include <QString>

#include <array>
#include <memory>

class QLabel;
class QStatusBar;

// The Caps, Num and Scroll Lock panes at the right of the status bar: "CAP", "NUM" and
// "SCRL" while the lock is on, blank (keeping their width) while it is off, and hidden where
// the display server does not tell the states (Wayland, the offscreen platform).
class CLockPanes {
public:
    static constexpr int kCaps = 0, kNum = 1, kScroll = 2;

    // Adds the panes to the bar, reading the X server's keyboard where the window system is X11.
    explicit CLockPanes(QStatusBar& bar);
    ~CLockPanes();
    CLockPanes(const CLockPanes&) = delete;
    CLockPanes& operator=(const CLockPanes&) = delete;

    // Another source of the states (tests give a fake); null: none.
    void SetSource(std::unique_ptr<ui::ILockKeySource> source);
    // Shows what the source tells now; a source that stops answering is dropped.
    void Refresh();

    QString Text(int pane) const;
    bool IsShown() const;

private:
    std::array<QLabel*, 3> panes_{};
    std::unique_ptr<ui::ILockKeySource> source_;
};
