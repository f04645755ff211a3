/*
 * Edits the custom code identifier table. The list view holds one row per code, with the pair of
 * identifier codes packed into the row's item data. Selecting a row sets the two combo boxes to
 * that pair. Choosing in a combo rewrites the selected row's pair and redraws its two name
 * columns. The model fills the rows when the window shows and takes them back on OK. Combo
 * positions 0 to 127 are the characters themselves, followed by the disabled entry and, on some
 * models, the code length entry.
 */
#include "symbology/dialogs/CustomCodeIdDlg.h"

#include "model/items/CharNames.h"
#include "model/items/PairParamItem.h"
#include "model/readers/ReaderModel.h"
#include "ui/qt/ListView.h"

namespace {

using ui::ControlSpec;
using Kind = ui::ControlKind;
using D = CCustomCodeIdDlg;

constexpr ControlSpec kControls[] = {
    {D::kList, Kind::ListView, "", 7, 7, 206, 132},
    {-1, Kind::Static, "Select 1st Id.", 221, 9, 76, 8},
    {D::kFirst, Kind::ComboList, "", 221, 19, 76, 120},
    {-1, Kind::Static, "Select 2nd Id.", 221, 39, 76, 8},
    {D::kSecond, Kind::ComboList, "", 221, 49, 76, 120},
    {D::kDefault, Kind::Button, "Default", 221, 87, 50, 14, ui::style::Hidden},
    {ui::IDOK, Kind::Button, "OK", 193, 146, 50, 14, ui::style::Default},
    {ui::IDCANCEL, Kind::Button, "Cancel", 247, 146, 50, 14},
};

constexpr ui::DialogTemplate kTemplate{D::IDD, "CUSTOM CODE IDENTIFIER", 304, 167, kControls};

// Stored codes of the two special entries, and the last plain character offered in the combos.
constexpr int kDisabledCode = 255;
constexpr int kCodeLengthCode = 254;
constexpr int kLastChar = 127;

// Maps a stored code to its combo position: 255 goes to 128, 254 goes to 129, and any other code
// keeps its own value, so code 65 selects position 65.
int PositionOf(int code)
{
    if (code == kDisabledCode)
        return D::kDisabledPosition;
    if (code == kCodeLengthCode)
        return D::kCodeLengthPosition;
    return code;
}

} // namespace

const ui::DialogTemplate& CCustomCodeIdDlg::Template()
{
    return kTemplate;
}

CCustomCodeIdDlg::CCustomCodeIdDlg(QWidget* parent) : CParamDialog(kTemplate, parent)
{
    Connect(kList, ui::ControlEvent::SelChanged, [this] { OnRowSelected(); });
    Connect(kFirst, ui::ControlEvent::SelChanged, [this] { OnIdChosen(0); });
    Connect(kSecond, ui::ControlEvent::SelChanged, [this] { OnIdChosen(1); });
}

void CCustomCodeIdDlg::SetUpColumns(ui::qt::ControlTable& dialog)
{
    if (auto* list = dialog.ControlAs<ui::qt::ListView>(kList)) {
        list->InsertColumn(0, "Code", 0);
        list->InsertColumn(1, "First ID", 0);
        list->InsertColumn(2, "Second ID", 0);
        list->KeepColumnShares({15, 8, 8}, 32);
    }
}

bool CCustomCodeIdDlg::OnInitDialog()
{
    SetUpColumns(*this);
    CReaderModel* model = CurrentModel();
    // The code length entry is added only when the model reports more than one default set.
    // Without a model it is left out, so both combos end at the disabled entry.
    const bool codeLength = model && model->GetDefaultSetCount() > 1;
    for (int id : {kFirst, kSecond}) {
        FillCharCombo(*this, id, kLastChar);
        // This follows the characters 0 to 127, so it lands at position 128 (kDisabledPosition);
        // the code length entry, when present, takes 129.
        AddString(id, GetCharName(kDisabledCode));
        if (codeLength)
            AddString(id, GetCharName(kCodeLengthCode));
    }
    return true;
}

void CCustomCodeIdDlg::OnShowWindow()
{
    if (CReaderModel* model = CurrentModel())
        model->ExchangeCustomCodeIdControls(*this, 0);
}

void CCustomCodeIdDlg::RedrawIdRow(int row, int first, int second)
{
    if (ui::IListRows* list = ListRows(kList)) {
        list->SetText(row, 1, GetCharName(first));
        list->SetText(row, 2, GetCharName(second));
    }
}

void CCustomCodeIdDlg::OnRowSelected()
{
    ui::IListRows* list = ListRows(kList);
    // With no list or no selected row, the combos keep their current choice.
    const int row = list ? list->Selected() : -1;
    if (row < 0)
        return;
    const int pair = static_cast<int>(list->GetItemData(row));
    SetCurSel(kFirst, PositionOf(CPairParamItem::First(pair)));
    SetCurSel(kSecond, PositionOf(CPairParamItem::Second(pair)));
}

void CCustomCodeIdDlg::OnIdChosen(int which)
{
    ui::IListRows* list = ListRows(kList);
    const int row = list ? list->Selected() : -1;
    const int position = GetCurSel(which == 0 ? kFirst : kSecond);
    // The code length stands in for the second identifier only.
    const int last = which == 0 ? kDisabledPosition : kCodeLengthPosition;
    if (row < 0 || position < 0 || position > last)
        return;
    // Turns a position back into a stored code: 128 becomes 255, 129 becomes 254, and 65 stays 65.
    const int code = position == kDisabledPosition ? kDisabledCode
                     : position == kCodeLengthPosition ? kCodeLengthCode
                                                       : position;
    const int pair = static_cast<int>(list->GetItemData(row));
    int first = CPairParamItem::First(pair);
    int second = CPairParamItem::Second(pair);
    (which == 0 ? first : second) = code;
    list->SetItemData(row, CPairParamItem::MakePair(first, second));
    RedrawIdRow(row, first, second);
}

void CCustomCodeIdDlg::OnOK()
{
    // OK always closes; the result of the exchange is not checked here.
    if (CReaderModel* model = CurrentModel())
        model->ExchangeCustomCodeIdControls(*this, 1);
    EndDialog(ui::IDOK);
}
