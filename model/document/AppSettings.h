#pragma once

#include <cstdint>

// Colours as the settings keep them: 0x00BBGGRR.
using COLORREF = std::uint32_t;

// The main program's settings: the look of controls and menus, the four highlight colours of
// the parameter list and the remoting state. The application loads them at start and writes
// the look values back at exit (CTVCConfigApp); the document, the options sheet and the windows
// read them, the options sheet changes them.
struct AppSettings {
    int flatControl = 1;                // "FlatControl": dialogs draw their hover controls flat
    int officeXPMenu = 1;               // "OfficeXPMenu": the main menu with icons
    int xpMode = 0;                     // "XPMode": only the options sheet uses it
    COLORREF changesBK = 0xFF0000;      // background of rows changed against the device
    COLORREF defaultBK = 0x00FF00;      // background of rows not at their default
    COLORREF changesText = 0xFFFFFF;    // text of rows changed against the device
    COLORREF defaultText = 0x000000;    // text of rows not at their default
    // 0: no "Remoting.cfg" (remote services off); 1: its [REMOTING] Enabled is 1; 2: otherwise.
    int remotingState = 0;
};

// The program's one set of settings.
AppSettings& GetAppSettings();
