// Settings rows, row marks, dialog exchange and tree nodes the Standard reader adds to the root's.
#include "model/readers/StandardReader.h"

#include "model/items/GroupCodes.h"
#include "model/items/SettingsRows.h"
#include "model/readers/StandardReaderCatalogue.h"
#include "symbology/identifiers/CodeIdTable.h"
#include "ui/DialogControls.h"
#include "ui/GroupRows.h"

#include <string>
#include <vector>

namespace {

using settingsrows::AddRows;
using settingsrows::EnableAll;
using settingsrows::ItemRow;
using settingsrows::MarkRows;
using settingsrows::TransferAll;

using stdreadercat::kImageGroup;

// Row number of the Control Character Emulation row on interface kind 2. Both FillInterfaceRows
// and MarkInterfaceRows use it, so the mark lands on the row the fill added.
constexpr int kControlCharRow = 5;

// Transfers the item, then leaves its control enabled only when enable says so (the transfer
// itself enables the control by the item's own flag).
int TransferEnabled(ui::IDialogControls& dialog, CParamItem& item, int save, bool enable)
{
    const int accepted = item.Transfer(dialog, save, 1);
    // This has to run after Transfer: run first, the transfer would reset the control's enabled
    // state to the item's own flag, and the enable argument would have no effect.
    item.EnableControl(dialog, enable ? 1 : 0);
    return accepted;
}

} // namespace

// --- Settings rows and marks -----------------------------------------------------------------------

namespace {

// One list serves both FillSerialOptionRows and MarkSerialOptionRows, so fill and mark agree on
// which row numbers exist. Without the lock the list stops at four entries.
std::vector<ItemRow> SerialOptionRows(CStandardReader& m, bool lockAvailable)
{
    std::vector<ItemRow> rows = {{6, &m.characterDelay}, {7, &m.rxTimeout}, {8, &m.ackNackProtocol},
                                 {9, &m.fifoMode}};
    if (lockAvailable) {
        rows.push_back({10, &m.serialTriggerLock});
        rows.push_back({11, &m.serialTriggerEnableCharacter});
        rows.push_back({12, &m.serialTriggerDisableCharacter});
    }
    return rows;
}

} // namespace

void CStandardReader::FillSerialOptionRows(ui::IGroupRows& item, bool lockAvailable)
{
    AddRows(item, SerialOptionRows(*this, lockAvailable));
}

void CStandardReader::MarkSerialOptionRows(ui::IGroupRows& item, int mode, bool lockAvailable)
{
    MarkRows(item, SerialOptionRows(*this, lockAvailable), mode);
}

void CStandardReader::FillInterfaceRows(ui::IGroupRows& item)
{
    CReaderModel::FillInterfaceRows(item);
    // Kind 0 gets the serial option rows and kind 2 the control character row. Any other kind
    // keeps only the root's rows.
    switch (GetInterfaceKind()) {
    // The lock rows depend on the release. For example, release 600 adds rows 10 to 12, while
    // release 599 stops at row 9.
    case 0: FillSerialOptionRows(item, softwareRelease >= stdreadercat::kTriggerLockRelease); break;
    case 2:
        if (ControlCharRowApplies())
            AddRows(item, {{kControlCharRow, &controlCharacterEmulation}});
        break;
    default: break;
    }
}

void CStandardReader::MarkInterfaceRows(ui::IGroupRows& item, int mode)
{
    CReaderModel::MarkInterfaceRows(item, mode);
    switch (GetInterfaceKind()) {
    // This uses the same release test as FillInterfaceRows, so marks only address rows that were
    // filled.
    case 0: MarkSerialOptionRows(item, mode, softwareRelease >= stdreadercat::kTriggerLockRelease); break;
    case 2:
        if (ControlCharRowApplies())
            MarkRows(item, {{kControlCharRow, &controlCharacterEmulation}}, mode);
        break;
    default: break;
    }
}

void CStandardReader::FillCustomCodeIdRows(ui::IGroupRows& item)
{
    const CCodeIdTable* table = GetCodeIdTable();
    const int pairs = customCodeIdentifier.GetPairs(nullptr, nullptr);
    const int choice = codeIdentifier.GetCurrent();
    // Choice 0 shows a single "Disabled" row and needs neither the table nor the pairs.
    if (choice == stdreadercat::kCodeIdDisable) {
        item.AddRow(0, "Disabled", "");
        return;
    }
    // Choices 1 to 3 take their row names from the table. A missing table or a choice outside 0 to
    // 3 leaves the group empty.
    if (!table || choice > stdreadercat::kCustomCodeValue || choice < 0)
        return;
    // The row count is the custom item's pair count, even when the values shown are the table's
    // letters or AIM ids. Each row index also indexes the table.
    for (int i = 0; i < pairs; ++i) {
        std::string value;
        switch (choice) {
        case stdreadercat::kCodeIdOrvane: value = table->GetLetter(i); break;
        case stdreadercat::kCodeIdAim: value = table->GetAimId(i); break;
        default: customCodeIdentifier.FormatPairs(value, i); break;
        }
        item.AddRow(i, table->GetName(i), value);
    }
}

void CStandardReader::MarkCustomCodeIdRows(ui::IGroupRows& item, int mode)
{
    const bool custom = codeIdentifier.GetCurrent() == stdreadercat::kCustomCodeValue;
    // Marks run over codeCount rows, not the pair count the fill uses. Outside the custom choice,
    // every row gets state 0 whatever its element's change.
    for (int row = 0; row < codeCount; ++row)
        item.SetRowState(row, custom ? customCodeIdentifier.IsElementChanged(mode, row) : 0);
}

void CStandardReader::FillIdentityRowsAs(ui::IGroupRows& item, const char* deviceType)
{
    readerkit::FillIdentity(*this, item, stdreadercat::kIdentity, deviceType);
}

void CStandardReader::FillIdentityRows(ui::IGroupRows& item)
{
    // Derived models call FillIdentityRowsAs with their own device type text instead.
    FillIdentityRowsAs(item, "Standard Reader");
}

// --- Dialog exchange -------------------------------------------------------------------------------

int CStandardReader::ExchangeSerialOptions(ui::IDialogControls& dialog, int save, int accepted, bool lockAvailable)
{
    // The id is set on each exchange, before the transfer, so characterDelay is bound to the
    // serial page's delay edit.
    characterDelay.SetControlId(stdreadercat::kSerialDelayEditId);
    if (!TransferAll(dialog, save, {&characterDelay, &rxTimeout}))
        accepted = 0;

    // The values before the transfer are kept so a refused store can restore them. Example: FIFO 1
    // and ACK/NACK 0, and the user enables ACK/NACK; after the transfer both read 1, so they go
    // back to 1 and 0 and the page answers 0.
    const int fifoBefore = fifoMode.GetCurrent();
    const int ackNackBefore = ackNackProtocol.GetCurrent();
    if (!TransferAll(dialog, save, {&fifoMode, &ackNackProtocol}))
        accepted = 0;
    if (save && fifoMode.GetCurrent() == 1 && ackNackProtocol.GetCurrent() == 1) {
        // FIFO and ACK/NACK are never enabled together.
        fifoMode.SetValue(fifoBefore, 1);
        ackNackProtocol.SetValue(ackNackBefore, 1);
        accepted = 0;
    }

    dialog.Enable(stdreadercat::kLockGroupBoxId, lockAvailable);
    // The lock and its characters are transferred even when the lock is unavailable; only their
    // controls are disabled.
    for (CParamItem* item : {&serialTriggerLock, &serialTriggerEnableCharacter, &serialTriggerDisableCharacter})
        if (!TransferEnabled(dialog, *item, save, lockAvailable))
            accepted = 0;
    EnableAll(dialog, stdreadercat::kLockLabelIds, lockAvailable);
    return accepted;
}

int CStandardReader::ExchangeInterfaceControls(ui::IDialogControls& dialog, int page, int save)
{
    // The root's answer is carried into the page's own exchanges. A later refusal turns it to 0,
    // but nothing here turns a 0 back into 1.
    int accepted = CReaderModel::ExchangeInterfaceControls(dialog, page, save);
    switch (page) {
    case 0:
        accepted = ExchangeSerialOptions(dialog, save, accepted,
                                         softwareRelease >= stdreadercat::kTriggerLockRelease);
        break;
    case 2:
        // Where the reader has no such emulation, its control stays empty and disabled.
        if (ControlCharDialogApplies()) {
            if (!TransferEnabled(dialog, controlCharacterEmulation, save, true))
                accepted = 0;
        } else {
            controlCharacterEmulation.EnableControl(dialog, 0);
        }
        break;
    default:
        break;
    }
    return accepted;
}

int CStandardReader::ExchangePowerSaveControls(ui::IDialogControls& dialog, int save)
{
    // The illuminator item's control is the 1127 radio, so its Off radio, 1128, is enabled by id
    // on the next line.
    int accepted = TransferEnabled(dialog, illuminatorLaserDriver, save, true);
    dialog.Enable(stdreadercat::kIlluminatorOffId, true);
    // Without a trigger, sleep, time-out and both standby radios are disabled and not transferred.
    // With a trigger but technology 0, only the standby radios are. The scan-rate radios are
    // disabled in every case.
    if (triggerFlag) {
        if (!TransferAll(dialog, save, {&sleepTimeOut, &sleepEnabled}))
            accepted = 0;
        if (readerTechnology != 0) {
            if (!standby.Transfer(dialog, save, 1))
                accepted = 0;
        } else {
            EnableAll(dialog, stdreadercat::kStandbyIds, false);
        }
    } else {
        EnableAll(dialog, stdreadercat::kSleepIds, false);
    }
    EnableAll(dialog, stdreadercat::kScanRateIds, false);
    return accepted;
}

int CStandardReader::ExchangeReadingControls(ui::IDialogControls& dialog, int save)
{
    int accepted = CReaderModel::ExchangeReadingControls(dialog, save);
    // Trigger type is transferred even without a trigger, but its control stays disabled. The
    // focus items follow readerTechnology the same way.
    if (!TransferEnabled(dialog, triggerType, save, triggerFlag != 0))
        accepted = 0;
    if (!TransferAll(dialog, save, {&flashOnDuration, &flashOffDuration}))
        accepted = 0;
    for (CParamItem* focus : {&softwareFocusLevel, &softwareFocusRange})
        if (!TransferEnabled(dialog, *focus, save, readerTechnology != 0))
            accepted = 0;
    return accepted;
}

int CStandardReader::ExchangeDecodingControls(ui::IDialogControls& dialog, int save)
{
    int accepted = CReaderModel::ExchangeDecodingControls(dialog, save);
    // Only the release is tested here, not the class type the registry also checks. Below release
    // 600 the item is not transferred, so a store leaves its value as it was.
    const bool available = softwareRelease >= stdreadercat::kDecodingSafetyRelease;
    decodingSafety.EnableControl(dialog, available ? 1 : 0);
    if (available && !decodingSafety.Transfer(dialog, save, 1))
        accepted = 0;
    return accepted;
}

int CStandardReader::ExchangeCustomCodeIdControls(ui::IDialogControls& dialog, int save)
{
    // The whole pair list goes through a single transfer, and its answer is the page's answer.
    return customCodeIdentifier.Transfer(dialog, save, 1);
}

// --- Tree nodes ------------------------------------------------------------------------------------

ui::TreeHandle CStandardReader::InsertTreeNodes(ui::ITreeNodes& tree)
{
    // The root's nodes go in first, and the handle it returns is where the kTree rows are placed.
    return readerkit::InsertTree(*this, tree, CReaderModel::InsertTreeNodes(tree), stdreadercat::kTree);
}

ui::TreeHandle CStandardReader::InsertExtraNodes(ui::ITreeNodes& tree, ui::TreeHandle parent)
{
    const ui::TreeHandle dataFormat =
        InsertTreeNode(tree, "DATA FORMAT", kImageGroup, parent, GroupCode::DataFormat, 1);
    // CODE TABLE hangs below DATA FORMAT, so that handle is kept and returned to the caller.
    InsertTreeNode(tree, "CODE TABLE", kImageGroup, dataFormat, GroupCode::CustomCodeId, 0);
    return dataFormat;
}
