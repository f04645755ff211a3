// Settings rows, row marks, dialog exchange and tree nodes of a reader model.
#include "model/readers/ReaderModel.h"

#include "model/items/GroupCodes.h"
#include "model/items/SettingsRows.h"
#include "ui/DialogControls.h"
#include "ui/GroupRows.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// Images of the shell's tree image list.
constexpr int kImageMasterDevice = 21;
constexpr int kImageDevice = 1;
constexpr int kImageConfiguration = 11;
constexpr int kImageProperties = 10;
constexpr int kImageDeviceProperties = 12;
constexpr int kImageInterface = 4;
constexpr int kImageCodeSelection = 6;
constexpr int kImageSlot = 2;

// Controls of the interface pages that the root model does not serve.
constexpr int kSerialUnusedIds[] = {2162, 2163, 1885};
constexpr int kSerialSleepIds[] = {1617, 1620, 2237, 2238, 2239, 2236}; // only reader type 19 has them
// Compared with readerType on serial page 0; every other type gets the kSerialSleepIds controls
// disabled.
constexpr int kSerialSleepReaderType = 19;
// Page 1 points characterDelay at this edit, then disables it together with kPenDelayLabelId.
constexpr int kPenDelayEditId = 1745;
constexpr int kPenDelayLabelId = 1743;
// Page 2 points characterDelay at this edit instead and leaves its enable state alone.
constexpr int kWedgeDelayEditId = 1901;
// Data-format dialog: the IBM group box and its combo.
constexpr int kIbmGroupId = 1137;
// Hidden together with kIbmGroupId on every data-format exchange.
constexpr int kIbmComboId = 1997;
constexpr int kReadingUnusedId = 1996;
constexpr int kDecodingUnusedIds[] = {2118, 2119};
constexpr int kRadioUnusedIds[] = {2027, 1952, 2218, 1579};

// Gives SlotOf's array parameter the same bound as codeSlots.
constexpr int kSlotCount = CReaderModel::kSlotCount;

using settingsrows::AddRows;
using settingsrows::CurrentText;
using settingsrows::EnableAll;
using settingsrows::ItemRow;
using settingsrows::MarkRows;
using settingsrows::NumberedRows;
using settingsrows::TransferAll;

// The rows of the selected interface kind. Fill and marks both walk this list, so each mark
// lands on the row its item was given, also where a model leaves the Caps Lock row out.
std::vector<ItemRow> InterfaceRowsOf(CReaderModel& m)
{
    std::vector<CParamItem*> items;
    // First row number for NumberedRows: 1 on the serial kind to step past the empty row that
    // FillInterfaceRows adds, 0 on the others.
    int first = 0;
    switch (m.GetInterfaceKind()) {
    case 0:
        // The serial list keeps its empty first row on top.
        first = 1;
        items = {&m.baudRate, &m.parity, &m.dataBits, &m.stopBits, &m.handShaking};
        break;
    case 1:
        // characterDelay appears in both the pen and the wedge lists, at different positions.
        items = {&m.outputPulse, &m.conversionToCode39, &m.outputLevel, &m.idleLevel, &m.overflow, &m.characterDelay};
        break;
    case 2:
        items = {&m.numLock, &m.keyboardNationality};
        // Without the Caps Lock row, characterDelay and codeDelay move up one row; fill and marks
        // stay aligned because both take this list.
        if (!m.IsUsbKeyboardInterface())
            items.push_back(&m.capsLock);
        items.push_back(&m.characterDelay);
        items.push_back(&m.codeDelay);
        break;
    // An unknown kind gives no rows, so FillInterfaceRows shows only its empty row.
    default:
        break;
    }
    return NumberedRows(items, first);
}

CCodeSelectionSlot* SlotOf(CCodeSelectionSlot (&slots)[kSlotCount], const ui::IGroupRows& item)
{
    const int number = item.m_index;
    // m_index counts from 1, so 1 maps to codeSlots[0]; 0, negatives or numbers above kSlotCount
    // give null, and the callers then do nothing.
    return number >= 1 && number <= kSlotCount ? &slots[number - 1] : nullptr;
}

} // namespace

// --- Settings rows -------------------------------------------------------------------------------

// A registry group's rows are its shown members by their position among the shown ones, so a
// hidden member leaves no hole that would put later values on missing rows.
void CReaderModel::FillGroupRows(ui::IGroupRows& item, int group)
{
    AddRows(item, NumberedRows(ShownGroupItems(group)));
}

void CReaderModel::MarkGroupRows(ui::IGroupRows& item, int group, int mode)
{
    // Numbers the same shown items as FillGroupRows, so each mark lands on the row its value was
    // filled into.
    MarkRows(item, NumberedRows(ShownGroupItems(group)), mode);
}

void CReaderModel::FillInterfaceRows(ui::IGroupRows& item)
{
    // Inserted first: it stays on top of the serial list and ends up last on the others.
    item.AddRow(0, "", "");
    AddRows(item, InterfaceRowsOf(*this));
}

void CReaderModel::MarkInterfaceRows(ui::IGroupRows& item, int mode)
{
    // The list is rebuilt from the current interface kind, which must still be the kind used at
    // fill time for the marks to match the rows.
    MarkRows(item, InterfaceRowsOf(*this), mode);
}

void CReaderModel::FillInterfaceSelectionRows(ui::IGroupRows& item)
{
    // One row at 0 holds the current text of kindOfInterface; the label stays the same whatever
    // kind is chosen.
    item.AddRow(0, "Serial Interface", CurrentText(kindOfInterface));
}

void CReaderModel::MarkInterfaceSelectionRows(ui::IGroupRows& item, int mode)
{
    // Row 0's state is kindOfInterface's change state in the given mode.
    item.SetRowState(0, kindOfInterface.GetChangeState(mode));
}

void CReaderModel::FillCodeSelectionRows(ui::IGroupRows& item)
{
    // The summary comes from the slot chosen by the tree item's index; an index that is not a slot
    // number shows nothing.
    if (CCodeSelectionSlot* slot = SlotOf(codeSlots, item))
        slot->FillSummary(item);
}

void CReaderModel::MarkCodeSelectionRows(ui::IGroupRows& item, int mode)
{
    // Uses the same slot lookup as the fill, so marks go to the slot that filled the rows.
    if (CCodeSelectionSlot* slot = SlotOf(codeSlots, item))
        slot->MarkChangedRows(item, mode);
}

void CReaderModel::FillDataFormatRows(ui::IGroupRows& item)
{
    // Each fill and mark helper below forwards one group code to FillGroupRows or MarkGroupRows.
    FillGroupRows(item, GroupCode::DataFormat);
}

void CReaderModel::FillPowerSaveRows(ui::IGroupRows& item)
{
    FillGroupRows(item, GroupCode::PowerSave);
}

void CReaderModel::FillReadingRows(ui::IGroupRows& item)
{
    FillGroupRows(item, GroupCode::Reading);
}

void CReaderModel::FillDecodingRows(ui::IGroupRows& item)
{
    FillGroupRows(item, GroupCode::Decoding);
}

void CReaderModel::FillRadioRows(ui::IGroupRows& item)
{
    FillGroupRows(item, GroupCode::Radio);
}

void CReaderModel::FillDisplayRows(ui::IGroupRows& item)
{
    FillGroupRows(item, GroupCode::Display);
}

void CReaderModel::FillVeyraGateRows(ui::IGroupRows& item)
{
    FillGroupRows(item, GroupCode::Gate);
}

void CReaderModel::FillAddressStampingRows(ui::IGroupRows& item)
{
    FillGroupRows(item, GroupCode::AddressStamping);
}

void CReaderModel::MarkDataFormatRows(ui::IGroupRows& item, int mode)
{
    MarkGroupRows(item, GroupCode::DataFormat, mode);
}

void CReaderModel::MarkPowerSaveRows(ui::IGroupRows& item, int mode)
{
    MarkGroupRows(item, GroupCode::PowerSave, mode);
}

void CReaderModel::MarkReadingRows(ui::IGroupRows& item, int mode)
{
    MarkGroupRows(item, GroupCode::Reading, mode);
}

void CReaderModel::MarkDecodingRows(ui::IGroupRows& item, int mode)
{
    MarkGroupRows(item, GroupCode::Decoding, mode);
}

void CReaderModel::MarkRadioRows(ui::IGroupRows& item, int /*mode*/)
{
    // Radio rows always show what differs from the device.
    MarkGroupRows(item, GroupCode::Radio, 1);
}

void CReaderModel::MarkDisplayRows(ui::IGroupRows& item, int mode)
{
    MarkGroupRows(item, GroupCode::Display, mode);
}

void CReaderModel::MarkVeyraGateRows(ui::IGroupRows& item, int mode)
{
    MarkGroupRows(item, GroupCode::Gate, mode);
}

void CReaderModel::MarkAddressStampingRows(ui::IGroupRows& item, int mode)
{
    MarkGroupRows(item, GroupCode::AddressStamping, mode);
}

// The groups the root has no items for.

void CReaderModel::FillCustomCodeIdRows(ui::IGroupRows&) {}

void CReaderModel::FillReplacementRows(ui::IGroupRows&) {}

void CReaderModel::FillFieldAdjustmentRows(ui::IGroupRows&) {}

void CReaderModel::FillConcatenationRows(ui::IGroupRows&) {}

void CReaderModel::FillAdvancedFormattingRows(ui::IGroupRows&) {}

void CReaderModel::FillIdentityRows(ui::IGroupRows&) {}

void CReaderModel::FillCradleGunIdentityRows(ui::IGroupRows&) {}

void CReaderModel::MarkReplacementRows(ui::IGroupRows&, int) {}

void CReaderModel::MarkFieldAdjustmentRows(ui::IGroupRows&, int) {}

void CReaderModel::MarkConcatenationRows(ui::IGroupRows&, int) {}

void CReaderModel::MarkAdvancedFormattingRows(ui::IGroupRows&, int) {}

void CReaderModel::MarkCustomCodeIdRows(ui::IGroupRows&, int) {}

void CReaderModel::MarkCradleGunIdentityRows(ui::IGroupRows&, int) {}

// --- Dialog exchange -------------------------------------------------------------------------------

int CReaderModel::ExchangeInterfaceControls(ui::IDialogControls& dialog, int page, int save)
{
    // Stays 1 unless a transfer fails; pages outside -1 to 2 touch nothing and report 1.
    int accepted = 1;
    switch (page) {
    // The selection page carries only kindOfInterface.
    case -1:
        accepted = TransferAll(dialog, save, {&kindOfInterface});
        break;
    case 0:
        accepted = TransferAll(dialog, save, {&baudRate, &dataBits, &stopBits, &parity, &handShaking});
        // The unused serial controls are disabled on every exchange, whether loading or saving.
        EnableAll(dialog, kSerialUnusedIds, false);
        EnableAll(dialog, kSerialSleepIds, readerType == kSerialSleepReaderType);
        break;
    case 1:
        accepted = TransferAll(dialog, save, {&conversionToCode39, &outputLevel, &idleLevel, &outputPulse, &overflow});
        // characterDelay serves both the pen and the wedge pages, so its control id is set before
        // each transfer; otherwise it would use the edit of whichever page set it last.
        characterDelay.SetControlId(kPenDelayEditId);
        // A failed transfer clears accepted but does not stop the steps after it.
        if (!characterDelay.Transfer(dialog, save, 1))
            accepted = 0;
        // Disabled after the transfer, so the edit still shows the value but cannot be changed.
        characterDelay.EnableControl(dialog, 0);
        dialog.Enable(kPenDelayLabelId, false);
        break;
    case 2:
        accepted = TransferAll(dialog, save, {&keyboardNationality, &keyboardType, &numLock, &capsLock, &codeDelay});
        characterDelay.SetControlId(kWedgeDelayEditId);
        if (!characterDelay.Transfer(dialog, save, 1))
            accepted = 0;
        break;
    default:
        break;
    }
    return accepted;
}

int CReaderModel::ExchangeDataFormatControls(ui::IDialogControls& dialog, int save)
{
    // Both IBM controls are hidden whatever the value of save.
    const int accepted = TransferAll(dialog, save, {&headers, &terminators, &codeIdentifier});
    dialog.Show(kIbmGroupId, false);
    dialog.Show(kIbmComboId, false);
    return accepted;
}

int CReaderModel::ExchangeReadingControls(ui::IDialogControls& dialog, int save)
{
    int accepted = 1;
    for (CParamItem* trigger : {&triggerSignal, &triggerTimeOut}) {
        if (!trigger->Transfer(dialog, save, 1))
            accepted = 0;
        // The trigger controls are enabled by triggerFlag, which LoadIdentityXml sets from the
        // Trigger element.
        trigger->EnableControl(dialog, triggerFlag);
    }
    // A later success never restores accepted after a trigger failure.
    if (!TransferAll(dialog, save, {&readPerCycle, &safetyTime, &beeperIntensity, &beeperTone}))
        accepted = 0;
    dialog.Enable(kReadingUnusedId, false);
    return accepted;
}

int CReaderModel::ExchangeDecodingControls(ui::IDialogControls& dialog, int save)
{
    const int accepted = TransferAll(dialog, save, {&inkSpread, &overflowControl, &interdigitControl});
    // Both unused decoding controls are disabled on every exchange.
    EnableAll(dialog, kDecodingUnusedIds, false);
    return accepted;
}

int CReaderModel::ExchangeRadioControls(ui::IDialogControls& dialog, int)
{
    // Nothing is transferred; the four unused controls are disabled and the result is always 1.
    EnableAll(dialog, kRadioUnusedIds, false);
    return 1;
}

int CReaderModel::ExchangePowerSaveControls(ui::IDialogControls&, int)
{
    // Pages with no items accept without touching the dialog.
    return 1;
}

int CReaderModel::ExchangeConcatenationControls(ui::IDialogControls&, int)
{
    return 1;
}

int CReaderModel::ExchangeCustomCodeIdControls(ui::IDialogControls&, int)
{
    return 1;
}

int CReaderModel::ExchangeDisplayControls(ui::IDialogControls&, int)
{
    return 1;
}

int CReaderModel::ExchangeVeyraGateControls(ui::IDialogControls&, int)
{
    return 1;
}

int CReaderModel::ExchangeAddressStampingControls(ui::IDialogControls&, int)
{
    return 1;
}

int CReaderModel::ExchangeCradleGunIdentityControls(ui::IDialogControls&, int)
{
    return 1;
}

int CReaderModel::ExchangeReplacementControls(ui::IDialogControls&, int, int)
{
    return 1;
}

int CReaderModel::ExchangeFieldAdjustmentControls(ui::IDialogControls&, int, int)
{
    return 1;
}

int CReaderModel::ExchangeAdvancedFormattingControls(ui::IDialogControls&, int, int, int)
{
    return 1;
}

// --- Tree nodes ------------------------------------------------------------------------------------

ui::TreeHandle CReaderModel::InsertTreeNode(ui::ITreeNodes& tree, const std::string& label, int image,
                                            ui::TreeHandle parent, int groupCode, int makeVisible)
{
    // An attached model's nodes carry negative codes, so the shell knows to switch models.
    const int data = slaveFlag ? GroupCode::ToAttached(groupCode) : groupCode;
    // The code travels as 32-bit node data; a negative attached code wraps in the cast, e.g. -5
    // becomes 4294967291, and reading it back as signed restores -5.
    const ui::TreeHandle node = tree.InsertNode(parent, label, image, static_cast<std::uint32_t>(data));
    // Only a value of exactly 1 scrolls the node into view.
    if (makeVisible == 1)
        tree.EnsureVisible(node);
    return node;
}

ui::TreeHandle CReaderModel::InsertTreeNodes(ui::ITreeNodes& tree)
{
    // Master models get their own device image; this device node has no parent.
    const ui::TreeHandle device = InsertTreeNode(tree, deviceName, masterFlag ? kImageMasterDevice : kImageDevice,
                                                 ui::TreeNone, GroupCode::ModelRoot, 1);
    const ui::TreeHandle configuration =
        InsertTreeNode(tree, "CONFIGURATION", kImageConfiguration, device, GroupCode::Configuration, 1);
    const ui::TreeHandle properties =
        InsertTreeNode(tree, "PROPERTIES", kImageProperties, device, GroupCode::Properties, 1);
    InsertTreeNode(tree, "DEVICE", kImageDeviceProperties, properties, GroupCode::DeviceProperties, 0);
    // Returns the configuration node, not the device node; DEVICE sits under PROPERTIES.
    return configuration;
}

ui::TreeHandle CReaderModel::InsertInterfaceNodes(ui::ITreeNodes& tree, ui::TreeHandle parent)
{
    const ui::TreeHandle selection =
        InsertTreeNode(tree, "INTERFACE SELECTION", kImageInterface, parent, GroupCode::InterfaceSelection, 1);
    InsertTreeNode(tree, "SETTINGS", kImageInterface, selection, GroupCode::Interface, 0);
    // SETTINGS hangs under the selection node, which is the node returned.
    return selection;
}

ui::TreeHandle CReaderModel::InsertCodeSelectionNodes(ui::ITreeNodes& tree, ui::TreeHandle parent)
{
    const ui::TreeHandle codeSelection =
        InsertTreeNode(tree, "CODE SELECTION", kImageCodeSelection, parent, GroupCode::CodeSelection, 1);
    // Labels and group codes count slots from 1 to kSlotCount.
    for (int slot = 1; slot <= kSlotCount; ++slot)
        InsertTreeNode(tree, "SLOT " + std::to_string(slot), kImageSlot, codeSelection, GroupCode::Slot(slot), 0);
    return codeSelection;
}

ui::TreeHandle CReaderModel::InsertExtraNodes(ui::ITreeNodes&, ui::TreeHandle)
{
    // Adds nothing and returns TreeNone as the handle.
    return ui::TreeNone;
}
