/*
 * Implements the paramtext helpers that the item classes use to parse numbers, handle bracketed
 * and blank-padded texts, and check and send single list elements. ParseDecimal and ParseUnsigned
 * guard against overflow in opposite ways: the first clamps to the int limits, the second refuses.
 * ScanBracketTokens reads the form that AppendBracketed writes. ElementFits and SendElement switch
 * on the same value kind numbers, so an element's range check and its wire form share one table of
 * kinds.
 */
#include "model/items/ParamItemText.h"

#include "model/items/ConfigSender.h"
#include "platform/HexDigits.h"

#include <climits>

namespace paramtext {

int ParseDecimal(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r'
                               || text[i] == '\v' || text[i] == '\f'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Clamping to INT_MAX + 1 after every digit keeps value * 10 far inside long long and
        // still lets "-2147483648" come out exactly as INT_MIN. Any longer run of digits, such as
        // "99999999999", ends at INT_MAX, or at INT_MIN with a minus sign.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1; // saturated; keep reading the digits
    }
    if (negative)
        return value > INT_MAX ? INT_MIN : static_cast<int>(-value);
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

bool IsDigitsOnly(std::string_view text)
{
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

bool ParseUnsigned(std::string_view text, int& value)
{
    long long v = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
        // The check after each digit keeps v within long long. "2147483648" gives false, and value
        // keeps whatever it held before the call.
        if (v > INT_MAX)
            return false;
    }
    value = static_cast<int>(v);
    return true;
}

std::vector<std::string> ScanBracketTokens(std::string_view text, std::size_t limit)
{
    std::vector<std::string> tokens;
    std::size_t open = 0;
    std::size_t close = 0;
    // Opening and closing brackets are searched independently. For "[1][2]" the first pass gives
    // o=0, c=2 and the token "1", the second gives o=3, c=5 and the token "2". For "]x[" the pass
    // gives o=2, c=0 and an empty token, and the next pass finds no "[" and stops.
    while (tokens.size() < limit) {
        const std::size_t o = text.find('[', open);
        const std::size_t c = text.find(']', close);
        if (o == std::string_view::npos || c == std::string_view::npos)
            break;
        // A "]" before its "[" gives an empty token rather than a reversed range.
        tokens.emplace_back(c > o ? text.substr(o + 1, c - o - 1) : std::string_view());
        open = o + 1;
        close = c + 1;
    }
    return tokens;
}

void AppendBracketed(std::string& out, std::string_view text)
{
    out += '[';
    out += text;
    out += ']';
}

std::string RemoveSpaces(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != ' ')
            out += c;
    return out;
}

std::string_view TrimBlanks(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    // Once a non-blank character exists, find_last_not_of also finds one, so the length cannot
    // underflow.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool ElementDiffers(const std::vector<int>& current, const std::vector<int>& other, int index)
{
    // A negative index also counts as changed.
    if (index < 0 || index >= static_cast<int>(other.size()) || index >= static_cast<int>(current.size()))
        return true;
    return current[index] != other[index];
}

bool ElementFits(int valueKind, int element)
{
    switch (valueKind) {
    case 0: return element >= 0 && element <= 99;
    case 1: return element >= 0 && element <= 255;
    case 2: return element >= 0 && element <= 0xFFFF;
    case 3: return element >= 0 && element <= 15;
    default: return true;
    }
}

void SendElement(IConfigSender& sender, int valueKind, int element)
{
    switch (valueKind) {
    case 0: sender.SendDecimal2(element & 0xFF); break;
    case 1: sender.SendHex2(element & 0xFF); break;
    case 2:
        // A word goes out low byte first: 0x1234 is sent as SendHex2(0x34), then SendHex2(0x12).
        sender.SendHex2(element & 0xFF);
        sender.SendHex2((element >> 8) & 0xFF);
        break;
    case 3: sender.Send(std::string(1, platform::HexDigit(element))); break;
    default: break;
    }
}

} // namespace paramtext
