/*
 * Implements the Talvor reader on top of the advanced reader. The constructor defines and relabels
 * the catalogue items, binds their controls, rebuilds the registry and ends with SetDefaults.
 * Commands, XML saving, settings rows, marks and the interface dialog all branch on the interface
 * kind: 0 serial, 1 pen, 2 wedge, anything else no settings. ControlCharWedgeApplies and
 * CapsLockAutoApplies gate the wedge extras in the same way for commands, rows and marks. The
 * image appliers each map one decoded area onto items through a field table.
 */
#include "readers/TalvorReader.h"

#include "model/image/ConfigImageChoice.h"
#include "model/image/ConfigImageDecoder.h"
#include "model/items/ConfigSender.h"
#include "model/items/ParamGroup.h"
#include "model/items/SettingsRows.h"
#include "model/readers/StandardReaderCatalogue.h"
#include "symbology/identifiers/CodeIdTable.h"
#include "ui/DialogControls.h"
#include "ui/GroupRows.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

using namespace talvorcat;
using readerkit::ApplyImageFields;
using settingsrows::TransferAll;

using readerkit::Table;

// Controls of the dialogs that the Talvor reader enables or disables.
constexpr int kLockGroupBoxId = 2082;
constexpr int kLockLabelIds[] = {2083, 2084};
constexpr int kSerialDelayEditId = 1745;
constexpr int kPenDelayLabelId = 1743;
constexpr int kIbmGroupBoxId = 1137;
constexpr int kIlluminatorIds[] = {1127, 1128};
constexpr int kPowerSaveEnabledIds[] = {1130, 1748, 1749};

// Transfers the item and leaves its control enabled.
int TransferEnabled(ui::IDialogControls& dialog, CParamItem& item, int save)
{
    // The control is enabled whether or not the value was accepted.
    const int accepted = item.Transfer(dialog, save, 1);
    item.EnableControl(dialog, 1);
    return accepted;
}

} // namespace

CTalvorReader::CTalvorReader(int pdf, int softwareRelease, int classType, std::unique_ptr<CReaderSetup> setup)
    : CAdvancedReader(pdf, softwareRelease, classType, std::move(setup))
{
    SetTriggerFlag(1);
    readerTechnology = kTechnology;

    // Order matters: items must exist before they are relabelled, bound to controls and added as
    // members.
    readerkit::DefineItems(*this, Table(kItems));
    readerkit::ApplyChoices(*this, Table(kRelabels));
    readerkit::ApplyControls(*this, Table(kControls));
    readerkit::AddMembers(*this, Table(kIbmMember));

    // Fixed before the registry rebuild; derived readers may store another type afterwards.
    readerType = kTalvorType;
    readerkit::RebuildRegistry(*this, Table(kRegistry));
    // This enabled flag is what the default dialog page tests before exchanging the emulation
    // control.
    controlCharacterEmulation.SetEnabled(softwareRelease >= kControlCharEnabledRelease ? 1 : 0);

    CTalvorReader::SetDefaults();
}

CTalvorReader::~CTalvorReader() = default;

// --- Defaults ----------------------------------------------------------------------------------

void CTalvorReader::SetDefaults()
{
    // Base defaults, then the Talvor items', then the Talvor values of inherited items, each layer
    // overriding the one before.
    CAdvancedReader::SetDefaults();
    readerkit::InitDefaults(*this, Table(kItems));
    readerkit::InitValues(*this, Table(kInheritedDefaults));
}

void CTalvorReader::ApplyDefaultSet(int set)
{
    // Only sets 1 to kDefaultSetCount do anything; any other number changes nothing.
    if (set < 1 || set > kDefaultSetCount)
        return;
    readerkit::LoadValues(*this, Table(kDefaultSetCommon));
    const int none = 0;
    // Every set starts from no header and a single carriage return (13) as terminator, with field
    // identifiers and character replacement off.
    headers.LoadValues(0, &none);
    const int carriageReturn = 13;
    terminators.LoadValues(1, &carriageReturn);
    for (CParamItem& item : fieldCodeIdentifier)
        item.LoadValue(0);
    for (CParamItem& item : characterReplacementState)
        item.LoadValue(0);
    // Set 1 keeps only the common values; sets 2 and 3 add their own tables over them.
    if (set == 2)
        readerkit::LoadValues(*this, Table(kDefaultSetFujitsu));
    else if (set == 3)
        readerkit::LoadValues(*this, Table(kDefaultSetIcl));

    // The custom identifiers of the set, both characters per code of the table.
    const CCodeIdTable* table = GetCodeIdTable();
    // Without a code identifier table the custom identifiers keep their values, though the loads
    // above have already happened.
    if (!table)
        return;
    // Each row gives two entries, both characters of one code, from column set - 1; e.g. set 3,
    // row 0 fills pairs[0] and pairs[1] from GetIdentifier(0, 0, 2) and GetIdentifier(0, 1, 2).
    const int rows = std::min(codeCount, stdreadercat::kMaxCodeRows);
    std::vector<int> pairs;
    for (int row = 0; row < rows; ++row) {
        pairs.push_back(CodeIdentifierValue(table->GetIdentifier(row, 0, set - 1)));
        pairs.push_back(CodeIdentifierValue(table->GetIdentifier(row, 1, set - 1)));
    }
    customCodeIdentifier.LoadValues(rows, pairs.data());
}

// --- Change tests ------------------------------------------------------------------------------

int CTalvorReader::HasInterfaceChanges()
{
    // Any one of the base changes, a non-default inter-block delay or a non-default caps-lock
    // recognition counts as a change.
    return CAdvancedReader::HasInterfaceChanges() || !interBlockDelay.IsDefault()
                   || !capsLockAutoRecognition.IsDefault()
               ? 1
               : 0;
}

int CTalvorReader::HasDataFormatChanges()
{
    // The IBM formatting item counts only on an IBM keyboard.
    return CStandardReader::HasDataFormatChanges() || (ibmKeyboard && !ibmDataFormatting.IsDefault()) ? 1 : 0;
}

// --- Commands ------------------------------------------------------------------------------------

void CTalvorReader::WriteDataFormatCommands(IConfigSender& sender)
{
    CStandardReader::WriteDataFormatCommands(sender);
    if (ibmKeyboard)
        ibmDataFormatting.AppendCommand(sender, 1);
}

bool CTalvorReader::ControlCharWedgeApplies() const
{
    // Types 2 and 11 need release 202 or later; types 15 to 18 qualify at any release. E.g. type
    // 11 at release 201 gives false.
    const int type = readerType;
    return ((type == 2 || type == 11) && softwareRelease >= 202) || (type >= 15 && type <= 18);
}

bool CTalvorReader::CapsLockAutoApplies() const
{
    return readerType == kTalvorType && softwareRelease >= kCapsLockAutoRelease;
}

void CTalvorReader::WriteWedgeCommands(IConfigSender& sender)
{
    CStandardReader::WriteWedgeCommands(sender);
    if (ControlCharWedgeApplies())
        controlCharacterEmulation.AppendCommand(sender, 1);
    // Caps-lock recognition needs both the release rule and a wedge that supports it.
    if (CapsLockAutoApplies() && HasCapsLockAutoWedge())
        capsLockAutoRecognition.AppendCommand(sender, 1);
}

void CTalvorReader::WritePenCommands(IConfigSender& sender)
{
    CStandardReader::WritePenCommands(sender);
    // The pen interface always sends the inter-block delay.
    interBlockDelay.AppendCommand(sender, 1);
}

void CTalvorReader::WriteSerialCommands(IConfigSender& sender)
{
    // The reader model's serial commands are called directly, not the Standard or advanced
    // reader's.
    CReaderModel::WriteSerialCommands(sender);
    fifoMode.AppendCommand(sender, 1);
    ackNackProtocol.AppendCommand(sender, 1);
    // A "Disabled" character would leave the reader waiting for the character it lacks.
    if (serialTriggerEnableCharacter.GetCurrent() == kNoCharacter
        || serialTriggerDisableCharacter.GetCurrent() == kNoCharacter)
        return;
    // The lock switch goes out only when both characters are set, and the characters only when the
    // lock is on.
    serialTriggerLock.AppendCommand(sender, 1);
    if (serialTriggerLock.GetCurrent() == 1) {
        serialTriggerEnableCharacter.AppendCommand(sender, 1);
        serialTriggerDisableCharacter.AppendCommand(sender, 1);
    }
}

// --- XML -----------------------------------------------------------------------------------------

void CTalvorReader::SaveInterfaceXml(IConfigSender& writer)
{
    switch (GetInterfaceKind()) {
    case 0:
        CReaderModel::SaveInterfaceXml(writer);
        // The serial interface saves the model's elements plus its five own serial items.
        for (CParamItem* item : {&fifoMode, &ackNackProtocol, &serialTriggerLock, &serialTriggerEnableCharacter,
                                 &serialTriggerDisableCharacter})
            item->WriteXml(writer);
        break;
    case 1:
        CStandardReader::SaveInterfaceXml(writer);
        interBlockDelay.WriteXml(writer);
        break;
    case 2:
        // The Standard reader's part carries NumLock too; the second copy is the file format.
        CStandardReader::SaveInterfaceXml(writer);
        numLock.WriteXml(writer);
        // Caps-lock recognition is saved whenever the wedge supports it, without the release test
        // that the commands use.
        if (HasCapsLockAutoWedge())
            capsLockAutoRecognition.WriteXml(writer);
        break;
    default:
        // An interface without settings (the IBM protocols, USB-IBM) still names itself, or a
        // file would lose the choice.
        kindOfInterface.WriteXml(writer);
        break;
    }
}

void CTalvorReader::SaveDataFormatXml(IConfigSender& writer)
{
    CStandardReader::SaveDataFormatXml(writer);
    // The IBM formatting item is saved only for an IBM keyboard.
    if (ibmKeyboard)
        ibmDataFormatting.WriteXml(writer);
}

void CTalvorReader::LoadInterfaceXml(const CReaderXmlScope& xml)
{
    CAdvancedReader::LoadInterfaceXml(xml);
    // Both items are read from the Interface group whatever the interface kind.
    LoadItemsXml(OwnGroupXml(xml, GroupCode::Interface), {&interBlockDelay, &capsLockAutoRecognition});
}

void CTalvorReader::LoadDataFormatXml(const CReaderXmlScope& xml)
{
    CStandardReader::LoadDataFormatXml(xml);
    // Read whatever the IBM flag says: a file of an IBM reader keeps its choice.
    LoadItemXml(ibmDataFormatting, OwnGroupXml(xml, GroupCode::DataFormat));
}

// --- Settings rows and marks -------------------------------------------------------------------------

void CTalvorReader::FillInterfaceRows(ui::IGroupRows& item)
{
    switch (GetInterfaceKind()) {
    case 0:
        CReaderModel::FillInterfaceRows(item);
        // The serial rows come from the catalogue table after the model's own rows.
        readerkit::FillRows(*this, item, Table(kSerialRows));
        break;
    case 1: CStandardReader::FillInterfaceRows(item); break;
    case 2:
        CStandardReader::FillInterfaceRows(item);
        if (ControlCharWedgeApplies())
            settingsrows::AddRows(item, {{kControlCharRow, &controlCharacterEmulation}});
        if (CapsLockAutoApplies() && HasCapsLockAutoWedge())
            settingsrows::AddRows(item, {{kCapsLockAutoRow, &capsLockAutoRecognition}});
        break;
    default: break;
    }
}

void CTalvorReader::MarkInterfaceRows(ui::IGroupRows& item, int mode)
{
    switch (GetInterfaceKind()) {
    case 0:
        CReaderModel::MarkInterfaceRows(item, mode);
        readerkit::MarkRows(*this, item, Table(kSerialRows), mode);
        break;
    case 1: CStandardReader::MarkInterfaceRows(item, mode); break;
    case 2:
        CStandardReader::MarkInterfaceRows(item, mode);
        if (ControlCharWedgeApplies())
            settingsrows::MarkRows(item, {{kControlCharRow, &controlCharacterEmulation}}, mode);
        // The row listed above gets its mark too.
        if (CapsLockAutoApplies() && HasCapsLockAutoWedge())
            settingsrows::MarkRows(item, {{kCapsLockAutoRow, &capsLockAutoRecognition}}, mode);
        break;
    default: break;
    }
}

void CTalvorReader::FillIdentityRows(ui::IGroupRows& item)
{
    readerkit::FillIdentity(*this, item, readerkit::kReaderIdentity, "Talvor Reader");
}

// --- Dialog exchange -------------------------------------------------------------------------------

int CTalvorReader::ExchangeInterfaceControls(ui::IDialogControls& dialog, int page, int save)
{
    // Each refused transfer clears accepted but the exchange goes on, so every control is still
    // exchanged.
    int accepted = 1;
    switch (page) {
    case 0: {
        accepted = CReaderModel::ExchangeInterfaceControls(dialog, page, save);
        // The character delay is bound to the serial page's edit before it transfers.
        characterDelay.SetControlId(kSerialDelayEditId);
        if (!TransferAll(dialog, save, {&characterDelay, &rxTimeout, &ackNackProtocol}))
            accepted = 0;
        // On that type FIFO mode is disabled yet still exchanged.
        if (readerType == kNoFifoType) {
            fifoMode.SetEnabled(0);
            if (!fifoMode.Transfer(dialog, save, 1))
                accepted = 0;
        } else {
            // ACK/NACK was stored just above, so the test below sees its new value: turning FIFO
            // on with ACK/NACK on restores the earlier FIFO value and refuses.
            const int fifoBefore = fifoMode.GetCurrent();
            if (!fifoMode.Transfer(dialog, save, 1))
                accepted = 0;
            if (save && fifoMode.GetCurrent() == 1 && ackNackProtocol.GetCurrent() == 1) {
                // FIFO mode and ACK/NACK are never enabled together.
                fifoMode.SetValue(fifoBefore, 1);
                accepted = 0;
            }
        }
        // The lock controls are enabled explicitly, whatever the base exchange did to them.
        dialog.Enable(kLockGroupBoxId, true);
        for (CParamItem* lock : {&serialTriggerLock, &serialTriggerEnableCharacter, &serialTriggerDisableCharacter})
            if (!TransferEnabled(dialog, *lock, save))
                accepted = 0;
        settingsrows::EnableAll(dialog, kLockLabelIds, true);
        break;
    }
    case 1:
        accepted = CStandardReader::ExchangeInterfaceControls(dialog, page, save);
        if (!TransferEnabled(dialog, interBlockDelay, save))
            accepted = 0;
        dialog.Enable(kPenDelayLabelId, true);
        break;
    case 2:
        // The wedge page enables caps-lock recognition only where the wedge supports it, and only
        // for releases that have the item.
        accepted = CAdvancedReader::ExchangeInterfaceControls(dialog, page, save);
        if (CapsLockAutoApplies()) {
            capsLockAutoRecognition.SetEnabled(HasCapsLockAutoWedge());
            if (!capsLockAutoRecognition.Transfer(dialog, save, 1))
                accepted = 0;
        }
        break;
    default:
        // Control-character emulation is exchanged only when the constructor enabled it by
        // release.
        accepted = CStandardReader::ExchangeInterfaceControls(dialog, page, save);
        if (controlCharacterEmulation.IsEnabled() && !controlCharacterEmulation.Transfer(dialog, save, 1))
            accepted = 0;
        break;
    }
    return accepted;
}

// The three exchanges below answer the stores' result, so that a refused value keeps its dialog
// open with its message instead of being dropped.

int CTalvorReader::ExchangeDataFormatControls(ui::IDialogControls& dialog, int save)
{
    int accepted = CAdvancedReader::ExchangeDataFormatControls(dialog, save);
    // The IBM group box and formatting control are shown and exchanged only on an IBM keyboard.
    if (ibmKeyboard) {
        dialog.Show(kIbmGroupBoxId, true);
        ibmDataFormatting.ShowControl(dialog, 1);
        if (!ibmDataFormatting.Transfer(dialog, save, 1))
            accepted = 0;
    }
    return accepted;
}

int CTalvorReader::ExchangePowerSaveControls(ui::IDialogControls& dialog, int save)
{
    int accepted = CAdvancedReader::ExchangePowerSaveControls(dialog, save);
    // The illuminator controls are disabled; standby, scan rate and the listed power-save controls
    // are enabled.
    settingsrows::EnableAll(dialog, kIlluminatorIds, false);
    if (!TransferEnabled(dialog, standby, save))
        accepted = 0;
    settingsrows::EnableAll(dialog, kPowerSaveEnabledIds, true);
    if (!TransferEnabled(dialog, scanRate, save))
        accepted = 0;
    return accepted;
}

int CTalvorReader::ExchangeReadingControls(ui::IDialogControls& dialog, int save)
{
    int accepted = CReaderModel::ExchangeReadingControls(dialog, save);
    if (!TransferAll(dialog, save,
                     {&flashOnDuration, &flashOffDuration, &operatingMode, &handHeldMode, &standMode, &beeperType,
                      &beeperLength, &goodReadSpotDuration}))
        accepted = 0;
    // The PDF intensity control is enabled only for pdfFlag 1 but is exchanged either way.
    pdfDecodingRecognitionIntensity.SetEnabled(pdfFlag == 1 ? 1 : 0);
    if (!pdfDecodingRecognitionIntensity.Transfer(dialog, save, 1))
        accepted = 0;
    return accepted;
}

// --- Configuration image ---------------------------------------------------------------------------

int CTalvorReader::ApplyConfigurationImage(const std::string& hex)
{
    // The Talvor line of the layout table decides which areas are decoded and which appliers run.
    return ApplyImageLayout(*this, ImageModelLine::Talvor, hex);
}

void CTalvorReader::ApplyCodeIdentifierImage(Bytes b)
{
    ApplyImageFields(*this, b, Table(kCodeIdentifierFields));
}

void CTalvorReader::ApplySerialExtrasImage(Bytes b)
{
    ApplyImageFields(*this, b, Table(kSerialExtrasFields));
}

void CTalvorReader::ApplyWordFieldsImage(Bytes b)
{
    ApplyImageFields(*this, b, Table(kWordFields));
}

void CTalvorReader::ApplyPackedSerial(Bytes b, int baudAdd)
{
    // A rate the list lacks (a field below the shift) leaves the baud rate as it was.
    LoadImageValue(baudRate, (b[0] & 0x0F) + baudAdd);
    // The packed fields are applied after the baud rate, which is the low four bits of byte 0 plus
    // baudAdd; e.g. 5 with baudAdd 0 gives index 5.
    ApplyImageFields(*this, b, Table(kPackedSerialFields));
    // The lock is derived: off only when both trigger characters are at their defaults.
    LoadImageValue(serialTriggerLock,
                   serialTriggerEnableCharacter.IsDefault() && serialTriggerDisableCharacter.IsDefault() ? 0 : 1);
}

void CTalvorReader::ApplyPackedSerialImage2(Bytes b)
{
    // This layout adds no shift to the baud index.
    ApplyPackedSerial(b, 0);
}

void CTalvorReader::ApplyReadingImage2(Bytes b)
{
    ApplyImageFields(*this, b, Table(kReadingFields));
}

void CTalvorReader::ApplyWedgeSelectionImage(Bytes keyboard, Bytes interfaceBytes)
{
    ApplyImageFields(*this, keyboard, Table(kWedgeKeyboardFields));
    ApplyImageFields(*this, interfaceBytes, Table(kWedgeInterfaceFields));
}

void CTalvorReader::ApplyWedgeSelectionImage2(Bytes keyboard, Bytes interfaceBytes)
{
    // The qualified call keeps a derived override out; the caps-lock field is then read from the
    // same keyboard bytes.
    CTalvorReader::ApplyWedgeSelectionImage(keyboard, interfaceBytes);
    ApplyImageFields(*this, keyboard, Table(kCapsLockAutoField));
}

void CTalvorReader::ApplyBeeperImage2(Bytes b)
{
    ApplyImageFields(*this, b, Table(kBeeperFields));
}

void CTalvorReader::ApplyInterfaceKindImage4(Bytes b)
{
    // 2 keeps the choice; 3 is the pen; anything else the serial interface.
    if (b[0] == 2)
        return;
    // E.g. 3 gives the pen (1); 0, 1 or 4 give serial (0); 2 has already returned.
    LoadImageValue(kindOfInterface, b[0] == 3 ? 1 : 0);
}

// --- Availability ----------------------------------------------------------------------------------

void CTalvorReader::UpdateAvailability()
{
    CReaderModel::UpdateAvailability();
    // For the Talvor type caps-lock recognition is enabled again by release; other types keep what
    // the model set.
    if (readerType == kTalvorType)
        capsLockAutoRecognition.SetEnabled(softwareRelease >= kCapsLockAutoRelease ? 1 : 0);
}
