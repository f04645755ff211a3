/*
 * Maps command identifiers to icon theme names through a fixed table, and turns a name into a
 * QIcon through ThemeIcon. CommandIconName scans kPictures in order and returns the first row's
 * name for a command. CommandIcon passes that name on unchanged, which is null for a command with
 * no row.
 */
#include "shell/frame/CommandIcons.h"

#include "shell/frame/FrameCommands.h"
#include "ui/qt/ThemeIcon.h"

namespace {

using namespace FrameCommand;

struct CommandPicture {
    int command;
    const char* name;
};

// A toolbar command and its menu twin share the picture.
constexpr CommandPicture kPictures[] = {
    {NewReader, "document-new"},
    {ToolbarSave, "document-save"},
    {Save, "document-save"},
    {SendTo, "mail-send"},
    {ToolbarPrint, "document-print"},
    {Print, "document-print"},
    {SaveToRam, "quendrix-memory"},
    {SaveToEeprom, "media-flash"},
    {RestoreDefault, "document-revert"},
    {ToolbarProperties, "document-properties"},
    {Properties, "document-properties"},
    {ActivateTerminal, "utilities-terminal"},
    {ToolbarRead, "go-down"},
    {ReadConfiguration, "go-down"},
    {WriteConfiguration, "go-up"},
    {Synchronize, "view-refresh"},
    {AddressBook, "x-office-address-book"},
    {WriteToRemote, "network-transmit"},
    {StopListening, "process-stop"},
    {Contents, "help-contents"},
    {Undo, "edit-undo"},
    {ShowTarget, "edit-find"},
    {ShowChanges, "quendrix-rows-changed"},
    {ShowReport, "x-office-document"},
    {ShowDefault, "quendrix-rows-default"},
    {ShowRemoteLog, "text-x-generic"},
    {ShowRemoteChat, "user-available"},
    {DownloadFirmware, "application-x-firmware"},
    {DownloadRemoteFirmware, "quendrix-firmware-remote"},
    // The firmware bar's third button runs nothing and stays disabled: it shows the firmware
    // picture greyed rather than an empty square.
    {ToolbarUnused, "application-x-firmware"},
};

} // namespace

const char* CommandIconName(int command)
{
    // The scan is linear and the first match wins, so twins such as Save and ToolbarSave each need
    // their own row, here both naming document-save.
    for (const CommandPicture& picture : kPictures)
        if (picture.command == command)
            return picture.name;
    // Commands with no row end here, for example SaveAs, Exit and Options.
    return nullptr;
}

QIcon CommandIcon(int command)
{
    return ui::qt::ThemeIcon(CommandIconName(command));
}
