#pragma once

#include "ui/MessageBox.h"

#include <deque>
#include <initializer_list>
#include <mutex>
#include <vector>

namespace test {

// Answers every message box from a script and keeps each box shown, from
// any thread. Installed for its lifetime; the handler before it comes back
// afterwards. Without a scripted answer a box gets the default answer:
// IDOK unless SetDefaultAnswer chose another.
class MessageBoxRecorder {
public:
    MessageBoxRecorder();
    ~MessageBoxRecorder();
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    // Answers for the next boxes, in order.
    void Answer(std::initializer_list<int> answers);
    void SetDefaultAnswer(int answer);

    std::vector<ui::MessageRequest> Boxes() const;
    int Count() const;
    // The last box shown; an empty request when none was.
    ui::MessageRequest Last() const;
    // Texts of the boxes shown, in order.
    std::vector<std::string> Texts() const;
    void Clear();

private:
    int Record(const ui::MessageRequest& box);

    mutable std::mutex mutex_;
    std::deque<int> script_;
    int defaultAnswer_ = ui::IDOK;
    std::vector<ui::MessageRequest> boxes_;
    ui::MessageHandler previous_;
};

} // namespace test
