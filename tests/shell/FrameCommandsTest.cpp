// The enable and check rule of every command of the main window, case by case: each case
// starts from a reader connected in autodetection mode and changes what the rule reads.
#include "shell/frame/FrameCommands.h"
#include "shell/frame/FrameResources.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace {

using namespace FrameCommand;

// A reader found by autodetection, its port open, no change, no bar shown.
FrameState Connected()
{
    // A state in which the table's positive cases pass: a configuration, an open port, mode 0, a
    // model, and reader type 9. The read cases show that types 1, 3 and 10 refuse reading.
    FrameState s;
    s.configuration = true;
    s.portOpen = true;
    s.mode = 0;
    s.model = true;
    s.readerType = 9;
    return s;
}

// One expectation: a label that goes into failure messages, the command id, an edit applied to a
// fresh Connected() state, and the expected enabled and checked flags. checked defaults to false.
struct Case {
    const char* what;
    int command;
    std::function<void(FrameState&)> change;
    bool enabled;
    bool checked = false;
};

// The change used by cases that test the base state itself; a plain function converts to the
// std::function field.
void None(FrameState&) {}

// Lambdas that set several fields use the comma operator, so one expression makes all the edits.
// Checked may be true on a disabled command (the report and save-to-EEPROM cases), so the check
// mark is asserted on its own. Toolbar and menu variants of one action have separate rules, for
// example Save is always enabled but ToolbarSave needs a configuration. An id that no rule knows,
// 12345, is neither enabled nor checked.
const Case kCases[] = {
    {"new reader while connected", NewReader, None, true},
    {"new reader while listening", NewReader, [](FrameState& s) { s.listening = true; }, false},
    {"menu save always", Save, [](FrameState& s) { s.configuration = false; }, true},
    {"save as always", SaveAs, [](FrameState& s) { s.configuration = false; }, true},
    {"toolbar save needs a configuration", ToolbarSave, [](FrameState& s) { s.configuration = false; }, false},
    {"toolbar save with one", ToolbarSave, None, true},
    {"send to without configuration", SendTo, [](FrameState& s) { s.configuration = false; }, false},
    {"print without configuration", Print, [](FrameState& s) { s.configuration = false; }, false},
    {"toolbar print", ToolbarPrint, None, true},
    {"direct print is the framework's", DirectPrint, [](FrameState& s) { s.configuration = false; }, true},
    {"print setup always", PrintSetup, [](FrameState& s) { s.configuration = false; }, true},
    {"exit always", Exit, [](FrameState& s) { s.listening = true; }, true},
    {"properties", Properties, None, true},
    {"properties while listening", Properties, [](FrameState& s) { s.listening = true; }, false},
    {"toolbar properties without configuration", ToolbarProperties, [](FrameState& s) { s.configuration = false; },
     false},
    {"report without changes", ShowReport, None, false},
    {"report with changes, shown", ShowReport, [](FrameState& s) { s.changes = true, s.reportShown = true; }, true,
     true},
    {"report shown but no configuration", ShowReport,
     [](FrameState& s) { s.changes = true, s.configuration = false, s.reportShown = true; }, false, true},
    {"show changes with changes", ShowChanges, [](FrameState& s) { s.changes = true, s.showChanges = true; }, true,
     true},
    {"show changes without", ShowChanges, None, false},
    {"show default", ShowDefault, [](FrameState& s) { s.showDefault = true; }, true, true},
    {"show default without configuration", ShowDefault, [](FrameState& s) { s.configuration = false; }, false},
    {"target needs the report and a row", ShowTarget, [](FrameState& s) { s.reportShown = true; }, false},
    {"target with both", ShowTarget, [](FrameState& s) { s.reportShown = true, s.rowSelected = true; }, true},
    {"undo with a row but no report", Undo, [](FrameState& s) { s.rowSelected = true; }, false},
    {"undo with both", Undo, [](FrameState& s) { s.reportShown = true, s.rowSelected = true; }, true},
    {"stop listening when not", StopListening, None, false},
    {"stop listening", StopListening, [](FrameState& s) { s.listening = true, s.mode = 3; }, true},
    {"remote log when not listening", ShowRemoteLog, [](FrameState& s) { s.remoteLogShown = true; }, false},
    {"remote log listening, shown", ShowRemoteLog, [](FrameState& s) { s.listening = true, s.remoteLogShown = true; },
     true, true},
    {"chat in remote mode", ShowRemoteChat, [](FrameState& s) { s.mode = 4, s.chatShown = true; }, true, true},
    {"chat listening without peer", ShowRemoteChat,
     [](FrameState& s) { s.mode = 3, s.listening = true, s.chatShown = true; }, false, true},
    {"chat listening with peer", ShowRemoteChat, [](FrameState& s) { s.mode = 3, s.listening = true, s.peer = true; },
     true},
    {"chat in autodetection", ShowRemoteChat, [](FrameState& s) { s.chatShown = true; }, false},
    {"read", ReadConfiguration, None, true},
    {"read a standard reader", ReadConfiguration, [](FrameState& s) { s.readerType = 1; }, false},
    {"read a radio gun system", ReadConfiguration, [](FrameState& s) { s.readerType = 3; }, false},
    {"read another radio gun system", ReadConfiguration, [](FrameState& s) { s.readerType = 10; }, false},
    {"read with the port closed", ReadConfiguration, [](FrameState& s) { s.portOpen = false; }, false},
    {"read without model", ReadConfiguration, [](FrameState& s) { s.model = false; }, false},
    {"read while listening", ReadConfiguration, [](FrameState& s) { s.listening = true; }, false},
    {"menu read in remote mode", ReadConfiguration, [](FrameState& s) { s.mode = 4; }, true},
    {"toolbar read in remote mode", ToolbarRead, [](FrameState& s) { s.mode = 4; }, false},
    {"toolbar read", ToolbarRead, None, true},
    {"write", WriteConfiguration, None, true},
    {"write with the port closed", WriteConfiguration, [](FrameState& s) { s.portOpen = false; }, false},
    {"write while listening", WriteConfiguration, [](FrameState& s) { s.listening = true; }, false},
    {"synchronize with the port open", Synchronize, None, false},
    {"synchronize a loaded file", Synchronize, [](FrameState& s) { s.portOpen = false, s.mode = 2; }, true},
    {"write to remote", WriteToRemote, [](FrameState& s) { s.mode = 4, s.remoting = 1; }, true},
    {"write to remote, remoting off", WriteToRemote, [](FrameState& s) { s.mode = 4, s.remoting = 2; }, false},
    {"write to remote in autodetection", WriteToRemote, [](FrameState& s) { s.remoting = 1; }, false},
    {"restore default", RestoreDefault, None, true},
    {"restore default while listening", RestoreDefault, [](FrameState& s) { s.listening = true; }, false},
    {"save to RAM checked", SaveToRam, [](FrameState& s) { s.saveToEeprom = false; }, true, true},
    {"save to EEPROM checked", SaveToEeprom, None, true, true},
    {"save to RAM unchecked", SaveToRam, None, true, false},
    {"save to EEPROM without configuration", SaveToEeprom, [](FrameState& s) { s.configuration = false; }, false,
     true},
    {"terminal", ActivateTerminal, None, true},
    {"terminal with the port closed", ActivateTerminal, [](FrameState& s) { s.portOpen = false; }, false},
    {"download firmware, shown", DownloadFirmware, [](FrameState& s) { s.downloaderShown = true; }, true, true},
    {"download firmware listening", DownloadFirmware, [](FrameState& s) { s.mode = 3; }, false},
    {"download firmware remote", DownloadFirmware, [](FrameState& s) { s.mode = 4; }, false},
    {"remote firmware in remote mode", DownloadRemoteFirmware, [](FrameState& s) { s.mode = 4; }, true},
    {"remote firmware otherwise", DownloadRemoteFirmware, None, false},
    {"unused third firmware button", ToolbarUnused, None, false},
    {"address book always", AddressBook, [](FrameState& s) { s.configuration = false; }, true},
    {"options always", Options, [](FrameState& s) { s.configuration = false; }, true},
    {"contents always", Contents, [](FrameState& s) { s.configuration = false; }, true},
    {"about always", About, [](FrameState& s) { s.configuration = false; }, true},
    {"web page always", WebPage, [](FrameState& s) { s.configuration = false; }, true},
    {"upgrade check always", CheckUpgrades, [](FrameState& s) { s.configuration = false; }, true},
    {"help key always", Help, [](FrameState& s) { s.configuration = false; }, true},
    {"unknown command", 12345, None, false},
};

} // namespace

TEST(FrameCommands, EachRuleCaseByCase)
{
    // Each case starts from its own copy of Connected(), so one case's edits never reach the next.
    for (const Case& c : kCases) {
        FrameState state = Connected();
        c.change(state);
        // QueryCommand reads only the command id and the state passed in, so it can be called
        // without any window.
        const CommandUi ui = QueryCommand(c.command, state);
        EXPECT_EQ(ui.enabled, c.enabled) << c.what;
        EXPECT_EQ(ui.checked, c.checked) << c.what;
    }
}

// Gathers every command reachable from menu items, toolbar buttons with a nonzero id, and
// accelerators. The set merges duplicates, so each command is searched once.
TEST(FrameCommands, EveryMenuToolbarAndKeyCommandHasARuleThatEnablesIt)
{
    // A command of the resources that no state enables would be a dead item.
    FrameState best = Connected();
    std::set<int> commands;
    for (const auto& entry : FrameResources::MainMenu())
        if (entry.kind == FrameResources::MenuKind::Item)
            commands.insert(entry.command);
    for (const auto& bar : FrameResources::Toolbars())
        for (int command : bar.buttons)
            if (command)
                commands.insert(command);
    for (const auto& key : FrameResources::Accelerators())
        commands.insert(key.command);
    for (int command : commands) {
        // Skipped because the case table expects it disabled even in the connected state.
        if (command == ToolbarUnused)
            continue;
        bool some = false;
        // Tries modes 0 to 4 with 64 flag combinations each, 320 states at most, and stops at the
        // first one that enables the command. Bits: 1 listening, 2 port open, 4 changes, 8 report
        // shown with a row selected, 16 peer, 32 remoting 1 instead of 0. For example, flags 10
        // means the port is open and the report is shown with a row selected, but nothing is
        // listening.
        for (int mode = 0; mode <= 4 && !some; ++mode)
            for (int flags = 0; flags < 64 && !some; ++flags) {
                // Configuration, model and reader type 9 stay as in Connected() in every state
                // tried.
                FrameState s = best;
                s.mode = mode;
                s.listening = flags & 1;
                s.portOpen = flags & 2;
                s.changes = flags & 4;
                s.reportShown = s.rowSelected = flags & 8;
                s.peer = flags & 16;
                s.remoting = (flags & 32) ? 1 : 0;
                some = QueryCommand(command, s).enabled;
            }
        EXPECT_TRUE(some) << command;
    }
}

TEST(FrameCommands, TheMenuTextsAndKeys)
{
    // Joins the texts of all entries that have one, separated by "|", so order, mnemonics and
    // tab-separated shortcut texts are checked together. Entries with a null text are left out.
    std::string texts;
    for (const auto& entry : FrameResources::MainMenu())
        if (entry.text)
            texts += std::string(entry.text) + "|";
    // The exact text is expected, including the double space in the report frame item and the
    // trailing space after Read Configuration.
    EXPECT_EQ(texts,
              "&File|&New Reader\tCtrl+N|&Save\tCtrl+S|Save &As...|Send To ...|&Print|P&rint Setup...|E&xit|"
              "&Actions|&Properties|&Report|Sho&w  Report frame|Show &Changes|Show Default|&Show Report|Show T&arget|"
              "&Undo|&Stop Listening|Show Remote &Log|Show Remote Cha&t|&Configuration|&Read Configuration |"
              "&Write Configuration|&Synchronize Device|Write &To Remote|Restore &Default|Save To &RAM|"
              "Save To &EEPROM|&Tools|&Activate Terminal|&Download Firmware|Download Remote Firmware|&Address Book|"
              "&Options...|Check For &Upgrades...|&Help|&Contents \tF1|&About...|www.orvane.example|");
    // Ctrl+S saves the configuration rather than writing an empty document.
    int ctrlS = 0;
    // The last accelerator bound to Ctrl+S wins; if there is none, ctrlS stays 0 and the check
    // against Save fails.
    for (const auto& key : FrameResources::Accelerators())
        if (std::string(key.key) == "Ctrl+S")
            ctrlS = key.command;
    EXPECT_EQ(ctrlS, Save);
    // Prompt gives two parts separated by a newline, and gives null for a command without a
    // prompt, such as Properties.
    EXPECT_STREQ(FrameResources::Prompt(WriteConfiguration), "Send Configuration\nWrite Configuration");
    EXPECT_EQ(FrameResources::Prompt(Properties), nullptr);
    EXPECT_EQ(FrameResources::MenuIcon(Synchronize), 472);
}
