// Settings rows, row marks, dialog exchange and tree nodes of a reader model.
#include "model/ReaderModel.h"

#include "shell/SettingsItem.h"
#include "ui/DialogControls.h"

// Leaves the settings item as it was: no interface rows are added, so a caller that lists the
// item's rows afterwards finds only those already there.
void CReaderModel::FillInterfaceRows(CSettingsItem&) {}

void CReaderModel::FillInterfaceSelectionRows(CSettingsItem&) {}

// Like every other Fill method in this file, the body ignores the item it is given and returns at
// once.
void CReaderModel::FillDataFormatRows(CSettingsItem&) {}

void CReaderModel::FillCustomCodeIdRows(CSettingsItem&) {}

void CReaderModel::FillPowerSaveRows(CSettingsItem&) {}

void CReaderModel::FillReadingRows(CSettingsItem&) {}

void CReaderModel::FillDecodingRows(CSettingsItem&) {}

void CReaderModel::FillReplacementRows(CSettingsItem&) {}

void CReaderModel::FillFieldAdjustmentRows(CSettingsItem&) {}

void CReaderModel::FillConcatenationRows(CSettingsItem&) {}

void CReaderModel::FillAdvancedFormattingRows(CSettingsItem&) {}

void CReaderModel::FillCodeSelectionRows(CSettingsItem&) {}

void CReaderModel::FillIdentityRows(CSettingsItem&) {}

void CReaderModel::FillRadioRows(CSettingsItem&) {}

void CReaderModel::FillDisplayRows(CSettingsItem&) {}

void CReaderModel::FillVeyraGateRows(CSettingsItem&) {}

void CReaderModel::FillAddressStampingRows(CSettingsItem&) {}

void CReaderModel::FillCradleGunIdentityRows(CSettingsItem&) {}

// Each Mark method leaves both the item and the model unchanged, and its int argument is never
// read.
void CReaderModel::MarkInterfaceRows(CSettingsItem&, int) {}

void CReaderModel::MarkDataFormatRows(CSettingsItem&, int) {}

void CReaderModel::MarkPowerSaveRows(CSettingsItem&, int) {}

void CReaderModel::MarkReadingRows(CSettingsItem&, int) {}

void CReaderModel::MarkDecodingRows(CSettingsItem&, int) {}

void CReaderModel::MarkReplacementRows(CSettingsItem&, int) {}

void CReaderModel::MarkFieldAdjustmentRows(CSettingsItem&, int) {}

void CReaderModel::MarkConcatenationRows(CSettingsItem&, int) {}

void CReaderModel::MarkAdvancedFormattingRows(CSettingsItem&, int) {}

void CReaderModel::MarkCustomCodeIdRows(CSettingsItem&, int) {}

void CReaderModel::MarkCodeSelectionRows(CSettingsItem&, int) {}

void CReaderModel::MarkRadioRows(CSettingsItem&, int) {}

void CReaderModel::MarkDisplayRows(CSettingsItem&, int) {}

void CReaderModel::MarkVeyraGateRows(CSettingsItem&, int) {}

void CReaderModel::MarkAddressStampingRows(CSettingsItem&, int) {}

void CReaderModel::MarkCradleGunIdentityRows(CSettingsItem&, int) {}

void CReaderModel::MarkInterfaceSelectionRows(CSettingsItem&, int) {}

// Answers 1 without reading or writing any control, so the dialog and the model keep their values;
// neither int is read.
int CReaderModel::ExchangeInterfaceControls(ui::IDialogControls&, int, int)
{
    return 1;
}

// Each Exchange method taking a single int likewise answers 1 and touches neither the controls nor
// the model.
int CReaderModel::ExchangeDataFormatControls(ui::IDialogControls&, int)
{
    return 1;
}

int CReaderModel::ExchangePowerSaveControls(ui::IDialogControls&, int)
{
    return 1;
}

int CReaderModel::ExchangeReadingControls(ui::IDialogControls&, int)
{
    return 1;
}

int CReaderModel::ExchangeDecodingControls(ui::IDialogControls&, int)
{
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

int CReaderModel::ExchangeRadioControls(ui::IDialogControls&, int)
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

// The variants with two or three ints behave the same way; the extra ints change nothing.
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

// Neither the item nor the group code is used, so no group of rows is filled.
void CReaderModel::FillGroupRows(CSettingsItem&, int) {}

// Marks nothing for any pair of ints.
void CReaderModel::MarkGroupRows(CSettingsItem&, int, int) {}

// Inserts no node and returns ui::TreeNone whatever parent is passed in. A caller that feeds this
// result to the next Insert call as a parent gets TreeNone back again.
ui::TreeHandle CReaderModel::InsertInterfaceNodes(ui::ITreeNodes&, ui::TreeHandle)
{
    return ui::TreeNone;
}

ui::TreeHandle CReaderModel::InsertCodeSelectionNodes(ui::ITreeNodes&, ui::TreeHandle)
{
    return ui::TreeNone;
}

ui::TreeHandle CReaderModel::InsertExtraNodes(ui::ITreeNodes&, ui::TreeHandle)
{
    return ui::TreeNone;
}

// No part of the tree is built; the tree control gets no nodes and the answer is TreeNone.
ui::TreeHandle CReaderModel::InsertTreeNodes(ui::ITreeNodes&)
{
    return ui::TreeNone;
}

// The label, the ints and the parent handle are all ignored; no node is created and ui::TreeNone
// is returned.
ui::TreeHandle CReaderModel::InsertTreeNode(ui::ITreeNodes&, const std::string&, int, ui::TreeHandle, int, int)
{
    return ui::TreeNone;
}
