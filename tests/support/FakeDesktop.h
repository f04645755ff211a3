#pragma once

#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFolder.h"

#include <optional>
#include <string>
#include <vector>

namespace test {

// The desktop's programs of the test's own, first on PATH while it lives: xdg-mime names a
// program for every type (unless told there is none), xdg-open records the file it was handed
// and ends as the test says: at once with a status, or only when the test releases it.
class FakeDesktop {
public:
    FakeDesktop();
    ~FakeDesktop();
    FakeDesktop(const FakeDesktop&) = delete;
    FakeDesktop& operator=(const FakeDesktop&) = delete;

    // xdg-mime names no program for any type.
    void NameNoProgram();
    // There is no xdg-open at all (PATH holds only the fake programs from then on).
    void RemoveOpener();
    // xdg-open ends at once with this status (0 until told otherwise).
    void OpenerEndsWith(int status);
    // xdg-open waits until Release.
    void OpenerWaits();
    // Lets a waiting xdg-open end with status; false when none was waiting within a few seconds.
    bool Release(int status);

    // The last xdg-open has ended and its parent has collected it (a process that ended but was
    // not collected still counts as there).
    bool OpenerGone() const;
    // The files handed to xdg-open, in order.
    std::vector<std::string> Opened() const;

private:
    ScratchFolder folder_;
    std::optional<ScopedEnv> path_;
};

} // namespace test
