#pragma once

#include "tests/support/ScopedEnv.h"

#include <optional>
#include <string>

namespace test {

// A private data folder (QUENDRIX_DATA_DIR = <root>data/) and settings folder
// (QUENDRIX_CONFIG_DIR = <root>config/) for one test. The variables get their earlier values
// back and the folders are removed when it ends.
class PrivateDataFolders {
public:
    explicit PrivateDataFolders(const std::string& prefix);
    ~PrivateDataFolders();
    PrivateDataFolders(const PrivateDataFolders&) = delete;
    PrivateDataFolders& operator=(const PrivateDataFolders&) = delete;

    // False when the folders could not be made (the variables are then untouched).
    bool Ok() const { return !root.empty(); }
    // The root of both, ending in '/'.
    const std::string& Root() const { return root; }
    std::string DataFolder() const { return root + "data/"; }

private:
    std::string root;
    std::optional<ScopedEnv> dataDir;
    std::optional<ScopedEnv> configDir;
};

} // namespace test
