#pragma once

#include "shell/frame/FrameOps.h"

#include <string>
#include <vector>

namespace test {

// The main frame's operations, recorded in call order ("OnPaneClosed 310", "SendChatMessage hi").
class RecordingFrame : public IFrameOps {
public:
    // The id goes through std::to_string, so closing pane 310 is recorded as "OnPaneClosed 310".
    void OnPaneClosed(unsigned paneId) override { calls.push_back("OnPaneClosed " + std::to_string(paneId)); }
    void RefreshReport() override { calls.push_back("RefreshReport"); }
    void OnUndo() override { calls.push_back("OnUndo"); }
    void ShowTarget() override { calls.push_back("ShowTarget"); }
    int SendChatMessage(const std::string& text) override
    {
        calls.push_back("SendChatMessage " + text);
        return sendResult;
    }
    int SendChatCommand(const std::string& text) override
    {
        calls.push_back("SendChatCommand " + text);
        return sendResult;
    }

    std::vector<std::string> calls;
    int sendResult = 1;
};

} // namespace test
