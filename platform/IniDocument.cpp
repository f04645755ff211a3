#include "platform/IniDocument.h"

#include "platform/Profile.h"

namespace platform {
namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

constexpr std::string_view kBom = "\xEF\xBB\xBF";

} // namespace

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

IniDocument::Line IniDocument::MakeLine(std::string text)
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
    line.text = std::move(text);
    return line;
}

IniDocument IniDocument::Parse(std::string_view content)
{
    IniDocument doc;
    if (content.substr(0, kBom.size()) == kBom) {
        doc.bom_ = true;
        content.remove_prefix(kBom.size());
    }
    const auto firstLf = content.find('\n');
    if (firstLf != std::string_view::npos)
        doc.eol_ = firstLf > 0 && content[firstLf - 1] == '\r' ? "\r\n" : "\n";
    std::size_t start = 0;
    while (start < content.size()) {
        auto end = content.find('\n', start);
        if (end == std::string_view::npos)
            end = content.size();
        std::string_view text = content.substr(start, end - start);
        if (!text.empty() && text.back() == '\r')
            text.remove_suffix(1);
        doc.lines_.push_back(MakeLine(std::string(text)));
        start = end + 1;
    }
    return doc;
}

std::string IniDocument::Serialize() const
{
    std::string out;
    if (bom_)
        out += kBom;
    for (const Line& line : lines_) {
        out += line.text;
        out += eol_;
    }
    return out;
}

std::size_t IniDocument::FindSection(std::string_view section) const
{
    section = TrimBlanks(section);
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].kind == Line::Section && ProfileNamesEqual(lines_[i].name, section))
            return i;
    return npos;
}

std::size_t IniDocument::SectionEnd(std::size_t header) const
{
    std::size_t i = header + 1;
    while (i < lines_.size() && lines_[i].kind != Line::Section)
        ++i;
    return i;
}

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
    for (const Line& line : lines_) {
        if (line.kind != Line::Section)
            continue;
        bool seen = false;
        for (const std::string& name : names)
            seen = seen || ProfileNamesEqual(name, line.name);
        if (!seen)
            names.push_back(line.name);
    }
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
        keys.push_back(line->name);
    return keys;
}

std::vector<std::string> IniDocument::SectionLines(std::string_view section) const
{
    std::vector<std::string> result;
    for (const Line* line : KeyLines(section))
        result.push_back(line->name + "=" + line->value);
    return result;
}

std::size_t IniDocument::AppendSection(std::string_view section)
{
    if (!lines_.empty() && !TrimBlanks(lines_.back().text).empty())
        lines_.push_back(MakeLine(""));
    std::string header = "[";
    header.append(TrimBlanks(section));
    header += ']';
    lines_.push_back(MakeLine(std::move(header)));
    return lines_.size() - 1;
}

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
            std::string text = line.name;
            text += '=';
            text.append(value);
            line = MakeLine(std::move(text));
            return true;
        }
        insertAt = i + 1;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt),
                  MakeLine(std::string(key).append("=").append(value)));
    return true;
}

bool IniDocument::DeleteKey(std::string_view section, std::string_view key)
{
    const std::size_t i = FindKey(section, key);
    if (i == npos)
        return false;
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
    return true;
}

bool IniDocument::DeleteSection(std::string_view section)
{
    bool changed = false;
    for (std::size_t header = FindSection(section); header != npos; header = FindSection(section)) {
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(header),
                     lines_.begin() + static_cast<std::ptrdiff_t>(SectionEnd(header)));
        changed = true;
    }
    return changed;
}

bool IniDocument::ReplaceSection(std::string_view section, const std::vector<std::string>& lines)
{
    std::size_t header = FindSection(section);
    if (header == npos)
        header = AppendSection(section);
    // Keep comments and blank lines; key lines are replaced as a block.
    std::vector<Line> kept;
    const std::size_t end = SectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i)
        if (lines_[i].kind != Line::Key)
            kept.push_back(lines_[i]);
    std::vector<Line> fresh;
    for (const std::string& text : lines)
        fresh.push_back(MakeLine(text));
    // Trailing blank lines stay between this section and the next.
    std::size_t trailing = kept.size();
    while (trailing > 0 && TrimBlanks(kept[trailing - 1].text).empty())
        --trailing;
    std::vector<Line> body(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(trailing));
    body.insert(body.end(), fresh.begin(), fresh.end());
    body.insert(body.end(), kept.begin() + static_cast<std::ptrdiff_t>(trailing), kept.end());
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(header + 1),
                 lines_.begin() + static_cast<std::ptrdiff_t>(end));
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(header + 1), body.begin(), body.end());
    return true;
}

} // namespace platform
