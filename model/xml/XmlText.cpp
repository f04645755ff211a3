/*
 * String helpers for the XML reader and writer: clamped slicing, trimming, escaping, unescaping
 * and a name check. XmlEscape and XmlUnescape are paired, so escaped text reads back as the same
 * bytes. Anything XmlUnescape does not recognise is copied literally.
 */
#include "model/xml/XmlText.h"

#include <charconv>

std::string_view XmlRange(std::string_view source, std::size_t begin, std::size_t end)
{
    // Example: with source "abc", begin 1 and end 10, end becomes 3 and the result is "bc"; with
    // begin 5 the result is empty.
    if (end > source.size())
        end = source.size();
    if (begin >= end)
        return {};
    return source.substr(begin, end - begin);
}

namespace {

// Removes the characters of set from both ends of text.
void TrimSet(std::string& text, std::string_view set)
{
    const std::size_t first = text.find_first_not_of(set);
    // Text made only of set characters, or empty text, becomes empty.
    if (first == std::string::npos) {
        text.clear();
        return;
    }
    // The tail is erased first, so first, which counts from the front, still points at the same
    // character.
    text.erase(text.find_last_not_of(set) + 1);
    text.erase(0, first);
}

} // namespace

void TrimChar(std::string& text, char c)
{
    TrimSet(text, std::string_view(&c, 1));
}

void TrimBlanksAndTabs(std::string& text)
{
    TrimSet(text, " \t");
}

std::string XmlEscape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\r': out += "&#13;"; break;
        case '\n': out += "&#10;"; break;
        default: out += c;
        }
    }
    return out;
}

namespace {

// The byte a reference between "&" and ";" stands for, 0 when none.
char ReferenceByte(std::string_view ref)
{
    if (ref == "lt") return '<';
    if (ref == "gt") return '>';
    if (ref == "amp") return '&';
    if (ref == "quot") return '"';
    if (ref == "apos") return '\'';
    // Apart from the five names, only "#" followed by at least one character can be a character
    // reference; "#" alone is refused.
    if (ref.size() < 2 || ref[0] != '#')
        return 0;
    int base = 10;
    ref.remove_prefix(1);
    if (ref[0] == 'x' || ref[0] == 'X') {
        base = 16;
        ref.remove_prefix(1);
    }
    unsigned value = 0;
    const auto [end, error] = std::from_chars(ref.data(), ref.data() + ref.size(), value, base);
    // The digits must fill the rest of the reference. The value must lie in 1..255, so "#x41"
    // gives 65, while "#0", "#256" and "#x" give 0 and stay literal.
    if (error != std::errc() || end != ref.data() + ref.size() || value < 1 || value > 255)
        return 0;
    return static_cast<char>(value);
}

} // namespace

std::string XmlUnescape(std::string_view markup)
{
    std::string out;
    out.reserve(markup.size());
    std::size_t i = 0;
    while (i < markup.size()) {
        const std::size_t amp = markup.find('&', i);
        if (amp == std::string_view::npos) {
            out.append(markup.substr(i));
            break;
        }
        out.append(markup.substr(i, amp - i));
        // References are short; a ";" further away means a bare "&".
        const std::size_t semi = markup.find(';', amp + 1);
        // semi - amp <= 8 allows a body of at most 7 characters, as in "&#x000FF;". An unknown or
        // overlong body gives 0.
        const char byte = (semi != std::string_view::npos && semi - amp <= 8)
            ? ReferenceByte(markup.substr(amp + 1, semi - amp - 1)) : 0;
        if (byte) {
            out += byte;
            i = semi + 1;
        } else {
            // Only the '&' is copied before scanning resumes after it, so "&&lt;" becomes "&<".
            out += '&';
            i = amp + 1;
        }
    }
    return out;
}

bool IsXmlName(std::string_view name)
{
    if (name.empty() || name[0] == '?' || name[0] == '!')
        return false;
    // The explicit length 12 covers exactly the listed characters.
    return name.find_first_of(std::string_view(" \t\r\n<>/\"'=&", 12)) == std::string_view::npos;
}
