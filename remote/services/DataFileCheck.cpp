#include "remote/services/DataFileCheck.h"

#include "platform/IniDocument.h"
#include "platform/Profile.h"

namespace datafilecheck {

namespace {

// What can be checked of a file by its extension.
struct FileKind {
    const char* extension;
    bool settings; // an INI text
};

constexpr FileKind kTextKinds[] = {
    {"cfg", true},
    {"ini", false},
    {"txt", false},
    {"xml", false},
};

// The files whose [VERSION] the main program compares with the server's.
constexpr const char* kVersionedFiles[] = {"Devices.cfg", "Remoting.cfg"};

const FileKind* KindOf(std::string_view name)
{
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos)
        return nullptr;
    for (const FileKind& kind : kTextKinds)
        if (platform::ProfileNamesEqual(name.substr(dot + 1), kind.extension))
            return &kind;
    return nullptr;
}

bool IsVersioned(std::string_view name)
{
    for (const char* file : kVersionedFiles)
        if (platform::ProfileNamesEqual(name, file))
            return true;
    return false;
}

// A section comes first; before it only blank lines and comments. A page of HTML or XML
// (an error page the server sent in the file's place) has none.
bool ReadsAsSettings(const platform::IniDocument& doc)
{
    for (const platform::IniDocument::Line& line : doc.Lines()) {
        if (line.kind == platform::IniDocument::Line::Section)
            return true;
        const std::string_view body = platform::TrimBlanks(line.text);
        if (!body.empty() && body.front() != ';')
            return false;
    }
    return false;
}

} // namespace

std::string Refusal(std::string_view name, std::string_view content, int announcedVersion)
{
    if (content.empty())
        return "the file is empty";
    const FileKind* kind = KindOf(name);
    if (!kind)
        return "";
    const bool binary = content.find('\0') != std::string_view::npos;
    if (!kind->settings)
        return binary ? "the file is no text file" : "";
    if (binary)
        return "the file is no settings file";
    const platform::IniDocument doc = platform::IniDocument::Parse(std::string(content));
    if (!ReadsAsSettings(doc))
        return "the file is no settings file";
    const platform::ProfileSnapshot snapshot = platform::ProfileSnapshot::Of(doc);
    const std::string version = snapshot.GetString("VERSION", "Version", "");
    if (version.empty()) {
        if (IsVersioned(name))
            return "the file states no version";
    } else if (snapshot.GetInt("VERSION", "Version", 0) != announcedVersion) {
        return "the file is version " + version + ", the server announced " + std::to_string(announcedVersion);
    }
    if (platform::ProfileNamesEqual(name, "Devices.cfg") && snapshot.GetSection("Devices").empty())
        return "the file lists no devices";
    return "";
}

} // namespace datafilecheck
