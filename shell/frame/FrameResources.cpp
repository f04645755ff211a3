/*
 * Holds the main window's menu, toolbars, keys, status prompts and icon menu rows as constexpr
 * arrays, and hands them out as spans or by lookup. The menu is a flat list read as a stack: each
 * Popup opens a submenu inside the innermost open one and its EndPopup closes it, so the entries
 * must stay balanced. A toolbar lists command ids, with 0 as a separator. Prompt and MenuIcon scan
 * their tables linearly and return the first row for a command, or null or 0 when it has none. All
 * tables have static storage, so the returned spans and strings stay valid for the program's life.
 */
#include "shell/frame/FrameResources.h"

#include "shell/frame/FrameCommands.h"


namespace FrameResources {

namespace {

using namespace FrameCommand;
using K = MenuKind;

// The Report popup nests inside Actions and lists ShowReport twice, so that command gets two menu
// actions besides its toolbar button. The text after a tab is only the shortcut shown in the menu;
// the keys that work come from kAccelerators.
constexpr MenuEntry kMenu[] = {
    {K::Popup, "&File"},
    {K::Item, "&New Reader\tCtrl+N", NewReader},
    {K::Item, "&Save\tCtrl+S", Save},
    {K::Item, "Save &As...", SaveAs},
    {K::Item, "Send To ...", SendTo},
    {K::Separator},
    {K::Item, "&Print", Print},
    {K::Item, "P&rint Setup...", PrintSetup},
    {K::Separator},
    {K::Item, "E&xit", Exit},
    {K::EndPopup},
    {K::Popup, "&Actions"},
    {K::Item, "&Properties", Properties},
    {K::Separator},
    {K::Popup, "&Report"},
    {K::Item, "Sho&w  Report frame", ShowReport},
    {K::Separator},
    {K::Item, "Show &Changes", ShowChanges},
    {K::Item, "Show Default", ShowDefault},
    {K::Item, "&Show Report", ShowReport},
    {K::Separator},
    {K::Item, "Show T&arget", ShowTarget},
    {K::Separator},
    {K::Item, "&Undo", Undo},
    {K::EndPopup},
    {K::Separator},
    {K::Item, "&Stop Listening", StopListening},
    {K::Separator},
    {K::Item, "Show Remote &Log", ShowRemoteLog},
    {K::Item, "Show Remote Cha&t", ShowRemoteChat},
    {K::EndPopup},
    {K::Popup, "&Configuration"},
    {K::Item, "&Read Configuration ", ReadConfiguration},
    {K::Item, "&Write Configuration", WriteConfiguration},
    {K::Item, "&Synchronize Device", Synchronize},
    {K::Separator},
    {K::Item, "Write &To Remote", WriteToRemote},
    {K::Separator},
    {K::Item, "Restore &Default", RestoreDefault},
    {K::Separator},
    {K::Item, "Save To &RAM", SaveToRam},
    {K::Item, "Save To &EEPROM", SaveToEeprom},
    {K::EndPopup},
    {K::Popup, "&Tools"},
    {K::Item, "&Activate Terminal", ActivateTerminal},
    {K::Separator},
    {K::Item, "&Download Firmware", DownloadFirmware},
    {K::Item, "Download Remote Firmware", DownloadRemoteFirmware},
    {K::Separator},
    {K::Item, "&Address Book", AddressBook},
    {K::Separator},
    {K::Item, "&Options...", Options},
    {K::Separator},
    {K::Item, "Check For &Upgrades...", CheckUpgrades},
    {K::EndPopup},
    {K::Popup, "&Help"},
    {K::Item, "&Contents \tF1", Contents},
    {K::Separator},
    {K::Item, "&About...", About},
    {K::Separator},
    {K::Item, "www.orvane.example", WebPage},
    {K::EndPopup},
};

// Each 0 becomes a separator, so the main bar falls into six groups. The Toolbar ids are separate
// commands from their menu twins, so their prompts and enable rules can differ.
constexpr int kMainBar[] = {NewReader, ToolbarSave, SendTo, ToolbarPrint, 0, SaveToRam, SaveToEeprom,
                            RestoreDefault, ToolbarProperties, 0, ActivateTerminal, 0, ToolbarRead,
                            WriteConfiguration, Synchronize, 0, AddressBook, WriteToRemote, StopListening,
                            0, Contents};
// The 0 separates ShowDefault from the four buttons before it.
constexpr int kReportBar[] = {Undo, ShowTarget, ShowChanges, ShowReport, 0, ShowDefault};
constexpr int kRemoteBar[] = {ShowRemoteLog, ShowRemoteChat};
// ToolbarUnused has no handler, and FrameCommands keeps it disabled; it only holds the third
// button's place.
constexpr int kFirmwareBar[] = {DownloadFirmware, DownloadRemoteFirmware, ToolbarUnused};

// The frame adds the bars in this order, puts the first on the first row and breaks the row before
// the second.
constexpr Toolbar kToolbars[] = {{128, kMainBar}, {330, kReportBar}, {350, kRemoteBar}, {372, kFirmwareBar}};

// Ctrl+S saves the configuration: the document keeps nothing a save of its own could write.
constexpr Accelerator kAccelerators[] = {
    {"Ctrl+N", NewReader}, {"Ctrl+S", Save},          {"Ctrl+P", DirectPrint},   {"F1", Help},
    {"Shift+F1", ContextHelp}, {"F6", NextPane}, {"Shift+F6", PreviousPane},
};

// Holds one command's prompt text: the part before the newline is the status bar prompt, the part
// after it the tool tip.
struct PromptRow {
    int command;
    const char* text;
};

// Twins carry separate rows. For example, Print's prompt is "Display full pages" while
// ToolbarPrint's is "Print the configuration". A command missing here, such as Save or Properties,
// gets no prompt and no tip.
constexpr PromptRow kPrompts[] = {
    {NewReader, "Create new configuration file and gives you the possibility to connect a new reader\nNew File / New Reader"},
    {ToolbarSave, "Save a configuration to a file\nSave configuration"},
    {SendTo, "Send configuration via email\nSend configuration"},
    {ToolbarPrint, "Print the configuration\nPrint the configuration"},
    {Print, "Display full pages\nPrint Preview"},
    {PrintSetup, "Change the printer and printing options\nPrint Setup"},
    {Exit, "Quit the application; prompts to save documents\nExit"},
    {ToolbarProperties, "Change the parameters\nProperties"},
    {ShowChanges, "Show the changed items\nShow the changes"},
    {ShowDefault, "Show the default items\nShow the default"},
    {ShowReport, "Show report changes\nShow report"},
    {ShowTarget, "Show the target object\nShow target"},
    {Undo, "Delete Last operation\nUndo"},
    {StopListening, "Stop listening from remote\nStop listening"},
    {ShowRemoteLog, "Show or Hide remote logging\nShow or Hide remote logging"},
    {ShowRemoteChat, "Show or Hide remote chat\nShow or Hide remote chat"},
    {ReadConfiguration, "Read scanner config. through serial port\nRead through serial port"},
    {ToolbarRead, "Receive configuration\nRead configuration"},
    {WriteConfiguration, "Send Configuration\nWrite Configuration"},
    {Synchronize, "Synchronize device\nSynchronize"},
    {WriteToRemote, "Send configuration to remote\nSend to remote"},
    {RestoreDefault, "The configuration file will be restored to default values, also Data Format will be restored to default values\nRestore Default (also for Data Format values)"},
    {SaveToRam, "The configuration file will be saved on reader's RAM\nSave To RAM"},
    {SaveToEeprom, "The configuration file will be saved to reader's EEPROM\nSave in reader's EEPROM"},
    {ActivateTerminal, "Activate a reader terminal that shows what the reader is reading\nActivate Reader terminal"},
    {DownloadFirmware, "Download the firmware\nDownload"},
    {DownloadRemoteFirmware, "Download the firmware remote\nDownload remote"},
    {AddressBook, "Open the address book\nAddress Book"},
    {Options, "Show Options Dialog\nOptions"},
    {CheckUpgrades, "Look for newer device and remoting data files\nCheck For Upgrades"},
    {Contents, "Help contents\nHelp contents"},
    {DirectPrint, "Print the active document\nPrint"},
};

// Pairs an icon resource number with a command. The frame only checks whether a row exists; it
// does not use the number itself.
struct IconRow {
    int icon;
    int command;
};

// The rows need no order for the linear lookup, and every icon number is nonzero so that 0 can
// mean none.
constexpr IconRow kIcons[] = {
    {450, NewReader},     {451, Save},          {452, SendTo},           {454, Print},
    {455, Properties},    {457, ShowChanges},   {458, ShowDefault},      {460, ShowReport},
    {461, ShowTarget},    {462, Undo},          {469, ReadConfiguration}, {468, WriteConfiguration},
    {472, Synchronize},   {470, DownloadFirmware}, {467, ActivateTerminal}, {466, RestoreDefault},
    {464, AddressBook},   {463, Contents},
};

} // namespace

// The static array converts to a span over all its entries.
std::span<const MenuEntry> MainMenu()
{
    return kMenu;
}

std::span<const Toolbar> Toolbars()
{
    return kToolbars;
}

std::span<const Accelerator> Accelerators()
{
    return kAccelerators;
}

const char* Prompt(int command)
{
    // The result points into static storage and is null for a command with no row, such as Save.
    for (const PromptRow& row : kPrompts)
        if (row.command == command)
            return row.text;
    return nullptr;
}

// For example, Save gives 451 and SaveAs gives 0.
int MenuIcon(int command)
{
    for (const IconRow& row : kIcons)
        if (row.command == command)
            return row.icon;
    return 0;
}

} // namespace FrameResources
