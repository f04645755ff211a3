#pragma once

#include <cstdint>
#include <functional>
#include <string>

class CMainFrame;
class CTVCConfigDoc;

// Colours as the settings keep them: 0x00BBGGRR.
using COLORREF = std::uint32_t;

// The application object's settings: the look of controls and menus, the four highlight
// colours of the parameter list and the remoting state. The look values persist under the
// program's settings key; the remoting state comes from "Remoting.cfg".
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
    // values from the settings key.
    void LoadSettings();
    // Closes the main window and the document, then writes the seven look values back;
    // returns the exit code.
    int ExitInstance();

    // Help (F1, Shift+F1): opens "Quendrix.chm" from the program folder through the
    // desktop's handler; when the file or a handler is missing, a message says which file
    // was looked for and where. Both arguments are ignored.
    void WinHelp(unsigned long data = 0, unsigned command = 0);
    // About: runs the About dialog.
    void OnAppAbout();

    // What the desktop answers to opening a file.
    enum class OpenResult { Opened, NoHandler, Failed };
    // Opens a help file; the desktop's handler by default, a recorder in tests.
    std::function<OpenResult(const std::string& path)> openHelpFile;

    int flatControl = 1;                // "FlatControl": dialogs draw their hover controls flat
    int officeXPMenu = 1;               // "OfficeXPMenu": the main menu with icons
    int xpMode = 0;                     // "XPMode": only the options sheet uses it
    COLORREF changesBK = 0xFF0000;      // background of rows changed against the device
    COLORREF defaultBK = 0x00FF00;      // background of rows not at their default
    COLORREF changesText = 0xFFFFFF;    // text of rows changed against the device
    COLORREF defaultText = 0x000000;    // text of rows not at their default
    // 0: no "Remoting.cfg" (remote services off); 1: its [REMOTING] Enabled is 1; 2: otherwise.
    int remotingState = 0;

    // The splash's two pauses, each this long.
    static constexpr int kSplashPauseMs = 1000;
};

// The connection wizard as the document runs it: modal, "Devices connection wizard ...";
// 1 on Finish.
int RunConnectionWizard(CTVCConfigDoc& document);

// The one application object.
CTVCConfigApp& GetApp();
