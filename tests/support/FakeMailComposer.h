#pragma once

#include "platform/Mail.h"

#include <vector>

namespace test {

// Takes the place of the desktop's mail composer for its lifetime: keeps every
// message handed over and answers with a set outcome.
class FakeMailComposer : public platform::IMailComposer {
public:
    FakeMailComposer() : previous_(platform::SetMailComposer(this)) {}
    ~FakeMailComposer() override { platform::SetMailComposer(previous_); }
    FakeMailComposer(const FakeMailComposer&) = delete;
    FakeMailComposer& operator=(const FakeMailComposer&) = delete;

    bool Available() const override { return available; }
    platform::MailOutcome Compose(const platform::MailMessage& message) override
    {
        messages.push_back(message);
        return outcome;
    }

    bool available = true;
    platform::MailOutcome outcome = platform::MailOutcome::Taken;
    std::vector<platform::MailMessage> messages;

private:
    platform::IMailComposer* previous_;
};

} // namespace test
