#pragma once

#include <functional>
#include <string>

class CMainFrame;
class CTVCConfigDoc;

// The application object. Its settings (AppSettings: the look of controls and menus, the four
// highlight colours of the parameter list and the remoting state) it loads at start and writes
// back at exit: the look values persist under the program's settings key; the remoting state
// comes from "Remoting.cfg".
class CTVCConfigApp {
public:
    CTVCConfigApp() = default;
    virtual ~CTVCConfigApp() = default;

    // Start-up: the splash while the settings load, then the document and the main window,
    // shown. The connection wizard runs once the window is first activated. 0 when the
    // window could not be made.
    int InitInstance();
    // The main window and the document, while the program runs; null before start-up and
    // after exit.
    CMainFrame* GetMainFrame() const;
    CTVCConfigDoc* GetDocument() const;
    // Destroys the main window, then the document it shows.
    void CloseMainWindow();

    // Reads the remoting state from "Remoting.cfg" in the data folder and the seven look
    // values from the settings key into the program's settings.
    void LoadSettings();
    // Closes the main window and the document, then writes the seven look values back;
    // returns the exit code.
    int ExitInstance();

    // Help (F1, Shift+F1): opens "Quendrix.chm" from the program folder through the
    // desktop's handler, without waiting for it; when the file is missing, or no program or a
    // failing one was all the desktop had, a message says which file was looked for and where.
    // Both arguments are ignored.
    void WinHelp(unsigned long data = 0, unsigned command = 0);
    // About: runs the About dialog.
    void OnAppAbout();

    // The splash's two pauses, each this long.
    static constexpr int kSplashPauseMs = 1000;
};

// The connection wizard as the document runs it: modal, "Devices connection wizard ...";
// 1 on Finish.
int RunConnectionWizard(CTVCConfigDoc& document);

// The one application object.
CTVCConfigApp& GetApp();
