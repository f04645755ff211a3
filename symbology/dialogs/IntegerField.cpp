/*
 * Reads a dialog edit's text as an int inside an inclusive range, and warns in a message box when
 * the text is no integer or falls outside the range.
 */
#include "symbology/dialogs/IntegerField.h"

#include "model/document/TVCConfigDoc.h"
#include "ui/DialogControls.h"
#include "ui/MessageBox.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Blanks around, an optional sign, at least one digit, nothing else. A number too long for an
// int is still an integer, one out of any range.
bool ParseInteger(std::string_view text, long long& value)
{
    // Only spaces and tabs are trimmed. An empty text, or a sign with no digits after it, is no
    // integer.
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return false;
    // Digits stop accumulating once v reaches 2^40, so a very long digit string cannot overflow.
    // For example, "99999999999999999999" still parses, then fails any int range.
    constexpr long long kCap = 1LL << 40;
    long long v = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        if (v < kCap)
            v = v * 10 + (c - '0');
    }
    value = negative ? -v : v;
    return true;
}

void Complain(const std::string& text)
{
    // Without a document, the caption falls back to a fixed product name.
    const std::string caption = g_pDocument ? g_pDocument->productCaption : std::string("OV Quendrix");
    ui::MessageBox(text, caption, ui::MsgIcon::Warning, ui::MsgButtons::Ok);
}

} // namespace

bool GetIntegerField(const ui::IDialogControls& dialog, int id, int minimum, int maximum, int& value)
{
    long long number = 0;
    if (!ParseInteger(dialog.GetText(id), number)) {
        Complain("Please enter an integer.");
        return false;
    }
    // The comparison is done in long long, so the cast below never truncates a value that passed.
    if (number < minimum || number > maximum) {
        char text[96];
        std::snprintf(text, sizeof text, "Please enter an integer between %d and %d.", minimum, maximum);
        Complain(text);
        return false;
    }
    value = static_cast<int>(number);
    return true;
}

bool CheckIntegerField(const ui::IDialogControls& dialog, int id, int minimum, int maximum)
{
    int value = 0;
    return GetIntegerField(dialog, id, minimum, maximum, value);
}
