/*
 * Routes every message box through one process-wide handler. ShowMessage copies the installed
 * handler under a mutex and calls it; with none installed, it prints the box on stderr and answers
 * for it. The helpers map a button set to its answers, its default and its refusal.
 */
#include "ui/MessageBox.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace ui {

namespace {

std::mutex handlerMutex;
MessageHandler installed;

int PrintAndAnswer(const MessageRequest& box)
{
    // A withdrawn box prints nothing and gives the refusal.
    if (box.withdrawn && box.withdrawn->Fired())
        return RefusalAnswer(box.buttons);
    std::fprintf(stderr, "[%s] %s\n", box.caption.c_str(), box.text.c_str());
    return DefaultAnswer(box);
}

} // namespace

std::vector<int> AnswersOf(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok:
        return {IDOK};
    case MsgButtons::OkCancel:
        return {IDOK, IDCANCEL};
    case MsgButtons::YesNo:
        return {IDYES, IDNO};
    case MsgButtons::YesNoCancel:
        return {IDYES, IDNO, IDCANCEL};
    case MsgButtons::RetryCancel:
        return {IDRETRY, IDCANCEL};
    case MsgButtons::AbortRetryIgnore:
        return {IDABORT, IDRETRY, IDIGNORE};
    case MsgButtons::YesNoAbort:
        return {IDYES, IDNO, IDABORT};
    }
    // Reached only for a value outside the enumeration.
    return {IDOK};
}

int DefaultAnswer(MsgButtons buttons)
{
    return AnswersOf(buttons).front();
}

int DefaultAnswer(const MessageRequest& box)
{
    const std::vector<int> answers = AnswersOf(box.buttons);
    // With YesNo, a defaultAnswer of IDNO gives IDNO, while 0 or IDCANCEL gives IDYES.
    return std::find(answers.begin(), answers.end(), box.defaultAnswer) != answers.end() ? box.defaultAnswer
                                                                                           : answers.front();
}

int RefusalAnswer(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok:
        return IDOK;
    case MsgButtons::YesNo:
    // For YesNoAbort the refusal is No, not Abort.
    case MsgButtons::YesNoAbort:
        return IDNO;
    case MsgButtons::OkCancel:
    case MsgButtons::YesNoCancel:
    case MsgButtons::RetryCancel:
        return IDCANCEL;
    case MsgButtons::AbortRetryIgnore:
        return IDABORT;
    }
    return IDOK;
}

MessageHandler SetMessageHandler(MessageHandler handler)
{
    std::lock_guard lock(handlerMutex);
    MessageHandler previous = std::move(installed);
    installed = std::move(handler);
    return previous;
}

int MessageBox(const std::string& text, const std::string& caption, MsgIcon icon, MsgButtons buttons)
{
    // The request has no details, no withdrawal signal, defaultAnswer 0 (the first button) and no
    // relabelled buttons.
    return ShowMessage(MessageRequest{text, caption, icon, buttons, {}, {}, 0});
}

int ShowMessage(const MessageRequest& box)
{
    MessageHandler handler;
    {
        // A copy, so that the box is shown without holding the lock.
        std::lock_guard lock(handlerMutex);
        handler = installed;
    }
    return handler ? handler(box) : PrintAndAnswer(box);
}

} // namespace ui
