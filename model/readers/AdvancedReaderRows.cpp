// Settings rows, row marks, dialog exchange and tree nodes of the advanced reader.
#include "model/readers/AdvancedReader.h"

#include "model/items/GroupCodes.h"
#include "model/items/SettingsRows.h"
#include "model/readers/AdvancedReaderCatalogue.h"
#include "ui/DialogControls.h"
#include "ui/GroupRows.h"

#include <span>
#include <string>

namespace {

using settingsrows::AddRows;
using settingsrows::MarkRows;
using settingsrows::NumberedRows;
using settingsrows::TransferAll;

// A half-open check: index 0 to count - 1 passes, so a group index from the tree or a dialog is
// checked before it indexes an array.
bool InRange(int index, int count)
{
    return index >= 0 && index < count;
}

} // namespace

// --- Interface ---------------------------------------------------------------------------------

void CAdvancedReader::FillInterfaceRows(ui::IGroupRows& item)
{
    // Only interface kind 0 gets the root's rows plus the serial options; every other kind takes
    // the Standard reader's rows whole.
    if (GetInterfaceKind() != 0) {
        CStandardReader::FillInterfaceRows(item);
        return;
    }
    CReaderModel::FillInterfaceRows(item);
    // The same HasSerialTriggerLock test runs in the marking and the exchange, so all three agree
    // on whether the lock rows exist.
    FillSerialOptionRows(item, advreadercat::HasSerialTriggerLock(readerType, softwareRelease));
}

void CAdvancedReader::MarkInterfaceRows(ui::IGroupRows& item, int mode)
{
    // The serial marks follow the rows listed above, so none lands on a row that is not there.
    if (GetInterfaceKind() != 0) {
        CStandardReader::MarkInterfaceRows(item, mode);
        return;
    }
    CReaderModel::MarkInterfaceRows(item, mode);
    MarkSerialOptionRows(item, mode, advreadercat::HasSerialTriggerLock(readerType, softwareRelease));
}

int CAdvancedReader::ExchangeInterfaceControls(ui::IDialogControls& dialog, int page, int save)
{
    // Only page 0 is handled here; every other page goes to the Standard reader.
    if (page != 0)
        return CStandardReader::ExchangeInterfaceControls(dialog, page, save);
    // The root's accepted flag is handed on to the serial options exchange, and that call's answer
    // is what this returns.
    const int accepted = CReaderModel::ExchangeInterfaceControls(dialog, page, save);
    const bool lock = advreadercat::HasSerialTriggerLock(readerType, softwareRelease);
    // All three trigger items are enabled or disabled together, before the serial options exchange
    // runs.
    for (CParamItem* trigger : {&serialTriggerLock, &serialTriggerEnableCharacter, &serialTriggerDisableCharacter})
        trigger->SetEnabled(lock ? 1 : 0);
    return ExchangeSerialOptions(dialog, save, accepted, lock);
}

// --- Decoding ----------------------------------------------------------------------------------

int CAdvancedReader::ExchangeDecodingControls(ui::IDialogControls& dialog, int save)
{
    // The root's exchange disables the Kolvix and Decoding Safety controls; this reader has both.
    int accepted = CReaderModel::ExchangeDecodingControls(dialog, save);
    // Each control is enabled before it is transferred; a failed transfer sets the result to 0 but
    // the other item is still transferred.
    for (CParamItem* item : {&kolvix, &decodingSafety}) {
        item->EnableControl(dialog, 1);
        if (!item->Transfer(dialog, save, 1))
            accepted = 0;
    }
    return accepted;
}

// --- Identity ----------------------------------------------------------------------------------

void CAdvancedReader::FillIdentityRows(ui::IGroupRows& item)
{
    FillIdentityRowsAs(item, "Advanced Reader");
}

// --- Character replacement ---------------------------------------------------------------------

void CAdvancedReader::FillReplacementRows(ui::IGroupRows& item)
{
    // The group's index selects the replacement entry; an index outside 0 to kReplacementCount - 1
    // adds no rows.
    const int e = item.m_index;
    if (!InRange(e, kReplacementCount))
        return;
    // Row 0 is always added; rows 1 to 3 only while the entry is enabled, the same state
    // WriteReplacementCommands requires before it sends an entry.
    AddRows(item, {{0, &characterReplacementState[e]}});
    if (characterReplacementState[e].GetCurrent() == 1)
        AddRows(item, {{1, &replaceCode[e]}, {2, &charToBeReplace[e]}, {3, &charToReplace[e]}});
}

void CAdvancedReader::MarkReplacementRows(ui::IGroupRows& item, int mode)
{
    const int e = item.m_index;
    if (!InRange(e, kReplacementCount))
        return;
    // All four rows are marked whatever the state, each under its fixed row number.
    MarkRows(item,
             {{0, &characterReplacementState[e]},
              {1, &replaceCode[e]},
              {2, &charToBeReplace[e]},
              {3, &charToReplace[e]}},
             mode);
}

// An entry out of range answers 1, so the dialog is accepted with nothing transferred.
int CAdvancedReader::ExchangeReplacementControls(ui::IDialogControls& dialog, int entry, int save)
{
    if (!InRange(entry, kReplacementCount))
        return 1;
    return TransferAll(dialog, save,
                       {&characterReplacementState[entry], &replaceCode[entry], &charToBeReplace[entry],
                        &charToReplace[entry]});
}

// --- Field adjustment --------------------------------------------------------------------------

void CAdvancedReader::FillFieldAdjustmentRows(ui::IGroupRows& item)
{
    // A negative index stands for the group itself and lists the shared rows; 0 to kFieldCount - 1
    // is one field; anything higher adds nothing.
    const int f = item.m_index;
    if (f < 0)
        AddRows(item, {{0, &fieldAdjustmentCharacter}, {1, &codeLengthTx}});
    else if (f < kFieldCount)
        AddRows(item, {{0, &fieldCodeIdentifier[f]}, {1, &fieldAdjustmentType[f]}, {2, &fieldNumberOfChars[f]}});
}

void CAdvancedReader::MarkFieldAdjustmentRows(ui::IGroupRows& item, int mode)
{
    const int f = item.m_index;
    if (f < 0)
        MarkRows(item, {{0, &fieldAdjustmentCharacter}, {1, &codeLengthTx}}, mode);
    else if (f < kFieldCount)
        MarkRows(item, {{0, &fieldCodeIdentifier[f]}, {1, &fieldAdjustmentType[f]}, {2, &fieldNumberOfChars[f]}},
                 mode);
}

// A negative field exchanges the two shared items; a field past the last answers 1 with nothing
// transferred.
int CAdvancedReader::ExchangeFieldAdjustmentControls(ui::IDialogControls& dialog, int field, int save)
{
    if (field < 0)
        return TransferAll(dialog, save, {&fieldAdjustmentCharacter, &codeLengthTx});
    if (field >= kFieldCount)
        return 1;
    return TransferAll(dialog, save,
                       {&fieldCodeIdentifier[field], &fieldAdjustmentType[field], &fieldNumberOfChars[field]});
}

// --- Concatenation -------------------------------------------------------------------------------

void CAdvancedReader::FillConcatenationRows(ui::IGroupRows& item)
{
    // The status row alone while the concatenation is off.
    const auto items = ConcatenationItems();
    // Status 1 shows every item; any other status takes only the first, so first(1) of the list.
    const std::size_t shown = concatenationStatus.GetCurrent() == 1 ? items.size() : 1;
    AddRows(item, NumberedRows(std::span(items).first(shown)));
}

void CAdvancedReader::MarkConcatenationRows(ui::IGroupRows& item, int mode)
{
    // Marking covers every item whether concatenation is on or off.
    MarkRows(item, NumberedRows(ConcatenationItems()), mode);
}

int CAdvancedReader::ExchangeConcatenationControls(ui::IDialogControls& dialog, int save)
{
    return TransferAll(dialog, save, ConcatenationItems());
}

// --- Advanced formatting -----------------------------------------------------------------------------

void CAdvancedReader::FillAdvancedFormattingRows(ui::IGroupRows& item)
{
    // Index 0 is the formatting page itself; indexes 1 to kFormatCount are formats, held in the
    // arrays at n - 1.
    const int n = item.m_index;
    if (n == 0) {
        AddRows(item, {{0, &noMatchResult}, {1, &status[0]}, {2, &status[1]}});
        // The status rows of formats 3 and 4 appear only when the reader has those formats.
        if (HasFormats3And4())
            AddRows(item, {{3, &status[2]}, {4, &status[3]}});
        return;
    }
    if (n < 1 || n > kFormatCount)
        return;
    // Sub-index -1 is the format's own node, which adds its status row; the summary rows follow
    // only while the format is enabled.
    if (item.m_subIndex == -1)
        AddRows(item, {{0, &status[n - 1]}});
    if (status[n - 1].GetCurrent() == 1)
        formats[n - 1].FillSummary(item);
}

void CAdvancedReader::MarkAdvancedFormattingRows(ui::IGroupRows& item, int mode)
{
    const int n = item.m_index;
    if (n == 0) {
        // All five rows are marked, including the statuses of formats 3 and 4 when their rows were
        // not added.
        MarkRows(item, {{0, &noMatchResult}, {1, &status[0]}, {2, &status[1]}, {3, &status[2]}, {4, &status[3]}},
                 mode);
        return;
    }
    if (n < 1 || n > kFormatCount)
        return;
    if (item.m_subIndex == -1)
        MarkRows(item, {{0, &status[n - 1]}}, mode);
    if (status[n - 1].GetCurrent() == 1)
        formats[n - 1].MarkChangedRows(item, mode);
}

// Page 0 is the shared formatting page; any other page belongs to the format at formatIndex, and
// an index out of range answers 1.
int CAdvancedReader::ExchangeAdvancedFormattingControls(ui::IDialogControls& dialog, int pageId, int formatIndex,
                                                        int save)
{
    if (pageId == 0)
        return ExchangeFormattingPage(dialog, save);
    if (!InRange(formatIndex, kFormatCount))
        return 1;
    // A refused store answers 0, so the wizard keeps its page open.
    return formats[formatIndex].ExchangePage(dialog, pageId, save);
}

int CAdvancedReader::ExchangeFormattingPage(ui::IDialogControls& dialog, int save)
{
    // Formats 3 and 4 are enabled only where the reader has them, set before the transfer; all
    // five items are transferred either way.
    const int available = HasFormats3And4() ? 1 : 0;
    status[2].SetEnabled(available);
    status[3].SetEnabled(available);
    return TransferAll(dialog, save, {&noMatchResult, &status[0], &status[1], &status[2], &status[3]});
}

// --- Tree nodes ----------------------------------------------------------------------------------------

ui::TreeHandle CAdvancedReader::InsertTreeNodes(ui::ITreeNodes& tree)
{
    // The advanced formatting nodes go under the configuration node the Standard reader returns,
    // and that handle is returned.
    const ui::TreeHandle configuration = CStandardReader::InsertTreeNodes(tree);
    InsertAdvancedFormattingNodes(tree, configuration);
    return configuration;
}

ui::TreeHandle CAdvancedReader::InsertExtraNodes(ui::ITreeNodes& tree, ui::TreeHandle parent)
{
    // Field adjustment is inserted before replacement, both under the data format node, which is
    // returned.
    const ui::TreeHandle dataFormat = CStandardReader::InsertExtraNodes(tree, parent);
    InsertFieldAdjustmentNodes(tree, dataFormat);
    InsertReplacementNodes(tree, dataFormat);
    return dataFormat;
}

ui::TreeHandle CAdvancedReader::InsertNumberedNodes(ui::ITreeNodes& tree, ui::TreeHandle parent,
                                                    const NumberedNodes& nodes)
{
    // Members are numbered from 1 under the head, with group codes firstMemberGroup + n - 1: a
    // count of 3 gives "FIELD 1" to "FIELD 3". The last member is returned, or the head when count
    // is 0.
    const ui::TreeHandle head = InsertTreeNode(tree, nodes.label, nodes.image, parent, nodes.group, 0);
    ui::TreeHandle last = head;
    for (int n = 1; n <= nodes.count; ++n)
        last = InsertTreeNode(tree, nodes.memberLabel + std::to_string(n), advreadercat::kImagePlain, head,
                              nodes.firstMemberGroup + n - 1, 0);
    return last;
}

ui::TreeHandle CAdvancedReader::InsertFieldAdjustmentNodes(ui::ITreeNodes& tree, ui::TreeHandle parent)
{
    return InsertNumberedNodes(tree, parent,
                               {"FIELD ADJUSTMENT", advreadercat::kImageFieldAdjustment, GroupCode::FieldAdjustment,
                                "FIELD ", kFieldCount, GroupCode::AdjustedField(1)});
}

ui::TreeHandle CAdvancedReader::InsertReplacementNodes(ui::ITreeNodes& tree, ui::TreeHandle parent)
{
    return InsertNumberedNodes(tree, parent,
                               {"REPLACEMENT", advreadercat::kImagePlain, GroupCode::CharReplacement, "CHARACTER ",
                                kReplacementCount, GroupCode::ReplacedChar(1)});
}

ui::TreeHandle CAdvancedReader::InsertAdvancedFormattingNodes(ui::ITreeNodes& tree, ui::TreeHandle parent)
{
    // When the catalogue hides these nodes, nothing is inserted and TreeNone is returned.
    if (!advreadercat::ShowsFormattingNodes(readerType, readerCharacter))
        return ui::TreeNone;
    const ui::TreeHandle advanced = InsertTreeNode(tree, "ADVANCED FORMATTING", advreadercat::kImagePlain, parent,
                                                   GroupCode::AdvancedFormatting, 1);
    const ui::TreeHandle formatting =
        InsertTreeNode(tree, "FORMATTING", advreadercat::kImagePlain, advanced, GroupCode::Formatting, 0);
    InsertTreeNode(tree, "CONCATENATION", advreadercat::kImageConcatenation, advanced, GroupCode::Concatenation, 0);

    // Two formats are listed unless the reader has formats 3 and 4.
    const int shown = HasFormats3And4() ? kFormatCount : 2;
    for (int n = 1; n <= shown; ++n) {
        const ui::TreeHandle format = InsertTreeNode(tree, "FORMAT " + std::to_string(n), advreadercat::kImageFormat,
                                                     formatting, GroupCode::AdvFormat(n), 0);
        // A disabled format keeps its node but gets no field children.
        if (status[n - 1].GetCurrent() != 1)
            continue;
        CAdvFormat& f = formats[n - 1];
        // The format stores its field count minus one, so a stored 2 gives "ADVANCED FIELD 1" to
        // "ADVANCED FIELD 3".
        const int fields = f.GetFieldCount() + 1;
        for (int field = 1; field <= fields; ++field)
            InsertTreeNode(tree, "ADVANCED FIELD " + std::to_string(field), advreadercat::kImagePlain, format,
                           GroupCode::AdvField(n, field), 0);
        // Fixed fields take field numbers 6 and 7 in their group codes and get a node only when
        // their length is above zero.
        for (int k = 0; k < 2; ++k)
            if (f.Fixed(k).Length().GetCurrent() > 0)
                InsertTreeNode(tree, "FIXED FIELD " + std::to_string(k + 1), advreadercat::kImagePlain, format,
                               GroupCode::AdvField(n, 6 + k), 0);
    }
    // The advanced formatting node is returned, not the last node inserted.
    return advanced;
}
