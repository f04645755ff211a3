#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One INI file as lines, for the profile functions: reads by Windows rules and edits
// single lines, so everything it does not touch (comments, odd lines, line ends,
// bytes) stays as it was.
class IniDocument {
public:
    struct Line {
        enum Kind { Other, Section, Key } kind = Other;
        std::string name;   // section or key name, trimmed
        std::string value;  // key value, trimmed
        std::string text;   // the line as stored, without its line end
    };

    static IniDocument Parse(std::string_view content);
    std::string Serialize() const;

    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    // Index of the first header of the section, or npos.
    std::size_t FindSection(std::string_view section) const;
    // One past the last line of the section that starts at header.
    std::size_t SectionEnd(std::size_t header) const;
    // Index of the first key line of the (first) section, or npos.
    std::size_t FindKey(std::string_view section, std::string_view key) const;

    std::vector<std::string> SectionNames() const;
    std::vector<std::string> Keys(std::string_view section) const;
    std::vector<std::string> SectionLines(std::string_view section) const;

    // Edits; each returns whether the document changed.
    bool SetKey(std::string_view section, std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view section, std::string_view key);
    bool DeleteSection(std::string_view section);
    bool ReplaceSection(std::string_view section, const std::vector<std::string>& lines);

    const std::vector<Line>& Lines() const { return lines_; }

private:
    // The key lines of the (first) section, in file order.
    std::vector<const Line*> KeyLines(std::string_view section) const;
    std::size_t AppendSection(std::string_view section);
    static Line MakeLine(std::string text);

    std::vector<Line> lines_;
    std::string eol_ = "\r\n";
    bool bom_ = false;
};

// Blanks Windows trims around names and values.
std::string_view TrimBlanks(std::string_view text);

} // namespace platform
