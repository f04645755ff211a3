/*
 * Holds INI text as Line records that view either source_ or the strings in written_. MakeLine
 * classifies each line as a section header, a key or other, and Serialize rebuilds the bytes by
 * joining each text and eol after the optional kBom. sections_ maps a folded name to the index of
 * its first header, so BuildIndex has to run after every edit that shifts lines. Reads go
 * FindSection, then SectionEnd, then a scan. Edits create text through NewLine so it outlives the
 * call, and InsertLines gives new lines the dominant line end. Repeated section names are read and
 * edited through their first header only, except that DeleteSection removes them all.
 */
#include "platform/IniDocument.h"

#include "platform/Profile.h"

#include <algorithm>
#include <iterator>

namespace platform {
namespace {

// '\n' is absent because lines are already split at line feeds.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool HasLineFeed(std::string_view eol)
{
    return !eol.empty() && eol.back() == '\n';
}

// The line end most lines have; a tie goes to the first line's, a file without
// any line end gets Windows' CRLF.
std::string_view DominantLineEnd(const std::vector<IniDocument::Line>& lines)
{
    // Lines without a line feed do not vote: a last line with an empty or CR-only end. Any longer
    // end counts as CRLF, so "\r\r\n" votes CRLF. For example, 3 CRLF and 2 LF give CRLF; 1 and 1
    // with LF first give LF.
    std::size_t crlf = 0;
    std::size_t lf = 0;
    std::string_view first;
    for (const IniDocument::Line& line : lines) {
        if (!HasLineFeed(line.eol))
            continue;
        const bool isCrlf = line.eol.size() > 1;
        ++(isCrlf ? crlf : lf);
        if (first.empty())
            first = isCrlf ? "\r\n" : "\n";
    }
    if (crlf != lf)
        return crlf > lf ? "\r\n" : "\n";
    return first.empty() ? "\r\n" : first;
}

} // namespace

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// A header needs a leading '[' and some ']', and the last ']' closes it, so "[a]b]" names "a]b". A
// "[" line without ']' stays Other even if it holds '='. The key name ends at the first '=', so a
// value may contain '='. For example, "  Port = 3 " gives name "Port" and value "3". A line
// starting with ';', without '=', or with an empty name stays Other.
IniDocument::Line IniDocument::MakeLine(std::string_view text)
{
    Line line;
    const std::string_view body = TrimBlanks(text);
    if (!body.empty() && body.front() == '[') {
        const auto close = body.rfind(']');
        if (close != std::string_view::npos) {
            line.kind = Line::Section;
            line.name = TrimBlanks(body.substr(1, close - 1));
        }
    } else if (!body.empty() && body.front() != ';') {
        const auto eq = body.find('=');
        if (eq != std::string_view::npos) {
            const std::string_view name = TrimBlanks(body.substr(0, eq));
            if (!name.empty()) {
                line.kind = Line::Key;
                line.name = name;
                line.value = TrimBlanks(body.substr(eq + 1));
            }
        }
    }
    line.text = text;
    return line;
}

// Each text gets its own heap string, so views into it stay valid as written_ grows.
IniDocument::Line IniDocument::NewLine(std::string text)
{
    written_.push_back(std::make_unique<const std::string>(std::move(text)));
    return MakeLine(*written_.back());
}

// source_ lives on the heap, so the views into it survive when the document is moved.
IniDocument IniDocument::Parse(std::string content)
{
    IniDocument doc;
    doc.source_ = std::make_unique<const std::string>(std::move(content));
    std::string_view rest = *doc.source_;
    if (rest.substr(0, kBom.size()) == kBom) {
        doc.bom_ = true;
        rest.remove_prefix(kBom.size());
    }
    doc.lines_.reserve(static_cast<std::size_t>(std::count(rest.begin(), rest.end(), '\n')) + 1);
    while (!rest.empty()) {
        const auto lf = rest.find('\n');
        // A last line without a line feed runs to the end of the bytes.
        const std::size_t end = lf == std::string_view::npos ? rest.size() : lf + 1;
        const std::string_view text = rest.substr(0, end);
        rest.remove_prefix(end);
        // Every CR before the line feed belongs to the line end, so "k=v\r\r\n" keeps both.
        std::size_t body = text.size() - (text.back() == '\n' ? 1 : 0);
        while (body > 0 && text[body - 1] == '\r')
            --body;
        Line line = MakeLine(text.substr(0, body));
        line.eol = text.substr(body);
        doc.lines_.push_back(line);
    }
    // Chosen once, after every line end is known.
    doc.eol_ = DominantLineEnd(doc.lines_);
    doc.BuildIndex();
    return doc;
}

std::string IniDocument::Serialize() const
{
    std::string out;
    out.reserve(source_->size() + 64);
    if (bom_)
        out += kBom;
    for (const Line& line : lines_) {
        out += line.text;
        out += line.eol;
    }
    return out;
}

// try_emplace keeps the first header of a repeated name, which hides later duplicates from every
// lookup.
void IniDocument::BuildIndex()
{
    sections_.clear();
    sections_.reserve(static_cast<std::size_t>(
        std::count_if(lines_.begin(), lines_.end(), [](const Line& line) { return line.kind == Line::Section; })));
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].kind == Line::Section)
            sections_.try_emplace(FoldProfileName(lines_[i].name), i);
}

std::size_t IniDocument::FindSection(std::string_view section) const
{
    const auto found = sections_.find(FoldProfileName(TrimBlanks(section)));
    return found == sections_.end() ? npos : found->second;
}

// Returns the next header's index, or lines_.size() for the last section.
std::size_t IniDocument::SectionEnd(std::size_t header) const
{
    std::size_t i = header + 1;
    while (i < lines_.size() && lines_[i].kind != Line::Section)
        ++i;
    return i;
}

// Only the first match in the first section of that name is returned.
std::size_t IniDocument::FindKey(std::string_view section, std::string_view key) const
{
    const std::size_t header = FindSection(section);
    if (header == npos)
        return npos;
    key = TrimBlanks(key);
    const std::size_t end = SectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i)
        if (lines_[i].kind == Line::Key && ProfileNamesEqual(lines_[i].name, key))
            return i;
    return npos;
}

std::vector<std::string> IniDocument::SectionNames() const
{
    std::vector<std::string> names;
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].kind == Line::Section && FindSection(lines_[i].name) == i)
            names.emplace_back(lines_[i].name);
    return names;
}

std::vector<const IniDocument::Line*> IniDocument::KeyLines(std::string_view section) const
{
    std::vector<const Line*> keys;
    const std::size_t header = FindSection(section);
    if (header == npos)
        return keys;
    const std::size_t end = SectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i)
        if (lines_[i].kind == Line::Key)
            keys.push_back(&lines_[i]);
    return keys;
}

std::vector<std::string> IniDocument::Keys(std::string_view section) const
{
    std::vector<std::string> keys;
    for (const Line* line : KeyLines(section))
        keys.emplace_back(line->name);
    return keys;
}

std::vector<std::string> IniDocument::SectionLines(std::string_view section) const
{
    std::vector<std::string> result;
    for (const Line* line : KeyLines(section))
        result.push_back(std::string(line->name).append("=").append(line->value));
    return result;
}

// Example: for a file ending "a=1" with no line end, appending "b=2" gives "a=1" the eol_ and
// leaves "b=2" without one. A last end of "\r" becomes "\r\n", stored in written_ so the view
// stays valid.
void IniDocument::InsertLines(std::size_t at, std::vector<Line> fresh)
{
    if (fresh.empty())
        return;
    for (Line& line : fresh)
        line.eol = eol_;
    if (at == lines_.size() && !lines_.empty() && !HasLineFeed(lines_.back().eol)) {
        Line& last = lines_.back();
        if (last.eol.empty()) {
            last.eol = eol_;
        } else {
            written_.push_back(std::make_unique<const std::string>(std::string(last.eol) + "\n"));
            last.eol = *written_.back();
        }
        fresh.back().eol = {};
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::make_move_iterator(fresh.begin()),
                  std::make_move_iterator(fresh.end()));
    BuildIndex();
}

// A blank line separates the new header when the file's last line is not blank. The header is the
// new last line, and its index is returned.
std::size_t IniDocument::AppendSection(std::string_view section)
{
    std::vector<Line> fresh;
    if (!lines_.empty() && !TrimBlanks(lines_.back().text).empty())
        fresh.push_back(MakeLine(""));
    std::string header = "[";
    header.append(TrimBlanks(section));
    header += ']';
    fresh.push_back(NewLine(std::move(header)));
    InsertLines(lines_.size(), std::move(fresh));
    return lines_.size() - 1;
}

// Returns false when the trimmed value already matches. A match is rewritten as stored name, '=',
// then value as given, so its old spacing is lost. A new key goes after the section's last key
// line, or right after the header when there is none, so it lands before trailing comments and
// blanks.
bool IniDocument::SetKey(std::string_view section, std::string_view key, std::string_view value)
{
    key = TrimBlanks(key);
    std::size_t header = FindSection(section);
    if (header == npos)
        header = AppendSection(section);
    const std::size_t end = SectionEnd(header);
    std::size_t insertAt = header + 1;
    for (std::size_t i = header + 1; i < end; ++i) {
        Line& line = lines_[i];
        if (line.kind != Line::Key)
            continue;
        if (ProfileNamesEqual(line.name, key)) {
            if (line.value == TrimBlanks(value))
                return false;
            std::string text(line.name);
            text += '=';
            text.append(value);
            // A last line without a line feed stays without one.
            const std::string_view eol = HasLineFeed(line.eol) ? eol_ : line.eol;
            line = NewLine(std::move(text));
            line.eol = eol;
            return true;
        }
        insertAt = i + 1;
    }
    std::vector<Line> fresh;
    fresh.push_back(NewLine(std::string(key).append("=").append(value)));
    InsertLines(insertAt, std::move(fresh));
    return true;
}

// Only the first matching line goes; later duplicates remain.
bool IniDocument::DeleteKey(std::string_view section, std::string_view key)
{
    const std::size_t i = FindKey(section, key);
    if (i == npos)
        return false;
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
    BuildIndex();
    return true;
}

// Removes every section whose folded name matches, headers and bodies alike. Lines before the
// first header are kept. written_ is left alone because views may still point into it.
bool IniDocument::DeleteSection(std::string_view section)
{
    const std::string folded = FoldProfileName(TrimBlanks(section));
    std::vector<Line> kept;
    bool inside = false;
    for (const Line& line : lines_) {
        if (line.kind == Line::Section)
            inside = FoldProfileName(line.name) == folded;
        if (!inside)
            kept.push_back(line);
    }
    const bool changed = kept.size() != lines_.size();
    lines_ = std::move(kept);
    BuildIndex();
    return changed;
}

// Always returns true, even when the keys are unchanged. A text without '=' becomes an Other line.
bool IniDocument::ReplaceSection(std::string_view section, const std::vector<std::string>& lines)
{
    std::size_t header = FindSection(section);
    if (header == npos)
        header = AppendSection(section);
    // Comments and blank lines stay where they are; the key lines are replaced as a block
    // after the section's last other line, so trailing blank lines stay between this
    // section and the next.
    const auto first = lines_.begin() + static_cast<std::ptrdiff_t>(header + 1);
    // Computed before the erase. SectionEnd is called again below because the erase shortens the
    // section.
    const auto last = lines_.begin() + static_cast<std::ptrdiff_t>(SectionEnd(header));
    lines_.erase(std::remove_if(first, last, [](const Line& line) { return line.kind == Line::Key; }), last);
    const std::size_t end = SectionEnd(header);
    std::size_t at = end;
    // For example, in "[s]", "a=1", ";c", "" the key is removed. The new keys then go between ";c"
    // and the blank line.
    while (at > header + 1 && TrimBlanks(lines_[at - 1].text).empty())
        --at;
    std::vector<Line> fresh;
    for (const std::string& text : lines)
        fresh.push_back(NewLine(text));
    InsertLines(at, std::move(fresh));
    BuildIndex();
    return true;
}

} // namespace platform
