#pragma once

#include <string>

namespace test {

// Points XDG_DATA_HOME at a fresh private folder for the life of the object, so a program
// folder found without QUENDRIX_DATA_DIR is seeded there and never in the user's own data
// folder. The folder is removed afterwards.
class PrivateDataHome {
public:
    PrivateDataHome();
    ~PrivateDataHome();
    PrivateDataHome(const PrivateDataHome&) = delete;
    PrivateDataHome& operator=(const PrivateDataHome&) = delete;

    const std::string& Path() const { return root; }

private:
    std::string root;
};

} // namespace test
