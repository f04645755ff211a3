/*
 * Persists the application's settings between runs and opens its help file. LoadSettings fills the
 * shared AppSettings from the registry-string store and from a profile file in the program folder.
 * ExitInstance closes the window and writes the look values back under the same key names. The
 * helpers in the anonymous namespace fix the text forms on both sides: "Enabled"/"Disabled" for
 * flags and decimal numbers for colours. WinHelp checks that the help file exists before it hands
 * the file to the desktop's opener.
 */
#include "shell/app/TVCConfigApp.h"

#include "model/document/AppSettings.h"
#include "model/document/RegistryStrings.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "ui/MessageBox.h"
#include "ui/qt/OpenWithDesktop.h"

#include <cstdlib>
#include <sys/stat.h>

namespace {

// Only a regular file that stat can reach counts as present; a directory of that name, or a
// failing stat, counts as missing.
bool FileExists(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Reads a value into an emptied text; a value that cannot be read stays empty.
std::string ReadValue(const char* name)
{
    std::string text;
    ReadRegistryString(name, text);
    return text;
}

// Flags that default to on: "Enabled" or empty (also missing) mean on.
int ReadOnByDefault(const char* name)
{
    const std::string text = ReadValue(name);
    // The comparison is exact: "Enabled" gives 1 and "" gives 1, while "Disabled", "enabled" or
    // "On" give 0.
    return text == "Enabled" || text.empty() ? 1 : 0;
}

// Colours: an empty or missing value keeps the default; anything else is taken as a decimal long.
void ReadColour(const char* name, COLORREF& colour)
{
    const std::string text = ReadValue(name);
    if (!text.empty())
        colour = static_cast<COLORREF>(std::strtol(text.c_str(), nullptr, 10));
}

const char* OnOff(int flag)
{
    return flag ? "Enabled" : "Disabled";
}

void WriteColour(const char* name, COLORREF colour)
{
    // The value is written as a decimal long so that ReadColour's strtol(…, 10) reads back the
    // same number on the next start.
    WriteRegistryString(name, std::to_string(static_cast<long>(colour)));
}

} // namespace

CTVCConfigApp& GetApp()
{
    // A function-local static, built on the first call; every caller shares this one object.
    static CTVCConfigApp app;
    return app;
}

void CTVCConfigApp::LoadSettings()
{
    AppSettings& settings = GetAppSettings();
    const std::string remoting = platform::ProgramFolder() + "Remoting.cfg";
    // The remoting state takes three values: 0 when Remoting.cfg is missing, 1 when its
    // REMOTING/Enabled entry is 1, and 2 for any other value, including a missing entry, which
    // reads as the default 0.
    if (!FileExists(remoting))
        settings.remotingState = 0;
    else
        settings.remotingState = platform::GetPrivateProfileInt("REMOTING", "Enabled", 0, remoting) == 1 ? 1 : 2;

    settings.flatControl = ReadOnByDefault("FlatControl");
    settings.officeXPMenu = ReadOnByDefault("OfficeXPMenu");
    // Unlike the two flags above, XPMode is off by default: only the exact text "Enabled" turns it
    // on.
    settings.xpMode = ReadValue("XPMode") == "Enabled" ? 1 : 0;
    ReadColour("ChangesBK", settings.changesBK);
    ReadColour("DefaultBK", settings.defaultBK);
    ReadColour("ChangesText", settings.changesText);
    ReadColour("DefaultText", settings.defaultText);
}

int CTVCConfigApp::ExitInstance()
{
    CloseMainWindow();
    const AppSettings& settings = GetAppSettings();
    // The remoting state is not written here; only the seven look values go back to the store.
    WriteRegistryString("FlatControl", OnOff(settings.flatControl));
    WriteRegistryString("OfficeXPMenu", OnOff(settings.officeXPMenu));
    WriteRegistryString("XPMode", OnOff(settings.xpMode));
    WriteColour("ChangesBK", settings.changesBK);
    WriteColour("DefaultBK", settings.defaultBK);
    WriteColour("ChangesText", settings.changesText);
    WriteColour("DefaultText", settings.defaultText);
    return 0;
}

namespace {

constexpr const char* kHelpFile = "Quendrix.chm";
constexpr const char* kHelpMimeType = "application/vnd.ms-htmlhelp";

} // namespace

// Every request opens the help: a key press here makes one request, not two, so none is
// skipped.
void CTVCConfigApp::WinHelp(unsigned long, unsigned)
{
    const std::string folder = platform::ProgramFolder();
    const std::string path = folder + kHelpFile;
    // A missing file gets its own message naming the folder, apart from the opener's two failure
    // texts.
    if (!FileExists(path)) {
        ui::MessageBox(std::string("The help file \"") + kHelpFile + "\" was not found in the folder\n" + folder,
                       "Message", ui::MsgIcon::Warning, ui::MsgButtons::Ok);
        return;
    }
    // The first text is for a desktop with no handler for the MIME type; the second is for a
    // handler that failed.
    ui::qt::OpenWithDesktopOrSay(path, kHelpMimeType,
                                 "No program of this desktop opens compiled help files (.chm), so the help file\n" +
                                     path + "\ncannot be shown. Install a viewer for .chm files and try again.",
                                 "The help file\n" + path + "\ncould not be opened.");
}
