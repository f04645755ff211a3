#pragma once

#include <string>
#include <vector>

// "Upgrade.cfg" in the program folder: [LOCATION] "http" (the server), [FILES] "FileNum"
// and "File1".."FileN" (the installed files), and per file a section with its installed
// "Version". "Backup/Upgrade.cfg" is the copy the last backup took: the previous versions.
class UpgradeConfig {
public:
    // One row of the table.
    struct Row {
        std::string listed; // the name as "Upgrade.cfg" lists it
        std::string name;   // as shown, downloaded and installed (FileName)
        int actual = 0;
        int newest = 0;
        int previous = -1;  // -1: no backup
        bool Newer() const { return actual < newest; }
    };

    struct Comparison {
        bool answerRead = false;   // false: the server's answer was not an XML document
        bool backupExists = false;
        bool upgradeAvailable = false;
        bool restoreAvailable = false;
        std::vector<Row> rows;
    };

    // The listed files that the server's answer names, with their versions. The answer's
    // elements are matched without regard to case, as file names are.
    static Comparison Compare(const std::string& answerPath, const std::string& folder);
    // The same rows (names and newest versions) with the installed and previous versions as
    // the files now hold them (after a restore).
    static Comparison Refresh(const std::vector<Row>& rows, const std::string& folder);

    // Upper case, every "QUENDRYX" turned into "QUENDRIX": the name shown, fetched and installed.
    static std::string FileName(const std::string& listed);
    // Upper case, every "QUENDRIX" turned into "QUENDRYX": the section its version is written to.
    static std::string VersionSection(const std::string& listed);
    // The installed version: from where it is written back, else from the section as listed.
    static int InstalledVersion(const std::string& cfgPath, const std::string& listed);
    // Writes the version where InstalledVersion reads it first.
    static bool WriteVersion(const std::string& cfgPath, const std::string& listed, int version);

    // Whether a listed name is a plain file name of the folder (no folder part, not hidden,
    // nothing a path could climb out with).
    static bool IsPlainFileName(const std::string& name);
    // The entry of the folder with that name compared without regard to case (as the
    // installed files were named on a system that ignores case); the name itself when
    // there is none. Whatever stands there is what an update replaces.
    static std::string InstalledName(const std::string& folder, const std::string& name);

    static constexpr const char* kFileName = "Upgrade.cfg";
    static constexpr const char* kBackupFolder = "Backup";

private:
    // Reads the versions of the rows and sets the flags.
    static void Tabulate(Comparison& result, const std::string& folder);
};
