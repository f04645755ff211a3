#pragma once

#include <string>

// The two windows a long transfer steps and labels while it blocks its thread.
class IProgressBar {
public:
    virtual ~IProgressBar() = default;
    // Advances the bar by its step.
    virtual void StepIt() = 0;
};

class IStatusText {
public:
    virtual ~IStatusText() = default;
    virtual void SetWindowText(const std::string& text) = 0;
};
