#pragma once

#include <functional>
#include <memory>

class QWidget;

namespace LoaderGui {

// How a loader program runs: its help on the command line; otherwise the application with
// its title and icon, its main window shown (centred on the screen where the program
// wants it), the message loop. An exception that escapes is shown in a box and the program
// ends normally.
struct LoaderProgram {
    const char* help;
    const char* title;
    const char* icon; // the program icon's name
    bool centred;

    int Run(int argc, char** argv, const std::function<std::unique_ptr<QWidget>()>& makeMainForm) const;
};

} // namespace LoaderGui
