/*
 * Implements the Talvor base station, a Talvor reader model extended with cradle address stamping,
 * radio and gate dialogs, identity rows for the station and the gun it carries, extra tree nodes
 * and configuration image handlers. The constructor builds the base with the gun's release, then
 * sets the station's own release and installs the talvorbasecat tables for items, relabels,
 * groups, stamping members and registry before applying defaults. Several overrides skip
 * CTalvorReader and call CStandardReader or CAdvancedReader directly for the interface and tree
 * parts.
 */
#include "readers/TalvorBaseStation.h"

#include "model/image/ConfigImageChoice.h"
#include "model/items/ConfigSender.h"
#include "model/items/SettingsRows.h"
#include "ui/DialogControls.h"
#include "ui/GroupRows.h"

#include <vector>

using readerkit::ApplyImageFields;
using readerkit::Table;
using namespace talvorbasecat;

namespace {

// The pointers of a table of items, for the shared row and exchange helpers.
template <std::size_t N>
std::vector<CParamItem*> ItemsOf(M& model, const readerkit::Item<M> (&items)[N])
{
    // Each pointer is taken from model, so the list is only usable while that model lives.
    std::vector<CParamItem*> list;
    for (const readerkit::Item<M> item : items)
        list.push_back(&(model.*item));
    return list;
}

} // namespace

CTalvorBaseStation::CTalvorBaseStation(int pdf, int softwareRelease, int attachedRelease, int classType,
                                       std::unique_ptr<CReaderSetup> setup)
    : CTalvorReader(pdf, attachedRelease, classType, std::move(setup))
{
    this->softwareRelease = softwareRelease;
    // The tables go in before SetDefaults so that every item they define exists when the defaults
    // are applied.
    readerkit::DefineItems(*this, Table(kItems));
    readerkit::ApplyChoices(*this, Table(kRelabels));
    readerkit::AddGroups(*this, Table(kGroups));
    readerkit::AddMembers(*this, Table(kStampingMembers));
    readerkit::RebuildRegistry(*this, Table(kRegistry));
    // Called by qualified name so this class's version runs. It first resets the base, then this
    // class's items.
    CTalvorBaseStation::SetDefaults();
    readerType = kType;
}

CTalvorBaseStation::~CTalvorBaseStation() = default;

// --- Defaults ----------------------------------------------------------------------------------

void CTalvorBaseStation::SetDefaults()
{
    CTalvorReader::SetDefaults();
    readerkit::InitDefaults(*this, Table(kItems));
    // Ranges are set after InitDefaults on each address item: 0 to kMaxAddress.
    // ExchangeRadioControls checks against this range.
    for (const readerkit::Item<M> address : kAddresses)
        (this->*address).SetRange(0, kMaxAddress);
}

void CTalvorBaseStation::ApplyDefaultSet(int set)
{
    CTalvorReader::ApplyDefaultSet(set);
    // Sets outside 1 to kDefaultSetCount leave the stamping items alone. For example, set 0 does
    // only the base's work.
    if (set >= 1 && set <= talvorcat::kDefaultSetCount) {
        cradleAddressStamping.LoadValue(0);
        cradleAddressDelimiter.LoadValue(0);
    }
}

// --- Interface -----------------------------------------------------------------------------------

void CTalvorBaseStation::SaveInterfaceXml(IConfigSender& writer)
{
    CStandardReader::SaveInterfaceXml(writer);
    // The Standard reader's part carries NumLock too; files of the station hold it twice.
    if (GetInterfaceKind() == 2)
        numLock.WriteXml(writer);
    // Written whatever the interface kind, after the NumLock entry that kind 2 adds.
    interBlockDelay.WriteXml(writer);
}

void CTalvorBaseStation::FillInterfaceRows(ui::IGroupRows& item)
{
    // Goes straight to CStandardReader, passing over CTalvorReader's version.
    CStandardReader::FillInterfaceRows(item);
}

void CTalvorBaseStation::MarkInterfaceRows(ui::IGroupRows& item, int mode)
{
    CStandardReader::MarkInterfaceRows(item, mode);
}

int CTalvorBaseStation::ExchangeInterfaceControls(ui::IDialogControls& dialog, int page, int save)
{
    // Page 0 uses the Standard reader's exchange and every other page uses the Talvor reader's.
    // For example, page 1 goes to CTalvorReader.
    if (page == 0)
        return CStandardReader::ExchangeInterfaceControls(dialog, page, save);
    return CTalvorReader::ExchangeInterfaceControls(dialog, page, save);
}

// --- Address stamping ------------------------------------------------------------------------------

int CTalvorBaseStation::HasAddressStampingChanges()
{
    // Returns 1 as soon as any of the three stamping items differs from its default, otherwise 0.
    return !cradleAddressStamping.IsDefault() || !cradleAddressDelimiter.IsDefault()
                   || !addressDelimiterCharacter.IsDefault()
               ? 1
               : 0;
}

void CTalvorBaseStation::SaveAddressStampingXml(IConfigSender& writer)
{
    cradleAddressStamping.WriteXml(writer);
    cradleAddressDelimiter.WriteXml(writer);
    // The character is saved only with an enabled delimiter, the same rule
    // WriteAddressStampingCommands follows. Loading still accepts all three items.
    if (cradleAddressDelimiter.GetCurrent() == 1)
        addressDelimiterCharacter.WriteXml(writer);
}

void CTalvorBaseStation::LoadAddressStampingXml(const CReaderXmlScope& xml)
{
    LoadItemsXml(OwnGroupXml(xml, AddressStamping),
                 {&cradleAddressStamping, &cradleAddressDelimiter, &addressDelimiterCharacter});
}

void CTalvorBaseStation::WriteAddressStampingCommands(IConfigSender& sender)
{
    cradleAddressStamping.AppendCommand(sender, 1);
    cradleAddressDelimiter.AppendCommand(sender, 1);
    // "RV1" alone would make the reader take the next characters of the frame as the
    // delimiter: an enabled delimiter always carries its character, even "Disabled" (255).
    if (cradleAddressDelimiter.GetCurrent() == 1)
        addressDelimiterCharacter.AppendCommand(sender, 0);
}

int CTalvorBaseStation::ExchangeAddressStampingControls(ui::IDialogControls& dialog, int save)
{
    const int accepted = settingsrows::TransferAll(
        dialog, save, {&cradleAddressStamping, &cradleAddressDelimiter, &addressDelimiterCharacter});
    // The stamping controls are disabled on every call, whether the call loads the dialog or saves
    // it.
    settingsrows::EnableAll(dialog, kCradleStampingIds, false);
    return accepted;
}

// --- Radio and gate ------------------------------------------------------------------------------

int CTalvorBaseStation::ExchangeRadioControls(ui::IDialogControls& dialog, int save)
{
    // accepted starts from the base result and is cleared if the radio dialog items fail. A failed
    // address check returns 0 before any of this class's items are touched.
    int accepted = CReaderModel::ExchangeRadioControls(dialog, save);
    if (save) {
        // The addresses are tried on copies first: one out of range stores nothing at all.
        for (const readerkit::Item<M> address : kAddresses) {
            const CParamItem& item = this->*address;
            // The trial item takes a copy and the same control, so the dialog value is read into
            // the copy instead of the real address item.
            CParamItem trial;
            trial.CopyFrom(item);
            trial.SetControl(item.GetControlKind(), item.GetControlId());
            if (!trial.Transfer(dialog, 1, 0) || !trial.IsInRange())
                return 0;
        }
    }
    if (!settingsrows::TransferAll(dialog, save, ItemsOf(*this, kRadioDialog)))
        accepted = 0;
    return accepted;
}

int CTalvorBaseStation::ExchangeVeyraGateControls(ui::IDialogControls& dialog, int save)
{
    return settingsrows::TransferAll(dialog, save, ItemsOf(*this, kGateDialog));
}

// --- Rows and tree -------------------------------------------------------------------------------

void CTalvorBaseStation::FillStationIdentity(ui::IGroupRows& item, const char* deviceType)
{
    static constexpr readerkit::IdentityRow kStation[] = {
        {"Device Type", readerkit::Identity::DeviceType},
        {"Device Name", readerkit::Identity::DeviceName},
        {"Software Release", readerkit::Identity::ReleaseText},
        {"Answer", readerkit::Identity::Answer},
    };
    readerkit::FillIdentity(*this, item, kStation, deviceType);
}

void CTalvorBaseStation::FillIdentityRows(ui::IGroupRows& item)
{
    // The station's four identity rows come first and use kDeviceType.
    FillStationIdentity(item, kDeviceType);
    // With no answer from a gun, the station rows are all that is shown. Rows 4 to 8 appear only
    // once a gun has answered.
    if (attachedAnswer.empty())
        return;
    // An empty row separates the station's rows from the gun's rows.
    item.AddRow(4, "", "");
    item.AddRow(5, "Gun Name", attachedName);
    item.AddRow(6, "Software Release", attachedReleaseText);
    item.AddRow(7, "Answer", attachedAnswer);
    // Row 8 stays unset: the PDF row follows the gun's answer directly.
    item.AddRow(8, "PDF Reader", pdfFlag ? "Yes" : "No");
}

ui::TreeHandle CTalvorBaseStation::InsertTreeNodes(ui::ITreeNodes& tree)
{
    // CAdvancedReader builds the tree. The radio settings then go under the configuration node it
    // returns, which is also the node handed back to the caller.
    const ui::TreeHandle configuration = CAdvancedReader::InsertTreeNodes(tree);
    InsertRadioSettingsNodes(tree, configuration);
    return configuration;
}

ui::TreeHandle CTalvorBaseStation::InsertRadioSettingsNodes(ui::ITreeNodes& tree, ui::TreeHandle parent)
{
    // Both child nodes hang under settings, not under parent.
    const ui::TreeHandle settings =
        InsertTreeNode(tree, "ZR & GUN RADIO SETTINGS", kImageGroup, parent, StationGunRadio, 1);
    InsertTreeNode(tree, "RADIO PARAMETERS", kImageGroup, settings, Radio, 1);
    InsertTreeNode(tree, "VEYRAGATE\x99 PARAMETERS", kImageGate, settings, Gate, 1);
    return settings;
}

ui::TreeHandle CTalvorBaseStation::InsertExtraNodes(ui::ITreeNodes& tree, ui::TreeHandle parent)
{
    // Address stamping goes under the data format node that CAdvancedReader returns.
    const ui::TreeHandle dataFormat = CAdvancedReader::InsertExtraNodes(tree, parent);
    InsertTreeNode(tree, "ADDRESS STAMPING", kImageGroup, dataFormat, AddressStamping, 0);
    return dataFormat;
}

// --- Configuration image ---------------------------------------------------------------------------

int CTalvorBaseStation::ApplyConfigurationImage(const std::string& hex)
{
    // The station's image follows the station layout. The gun's image goes through
    // ApplyGunConfigurationImage instead.
    return ApplyImageLayout(*this, ImageModelLine::TalvorBaseStation, hex);
}

int CTalvorBaseStation::ApplyGunConfigurationImage(const std::string& hex)
{
    // Uses CTalvorReader's handler, so the gun's image follows the plain reader layout.
    return CTalvorReader::ApplyConfigurationImage(hex);
}

void CTalvorBaseStation::ApplyDataFormatFlagsImage2(Bytes b)
{
    ApplyImageFields(*this, b, Table(kDataFormatFields));
    // The delimiter state comes from byte 1: any value other than kNoCharacter enables it. For
    // example, b[1] = 255 gives 0 and b[1] = ',' gives 1.
    LoadImageValue(cradleAddressDelimiter, b[1] != kNoCharacter ? 1 : 0);
}

void CTalvorBaseStation::ApplyPackedSerialImage(Bytes b)
{
    // The template argument is CTalvorReader, the type that kSerialFields is applied through.
    ApplyImageFields<CTalvorReader>(*this, b, Table(kSerialFields));
}

void CTalvorBaseStation::ApplyWordImage(Bytes b)
{
    ApplyImageFields(*this, b, Table(kWordFields));
}
