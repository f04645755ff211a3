/*
 * Models a base station that is built on the radio gun model and then takes on its own release,
 * class type, items, relabels, groups and member order. The constructor runs the gun's setup with
 * the attached gun's release. It then switches to the station's release, which decides which
 * members exist, the cradle address default and whether the network tree appears. Dialog exchanges
 * try the range-checked numbers on copies first, so a refused OK stores nothing. The image
 * appliers decode the station's byte blocks into items: little-endian words for addresses,
 * 0xFF-ended lists for headers and terminators, and delimiter flags derived from their character
 * bytes.
 */
#include "readers/VorskBaseStation.h"

#include "model/image/ConfigImageChoice.h"
#include "model/image/ConfigImageDecoder.h"
#include "model/items/ConfigGroupSet.h"
#include "model/items/ParamGroup.h"
#include "model/items/SettingsRows.h"
#include "readers/IdentityWrite.h"
#include "ui/DialogControls.h"
#include "ui/GroupRows.h"

#include <vector>

namespace {

using namespace vorskbasecat;
using readerkit::Table;
using settingsrows::TransferAll;

constexpr int kChangesOnly = 1;
constexpr std::uint8_t kNoByte = 0xFF;

int Word(CReaderModel::Bytes b, int byte)
{
    // Little-endian word at an offset. Bytes 0x34, 0x12 give 0x1234 = 4660.
    return b[byte] + 256 * b[byte + 1];
}

// A list of at most eight characters, ended by 0xFF or by its eighth.
std::vector<int> ImageList(CReaderModel::Bytes b)
{
    // If the first byte is 0xFF the list is empty. Bytes 0x0D, 0xFF give {13}, and eight bytes
    // without 0xFF give all eight.
    std::vector<int> values;
    for (int i = 0; i < kListBytes && b[i] != kNoByte; ++i)
        values.push_back(b[i]);
    return values;
}

// Whether the dialog's value would be stored (the store checks the range), tried on a copy so
// that nothing is stored yet.
template <class Item>
bool StoreAccepted(ui::IDialogControls& dialog, const Item& item)
{
    Item probe;
    probe.CopyFrom(item);
    probe.SetControlKind(item.GetControlKind());
    // The stores are compared to 1 exactly; any other result counts as refused.
    return probe.Transfer(dialog, 1, 0) == 1;
}

// A station address or range as the image gives it: "UNDEFINED" or any number its four digits
// can carry. The range bounds what a dialog stores, not what the station reports.
void LoadAddress(CUndefParamItem& item, int value)
{
    // Only the upper bound is checked. Word adds unsigned bytes, so it cannot give a negative
    // value.
    if (value <= kMaxFourDigits)
        item.LoadValue(value);
}

} // namespace

CVorskBaseStation::CVorskBaseStation(int pdf, int softwareRelease, int attachedRelease, int classType,
                                     std::unique_ptr<CReaderSetup> setup)
    : CVorskRadioGun(pdf, attachedRelease, classType, std::move(setup))
{
    // From here on the station's release decides.
    readerType = classType;
    // The base constructor saw attachedRelease. Every release test after this point, in the member
    // list, defaults and tree, sees the station's release.
    this->softwareRelease = softwareRelease;
    DefineStationItems();
    readerkit::ApplyChoices(*this, Table(kRelabels));
    readerkit::AddGroups(*this, Table(kGroups));
    GetGroupSet().AddNamed(Operating, 0, kTimeStampingName, vorskguncat::kOperatingElement);
    RegisterStationMembers();
    // Inside a constructor a virtual call resolves to the class under construction anyway; the
    // qualified call just states which SetDefaults runs, after all items are defined and
    // registered.
    CVorskBaseStation::SetDefaults();
}

CVorskBaseStation::~CVorskBaseStation() = default;

void CVorskBaseStation::DefineStationItems()
{
    readerkit::DefineItems(*this, Table(kItems));
    readerkit::DefineItems(*this, Table(kIdentityItems));
    readerkit::ApplyChoices(*this, Table(kIdentityChoices));
    readerkit::InitDefaults(*this, Table(kIdentityItems));
    cradleAddress.Define(kCradleAddressDef);
    slaveMinAddressRange.Define(kSlaveMinDef);
    slaveMaxAddressRange.Define(kSlaveMaxDef);
    cradleMasterHeaders.Define(kMasterHeadersDef);
    cradleMasterTerminators.Define(kMasterTerminatorsDef);
}

void CVorskBaseStation::RegisterStationMembers()
{
    // The order of the rows of each group's list.
    std::vector<CParamItem*> members = {
        &cradleAddressStamping, &cradleAddressDelimiter, &cradleDelimiterCharacter, &gunAddressStamping,
        &gunAddressDelimiter,   &gunDelimiterCharacter,
        &cradleAddress,         &gunAddress,             &gunDestinationAddress,    &radioProtocolTimeOut,
        &powerOffTimeOut,       &beeperControlRadioResponse, &batteryType,          &singleStore,
    };
    // These two exist only from kNetworkRelease, so the list order, and with it each group's row
    // order, differs by release.
    if (softwareRelease >= kNetworkRelease)
        members.insert(members.end(), {&transmissionMode, &batchMode});
    members.insert(members.end(),
                   {&cradleOrVeyraGate, &minVeyraGateAddress, &maxVeyraGateAddress, &networkBaudRate, &warningMessage,
                    &slaveMaxAddressRange, &slaveMinAddressRange, &frameHoleOption, &cradleMasterHeaders,
                    &cradleMasterTerminators});
    for (CParamItem* item : members)
        GetMembers().Add(item);
    // The display items follow the station's own members, in their list order.
    for (CParamItem* item : Display().ListOrder())
        GetMembers().Add(item);
}

void CVorskBaseStation::SetDefaults()
{
    CVorskRadioGun::SetDefaults();
    readerkit::InitDefaults(*this, Table(kItems));
    readerkit::InitValues(*this, Table(kInheritedDefaults));
    // From kNetworkRelease on the cradle address starts "UNDEFINED"; before it, it starts at 0.
    cradleAddress.InitValue(softwareRelease >= kNetworkRelease ? kUndefined : 0);
    // cradleAddress is cast so the braced list has a single pointer type for the loop to deduce.
    for (CParamItem* address : {static_cast<CParamItem*>(&cradleAddress), &gunAddress, &gunDestinationAddress})
        address->SetRange(0, kMaxAddress);
    for (CUndefParamItem* range : {&slaveMinAddressRange, &slaveMaxAddressRange}) {
        range->InitValue(kUndefined);
        range->SetRange(0, kMaxSlaveAddress);
        // Both range bounds start "UNDEFINED", with the 4096 sentinel choice, and accept 0 to
        // kMaxSlaveAddress from a dialog.
        range->SetSentinelChoice(kSentinel4096);
    }
    cradleMasterHeaders.InitValues(0, nullptr);
    // Headers start empty; terminators start as the kMasterTerminators list.
    cradleMasterTerminators.InitValues(static_cast<int>(std::size(kMasterTerminators)), kMasterTerminators);
}

// --- Address stamping ------------------------------------------------------------------------------

int CVorskBaseStation::HasAddressStampingChanges()
{
    // The first of these four items that is not at its default answers 1. The two delimiter flags
    // are not part of this test.
    for (CParamItem* item : {&cradleAddressStamping, &cradleDelimiterCharacter, &gunAddressStamping,
                             &gunDelimiterCharacter})
        if (!item->IsDefault())
            return 1;
    return 0;
}

void CVorskBaseStation::SaveAddressStampingXml(IConfigSender& writer)
{
    cradleAddressStamping.WriteXml(writer);
    cradleAddressDelimiter.WriteXml(writer);
    // A delimiter character is saved only while its delimiter is on. The load below lists all six
    // items, including a character that the saved XML may not hold.
    if (cradleAddressDelimiter.GetCurrent() != 0)
        cradleDelimiterCharacter.WriteXml(writer);
    gunAddressStamping.WriteXml(writer);
    gunAddressDelimiter.WriteXml(writer);
    if (gunAddressDelimiter.GetCurrent() != 0)
        gunDelimiterCharacter.WriteXml(writer);
}

void CVorskBaseStation::WriteAddressStampingCommands(IConfigSender& sender)
{
    // The same gating as the XML save applies: each character is appended only while its delimiter
    // is on, and every item passes kChangesOnly (1).
    cradleAddressStamping.AppendCommand(sender, kChangesOnly);
    cradleAddressDelimiter.AppendCommand(sender, kChangesOnly);
    if (cradleAddressDelimiter.GetCurrent() != 0)
        cradleDelimiterCharacter.AppendCommand(sender, kChangesOnly);
    gunAddressStamping.AppendCommand(sender, kChangesOnly);
    gunAddressDelimiter.AppendCommand(sender, kChangesOnly);
    if (gunAddressDelimiter.GetCurrent() != 0)
        gunDelimiterCharacter.AppendCommand(sender, kChangesOnly);
}

void CVorskBaseStation::LoadAddressStampingXml(const CReaderXmlScope& xml)
{
    LoadItemsXml(OwnGroupXml(xml, AddressStamping),
                 {&cradleAddressStamping, &cradleAddressDelimiter, &cradleDelimiterCharacter, &gunAddressStamping,
                  &gunAddressDelimiter, &gunDelimiterCharacter});
}

int CVorskBaseStation::ExchangeAddressStampingControls(ui::IDialogControls& dialog, int save)
{
    return TransferAll(dialog, save,
                       {&cradleAddressStamping, &cradleAddressDelimiter, &cradleDelimiterCharacter, &gunAddressStamping,
                        &gunAddressDelimiter, &gunDelimiterCharacter});
}

// --- Identity ----------------------------------------------------------------------------------------

int CVorskBaseStation::HasOwnWriteProcedure()
{
    // Answers 1 when either identity pair is requested for writing.
    return identitywrite::AnyRequested({{&sendVorskKIdentity, &vorskKIdentity}, {&sendZrVorskIdentity, &zrVorskIdentity}})
               ? 1
               : 0;
}

int CVorskBaseStation::WriteOwnConfiguration(IConfigSender& sender)
{
    return identitywrite::Write(sender, "\nVorsk Identity: ", "~Vorsk Identity:",
                                {{&sendVorskKIdentity, &vorskKIdentity}, {&sendZrVorskIdentity, &zrVorskIdentity}});
}

void CVorskBaseStation::FillIdentityRows(ui::IGroupRows& item)
{
    item.AddRow(0, "Device Type", "ZR Vorsk");
    item.AddRow(1, "Device Name", deviceName);
    item.AddRow(2, "Software Release", softwareReleaseText);
    item.AddRow(3, "Answer", identificationAnswer);
    // Without an attached answer, only the station's four rows are shown.
    if (attachedAnswer.empty())
        return;
    // Row 4 is a blank separator between the station's rows and the attached unit's rows.
    item.AddRow(4, "", "");
    item.AddRow(5, "Device Name", attachedName);
    item.AddRow(6, "Software Release", attachedReleaseText);
    item.AddRow(7, "Software Release", attachedAnswer);
    // Right after the answer: a row left out before it would leave the list without this value.
    item.AddRow(8, "PDF Reader", pdfFlag ? "Yes" : "No");
}

void CVorskBaseStation::FillCradleGunIdentityRows(ui::IGroupRows& item)
{
    settingsrows::AddRows(item, {{0, &zrVorskIdentity}, {1, &vorskKIdentity}});
}

void CVorskBaseStation::MarkCradleGunIdentityRows(ui::IGroupRows& item, int mode)
{
    settingsrows::MarkRows(item, {{0, &zrVorskIdentity}, {1, &vorskKIdentity}}, mode);
}

int CVorskBaseStation::ExchangeCradleGunIdentityControls(ui::IDialogControls& dialog, int save)
{
    // A refused identity turns the result to 0, but the remaining transfers still run.
    int accepted = TransferAll(dialog, save, {&sendVorskKIdentity, &sendZrVorskIdentity});
    for (CParamItem* identity : {&zrVorskIdentity, &vorskKIdentity})
        if (!identity->Transfer(dialog, save, 0))
            accepted = 0;
    return accepted;
}

// --- Radio and network dialogs -------------------------------------------------------------------------

int CVorskBaseStation::ExchangeRadioControls(ui::IDialogControls& dialog, int save)
{
    // A refused OK stores nothing: every number is tried before the first value is stored.
    if (save
        && !(StoreAccepted(dialog, cradleAddress) && StoreAccepted(dialog, gunAddress)
             && StoreAccepted(dialog, gunDestinationAddress) && StoreAccepted(dialog, radioProtocolTimeOut)
             && StoreAccepted(dialog, powerOffTimeOut)))
        return 0;
    // The gun's radio page is exchanged first. The station's four items follow, and any refusal
    // makes the page answer 0.
    int accepted = CVorskRadioGun::ExchangeRadioControls(dialog, save);
    dialog.Enable(kTransmissionModeLabelId, true);
    if (!TransferAll(dialog, save, {&cradleAddress, &gunAddress, &gunDestinationAddress, &batteryType}))
        accepted = 0;
    return accepted;
}

int CVorskBaseStation::ExchangeNetworkControls(ui::IDialogControls& dialog, int save)
{
    // Only the two range bounds are tried first; the other network items are stored by TransferAll
    // as they come.
    if (save && !(StoreAccepted(dialog, slaveMinAddressRange) && StoreAccepted(dialog, slaveMaxAddressRange)))
        return 0;
    return TransferAll(dialog, save,
                       {&networkBaudRate, &frameHoleOption, &slaveMaxAddressRange, &slaveMinAddressRange,
                        &warningMessage, &cradleMasterHeaders, &cradleMasterTerminators});
}

// --- Tree ------------------------------------------------------------------------------------------------

ui::TreeHandle CVorskBaseStation::InsertTreeNodes(ui::ITreeNodes& tree)
{
    // Each helper adds its subtree under the configuration node the root returned, in this order.
    const ui::TreeHandle configuration = CReaderModel::InsertTreeNodes(tree);
    readerkit::InsertTree(*this, tree, configuration, kTree);
    InsertGunNodes(tree, configuration);
    InsertCodeSelectionNodes(tree, configuration);
    InsertAdvancedFormattingNodes(tree, configuration);
    InsertRadioSettingsNodes(tree, configuration);
    return configuration;
}

ui::TreeHandle CVorskBaseStation::InsertExtraNodes(ui::ITreeNodes& tree, ui::TreeHandle parent)
{
    const ui::TreeHandle dataFormat = CAdvancedReader::InsertExtraNodes(tree, parent);
    readerkit::InsertTree(*this, tree, dataFormat, kDataFormatTree);
    return dataFormat;
}

ui::TreeHandle CVorskBaseStation::InsertGunNodes(ui::ITreeNodes& tree, ui::TreeHandle parent)
{
    return readerkit::InsertTree(*this, tree, parent, kGunTree);
}

ui::TreeHandle CVorskBaseStation::InsertRadioSettingsNodes(ui::ITreeNodes& tree, ui::TreeHandle parent)
{
    const ui::TreeHandle settings =
        InsertTreeNode(tree, kRadioSettingsLabel, kImageGroup, parent, GroupCode::StationGunRadio, 1);
    readerkit::InsertTree(*this, tree, settings, kRadioTree);
    // The network subtree is added under the radio settings node only from kNetworkRelease.
    if (softwareRelease >= kNetworkRelease)
        readerkit::InsertTree(*this, tree, settings, kNetworkTree);
    return settings;
}

// --- Configuration image ---------------------------------------------------------------------------------

int CVorskBaseStation::ApplyConfigurationImage(const std::string& hex)
{
    return ApplyImageLayout(*this, ImageModelLine::VorskBaseStation, hex);
}

int CVorskBaseStation::ApplyGunConfigurationImage(const std::string& hex)
{
    // The gun's image goes through the radio gun's own layout instead of the station's.
    return CVorskRadioGun::ApplyConfigurationImage(hex);
}

void CVorskBaseStation::ApplyDataFormatFlagsImage(Bytes b)
{
    readerkit::ApplyImageFields(*this, b, Table(kDataFormatFlagFields));
    // A delimiter byte of 0xFF means no delimiter, so each flag follows whether its character byte
    // is set. ApplyCradleFormatImage derives both flags the same way.
    LoadImageValue(gunAddressDelimiter, b[kGunDelimiterByte] != kNoByte ? 1 : 0);
    LoadImageValue(cradleAddressDelimiter, b[kCradleDelimiterByte] != kNoByte ? 1 : 0);
}

void CVorskBaseStation::ApplyCradleFormatImage(Bytes b)
{
    readerkit::ApplyImageFields(*this, b, Table(kCradleFormatFields));
    LoadImageValue(gunAddressDelimiter, b[kGunDelimiterByte] != kNoByte ? 1 : 0);
    LoadImageValue(cradleAddressDelimiter, b[kCradleDelimiterByte] != kNoByte ? 1 : 0);
}

void CVorskBaseStation::ApplyStationIdentityImage(Bytes b)
{
    // The cradle address is a word at kCradleAddressByte; any value above four digits is dropped
    // and the item keeps what it had.
    LoadAddress(cradleAddress, Word(b, kCradleAddressByte));
    readerkit::ApplyImageFields(*this, b, Table(kStationIdentityFields));
}

void CVorskBaseStation::ApplyNetworkImage(Bytes b)
{
    // The network block holds the identity block as well, so it is applied first. The slave range
    // bounds then follow from the same bytes.
    ApplyStationIdentityImage(b);
    LoadAddress(slaveMinAddressRange, Word(b, kSlaveMinByte));
    LoadAddress(slaveMaxAddressRange, Word(b, kSlaveMaxByte));
}

void CVorskBaseStation::ApplyCradleSerialImage(Bytes b)
{
    readerkit::ApplyImageFields(*this, b, Table(kCradleSerialFields));
}

void CVorskBaseStation::ApplyCradleKeyboardImage(Bytes keyboard, Bytes interfaceBytes)
{
    readerkit::ApplyImageFields(*this, keyboard, Table(kCradleKeyboardFields));
    // The caps lock auto field is read only from kCapsLockAutoRelease on.
    if (softwareRelease >= kCapsLockAutoRelease)
        readerkit::ApplyImageFields(*this, keyboard, Table(kCradleCapsLockAutoField));
    readerkit::ApplyImageFields(*this, interfaceBytes, Table(kCradleInterfaceFields));
}

void CVorskBaseStation::ApplyCradleHeadersImage(Bytes b)
{
    // Four lists sit back to back, each kListBytes long. With eight-byte lists, they start at
    // bytes 0, 8, 16 and 24, and each one ends at its first 0xFF.
    LoadImageList(headers, ImageList(b));
    LoadImageList(terminators, ImageList(b + kListBytes));
    LoadImageList(cradleMasterHeaders, ImageList(b + 2 * kListBytes));
    LoadImageList(cradleMasterTerminators, ImageList(b + 3 * kListBytes));
}
