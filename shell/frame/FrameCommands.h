#pragma once

// Command identifiers of the main window's menu, toolbars and keys, and the rules that enable
// and check them. No Qt: the rules are a pure function of the state the frame collects.
namespace FrameCommand {

inline constexpr int NewReader = 57600;
inline constexpr int PrintSetup = 57606;
inline constexpr int DirectPrint = 57607;
inline constexpr int Print = 57609;
inline constexpr int About = 57664;
inline constexpr int Exit = 57665;
inline constexpr int ContextHelp = 57669;
inline constexpr int Help = 57670;
inline constexpr int NextPane = 57680;
inline constexpr int PreviousPane = 57681;

inline constexpr int SaveToRam = 32792;
inline constexpr int RestoreDefault = 32793;
inline constexpr int SaveToEeprom = 32795;
inline constexpr int ActivateTerminal = 32821;
inline constexpr int ReadConfiguration = 32840;
inline constexpr int Contents = 32841;
inline constexpr int ToolbarProperties = 32843;
inline constexpr int ToolbarRead = 32847;
inline constexpr int WriteConfiguration = 32848;
inline constexpr int ToolbarPrint = 32850;
inline constexpr int ToolbarSave = 32853;
inline constexpr int Properties = 32854;
inline constexpr int Save = 32855;
inline constexpr int SaveAs = 32856;
inline constexpr int WriteToRemote = 32857;
inline constexpr int StopListening = 32860;
inline constexpr int ShowChanges = 32866;
inline constexpr int ShowReport = 32870;
inline constexpr int AddressBook = 32871;
inline constexpr int Undo = 32876;
inline constexpr int ShowRemoteLog = 32883;
inline constexpr int ShowRemoteChat = 32884;
inline constexpr int DownloadFirmware = 32887;
inline constexpr int DownloadRemoteFirmware = 32889;
inline constexpr int ToolbarUnused = 32890;
inline constexpr int ShowDefault = 32891;
inline constexpr int ShowTarget = 32893;
inline constexpr int SendTo = 32895;
inline constexpr int Synchronize = 32899;
inline constexpr int Options = 32900;
inline constexpr int WebPage = 32901;
inline constexpr int CheckUpgrades = 32903;

} // namespace FrameCommand

// What the rules read: the document's connection state, the frame's bar and highlight flags
// and the changes pane's selection.
struct FrameState {
    bool configuration = false;  // C: a configuration is held
    bool listening = false;      // L
    bool portOpen = false;       // P
    int mode = 0;                // M: 0 autodetect, 1 manual, 2 file, 3 listening, 4 remote
    bool model = false;          // a current reader model exists
    int readerType = -1;         // T of the current model
    bool changes = false;        // K: the change list holds an entry
    bool peer = false;           // a peer is connected to the listening side
    int remoting = 0;            // RS: the application's remoting state
    bool saveToEeprom = true;
    bool reportShown = false;
    bool remoteLogShown = false;
    bool chatShown = false;
    bool downloaderShown = false;
    bool showChanges = false;
    bool showDefault = false;
    bool rowSelected = false;    // a row is selected in the changes pane
};

struct CommandUi {
    bool enabled = false;
    bool checked = false;
    bool operator==(const CommandUi&) const = default;
};

// Enable and check state of a command; a command the window does not know is disabled.
CommandUi QueryCommand(int command, const FrameState& state);
// Whether the command ever shows a check mark (its menu item is checkable).
bool IsCheckCommand(int command);
