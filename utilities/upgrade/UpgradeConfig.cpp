/*
 * Joins "Upgrade.cfg" and the server's XML answer into the version table the upgrade dialog shows.
 * Compare keeps each listed file whose names are plain folder entries and which the answer names,
 * taking the newest version from the element's text; Refresh reuses such rows. Both end in
 * Tabulate, which reads the installed version from the live cfg and the previous one from the
 * backup copy, and sets the upgrade and restore flags.
 */
#include "utilities/upgrade/UpgradeConfig.h"

#include "model/xml/XmlDocument.h"
#include "platform/Profile.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

// Only ASCII letters change; every other byte passes unchanged.
std::string Upper(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to)
{
    // The search resumes after the inserted text, so a replacement containing the pattern is not
    // replaced again: "A" to "AA" in "A" gives "AA" and stops.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The first element named like the file, without regard to case; null when none.
const CXmlElement* FindFileElement(const CXmlDocument& answer, const std::string& listed)
{
    for (int i = 1; i <= answer.GetElementCount(); ++i) {
        const CXmlElement* element = answer.GetElementAt(i);
        if (element && platform::ProfileNamesEqual(element->GetName(), listed))
            return element;
    }
    return nullptr;
}

} // namespace

std::string UpgradeConfig::FileName(const std::string& listed)
{
    return ReplaceAll(Upper(listed), "QUENDRYX", "QUENDRIX");
}

std::string UpgradeConfig::VersionSection(const std::string& listed)
{
    return ReplaceAll(Upper(listed), "QUENDRIX", "QUENDRYX");
}

int UpgradeConfig::InstalledVersion(const std::string& cfgPath, const std::string& listed)
{
    const platform::ProfileSnapshot cfg(cfgPath);
    const std::string written = VersionSection(listed);
    // A key present in the written-back section wins even when it holds 0; only a missing or empty
    // key falls back to the section as listed.
    if (!cfg.GetString(written, "Version", "").empty())
        return cfg.GetInt(written, "Version", 0);
    return cfg.GetInt(listed, "Version", 0);
}

bool UpgradeConfig::WriteVersion(const std::string& cfgPath, const std::string& listed, int version)
{
    return platform::WritePrivateProfileString(VersionSection(listed).c_str(), "Version",
                                               std::to_string(version).c_str(), cfgPath);
}

bool UpgradeConfig::IsPlainFileName(const std::string& name)
{
    // Names of 255 characters or more are refused, as are a leading dot, either slash, a colon and
    // control bytes below 0x20.
    if (name.empty() || name.front() == '.' || name.size() > 254)
        return false;
    for (const char c : name)
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20)
            return false;
    return true;
}

std::string UpgradeConfig::InstalledName(const std::string& folder, const std::string& name)
{
    std::error_code error;
    // An exact hit skips the scan; with the error_code overloads, an unreadable folder makes
    // exists false and the iterator empty, so the name comes back unchanged.
    if (std::filesystem::exists(folder + name, error))
        return name;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string found = entry.path().filename().string();
        if (platform::ProfileNamesEqual(found, name))
            return found;
    }
    return name;
}

UpgradeConfig::Comparison UpgradeConfig::Compare(const std::string& answerPath, const std::string& folder)
{
    Comparison result;
    CXmlDocument answer;
    if (!answer.Load(answerPath))
        return result;
    result.answerRead = true;
    const platform::ProfileSnapshot cfg(folder + kFileName);
    // A missing or zero FileNum gives no rows, yet the answer still counts as read.
    const int count = cfg.GetInt("FILES", "FileNum", 0);
    for (int i = 1; i <= count; ++i) {
        const std::string listed = cfg.GetString("FILES", "File" + std::to_string(i), "");
        // A name that is not a plain file name of the folder would write outside it.
        if (!IsPlainFileName(listed) || !IsPlainFileName(FileName(listed)))
            continue;
        const CXmlElement* element = FindFileElement(answer, listed);
        if (!element)
            continue;
        Row row;
        row.listed = listed;
        row.name = FileName(listed);
        // atoi yields 0 for text that is not a number, and that 0 is compared like any other
        // version.
        row.newest = std::atoi(element->GetText().c_str());
        result.rows.push_back(std::move(row));
    }
    Tabulate(result, folder);
    return result;
}

UpgradeConfig::Comparison UpgradeConfig::Refresh(const std::vector<Row>& rows, const std::string& folder)
{
    Comparison result;
    result.answerRead = true;
    result.rows = rows;
    Tabulate(result, folder);
    return result;
}

void UpgradeConfig::Tabulate(Comparison& result, const std::string& folder)
{
    const std::string cfgPath = folder + kFileName;
    const std::string backupPath = folder + kBackupFolder + "/" + kFileName;
    std::error_code error;
    // Only a regular file counts as a backup; a folder of that name or a read error means no
    // backup and previous -1 on every row.
    result.backupExists = std::filesystem::is_regular_file(backupPath, error);
    result.upgradeAvailable = false;
    result.restoreAvailable = false;
    for (Row& row : result.rows) {
        row.actual = InstalledVersion(cfgPath, row.listed);
        row.previous = result.backupExists ? InstalledVersion(backupPath, row.listed) : -1;
        if (row.Newer())
            result.upgradeAvailable = true;
        // For example, installed 5 with backup 4 offers Restore, while backup 5 for every row does
        // not.
        if (result.backupExists && row.previous < row.actual)
            result.restoreAvailable = true;
    }
}
