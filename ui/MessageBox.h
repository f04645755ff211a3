#pragma once

#include "ui/CancelSignal.h"
#include "ui/DialogResult.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ui {

enum class MsgIcon { None, Information, Question, Warning, Error };

// YesNoAbort: Abort is a further way to say no (its label says which); No refuses the box.
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore, YesNoAbort };

// One box as the program asks for it. Text and caption are Windows-1252;
// the system's captions are "Attention", "Message", "Warning" and "Error".
struct MessageRequest {
    std::string text;
    std::string caption;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    // Longer text the box offers on request (a scrollable list); empty for none.
    std::string details;
    // When set and fired, the question is void: a box still open closes by itself and the
    // answer is RefusalAnswer(buttons); fired before the box shows, none is shown.
    std::shared_ptr<CancelSignal> withdrawn;
    // The answer of the button Return presses on a fresh box; 0 (or an answer the set lacks)
    // for the set's first. A question asked for someone else defaults to no.
    int defaultAnswer = 0;
    // Buttons that say something other than their usual text, by answer.
    std::vector<std::pair<int, std::string>> labels = {};
};

// Shows the box and gives the answer: IDOK, IDCANCEL, IDYES, IDNO, IDRETRY,
// IDABORT or IDIGNORE. Callable from any thread; the caller waits until the
// box is answered.
int MessageBox(const std::string& text, const std::string& caption, MsgIcon icon = MsgIcon::None,
               MsgButtons buttons = MsgButtons::Ok);
// The same for a whole request (details, withdrawal).
int ShowMessage(const MessageRequest& box);

using MessageHandler = std::function<int(const MessageRequest&)>;

// Replaces the handler that shows boxes and returns the one before. An empty
// handler restores the default, which prints the box on stderr and answers
// with its first button.
MessageHandler SetMessageHandler(MessageHandler handler);

// The answers of a set of buttons, the first (default) one first.
std::vector<int> AnswersOf(MsgButtons buttons);
// The answer of the first (default) button of a set.
int DefaultAnswer(MsgButtons buttons);
// The answer of a box's default button: its defaultAnswer when the set has it, else the first.
int DefaultAnswer(const MessageRequest& box);
// The answer that says no: No, Cancel or Abort where the set has one, else OK.
int RefusalAnswer(MsgButtons buttons);

} // namespace ui
