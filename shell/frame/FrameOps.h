#pragma once

#include <string>

// What the panes and views ask of the main frame. The frame implements it; the panes and
// views hold a pointer that is null until the frame sets it, and then call nothing.
class IFrameOps {
public:
    virtual ~IFrameOps() = default;

    // A pane asks to be closed: hides the bar of pane dialog paneId.
    virtual void OnPaneClosed(unsigned paneId) = 0;
    // After a group was edited: refill or show the report of changes.
    virtual void RefreshReport() = 0;
    // The changes pane's "Undo change" and "Show target".
    virtual void OnUndo() = 0;
    virtual void ShowTarget() = 0;
    // The console's two Send buttons; the result is the send's (1 sent, 0 not).
    virtual int SendChatMessage(const std::string& text) = 0;
    virtual int SendChatCommand(const std::string& text) = 0;
};
