/*
 * Implements a family of readers that extends the Talvor USB reader with serial-sleep items and
 * caps-lock auto recognition, plus three subclasses that add items, relabel choices or rebuild the
 * registry. GetInterfaceKind sorts the interface value into kind 0, 1, 2 or the no-settings kind,
 * and commands, XML, rows and marks all branch on that kind together with HasSerialSleep and
 * HasCapsLockAutoWedge. Each constructor defines its items first and sets defaults last, so the
 * defaults see the final item set.
 */
#include "readers/MultiInterfaceReader.h"

#include "model/image/ConfigImageChoice.h"
#include "model/image/ConfigImageTalvor.h"
#include "model/items/ConfigSender.h"
#include "model/items/SettingsRows.h"
#include "ui/DialogControls.h"
#include "ui/GroupRows.h"

#include <iterator>

using readerkit::Table;
using namespace multicat;

CMultiInterfaceReader::CMultiInterfaceReader(int pdf, int softwareRelease, int classType,
                                             std::unique_ptr<CReaderSetup> setup)
    : CTalvorUsbReader(pdf, softwareRelease, classType, std::move(setup))
{
    readerkit::DefineItems(*this, Table(kItems));
    readerkit::ApplyChoices(*this, Table(kRelabels));
    // readerType comes from the class type passed in, so HasSerialSleep and DeviceTypeText depend
    // on the caller's value.
    readerType = classType;
    controlCharacterEmulation.SetEnabled(1);
    CMultiInterfaceReader::SetDefaults();
}

CMultiInterfaceReader::~CMultiInterfaceReader() = default;

bool CMultiInterfaceReader::HasSerialSleep() const
{
    return readerType == kNetrinType;
}

int CMultiInterfaceReader::HasCapsLockAutoWedge()
{
    return kindOfInterface.GetCurrent() == kIbmAtWedge ? 1 : 0;
}

int CMultiInterfaceReader::GetInterfaceKind()
{
    const int value = kindOfInterface.GetCurrent();
    // With ibmKeyboard set, only value 0 has settings (kind 0); every other value has none.
    if (ibmKeyboard)
        return value == 0 ? 0 : talvorusbcat::kNoSettingsKind;
    if (value <= kUsbKinds)
        return CTalvorUsbReader::GetInterfaceKind();
    // The pen value is tested before the wedge bound, so it answers 1 even if it lies within that
    // bound.
    if (value == kPenValue)
        return 1;
    return value <= kLastWedge ? 2 : talvorusbcat::kNoSettingsKind;
}

// --- Defaults ----------------------------------------------------------------------------------

void CMultiInterfaceReader::SetDefaults()
{
    // Order matters: the base defaults come first, then this model's items, then
    // kInheritedDefaults overwrites chosen inherited items.
    CTalvorReader::SetDefaults();
    readerkit::InitDefaults(*this, Table(kItems));
    readerkit::InitValues(*this, Table(kInheritedDefaults));
}

void CMultiInterfaceReader::ApplyDefaultSet(int set)
{
    SetDefaults();
    CTalvorReader::ApplyDefaultSet(set);
    // Loaded last, so the baud rate is kDefaultBaud whatever the set loaded.
    baudRate.LoadValue(kDefaultBaud);
}

int CMultiInterfaceReader::HasInterfaceChanges()
{
    if (CTalvorReader::HasInterfaceChanges() || !capsLockAutoRecognition.IsDefault())
        return 1;
    // The sleep items count as changes only on a model that has serial sleep.
    if (!HasSerialSleep())
        return 0;
    for (const CParamItem* item : {&serialSleepControl, &serialSleepEnableCharacter, &serialSleepDisableCharacter})
        if (!item->IsDefault())
            return 1;
    return 0;
}

// --- Commands and XML ------------------------------------------------------------------------------

void CMultiInterfaceReader::WriteInterfaceCommands(IConfigSender& sender)
{
    CReaderModel::WriteInterfaceCommands(sender);
    const int kind = GetInterfaceKind();
    if (kind == 0 && HasSerialSleep()) {
        // The characters follow "CS1" by position: none goes out while one is "Disabled".
        if (serialSleepEnableCharacter.GetCurrent() == kNoCharacter
            || serialSleepDisableCharacter.GetCurrent() == kNoCharacter)
            return;
        // Reached only when both characters are set, and the two characters follow only while the
        // control value is 1.
        serialSleepControl.AppendCommand(sender, 1);
        if (serialSleepControl.GetCurrent() == 1) {
            serialSleepEnableCharacter.AppendCommand(sender, 1);
            serialSleepDisableCharacter.AppendCommand(sender, 1);
        }
    } else if (kind == 2 && HasCapsLockAutoWedge()) {
        capsLockAutoRecognition.AppendCommand(sender, 1);
    }
}

void CMultiInterfaceReader::SaveInterfaceXml(IConfigSender& writer)
{
    CTalvorReader::SaveInterfaceXml(writer);
    // Saves the sleep items only for kind 0 on a sleep model; unlike the commands, it does not
    // check for kNoCharacter.
    if (GetInterfaceKind() != 0 || !HasSerialSleep())
        return;
    serialSleepControl.WriteXml(writer);
    if (serialSleepControl.GetCurrent() == 1) {
        serialSleepEnableCharacter.WriteXml(writer);
        serialSleepDisableCharacter.WriteXml(writer);
    }
}

void CMultiInterfaceReader::LoadInterfaceXml(const CReaderXmlScope& xml)
{
    CTalvorReader::LoadInterfaceXml(xml);
    // All four items are read whenever present, whatever the kind or model, so a later kind change
    // still has their values.
    LoadItemsXml(OwnGroupXml(xml, GroupCode::Interface),
                 {&capsLockAutoRecognition, &serialSleepControl, &serialSleepDisableCharacter,
                  &serialSleepEnableCharacter});
}

// --- Rows, marks, exchange and identity --------------------------------------------------------------

void CMultiInterfaceReader::FillInterfaceRows(ui::IGroupRows& item)
{
    CTalvorReader::FillInterfaceRows(item);
    const int kind = GetInterfaceKind();
    // Uses the same conditions as MarkInterfaceRows, so rows and marks stay matched.
    if (kind == 0 && HasSerialSleep())
        readerkit::FillRows(*this, item, Table(kSleepRows));
    else if (kind == 2 && HasCapsLockAutoWedge())
        settingsrows::AddRows(item, {{kCapsLockAutoRow, &capsLockAutoRecognition}});
}

void CMultiInterfaceReader::MarkInterfaceRows(ui::IGroupRows& item, int mode)
{
    CTalvorReader::MarkInterfaceRows(item, mode);
    const int kind = GetInterfaceKind();
    if (kind == 0 && HasSerialSleep())
        readerkit::MarkRows(*this, item, Table(kSleepRows), mode);
    else if (kind == 2 && HasCapsLockAutoWedge())
        settingsrows::MarkRows(item, {{kCapsLockAutoRow, &capsLockAutoRecognition}}, mode);
}

int CMultiInterfaceReader::ExchangeInterfaceControls(ui::IDialogControls& dialog, int page, int save)
{
    // A refused store on any page sets accepted to 0, but the later transfers still run.
    int accepted = CTalvorReader::ExchangeInterfaceControls(dialog, page, save);
    // Page 2 transfers caps-lock recognition even when the current wedge has no such option.
    if (page == 2 && !capsLockAutoRecognition.Transfer(dialog, save, 1))
        accepted = 0;
    if (page == 0 && HasSerialSleep()
        && !settingsrows::TransferAll(dialog, save,
                                      {&serialSleepControl, &serialSleepDisableCharacter, &serialSleepEnableCharacter}))
        accepted = 0;
    return accepted;
}

std::string CMultiInterfaceReader::DeviceTypeText() const
{
    // The first matching entry wins; a negative readerCharacter in the table matches any
    // character, so specific entries must come before it.
    for (const IdentityText& entry : kIdentityTexts)
        if (entry.type == readerType && (entry.readerCharacter < 0 || entry.readerCharacter == readerCharacter))
            return entry.text;
    return {};
}

void CMultiInterfaceReader::FillIdentityRows(ui::IGroupRows& item)
{
    readerkit::FillIdentity(*this, item, readerkit::kReaderIdentity, DeviceTypeText());
}

// --- Image, device query, availability ----------------------------------------------------------------

int CMultiInterfaceReader::ApplyConfigurationImage(const std::string& hex)
{
    return ApplyImageLayout(*this, ImageModelLine::MultiInterface, hex);
}

void CMultiInterfaceReader::ApplyWedgeSelectionImage2(Bytes keyboard, Bytes interfaceBytes)
{
    CTalvorUsbReader::ApplyWedgeSelectionImage2(keyboard, interfaceBytes);
    // Always loads 0 for caps-lock recognition after the base has read the wedge bytes.
    capsLockAutoRecognition.LoadValue(0);
}

void CMultiInterfaceReader::ApplyPackedSerialImage2(Bytes b)
{
    ApplyPackedSerial(b, -1);
}

void CMultiInterfaceReader::QueryDevice(int query, int)
{
    // The second parameter is ignored; each query uses a fresh multi-interface layout.
    CConfigImageMultiIf layout;
    QueryVirtualConnection(query, layout);
}

void CMultiInterfaceReader::UpdateAvailability()
{
    CTalvorUsbReader::UpdateAvailability();
    const int value = kindOfInterface.GetCurrent();
    // The base availability is set first and then overridden here.
    keyboardType.SetEnabled(HasKeyboardTypeWedge() ? 1 : 0);
    capsLockAutoRecognition.SetEnabled(HasCapsLockAutoWedge());
    // Example: value 2 disables Num Lock, Caps Lock and keyboard nationality, while value 4 leaves
    // all three enabled.
    const int usbKeyboard = value >= 1 && value <= 3;
    numLock.SetEnabled(usbKeyboard ? 0 : 1);
    capsLock.SetEnabled(usbKeyboard ? 0 : 1);
    keyboardNationality.SetEnabled(value != 2 ? 1 : 0);
}

int CMultiInterfaceReader::GetSerialBaud()
{
    const int value = baudRate.GetCurrent();
    // Any index outside kPortBauds, negative ones included, gives kOtherPortBaud.
    return value >= 0 && value < static_cast<int>(std::size(kPortBauds)) ? kPortBauds[value] : kOtherPortBaud;
}

// --- Pelmar ----------------------------------------------------------------------------------------

CPelmarReader::CPelmarReader(int pdf, int softwareRelease, int classType, std::unique_ptr<CReaderSetup> setup)
    : CMultiInterfaceReader(pdf, softwareRelease, classType, std::move(setup))
{
    readerkit::DefineItems(*this, Table(kPelmarItems));
    readerkit::ApplyChoices(*this, Table(kPelmarRelabels));
    readerkit::RebuildRegistry(*this, Table(kPelmarRegistry));
    // Pelmar items are defined before SetDefaults, so its defaults chain reaches them.
    CPelmarReader::SetDefaults();
}

CPelmarReader::~CPelmarReader() = default;

void CPelmarReader::SetDefaults()
{
    CMultiInterfaceReader::SetDefaults();
    // Runs after the multi-interface defaults, so Pelmar values overwrite them.
    readerkit::InitDefaults(*this, Table(kPelmarItems));
}

void CPelmarReader::ApplyReadingImage2(Bytes b)
{
    CTalvorReader::ApplyReadingImage2(b);
    // The extra Pelmar fields are read from the same bytes after the base has read its own.
    readerkit::ApplyImageFields(*this, b, Table(kPelmarReadingFields));
}

// --- Flintar ---------------------------------------------------------------------------------------

CFlintarReader::CFlintarReader(int pdf, int softwareRelease, int classType, std::unique_ptr<CReaderSetup> setup)
    : CMultiInterfaceReader(pdf, softwareRelease, classType, std::move(setup))
{
    aiming.Define(kAimingDef);
    readerkit::ApplyChoices(*this, Table(kFlintarRelabels));
    readerkit::RebuildRegistry(*this, Table(kFlintarRegistry));
    // Flintar has no defaults of its own; the redefined aiming item gets the multi-interface
    // defaults.
    CMultiInterfaceReader::SetDefaults();
}

CFlintarReader::~CFlintarReader() = default;

void CFlintarReader::ApplyReadingImage2(Bytes b)
{
    CTalvorReader::ApplyReadingImage2(b);
    // Bits 2 to 4 of byte 0 pick the table entry, index 0 to 7. For example b[0] = 0x14 gives
    // (0x14 >> 2) & 0x07 = 5.
    LoadImageValue(handHeldMode, kFlintarHandHeldByField[(b[0] >> 2) & 0x07]);
}

// --- Palmis ----------------------------------------------------------------------------------------

CPalmisReader::CPalmisReader(int pdf, int softwareRelease, int classType, std::unique_ptr<CReaderSetup> setup)
    : CMultiInterfaceReader(pdf, softwareRelease, classType, std::move(setup))
{
    // Palmis changes only the registry; its items and defaults are those of the multi-interface
    // reader.
    readerkit::RebuildRegistry(*this, Table(kPalmisRegistry));
    CMultiInterfaceReader::SetDefaults();
}

CPalmisReader::~CPalmisReader() = default;
