#pragma once

#include <functional>
#include <memory>

// Feedback while the user-interface thread blocks on a reader query: the wait dialog in
// the program, a recorder in tests, nothing where no window can be shown. Qt-free, so the
// transfer engine can show it without knowing the window.
class IWaitProgress {
public:
    virtual ~IWaitProgress() = default;
    virtual void SetRange(int low, int high, int step) = 0;
    virtual void Step() = 0;
};

// Kinds of wait feedback.
inline constexpr int kWaitWriting = 0;
inline constexpr int kWaitReading = 1;

using WaitProgressFactory = std::function<std::unique_ptr<IWaitProgress>(int kind)>;

// Shown and ready when it returns; closed and destroyed with the object. The factory's when one
// is set, else the installed windows' (ITransferWindows), else feedback that shows nothing.
std::unique_ptr<IWaitProgress> CreateWaitProgress(int kind);
// Replaces the factory (tests) and returns the one before; an empty one restores the
// installed windows' feedback.
WaitProgressFactory SetWaitProgressFactory(WaitProgressFactory factory);
