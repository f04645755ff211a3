/*
 * Decides, from a FrameState snapshot, whether each frame command may run and whether it shows a
 * check mark. QueryCommand combines Enabled and Checked. IsCheckCommand names the commands whose
 * menu items are checkable, and these are the same eight for which Checked can return true.
 * Nothing is kept between calls, so the result depends only on the arguments.
 */
#include "shell/frame/FrameCommands.h"

namespace {

using namespace FrameCommand;

// Reader types whose configuration cannot be read back over the port: standard readers (1)
// and the radio gun systems (3, 10).
bool ReadableType(int type)
{
    return type != 1 && type != 3 && type != 10;
}

bool Enabled(int command, const FrameState& s)
{
    // The single letters follow the FrameState comments: C means a configuration is held, L
    // listening, P the port is open, and K the change list is not empty.
    const bool C = s.configuration, L = s.listening, P = s.portOpen, K = s.changes;
    switch (command) {
    case NewReader:
        return !L;
    case ToolbarSave:
    case SendTo:
    case Print:
    case ToolbarPrint:
    case ShowDefault:
    case SaveToRam:
    case SaveToEeprom:
        return C;
    case Properties:
    case ToolbarProperties:
        return !L && C;
    case ShowReport:
    case ShowChanges:
        return K && C;
    case ShowTarget:
    case Undo:
        return s.reportShown && s.rowSelected;
    case StopListening:
        return L && C;
    case ShowRemoteLog:
        return L;
    case ShowRemoteChat:
        // Chat is always allowed in remote mode 4, but in listening mode 3 only while listening
        // with a peer connected.
        return s.mode == 4 || (s.mode == 3 && L && s.peer);
    case ReadConfiguration:
        return s.model && ReadableType(s.readerType) && P && !L && C;
    case ToolbarRead:
        // This is ReadConfiguration's rule plus mode != 4. For example, with C and P set, a model
        // of type 2, not listening and mode 4, the menu item is enabled but the toolbar button is
        // not.
        return s.model && ReadableType(s.readerType) && P && !L && s.mode != 4 && C;
    case WriteConfiguration:
        return !L && C && P;
    case Synchronize:
        return s.model && !P && !L && C;
    case WriteToRemote:
        // Writing to the remote needs remote mode and the application's remoting state at exactly
        // 1.
        return !L && C && s.mode == 4 && s.remoting == 1;
    case RestoreDefault:
        return !L && C;
    case ActivateTerminal:
        return C && P;
    case DownloadFirmware:
        // Local download is off in both remote modes, 3 and 4, while DownloadRemoteFirmware below
        // depends on mode 4 and nothing else.
        return C && P && s.mode != 3 && s.mode != 4;
    case DownloadRemoteFirmware:
        return s.mode == 4;
    case Save:
    case SaveAs:
    case DirectPrint:
    case PrintSetup:
    case Exit:
    case AddressBook:
    case Options:
    case Contents:
    case About:
    case WebPage:
    case CheckUpgrades:
    case Help:
    case ContextHelp:
    case NextPane:
    case PreviousPane:
        return true;
    default:
        // The third button of the remote toolbar has no handler, and nothing else is known.
        return false;
    }
}

bool Checked(int command, const FrameState& s)
{
    switch (command) {
    case ShowReport:
        return s.reportShown;
    case ShowChanges:
        return s.showChanges;
    case ShowDefault:
        return s.showDefault;
    case ShowRemoteLog:
        return s.listening && s.remoteLogShown;
    case ShowRemoteChat:
        // This mirrors ShowRemoteChat's enable rule without the peer, so a chat bar shown while
        // listening stays checked after the peer leaves.
        return (s.mode == 4 || (s.mode == 3 && s.listening)) && s.chatShown;
    case SaveToRam:
        // SaveToRam and SaveToEeprom read one flag with opposite senses, so exactly one of the two
        // is checked.
        return !s.saveToEeprom;
    case SaveToEeprom:
        return s.saveToEeprom;
    case DownloadFirmware:
        return s.downloaderShown;
    default:
        return false;
    }
}

} // namespace

CommandUi QueryCommand(int command, const FrameState& state)
{
    return {Enabled(command, state), Checked(command, state)};
}

bool IsCheckCommand(int command)
{
    switch (command) {
    case ShowReport:
    case ShowChanges:
    case ShowDefault:
    case ShowRemoteLog:
    case ShowRemoteChat:
    case SaveToRam:
    case SaveToEeprom:
    case DownloadFirmware:
        return true;
    default:
        return false;
    }
}
