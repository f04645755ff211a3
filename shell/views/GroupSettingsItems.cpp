/*
 * Maps a tree node's group code and the reader's device type to the settings-list item that shows
 * it, by scanning one constant table in order. Table rows carry plain function pointers: FillAs
 * and MarkAs reach a derived model's operations only when the model really is that type, FillOf
 * and MarkOf call the base model's, and Run opens a dialog modally. CTableSettingsItem calls
 * whatever its row gave it, CGroupItem goes through the model's generic group calls and the value
 * editor, and the other kinds are built directly with an entry or slot number worked out from the
 * code.
 */
#include "shell/views/GroupSettingsItems.h"

#include "model/items/GroupCodes.h"
#include "model/items/QuendryxException.h"
#include "model/readers/ReaderModel.h"
#include "readers/RadioGunSystem.h"
#include "readers/VeyraModem.h"
#include "shell/dialogs/DeviceInterfaceSheet.h"
#include "shell/dialogs/ModemDlgs.h"
#include "shell/dialogs/RadioDlgs.h"
#include "shell/dialogs/ReadingDlgs.h"
#include "shell/dialogs/RfGunDlgs.h"
#include "shell/dialogs/ValueEditorDlg.h"
#include "symbology/advanced/AdvancedFormattingItem.h"
#include "symbology/dialogs/AddressStampingDlg.h"
#include "symbology/dialogs/CharReplacementItem.h"
#include "symbology/dialogs/CodeSelectionItem.h"
#include "symbology/dialogs/ConcatenationDlg.h"
#include "symbology/dialogs/CustomCodeIdItem.h"
#include "symbology/dialogs/DataFormatItem.h"
#include "symbology/dialogs/FieldAdjustmentItem.h"
#include "symbology/dialogs/TimeStampingItem.h"
#include "ui/DialogResult.h"

#include <cstdint>
#include <initializer_list>

namespace {

using M = CReaderModel;
using Item = CSettingsItem;
// What the models fill: the rows of a list, whatever item holds them.
using Rows = ui::IGroupRows;

// Device types 0 to 19 as bits.
constexpr std::uint32_t Types(std::initializer_list<int> types)
{
    // Each listed type sets its own bit; Types({3, 10}) gives 8 | 1024 = 1032, and a row serves a
    // device whose single bit from CreateSettingsItem lies in this mask.
    std::uint32_t mask = 0;
    for (int t : types)
        mask |= 1u << t;
    return mask;
}
// Matches every device type from 0 to 31; a device type outside that range gets bit 0 in
// CreateSettingsItem and still matches nothing.
constexpr std::uint32_t kAllTypes = ~0u;

template <class Dialog>
int Run(M&)
{
    // The model is ignored; the dialog lives only for this call and its DoModal result becomes the
    // editor's result.
    Dialog dialog;
    return dialog.DoModal();
}

template <class Model, void (Model::*Fill)(Rows&)>
void FillAs(M& model, Item& item)
{
    // When the model is not of the derived type the cast yields null and nothing is added, so the
    // item shows an empty list instead of calling a member on an object of the wrong type.
    if (auto* derived = dynamic_cast<Model*>(&model))
        (derived->*Fill)(item);
}

template <class Model, void (Model::*Mark)(Rows&, int)>
void MarkAs(M& model, Item& item, int mode)
{
    // Same check as FillAs: a model of another type leaves the marks untouched.
    if (auto* derived = dynamic_cast<Model*>(&model))
        (derived->*Mark)(item, mode);
}

template <void (M::*Fill)(Rows&)>
void FillOf(M& model, Item& item)
{
    (model.*Fill)(item);
}

template <void (M::*Mark)(Rows&, int)>
void MarkOf(M& model, Item& item, int mode)
{
    (model.*Mark)(item, mode);
}

int EditSettings(M&)
{
    return CDeviceInterfaceSheet::EditInterfaceSettings();
}

int EditSelection(M&)
{
    return CDeviceInterfaceSheet::EditInterfaceSelection();
}

enum class Made { Table, Group, CodeSelection, DataFormat, CustomCodeId, FieldAdjustment, TimeStamping, CharReplacement,
                  AdvancedFormatting };

// One table entry: the inclusive code range it covers, the device types it serves, the kind of
// item to build, and for Table items the three operations handed to CTableSettingsItem; every
// other kind leaves them null.
struct ItemRow {
    int firstCode, lastCode;
    std::uint32_t types;
    Made made;
    groupitems::FillRows fill;
    groupitems::MarkRows mark;
    groupitems::RunEditor edit;
};

using RGS = CRadioGunSystem;
using VM = CVeyraModem;
using namespace GroupCode;

// The first row that matches a code and device type makes its item.
constexpr ItemRow kItems[] = {
    {Identity, Identity, kAllTypes, Made::Table, &FillOf<&M::FillCradleGunIdentityRows>,
     &MarkOf<&M::MarkCradleGunIdentityRows>, &Run<CCradleGunIdentityDlg>},
    {CradleParameters, CradleParameters, kAllTypes, Made::Table, &FillAs<RGS, &RGS::FillCradleRows>,
     &MarkAs<RGS, &RGS::MarkCradleRows>, &Run<CRfCradlePar>},
    {Display, Display, kAllTypes, Made::Table, &FillOf<&M::FillDisplayRows>, &MarkOf<&M::MarkDisplayRows>,
     &Run<CRfGunDisplayPar>},
    {Operating, Operating, Types({3, 10}), Made::Table, &FillAs<RGS, &RGS::FillGunOperatingRows>,
     &MarkAs<RGS, &RGS::MarkGunOperatingRows>, &Run<CRfGunOpPar>},
    {Operating, Operating, Types({5}), Made::TimeStamping, nullptr, nullptr, nullptr},
    {GunReading, GunReading, kAllTypes, Made::Table, &FillAs<RGS, &RGS::FillGunReadingRows>,
     &MarkAs<RGS, &RGS::MarkGunReadingRows>, &Run<CRfGunReadPar>},
    {FirstSlot, LastSlot, kAllTypes, Made::CodeSelection, nullptr, nullptr, nullptr},
    {Interface, Interface, kAllTypes, Made::Table, &FillOf<&M::FillInterfaceRows>, &MarkOf<&M::MarkInterfaceRows>,
     &EditSettings},
    {DataFormat, DataFormat, kAllTypes, Made::DataFormat, nullptr, nullptr, nullptr},
    {CustomCodeId, CustomCodeId, kAllTypes, Made::CustomCodeId, nullptr, nullptr, nullptr},
    {FieldAdjustment, LastAdjustedField, kAllTypes, Made::FieldAdjustment, nullptr, nullptr, nullptr},
    {PowerSave, Decoding, kAllTypes, Made::Group, nullptr, nullptr, nullptr},
    {Reading, Reading, Types({0, 1, 5, 6}), Made::Table, &FillOf<&M::FillReadingRows>, &MarkOf<&M::MarkReadingRows>,
     &Run<CReadingParamsDlg>},
    {Reading, Reading, Types({2, 4, 9, 11, 14}), Made::Table, &FillOf<&M::FillReadingRows>,
     &MarkOf<&M::MarkReadingRows>, &Run<CReadingModesDlg>},
    {Reading, Reading, Types({8}), Made::Table, &FillOf<&M::FillReadingRows>, &MarkOf<&M::MarkReadingRows>,
     &Run<CPdfReadingParamsDlg>},
    {Reading, Reading, Types({15, 16, 17, 18, 19}), Made::Group, nullptr, nullptr, nullptr},
    {FirstReplacedChar, LastReplacedChar, kAllTypes, Made::CharReplacement, nullptr, nullptr, nullptr},
    {Formatting, LastAdvField, kAllTypes, Made::AdvancedFormatting, nullptr, nullptr, nullptr},
    {Concatenation, Concatenation, kAllTypes, Made::Table, &FillOf<&M::FillConcatenationRows>,
     &MarkOf<&M::MarkConcatenationRows>, &Run<CConcatenationDlg>},
    {AddressStamping, AddressStamping, kAllTypes, Made::Table, &FillOf<&M::FillAddressStampingRows>,
     &MarkOf<&M::MarkAddressStampingRows>, &Run<CAddressStampingDlg>},
    {Radio, Radio, kAllTypes, Made::Table, &FillOf<&M::FillRadioRows>, &MarkOf<&M::MarkRadioRows>,
     &Run<CTalvorRadioPage>},
    {ModemAddresses, ModemAddresses, kAllTypes, Made::Table, &FillAs<VM, &VM::FillAddressRows>,
     &MarkAs<VM, &VM::MarkAddressRows>, &Run<CModemAddressPar>},
    {ModemCodeFormatting, ModemCodeFormatting, kAllTypes, Made::Table, &FillAs<VM, &VM::FillCodeFormatRows>,
     &MarkAs<VM, &VM::MarkCodeFormatRows>, &Run<CModemCodeFormatPar>},
    {ModemAdvanced, ModemAdvanced, kAllTypes, Made::Table, &FillAs<VM, &VM::FillAdvancedRows>,
     &MarkAs<VM, &VM::MarkAdvancedRows>, &Run<CModemAdvancedPar>},
    {Gate, Gate, kAllTypes, Made::Table, &FillOf<&M::FillVeyraGateRows>, &MarkOf<&M::MarkVeyraGateRows>,
     &Run<CVeyraGatePar>},
    {Network, Network, kAllTypes, Made::Table,
     [](M& model, Item& item) { model.FillGroupRows(item, GroupCode::Network); },
     [](M& model, Item& item, int mode) { model.MarkGroupRows(item, GroupCode::Network, mode); }, &Run<CNetworkDlg>},
    {DeviceProperties, DeviceProperties2, kAllTypes, Made::Table, &FillOf<&M::FillIdentityRows>, nullptr, nullptr},
    {InterfaceSelection, InterfaceSelection, kAllTypes, Made::Table, &FillOf<&M::FillInterfaceSelectionRows>,
     &MarkOf<&M::MarkInterfaceSelectionRows>, &EditSelection},
    {Charger, RadioBT, kAllTypes, Made::Group, nullptr, nullptr, nullptr},
};

constexpr int kRebuildCodes[] = {39, 40, 41, 42, 43, 44, 51, 58, 65};

} // namespace

void CTableSettingsItem::FillRows(CReaderModel& model)
{
    if (fill_)
        fill_(model, *this);
}

void CTableSettingsItem::MarkRows(CReaderModel& model, int mode)
{
    if (mark_)
        mark_(model, *this, mode);
}

int CTableSettingsItem::RunEditor(CReaderModel& model)
{
    // With no editor the result is IDCANCEL, the same as a cancelled dialog.
    return edit_ ? edit_(model) : ui::IDCANCEL;
}

int CGroupItem::Edit(ui::IListRows* list)
{
    // Records the list's selected row, or -1 without a list, before the base Edit runs, for
    // RunEditor to look up.
    selected_ = list ? list->Selected() : -1;
    return CModelSettingsItem::Edit(list);
}

void CGroupItem::FillRows(CReaderModel& model)
{
    model.FillGroupRows(*this, m_group);
}

void CGroupItem::MarkRows(CReaderModel& model, int mode)
{
    model.MarkGroupRows(*this, m_group, mode);
}

int CGroupItem::RunEditor(CReaderModel& model)
{
    CParamItem* item = nullptr;
    try {
        // The list numbers the shown members without gaps, as the model counts them.
        item = model.GetGroupItem(selected_, m_group);
    } catch (const CQuendryxException&) {
        // When the model throws for the row index, the edit ends as cancelled and no editor opens.
        return ui::IDCANCEL;
    }
    CValueEditorDlg dialog;
    dialog.SetItem(item);
    return dialog.DoModal();
}

std::unique_ptr<CSettingsItem> CreateSettingsItem(int groupCode, int deviceType)
{
    // Turns the device type into its single bit: type 3 gives 8, matched by the Types({3, 10})
    // row; a type outside 0 to 31 gives 0, matches no row, and ends with a plain item.
    const std::uint32_t type = deviceType >= 0 && deviceType < 32 ? 1u << deviceType : 0;
    // Rows that share a code, as Operating and Reading do, are told apart only by their type
    // masks; a device type in none of them goes on to the later rows.
    for (const ItemRow& row : kItems) {
        if (groupCode < row.firstCode || groupCode > row.lastCode || !(row.types & type))
            continue;
        switch (row.made) {
        case Made::Group: return std::make_unique<CGroupItem>(groupCode);
        case Made::CodeSelection: {
            auto item = std::make_unique<CCodeSelectionItem>();
            // Slots are numbered from 1: FirstSlot gives slot 1, FirstSlot + 4 gives slot 5.
            item->m_slotNumber = groupCode - FirstSlot + 1;
            return item;
        }
        case Made::DataFormat: return std::make_unique<CDataFormatItem>();
        case Made::CustomCodeId: return std::make_unique<CCustomCodeIdItem>();
        case Made::FieldAdjustment: {
            auto item = std::make_unique<CFieldAdjustmentItem>();
            // The entry is counted from the code after FieldAdjustment: FieldAdjustment + 3 gives
            // entry 2.
            item->m_entry = groupCode - FieldAdjustment - 1;
            return item;
        }
        case Made::CharReplacement: {
            auto item = std::make_unique<CCharReplacementItem>();
            // Replaced characters are numbered from 1: FirstReplacedChar gives 1,
            // FirstReplacedChar + 2 gives 3.
            item->m_entry = groupCode - FirstReplacedChar + 1;
            return item;
        }
        case Made::AdvancedFormatting: {
            auto item = std::make_unique<CAdvancedFormattingItem>();
            // Codes up to LastAdvFormat name a whole format counted from Formatting, so Formatting
            // + 2 is format 2; later codes name one field, AdvFieldsPerFormat to a format and both
            // numbered from 1, so FirstAdvField + AdvFieldsPerFormat is format 2, field 1.
            if (groupCode <= LastAdvFormat) {
                item->m_format = groupCode - Formatting;
            } else {
                item->m_format = (groupCode - FirstAdvField) / AdvFieldsPerFormat + 1;
                item->m_field = (groupCode - FirstAdvField) % AdvFieldsPerFormat + 1;
            }
            return item;
        }
        case Made::TimeStamping: return std::make_unique<CTimeStampingItem>();
        // Every Table row ends here, including rows with a null mark or editor; the item stores
        // the three pointers as given.
        case Made::Table: return std::make_unique<CTableSettingsItem>(row.fill, row.mark, row.edit);
        }
    }
    // Reached when no row covers this code for this device type.
    return std::make_unique<CSettingsItem>();
}

bool EditRebuildsTree(int groupCode)
{
    for (int code : kRebuildCodes)
        if (code == groupCode)
            return true;
    return false;
}
