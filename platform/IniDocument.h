#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

// One INI file as lines, for the profile functions: reads by Windows rules and edits
// single lines, so everything it does not touch (comments, odd lines, each line's own
// line end with any stray CR, a last line without a line end, bytes) is written back
// byte for byte. A line an edit writes gets the file's dominant line end.
// Lines are views into the bytes parsed (and into the texts edits wrote), and sections
// are found through an index, so a file of thousands of sections is parsed and read in
// linear time. A parsed document is not changed by reading; several threads may read it.
class IniDocument {
public:
    struct Line {
        enum Kind { Other, Section, Key } kind = Other;
        std::string_view name;  // section or key name, trimmed
        std::string_view value; // key value, trimmed
        std::string_view text;  // the line as stored, without its line end
        std::string_view eol;   // its line end as stored ("\r\n", "\n", "\r\r\n", ...); empty
                                // or CRs only on a last line without a line feed
    };

    IniDocument() = default;
    // Lines point into the document's own storage: it moves, it is not copied.
    IniDocument(IniDocument&&) = default;
    IniDocument& operator=(IniDocument&&) = default;
    IniDocument(const IniDocument&) = delete;
    IniDocument& operator=(const IniDocument&) = delete;

    static IniDocument Parse(std::string content);
    std::string Serialize() const;
    // The bytes the document was parsed from.
    const std::string& Source() const { return *source_; }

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
    // The line end new and changed lines get: the one most lines of the file end with
    // (CRLF for a file without one).
    std::string_view LineEnd() const { return eol_; }

private:
    // The key lines of the (first) section, in file order.
    std::vector<const Line*> KeyLines(std::string_view section) const;
    std::size_t AppendSection(std::string_view section);
    // A line an edit writes, its text kept by the document.
    Line NewLine(std::string text);
    // Inserts lines written by an edit before index at; at the end of a file whose last
    // line has no line feed, that line gets one and the new last line none.
    void InsertLines(std::size_t at, std::vector<Line> fresh);
    void BuildIndex();
    static Line MakeLine(std::string_view text);

    std::unique_ptr<const std::string> source_ = std::make_unique<const std::string>();
    std::vector<std::unique_ptr<const std::string>> written_; // texts of edited lines
    std::vector<Line> lines_;
    std::string_view eol_ = "\r\n";
    bool bom_ = false;
    // Folded section name -> index of its first header.
    std::unordered_map<std::string, std::size_t> sections_;
};

// Blanks Windows trims around names and values.
std::string_view TrimBlanks(std::string_view text);

} // namespace platform
