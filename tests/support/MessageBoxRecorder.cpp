/*
 * Installs a message box handler that records each box and answers it from a script, then puts the
 * previous handler back on destruction. Every member locks one mutex, so boxes shown from other
 * threads and reads from the test do not race.
 */
#include "tests/support/MessageBoxRecorder.h"

namespace test {

MessageBoxRecorder::MessageBoxRecorder()
{
    // The handler holds this, so it must not outlive the recorder, which is why the destructor
    // reinstalls the previous handler.
    previous_ = ui::SetMessageHandler([this](const ui::MessageRequest& box) { return Record(box); });
}

MessageBoxRecorder::~MessageBoxRecorder()
{
    ui::SetMessageHandler(std::move(previous_));
}

int MessageBoxRecorder::Record(const ui::MessageRequest& box)
{
    std::lock_guard lock(mutex_);
    // The box is stored before its answer is chosen, even when no answer is scripted.
    boxes_.push_back(box);
    if (script_.empty())
        return defaultAnswer_;
    // Scripted answers are used front first, one per box, and the default answer covers boxes past
    // the end of the script.
    const int answer = script_.front();
    script_.pop_front();
    return answer;
}

void MessageBoxRecorder::Answer(std::initializer_list<int> answers)
{
    std::lock_guard lock(mutex_);
    script_.insert(script_.end(), answers.begin(), answers.end());
}

void MessageBoxRecorder::SetDefaultAnswer(int answer)
{
    std::lock_guard lock(mutex_);
    defaultAnswer_ = answer;
}

std::vector<ui::MessageRequest> MessageBoxRecorder::Boxes() const
{
    std::lock_guard lock(mutex_);
    return boxes_;
}

int MessageBoxRecorder::Count() const
{
    std::lock_guard lock(mutex_);
    return static_cast<int>(boxes_.size());
}

ui::MessageRequest MessageBoxRecorder::Last() const
{
    std::lock_guard lock(mutex_);
    return boxes_.empty() ? ui::MessageRequest{} : boxes_.back();
}

std::vector<std::string> MessageBoxRecorder::Texts() const
{
    std::lock_guard lock(mutex_);
    std::vector<std::string> texts;
    for (const ui::MessageRequest& box : boxes_)
        texts.push_back(box.text);
    return texts;
}

void MessageBoxRecorder::Clear()
{
    std::lock_guard lock(mutex_);
    boxes_.clear();
    // Drops recorded boxes and unused scripted answers alike, but keeps the default answer.
    script_.clear();
}

} // namespace test
