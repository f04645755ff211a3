#pragma once

#include <string>
#include <vector>

class QPainter;
class QPrinter;
class QRect;

// The programming sheet: the configuration as pages of Code 128 bar codes a reader scans to
// program itself. A line starting with "~" is a group title printed as text; every other line
// is a command, printed as its bar code (code set B) followed by the line as text; an empty
// line leaves a gap. Each page ends with "Page: N".
class CProgrammingSheet {
public:
    explicit CProgrammingSheet(std::vector<std::string> lines) : m_lines(std::move(lines)) {}

    // Code 128 set B of line as bar-code font characters: 0x88 (start), the line, the check
    // character (value + 32) and 0x8A (stop). Empty when a character has no set B value.
    static std::string EncodeCode128(const std::string& line);
    // The check value (0-102) of line in code set B; -1 when a character lies outside it.
    static int CheckValue(const std::string& line);
    // Whether every character of line has a code set B value (space to "~").
    static bool IsCodeSetB(const std::string& line);

    // Lines per page for a drawing area of height with lines of lineHeight: room for the
    // lines and the footer, at least one.
    static int LinesPerPage(int height, int lineHeight);
    static int PageCount(int lineCount, int linesPerPage);

    const std::vector<std::string>& Lines() const { return m_lines; }
    // The command lines that cannot be bar codes (printed as text only).
    std::vector<std::string> Unencodable() const;

    // Prints every page on printer; false (and nothing printed) for an empty sheet or a
    // printer that does not start.
    bool Print(QPrinter& printer) const;
    // Draws page (1-based) within area; lineHeight and charWidth in device pixels.
    void DrawPage(QPainter& painter, const QRect& area, int page, int linesPerPage) const;

private:
    std::vector<std::string> m_lines;
};
