#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text helpers of the XML reader and writer.

// Characters begin .. end - 1 of source, cut to what source holds.
std::string_view XmlRange(std::string_view source, std::size_t begin, std::size_t end);

// Removes every leading and trailing occurrence of c from text.
void TrimChar(std::string& text, char c);
// Removes blanks and tabs, in any mix, from both ends of text.
void TrimBlanksAndTabs(std::string& text);

// Markup for a text or attribute value: & < > " and the line breaks become
// references, so that the reader gives back exactly the same bytes.
std::string XmlEscape(std::string_view text);
// The reverse: the five named entities and character references of 1 to 255
// become their byte; anything else (a bare "&", an unknown name) stays as it is.
std::string XmlUnescape(std::string_view markup);

// A name the writer can write and the reader read back: not empty, not
// starting with "?" or "!", and free of blanks, line breaks and < > / " ' = &.
bool IsXmlName(std::string_view name);
