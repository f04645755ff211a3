/*
 * Builds the Vorsk radio gun's item set and moves its values between the model, device commands,
 * XML, settings rows, dialogs and the hex configuration image. The constructor fills the items
 * from the catalogue tables and sets the defaults. Time-stamping, display, power-save, radio and
 * gate groups each pair a command or XML writer with a loader and a dialog exchange. A dialog
 * exchange returns 0 when any of its controls refuses a value, but still transfers every control.
 * Image decoding goes through a layout; each area's bytes are then read through a field table,
 * with a few values derived by hand.
 */
#include "readers/VorskRadioGun.h"

#include "model/image/ConfigImageChoice.h"
#include "model/image/ConfigImageDecoder.h"
#include "model/items/SettingsRows.h"
#include "ui/DialogControls.h"
#include "ui/GroupRows.h"

namespace {

using namespace vorskguncat;
using readerkit::Table;
using settingsrows::TransferAll;

constexpr int kChangesOnly = 1;
// An image byte of 0xFF means nothing is set: all three key bytes at 0xFF clear the key pad, and a
// delimiter character of 0xFF turns the delimiter off.
constexpr std::uint8_t kNoByte = 0xFF;

// Enables the control before transferring it. Callers treat a 0 result as a refused value.
int TransferEnabled(ui::IDialogControls& dialog, CParamItem& item, int save)
{
    item.EnableControl(dialog, 1);
    return item.Transfer(dialog, save, 1);
}

} // namespace

CVorskRadioGun::CVorskRadioGun(int pdf, int softwareRelease, int classType, std::unique_ptr<CReaderSetup> setup)
    : CVorskReader(pdf, softwareRelease, classType, std::move(setup))
{
    // Items must be defined before their defaults, relabels and registry can refer to them.
    // SetDefaults does not reset the contrast item, so its default is set only here.
    readerkit::DefineItems(*this, Table(kItems));
    readerkit::DefineItems(*this, Table(kContrastItem));
    readerkit::InitDefaults(*this, Table(kContrastItem));
    readerkit::ApplyChoices(*this, Table(kRelabels));
    readerkit::RebuildRegistry(*this, Table(kRegistry));
    readerType = kGunType;
    // Qualified so the gun's own defaults are loaded while this base part is being built.
    CVorskRadioGun::SetDefaults();
}

CVorskRadioGun::~CVorskRadioGun() = default;

void CVorskRadioGun::SetDefaults()
{
    // The base runs first, so the table defaults override any value it gives the same items.
    CVorskReader::SetDefaults();
    readerkit::InitDefaults(*this, Table(kItems));
}

GunDisplayItems CVorskRadioGun::Display()
{
    // Built fresh on each call, so every display operation works on this object's current items.
    return {&displayFontSize, &displayBacklight,    &displayContrast,     &displayMode,   &displayKeyPad,
            &displayKeyPadLeft, &displayKeyPadCenter, &displayKeyPadRight, &displayTimeOut};
}

// --- Time stamping ---------------------------------------------------------------------------------

int CVorskRadioGun::HasOperatingChanges()
{
    // Returns 0 only when all three items are at their defaults; a changed format alone gives 1.
    return timeStampingFormat.IsDefault() && timeStampingDelimiter.IsDefault()
                   && timeStampingDelimiterCharacter.IsDefault()
               ? 0
               : 1;
}

void CVorskRadioGun::WriteOperatingCommands(IConfigSender& sender)
{
    timeStampingFormat.AppendCommand(sender, kChangesOnly);
    timeStampingDelimiter.AppendCommand(sender, kChangesOnly);
    // A changed character is not sent while the delimiter switch is 0.
    if (timeStampingDelimiter.GetCurrent() != 0)
        timeStampingDelimiterCharacter.AppendCommand(sender, kChangesOnly);
}

void CVorskRadioGun::SaveOperatingXml(IConfigSender& writer)
{
    timeStampingFormat.WriteXml(writer);
    timeStampingDelimiter.WriteXml(writer);
    if (timeStampingDelimiter.GetCurrent() != 0)
        timeStampingDelimiterCharacter.WriteXml(writer);
}

void CVorskRadioGun::LoadOperatingXml(const CReaderXmlScope& xml)
{
    // All three items are read, even when the saved delimiter is off.
    LoadItemsXml(xml.ModelPart(slaveFlag).Group(kOperatingElement),
                 {&timeStampingFormat, &timeStampingDelimiter, &timeStampingDelimiterCharacter});
}

void CVorskRadioGun::FillOperatingRows(ui::IGroupRows& item)
{
    settingsrows::AddRows(item, {{kFormatRow, &timeStampingFormat}});
    // The switch and the character share one row, which reads "Disabled" while the switch is 0.
    item.AddRow(kDelimiterRow, timeStampingDelimiterCharacter.GetName(),
                timeStampingDelimiter.GetCurrent() != 0 ? settingsrows::CurrentText(timeStampingDelimiterCharacter)
                                                        : "Disabled");
}

void CVorskRadioGun::MarkOperatingRows(ui::IGroupRows& item, int mode)
{
    settingsrows::MarkRows(item, {{kFormatRow, &timeStampingFormat}, {kDelimiterRow, &timeStampingDelimiterCharacter}},
                           mode);
}

int CVorskRadioGun::ExchangeOperatingControls(ui::IDialogControls& dialog, int save)
{
    return TransferAll(dialog, save, {&timeStampingFormat, &timeStampingDelimiter, &timeStampingDelimiterCharacter});
}

// --- Display -----------------------------------------------------------------------------------------

void CVorskRadioGun::WriteDisplayCommands(IConfigSender& sender)
{
    Display().WriteCommands(sender);
}

void CVorskRadioGun::SaveDisplayXml(IConfigSender& writer)
{
    Display().SaveXml(writer);
}

void CVorskRadioGun::LoadDisplayXml(const CReaderXmlScope& xml)
{
    Display().LoadXml(xml.ModelPart(slaveFlag).Group(kGunDisplayElement));
}

int CVorskRadioGun::ExchangeDisplayControls(ui::IDialogControls& dialog, int save)
{
    return Display().Exchange(dialog, save);
}

// --- Power save, radio and gate dialogs --------------------------------------------------------------

int CVorskRadioGun::ExchangePowerSaveControls(ui::IDialogControls& dialog, int save)
{
    // The result starts as the base result, and a later refusal clears it. There is no early
    // return, so the remaining controls are still transferred.
    int accepted = CVorskReader::ExchangePowerSaveControls(dialog, save);
    illuminatorLaserDriver.EnableControl(dialog, 0);
    settingsrows::EnableAll(dialog, kPowerSaveDisabledIds, false);
    if (!TransferAll(dialog, save, {&sleepTimeOut, &sleepEnabled}))
        accepted = 0;
    return accepted;
}

int CVorskRadioGun::ExchangeRadioControls(ui::IDialogControls& dialog, int save)
{
    int accepted = CVorskReader::ExchangeRadioControls(dialog, save);
    if (!TransferAll(dialog, save, {&radioProtocolTimeOut, &powerOffTimeOut, &beeperControlRadioResponse, &singleStore}))
        accepted = 0;
    if (!TransferEnabled(dialog, transmissionMode, save))
        accepted = 0;
    batchMode.EnableControl(dialog, 1);
    // The batch-mode label is enabled along with its control.
    dialog.Enable(kBatchModeLabelId, true);
    if (!batchMode.Transfer(dialog, save, 1))
        accepted = 0;
    return accepted;
}

int CVorskRadioGun::ExchangeVeyraGateControls(ui::IDialogControls& dialog, int save)
{
    return TransferAll(dialog, save, {&cradleOrVeyraGate, &minVeyraGateAddress, &maxVeyraGateAddress});
}

// --- Configuration image ------------------------------------------------------------------------------

int CVorskRadioGun::ApplyConfigurationImage(const std::string& hex)
{
    return ApplyImageLayout(*this, ImageModelLine::VorskRadioGun, hex);
}

void CVorskRadioGun::ApplyGunDisplayImage(Bytes b)
{
    readerkit::ApplyImageFields(*this, b, Table(kDisplayFields));
    // Only a key pad with none of its three keys set is forced to 0, overriding the value the
    // field table loaded.
    if (b[kFirstKeyByte] == kNoByte && b[kFirstKeyByte + 1] == kNoByte && b[kFirstKeyByte + 2] == kNoByte)
        LoadImageValue(displayKeyPad, 0);
}

void CVorskRadioGun::ApplyGunAddressImage(Bytes b)
{
    readerkit::ApplyImageFields(*this, b, Table(kAddressFields));
}

void CVorskRadioGun::ApplyGunReadingImage(Bytes b)
{
    readerkit::ApplyImageFields(*this, b, Table(kReadingFields));
}

void CVorskRadioGun::ApplyGunDecodingImage(Bytes b)
{
    readerkit::ApplyImageFields(*this, b, Table(kDecodingFields));
    // The bit is inverted: when it is set, overflowControl gets 0, and when it is clear, it gets
    // 1.
    LoadImageValue(overflowControl, ImageBit(b[0], kOverflowControlBit) ? 0 : 1);
}

void CVorskRadioGun::ApplyGunOperatingImage(Bytes b)
{
    readerkit::ApplyImageFields(*this, b, Table(kOperatingFields));
    // The delimiter switch has no bit of its own. It is 1 unless the character byte is 0xFF.
    LoadImageValue(timeStampingDelimiter, b[kDelimiterCharacterByte] != kNoByte ? 1 : 0);
}

void CVorskRadioGun::ApplyGunRadioImage(Bytes b)
{
    readerkit::ApplyImageFields(*this, b, Table(kRadioFields));
}
