/*
 * Maps registry-style values onto INI files. A hive and key path become one file name in the
 * settings folder. Each value name and value text is escaped into a key and value of the [Values]
 * section. Reads go through LoadIniFile and undo the escaping with Decode; writes and deletions of
 * values go through WritePrivateProfileString, and DeleteKey removes the whole file. Because '%'
 * is always escaped in names and values, Decode restores exactly what was written.
 */
#include "platform/SettingsStore.h"

#include "platform/HexDigits.h"
#include "platform/IniDocument.h"
#include "platform/IniFileCache.h"
#include "platform/Paths.h"
#include "platform/Profile.h"

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <unistd.h>

namespace platform {
namespace {

constexpr const char* kSection = "Values";
// Longer names are cut and given a hash suffix by FileNameFor; the limit counts the name without
// its ".ini".
constexpr std::size_t kMaxFileName = 200;

void AppendEscaped(std::string& out, unsigned char c)
{
    // Writes '%' and two hex digits, high half first, which Decode reads back as one byte.
    out += '%';
    out += HexDigit(c >> 4);
    out += HexDigit(c);
}

bool IsPlainNameChar(unsigned char c)
{
    // Only lowercase letters, digits, '_' and '-' pass unescaped; uppercase has already been
    // lowered, and '.' is escaped so it appears only as the component separator.
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

unsigned char LowerAscii(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c;
}

// Registry key paths ignore case and empty components.
std::string EncodeKeyPath(std::string_view keyPath)
{
    std::string out;
    std::size_t start = 0;
    // Uses <= so the last component, after the final backslash or the whole path when there is
    // none, is also visited.
    while (start <= keyPath.size()) {
        auto end = keyPath.find('\\', start);
        if (end == std::string_view::npos)
            end = keyPath.size();
        const std::string_view part = keyPath.substr(start, end - start);
        if (!part.empty()) {
            out += '.';
            for (char ch : part) {
                const unsigned char c = LowerAscii(static_cast<unsigned char>(ch));
                if (IsPlainNameChar(c))
                    out += static_cast<char>(c);
                else
                    AppendEscaped(out, c);
            }
        }
        start = end + 1;
    }
    return out;
}

// A 64-bit FNV-1a hash of the text written as 16 hex digits, most significant first, so truncated
// names with the same beginning still get different suffixes unless their hashes collide.
std::string Fnv1a(std::string_view text)
{
    std::uint64_t h = 1469598103934665603ull;
    for (char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    std::string out;
    for (int i = 15; i >= 0; --i)
        out += HexDigit(static_cast<int>(h >> (i * 4)));
    return out;
}

// A value name as an INI key: what the file format would misread is escaped.
std::string EncodeName(std::string_view name)
{
    if (name.empty())
        return "@";
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        // At the first or last character a space, ';' or '[' is escaped as well; elsewhere they
        // are kept. A one-character name counts as both first and last.
        const bool edge = i == 0 || i + 1 == name.size();
        if (c < 0x20 || c == '%' || c == '=' || c == '@' || c == 0x7F || (edge && (c == ' ' || c == ';' || c == '[')))
            AppendEscaped(out, c);
        else
            out += static_cast<char>(c);
    }
    return out;
}

std::string EncodeValue(std::string_view value)
{
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const auto c = static_cast<unsigned char>(value[i]);
        const bool edge = i == 0 || i + 1 == value.size();
        // '%', NUL and line breaks are escaped anywhere, blanks and quotes only at either end; for
        // example " a" becomes "%20a".
        if (c == '%' || c == '\0' || c == '\r' || c == '\n' || (edge && (c == ' ' || c == '\t' || c == '"' || c == '\'' || c == '\v' || c == '\f')))
            AppendEscaped(out, c);
        else
            out += static_cast<char>(c);
    }
    return out;
}

std::string Decode(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A '%' is decoded only when two hex digits follow it, so "%41" gives 'A' while a stray
        // "%4" at the end is copied as is.
        if (text[i] == '%' && i + 2 < text.size() && HexDigitValue(text[i + 1]) >= 0 && HexDigitValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexDigitValue(text[i + 1]) * 16 + HexDigitValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace

std::string SettingsStore::FileNameFor(SettingsHive hive, std::string_view keyPath)
{
    // Example: CurrentUser with key "Software\A" gives "hkcu.software.a"; any hive other than
    // CurrentUser yields the "hklm" prefix.
    std::string name = (hive == SettingsHive::CurrentUser ? "hkcu" : "hklm") + EncodeKeyPath(keyPath);
    // A name longer than 200 keeps its first 183 characters, then '~' and the 16-digit hash of the
    // full name, 200 in all, before ".ini" is added.
    if (name.size() > kMaxFileName)
        name = name.substr(0, kMaxFileName - 17) + "~" + Fnv1a(name);
    return name + ".ini";
}

SettingsStore::SettingsStore(SettingsHive hive, std::string_view keyPath)
    : file_(SettingsFolder() + FileNameFor(hive, keyPath))
{
}

std::optional<std::string> SettingsStore::ReadString(std::string_view name) const
{
    const auto doc = LoadIniFile(file_);
    // A missing value gives nullopt, while a value present with empty text gives an empty string.
    const std::size_t i = doc->FindKey(kSection, EncodeName(name));
    if (i == IniDocument::npos)
        return std::nullopt;
    return Decode(doc->Lines()[i].value);
}

std::string SettingsStore::ReadString(std::string_view name, std::string_view defaultValue) const
{
    auto value = ReadString(name);
    return value ? *value : std::string(defaultValue);
}

int SettingsStore::ReadInt(std::string_view name, int defaultValue) const
{
    const auto value = ReadString(name);
    // Empty text counts as missing; from_chars must consume the whole text, so "12x", " 12" or a
    // number outside int's range falls back to the default.
    if (!value || value->empty())
        return defaultValue;
    int result = 0;
    const char* end = value->data() + value->size();
    const auto [ptr, ec] = std::from_chars(value->data(), end, result);
    return ec == std::errc() && ptr == end ? result : defaultValue;
}

bool SettingsStore::WriteString(std::string_view name, std::string_view value)
{
    const std::string key = EncodeName(name);
    // The value is stored escaped so that Decode on the next read restores it exactly.
    const std::string text = EncodeValue(value);
    return WritePrivateProfileString(kSection, key.c_str(), text.c_str(), file_);
}

bool SettingsStore::WriteInt(std::string_view name, int value)
{
    return WriteString(name, std::to_string(value));
}

bool SettingsStore::DeleteValue(std::string_view name)
{
    const std::string key = EncodeName(name);
    return WritePrivateProfileString(kSection, key.c_str(), nullptr, file_);
}

bool SettingsStore::DeleteKey()
{
    // A file that is already gone counts as success, so deleting an absent key does not fail.
    return unlink(file_.c_str()) == 0 || errno == ENOENT;
}

} // namespace platform
