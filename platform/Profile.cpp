/*
 * Implements the profile functions over IniDocument. Reads go through ProfileSnapshot, which holds
 * the parsed document LoadIniFile gives and answers every query from it. Writes go through
 * EditFile: under one mutex it reads the file afresh, lets an edit change the parsed document,
 * writes it with WriteFileAtomically and drops the cached copy with ForgetIniFile. Names are
 * compared byte by byte through FoldCase, and the buffer overload copies with CopyValue and
 * CopyList, which cut text as the header describes.
 */
#include "platform/Profile.h"

#include "platform/AtomicFile.h"
#include "platform/IniDocument.h"
#include "platform/IniFileCache.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <mutex>

namespace platform {
namespace {

// Profile writes read, change and replace a file; two threads of one program must
// not lose each other's change, as Windows serialises them too.
std::mutex g_writeMutex;

unsigned char FoldCase(unsigned char c)
{
    // ASCII A-Z and the bytes 0xC0..0xDE other than 0xD7 lower by adding 0x20; the four letters in
    // the switch have their lower case elsewhere; every other byte stays as it is.
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return static_cast<unsigned char>(c + 0x20);
    switch (c) {
    case 0x8A: return 0x9A; // S caron
    case 0x8C: return 0x9C; // OE
    case 0x8E: return 0x9E; // Z caron
    case 0x9F: return 0xFF; // Y diaeresis
    default: return c;
    }
}

// Reads the file (a missing one as empty), lets edit change it, and replaces the file
// when edit reports a change. An unreadable file is left alone. The file is read
// afresh, not from the parsed copies: the edit must start from what is on disk.
template <class Edit>
bool EditFile(const std::string& file, Edit edit)
{
    // The lock spans read, edit and write, so a second writer in this program reads the file only
    // after the first has replaced it; it does not reach other processes.
    std::lock_guard lock(g_writeMutex);
    auto content = ReadFileBytes(file);
    // A missing file is edited as an empty document, so the first write creates it; any other read
    // failure returns false with errno left from the read.
    if (!content && errno != ENOENT)
        return false;
    IniDocument doc = IniDocument::Parse(content ? std::move(*content) : std::string());
    // An edit that changes nothing returns true without touching the file or the cache.
    if (!edit(doc))
        return true;
    const bool written = WriteFileAtomically(file, doc.Serialize());
    // The parsed copy is dropped even after a failed write, so the next read goes to disk.
    ForgetIniFile(file);
    return written;
}

std::string Unquote(std::string_view value)
{
    // One pair of equal quotes is dropped: "\"a\"" gives a, while "'a\"" and a lone quote stay as
    // they are.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

std::string DefaultValue(std::string_view value)
{
    // Only trailing spaces go: "x  " gives "x"; leading spaces stay.
    while (!value.empty() && value.back() == ' ')
        value.remove_suffix(1);
    return std::string(value);
}

// {"a", "b"} gives "a\0b\0"; an empty list gives "".
std::string JoinList(const std::vector<std::string>& items)
{
    std::string out;
    for (const std::string& item : items) {
        out += item;
        out += '\0';
    }
    return out;
}

bool HasLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

bool ValidSection(std::string_view section)
{
    return !TrimBlanks(section).empty() && !HasLineBreak(section);
}

bool ValidKey(std::string_view key)
{
    // Tests run on the trimmed key, so " ;x" is refused like ";x": such a line would read back as
    // a comment, and '[' as a header, '=' as a split.
    key = TrimBlanks(key);
    return !key.empty() && !HasLineBreak(key) && key.find('=') == std::string_view::npos && key.front() != ';'
           && key.front() != '[';
}

std::size_t CopyValue(const std::string& value, char* buffer, std::size_t size)
{
    // The value fits when there is room for its '\0' as well; else it is cut: "hello" into size 4
    // copies "hel" and returns 3. Callers pass size of at least 1.
    const std::size_t n = value.size() < size ? value.size() : size - 1;
    std::memcpy(buffer, value.data(), n);
    buffer[n] = '\0';
    return n;
}

// A '\0'-ended list: the list's final extra '\0', or both on a cut (Windows' size - 2).
std::size_t CopyList(const std::string& list, char* buffer, std::size_t size)
{
    // The items already end in '\0'; one more ends the list. "a\0b\0" (4 bytes) into size 5
    // returns 4; into size 4 it copies "a\0", adds two '\0' and returns 2; size 1 gets only '\0'.
    if (list.size() + 1 <= size) {
        std::memcpy(buffer, list.data(), list.size());
        buffer[list.size()] = '\0';
        return list.size();
    }
    if (size < 2) {
        buffer[0] = '\0';
        return 0;
    }
    std::memcpy(buffer, list.data(), size - 2);
    buffer[size - 2] = '\0';
    buffer[size - 1] = '\0';
    return size - 2;
}

} // namespace

bool ProfileNamesEqual(std::string_view a, std::string_view b)
{
    // Folding maps one byte to one byte, so unequal lengths never match.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldCase(static_cast<unsigned char>(a[i])) != FoldCase(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string FoldProfileName(std::string_view name)
{
    std::string folded(name);
    for (char& c : folded)
        c = static_cast<char>(FoldCase(static_cast<unsigned char>(c)));
    return folded;
}

ProfileSnapshot::ProfileSnapshot(const std::string& file) : doc_(LoadIniFile(file))
{
}

ProfileSnapshot ProfileSnapshot::Of(const IniDocument& doc)
{
    // Shares no ownership: the caller keeps the document alive.
    return ProfileSnapshot(std::shared_ptr<const IniDocument>(std::shared_ptr<const IniDocument>(), &doc));
}

std::string ProfileSnapshot::GetString(std::string_view section, std::string_view key,
                                       std::string_view defaultValue) const
{
    // An empty section or key acts as Windows' null: the names are returned as a '\0'-ended list.
    if (section.empty())
        return JoinList(doc_->SectionNames());
    if (key.empty())
        return JoinList(doc_->Keys(section));
    const std::size_t i = doc_->FindKey(section, key);
    if (i == IniDocument::npos)
        return DefaultValue(defaultValue);
    return Unquote(doc_->Lines()[i].value);
}

int ProfileSnapshot::GetInt(std::string_view section, std::string_view key, int defaultValue) const
{
    // Unlike GetString, an empty section or key gives the default, not a list.
    if (section.empty() || key.empty())
        return defaultValue;
    const std::string value = GetString(section, key, "");
    if (value.empty())
        return defaultValue;
    std::string_view text = TrimBlanks(value);
    bool negative = false;
    // Digits stop at the first non-digit: "12ab" gives 12; "-5" gives 0u - 5, which casts back to
    // -5; "4294967297" wraps to 1.
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Wraps like the 32-bit conversion Windows does; no undefined overflow.
    std::uint32_t result = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        result = result * 10u + static_cast<std::uint32_t>(c - '0');
    }
    if (negative)
        result = 0u - result;
    return static_cast<int>(result);
}

std::vector<std::string> ProfileSnapshot::GetSection(std::string_view section) const
{
    return doc_->SectionLines(section);
}

std::vector<std::string> ProfileSnapshot::GetSectionNames() const
{
    return doc_->SectionNames();
}

std::vector<std::string> ProfileSnapshot::GetKeys(std::string_view section) const
{
    return doc_->Keys(section);
}

bool ProfileSnapshot::HasSection(std::string_view section) const
{
    return doc_->FindSection(section) != IniDocument::npos;
}

std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue, const std::string& file)
{
    return ProfileSnapshot(file).GetString(section, key, defaultValue);
}

std::size_t GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                                    char* buffer, std::size_t size, const std::string& file)
{
    // A null buffer or size 0 leaves room for nothing, not even the '\0'.
    if (!buffer || size == 0)
        return 0;
    const ProfileSnapshot profile(file);
    const IniDocument& doc = profile.Document();
    if (!section)
        return CopyList(JoinList(doc.SectionNames()), buffer, size);
    if (!key)
        return CopyList(JoinList(doc.Keys(section)), buffer, size);
    const std::size_t i = doc.FindKey(section, key);
    if (i == IniDocument::npos)
        return CopyValue(DefaultValue(defaultValue ? defaultValue : ""), buffer, size);
    return CopyValue(Unquote(doc.Lines()[i].value), buffer, size);
}

int GetPrivateProfileInt(std::string_view section, std::string_view key, int defaultValue,
                         const std::string& file)
{
    return ProfileSnapshot(file).GetInt(section, key, defaultValue);
}

std::vector<std::string> GetPrivateProfileSection(std::string_view section, const std::string& file)
{
    return ProfileSnapshot(file).GetSection(section);
}

std::string GetPrivateProfileSectionText(std::string_view section, const std::string& file)
{
    return JoinList(GetPrivateProfileSection(section, file));
}

std::vector<std::string> GetPrivateProfileSectionNames(const std::string& file)
{
    return ProfileSnapshot(file).GetSectionNames();
}

std::vector<std::string> GetPrivateProfileKeys(std::string_view section, const std::string& file)
{
    return ProfileSnapshot(file).GetKeys(section);
}

bool HasPrivateProfileSection(std::string_view section, const std::string& file)
{
    return ProfileSnapshot(file).HasSection(section);
}

bool WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const std::string& file)
{
    // A section is required even to delete; a null key or value skips its check, as null means
    // delete.
    if (!section || !ValidSection(section) || (key && !ValidKey(key)) || (value && HasLineBreak(value))) {
        errno = EINVAL;
        return false;
    }
    return EditFile(file, [&](IniDocument& doc) {
        // The delete and set calls report whether anything changed, so deleting a missing key
        // writes nothing.
        if (!key)
            return doc.DeleteSection(section);
        if (!value)
            return doc.DeleteKey(section, key);
        return doc.SetKey(section, key, value);
    });
}

bool EditPrivateProfile(const std::string& file, const std::function<bool(IniDocument&)>& edit)
{
    return EditFile(file, edit);
}

bool WritePrivateProfileSection(std::string_view section, const std::vector<std::string>& lines,
                                const std::string& file)
{
    if (!ValidSection(section)) {
        errno = EINVAL;
        return false;
    }
    for (const std::string& line : lines) {
        const auto eq = line.find('=');
        // Each line needs '=' with a valid key before it; the value is checked only for line
        // breaks. All lines are checked before the file is touched, so one bad line changes
        // nothing.
        if (eq == std::string::npos || !ValidKey(std::string_view(line).substr(0, eq)) || HasLineBreak(line)) {
            errno = EINVAL;
            return false;
        }
    }
    return EditFile(file, [&](IniDocument& doc) { return doc.ReplaceSection(section, lines); });
}

} // namespace platform
