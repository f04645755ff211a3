/*
 * Implements the base reader model. It owns its code-identifier table, member registry, group set,
 * setup and optional attached model. It drives its root parameter items from the catalogue table
 * readercat::kRootItems by index, pairing each item from RootItems with the catalogue row of the
 * same position, so both must list items in the same order. Construction defines the items,
 * registers members and then sets defaults. Change tests go through FindGroupFamily to a family's
 * own test or to a scan of registered members by page.
 */
#include "model/readers/ReaderModel.h"

#include "model/items/ConfigGroupSet.h"
#include "model/items/GroupCodes.h"
#include "model/items/ParamGroup.h"
#include "model/items/QuendryxException.h"
#include "model/readers/ReaderModelCatalogue.h"
#include "model/readers/ReaderSetup.h"
#include "symbology/identifiers/CodeIdTable.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace {

// Only the counts are checked here; the order RootItems gives must still follow the catalogue rows
// by hand.
static_assert(std::size(readercat::kRootItems) == CReaderModel::kRootItemCount);
static_assert(readercat::kInterfaceItemCount == CReaderModel::kInterfaceItemCount);

// Shared by every model, not kept per instance.
int s_viewPrinting = 0;

} // namespace

CReaderModel::CReaderModel(int pdf, int softwareRelease, int classType, std::unique_ptr<CReaderSetup> readerSetup)
    : classType(classType), softwareRelease(softwareRelease)
{
    // Any pdf other than 1 builds the table as non-PDF; codeCount is 0 when no table is made.
    codeIdTable = CreateCodeIdTable(classType, softwareRelease, pdf == 1 ? 1 : 0);
    codeCount = codeIdTable ? codeIdTable->GetRowCount() : 0;
    members = std::make_unique<CParamGroup>(0, "READER MEMEBERS");
    groups = std::make_unique<CConfigGroupSet>();

    // A default setup replaces a null one, so setup is never null after this line.
    setup = readerSetup ? std::move(readerSetup) : std::make_unique<CReaderSetup>();
    ibmKeyboard = setup->ibm == 1 ? 1 : 0;
    readerTechnology = setup->readerTechnology;
    triggerFlag = setup->trigger;
    virtualConnection = 0;

    // Needs classType and softwareRelease, already set by the initializer list, to decide on the
    // always-on handshake choice.
    DefineRootItems();

    savingFlag = 0;
    headerLimit = 4;
    terminatorLimit = 4;
    readerType = -1;
    deviceName = "STANDARD READER";
    gunAnswerFlag = 0;
    pdfFlag = pdf == 1 ? 1 : 0;
    readerCharacter = 0;
    defaultSet.SetControl(ControlKind::Combo, 1579);
    // GetDefaultSetCount counts these labels, so the base model reports one default set.
    defaultSet.AddChoice("Standard Default", nullptr);

    for (int code : {GroupCode::Interface, GroupCode::DataFormat, GroupCode::Reading, GroupCode::Decoding,
                     GroupCode::CodeSelection})
        groups->Add(code, 0);
    // Runs after triggerFlag is set, since the trigger signal is registered only when it is
    // nonzero.
    RegisterRootMembers();

    extendedAdvancedFormatting = 0;
    // The qualified call runs this class's SetDefaults, after every item is defined.
    CReaderModel::SetDefaults();
}

CReaderModel::~CReaderModel()
{
    codeIdTable.reset();
    members.reset();
    setup.reset();
    attachedModel.reset();
    groups.reset();
}

std::array<CParamItem*, CReaderModel::kRootItemCount> CReaderModel::RootItems()
{
    // The first kInterfaceItemCount entries are the interface items, which InterfaceItems copies;
    // entry i pairs with kRootItems[i].
    return {&kindOfInterface, &baudRate,       &parity,         &dataBits,        &stopBits,
            &handShaking,     &characterDelay, &rxTimeout,      &keyboardType,    &keyboardNationality,
            &capsLock,        &codeDelay,      &numLock,        &controlCharacterEmulation,
            &conversionToCode39, &outputLevel, &idleLevel,      &outputPulse,     &overflow,
            &codeIdentifier,  &headers,        &terminators,    &triggerSignal,   &triggerTimeOut,
            &readPerCycle,    &safetyTime,     &beeperIntensity, &beeperTone,     &inkSpread,
            &overflowControl, &interdigitControl};
}

std::array<CParamItem*, CReaderModel::kInterfaceItemCount> CReaderModel::InterfaceItems()
{
    std::array<CParamItem*, kInterfaceItemCount> list{};
    const auto all = RootItems();
    std::copy_n(all.begin(), list.size(), list.begin());
    return list;
}

void CReaderModel::DefineRootItems()
{
    const auto items = RootItems();
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i]->Define(readercat::kRootItems[i].def);
    // The always-on choice is appended after Define, so it becomes the last handshake choice.
    if (readercat::OffersAlwaysOnHandshake(classType, softwareRelease))
        handShaking.AddChoice(readercat::kAlwaysOn.label, readercat::kAlwaysOn.code);
}

void CReaderModel::RegisterRootMembers()
{
    const auto items = RootItems();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!readercat::kRootItems[i].registered)
            continue;
        // Left out without a trigger; SetTriggerFlag inserts it later.
        if (items[i] == &triggerSignal && !triggerFlag)
            continue;
        members->Add(items[i]);
    }
}

void CReaderModel::SetTriggerFlag(int trigger)
{
    triggerFlag = trigger;
    int signalAt = -1;
    int timeOutAt = -1;
    // Only the first TriggerTimeOut position is kept.
    for (int i = 0; i < members->Count(); ++i) {
        if (members->GetAt(i) == &triggerSignal)
            signalAt = i;
        else if (members->GetAt(i) == &triggerTimeOut && timeOutAt < 0)
            timeOutAt = i;
    }
    // Turning the trigger off removes the signal; turning it on when the signal is already
    // registered changes nothing.
    if (!trigger) {
        if (signalAt >= 0)
            members->RemoveAt(signalAt);
        return;
    }
    if (signalAt >= 0)
        return;
    // The registry only appends: move the members from TriggerTimeOut on behind the signal.
    std::vector<IParamMember*> tail;
    if (timeOutAt >= 0) {
        // Example: members [A, TimeOut, B] become tail [TimeOut, B] and members [A], then [A,
        // Signal, TimeOut, B]. Without TimeOut the signal is appended last.
        while (members->Count() > timeOutAt) {
            tail.push_back(members->GetAt(timeOutAt));
            members->RemoveAt(timeOutAt);
        }
    }
    members->Add(&triggerSignal);
    for (IParamMember* member : tail)
        members->Add(member);
}

void CReaderModel::SetAttachedModel(std::unique_ptr<CReaderModel> model)
{
    attachedModel = std::move(model);
    // A null model clears the attachment but leaves masterFlag and hasAttached as they were.
    if (attachedModel) {
        masterFlag = 1;
        hasAttached = 1;
        attachedModel->slaveFlag = 1;
    }
}

void CReaderModel::SetViewPrinting(int printing)
{
    s_viewPrinting = printing;
}

int CReaderModel::IsViewPrinting()
{
    return s_viewPrinting;
}

// --- Interface predicates --------------------------------------------------------------------

int CReaderModel::HasCapsLockAutoWedge()
{
    return kindOfInterface.GetCurrent() == 2 ? 1 : 0;
}

int CReaderModel::IsUsbKeyboardInterface()
{
    return 0;
}

int CReaderModel::IsUsbComInterface()
{
    return 0;
}

int CReaderModel::GetInterfaceKind()
{
    const int kind = kindOfInterface.GetCurrent();
    // Kinds 0 and 1 pass through and any other kind maps to 2; for example, kind 5 gives 2.
    return kind == 0 ? 0 : kind == 1 ? 1 : 2;
}

int CReaderModel::UsesInterfaceSelection()
{
    return 1;
}

// --- Defaults ----------------------------------------------------------------------------------

void CReaderModel::ApplyDefaultSet(int) {}

void CReaderModel::SetDefaults()
{
    const auto items = RootItems();
    for (std::size_t i = 0; i < items.size(); ++i) {
        CParamItem* item = items[i];
        // Headers start empty and terminators take the catalogue's list; every other item takes
        // its row's single default value.
        if (item == &headers)
            headers.InitValues(0, nullptr);
        else if (item == &terminators)
            terminators.InitValues(static_cast<int>(std::size(readercat::kDefaultTerminators)),
                                   readercat::kDefaultTerminators);
        else
            item->InitValue(readercat::kRootItems[i].defaultValue);
    }
    SetSlotDefaults();
    // Selects default set 0, the only label the base model adds.
    defaultSet.LoadValue(0);
}

int CReaderModel::GetDefaultSetCount()
{
    return static_cast<int>(defaultSet.GetLabels().size());
}

// --- Change tests ------------------------------------------------------------------------------

int CReaderModel::HasRegistryChanges(int group)
{
    for (int i = 0; i < members->Count(); ++i) {
        IParamMember* member = members->GetAt(i);
        // Only members of the requested page count, and members that are not CParamItem are
        // skipped.
        if (member->GetPageId() != group)
            continue;
        auto* item = dynamic_cast<CParamItem*>(member);
        if (item && !item->IsDefault())
            return 1;
    }
    return 0;
}

int CReaderModel::HasInterfaceChanges()
{
    for (CParamItem* item : InterfaceItems())
        if (!item->IsDefault())
            return 1;
    return 0;
}

int CReaderModel::HasDataFormatChanges()
{
    return !codeIdentifier.IsDefault() || !headers.IsDefault() || !terminators.IsDefault() ? 1 : 0;
}

int CReaderModel::HasPowerSaveChanges()
{
    return HasGroupChanges(GroupCode::PowerSave);
}

int CReaderModel::HasReadingChanges()
{
    return HasGroupChanges(GroupCode::Reading);
}

int CReaderModel::HasRadioChanges()
{
    return HasGroupChanges(GroupCode::Radio);
}

int CReaderModel::HasDecodingChanges()
{
    return HasGroupChanges(GroupCode::Decoding);
}

int CReaderModel::HasReplacementChanges()
{
    return 0;
}

int CReaderModel::HasFieldAdjustmentChanges()
{
    return 0;
}

int CReaderModel::HasConcatenationChanges()
{
    return 0;
}

int CReaderModel::HasAdvancedFormattingChanges()
{
    return 0;
}

int CReaderModel::HasVeyraGateChanges()
{
    return HasGroupChanges(GroupCode::Gate);
}

int CReaderModel::HasOperatingChanges()
{
    return 0;
}

int CReaderModel::HasAddressStampingChanges()
{
    return 0;
}

const CReaderModel::GroupFamily* CReaderModel::FindGroupFamily(int group)
{
    using M = CReaderModel;
    using namespace GroupCode;
    // A family whose test is null, such as Display, falls back to the registry scan in
    // HasGroupChanges.
    static constexpr GroupFamily kFamilies[] = {
        {Display, &M::WriteDisplayCommands, &M::SaveDisplayXml, &M::LoadDisplayXml, nullptr},
        {Operating, &M::WriteOperatingCommands, &M::SaveOperatingXml, &M::LoadOperatingXml, &M::HasOperatingChanges},
        {CodeSelection, &M::WriteCodeSelectionCommands, &M::SaveCodeSelectionXml, &M::LoadCodeSelectionXml,
         &M::HasCodeSelectionChanges},
        {Interface, &M::WriteInterfaceCommands, &M::SaveInterfaceXml, &M::LoadInterfaceXml, &M::HasInterfaceChanges},
        {DataFormat, &M::WriteDataFormatCommands, &M::SaveDataFormatXml, &M::LoadDataFormatXml,
         &M::HasDataFormatChanges},
        {FieldAdjustment, &M::WriteFieldAdjustmentCommands, &M::SaveFieldAdjustmentXml, &M::LoadFieldAdjustmentXml,
         &M::HasFieldAdjustmentChanges},
        {CharReplacement, &M::WriteReplacementCommands, &M::SaveReplacementXml, &M::LoadReplacementXml,
         &M::HasReplacementChanges},
        {AdvancedFormatting, &M::WriteAdvancedFormattingCommands, &M::SaveAdvancedFormattingXml,
         &M::LoadAdvancedFormattingXml, &M::HasAdvancedFormattingChanges},
        {Concatenation, &M::WriteConcatenationCommands, &M::SaveConcatenationXml, &M::LoadConcatenationXml,
         &M::HasConcatenationChanges},
        {AddressStamping, &M::WriteAddressStampingCommands, &M::SaveAddressStampingXml, &M::LoadAddressStampingXml,
         &M::HasAddressStampingChanges},
    };
    for (const GroupFamily& family : kFamilies)
        if (family.group == group)
            return &family;
    return nullptr;
}

int CReaderModel::HasGroupChanges(int group)
{
    if (const GroupFamily* family = FindGroupFamily(group))
        return family->changes ? (this->*family->changes)() : HasRegistryChanges(group);
    return readercat::IsRegistryGroup(group) ? HasRegistryChanges(group) : 0;
}

// --- Registry items ----------------------------------------------------------------------------

std::vector<CParamItem*> CReaderModel::ShownGroupItems(int group) const
{
    // SelectByPage returns a new group owned here, released when this function returns.
    const std::unique_ptr<CParamGroup> selection = members->SelectByPage(group);
    std::vector<CParamItem*> items;
    for (int i = 0; i < selection->Count(); ++i) {
        auto* item = dynamic_cast<CParamItem*>(selection->GetAt(i));
        if (item && !item->IsHidden())
            items.push_back(item);
    }
    return items;
}

CParamItem* CReaderModel::GetGroupItem(int index, int group)
{
    // The list numbers its rows without the hidden members, so the row the user picked and
    // the item edited are counted alike.
    const std::vector<CParamItem*> items = ShownGroupItems(group);
    // A negative index or one at or past the shown count throws CIndexOutOfBoundsException with an
    // empty message.
    if (index >= 0 && static_cast<std::size_t>(index) < items.size())
        return items[static_cast<std::size_t>(index)];
    throw CIndexOutOfBoundsException("");
}

// The reserved hooks below do nothing in the base model.
void CReaderModel::Reserved125(int) {}

void CReaderModel::Reserved126(int, int) {}

void CReaderModel::Reserved167(int) {}
