#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class IniDocument;

// The Windows private-profile (INI file) functions over files on disk, with their
// semantics: sections and keys matched without regard to case (Windows-1252 letters
// included), leading and trailing blanks trimmed around names and values, one pair
// of enclosing quotes dropped from a value read by key, lines starting with ';'
// are comments, CRLF or LF line ends, a change to the file seen by the next call (a
// parsed copy is kept per file and used while the file is unchanged), a missing file
// or section gives the defaults, lines that are neither a section header nor
// key=value are skipped. Bytes are kept as they are (Windows-1252 text). Only regular
// files are read or written: a FIFO, device or folder reads as a missing file and is
// not written (EISDIR, EINVAL), at once.
// The first of two equal sections or keys wins. A relative path is relative to the
// current directory (never a system folder).

// Value of a key; the default (trailing blanks removed) when the file, section or key
// is missing.
std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue, const std::string& file);

// The Windows call with a caller's buffer: section null -> the section names, key null
// -> the key names of the section, each ended by '\0' and the list by another '\0'.
// Result: characters copied without the final '\0'; on a cut, size - 1 for a value and
// size - 2 for a list, as Windows returns them.
std::size_t GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                                    char* buffer, std::size_t size, const std::string& file);

// Leading decimal digits of the value after an optional sign ("12ab" -> 12, "ab" -> 0);
// the default when the key is missing or its value empty.
int GetPrivateProfileInt(std::string_view section, std::string_view key, int defaultValue,
                         const std::string& file);

// Whole section as "key=value" lines (no size limit), in file order, comments left out.
std::vector<std::string> GetPrivateProfileSection(std::string_view section, const std::string& file);
// The same as Windows lays it out: each line ended by '\0'.
std::string GetPrivateProfileSectionText(std::string_view section, const std::string& file);
// Section names in file order (a repeated name once).
std::vector<std::string> GetPrivateProfileSectionNames(const std::string& file);
// Key names of a section in file order.
std::vector<std::string> GetPrivateProfileKeys(std::string_view section, const std::string& file);
// True when the section exists.
bool HasPrivateProfileSection(std::string_view section, const std::string& file);

// Sets a key, creating file, section and key as needed; value null deletes the key;
// key null deletes the section (every section of that name). Other lines, comments
// and line ends stay as they were, byte for byte; a written line gets the line end
// most lines of the file have. The file is replaced through a temporary file in the
// same folder, so a failed write leaves the old file whole. False (errno set) on
// failure: a read-only file (EACCES) or one that is not a regular file, or a name or
// value with CR or LF, a key with '=' or beginning with ';' or '[', which the file
// could not hold (EINVAL).
bool WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const std::string& file);
// Replaces a section's key lines by the given "key=value" lines (creates the section).
bool WritePrivateProfileSection(std::string_view section, const std::vector<std::string>& lines,
                                const std::string& file);
// Several changes as one: edit gets the file as it is on disk now (a missing file as an
// empty document) and returns whether it changed it; a changed document replaces the
// file in one rename, so readers see all of the changes or none. True when nothing had
// to change or the file was written; false (errno set) as above, the file unchanged.
// The edit runs under the lock every profile write takes: it must not write profiles.
bool EditPrivateProfile(const std::string& file, const std::function<bool(IniDocument&)>& edit);

// One moment of a profile file for a reader that asks many keys in a row (a device
// database of thousands of sections): the file is looked at once, and every read
// below answers from that version, as the function of the same name does.
class ProfileSnapshot {
public:
    explicit ProfileSnapshot(const std::string& file);
    // Reads a document the caller holds (an edit in progress); it must outlive the snapshot.
    static ProfileSnapshot Of(const IniDocument& doc);

    std::string GetString(std::string_view section, std::string_view key, std::string_view defaultValue) const;
    int GetInt(std::string_view section, std::string_view key, int defaultValue) const;
    std::vector<std::string> GetSection(std::string_view section) const;
    std::vector<std::string> GetSectionNames() const;
    std::vector<std::string> GetKeys(std::string_view section) const;
    bool HasSection(std::string_view section) const;

    const IniDocument& Document() const { return *doc_; }

private:
    explicit ProfileSnapshot(std::shared_ptr<const IniDocument> doc) : doc_(std::move(doc)) {}

    std::shared_ptr<const IniDocument> doc_;
};

// Windows-1252 case-insensitive equality, as names are matched.
bool ProfileNamesEqual(std::string_view a, std::string_view b);
// The name as names are matched: Windows-1252 letters in lower case.
std::string FoldProfileName(std::string_view name);

} // namespace platform
