/*
 * Edits one CParamItem in a small dialog. SetItem binds the item and resets the texts, and
 * SetTexts may override them afterwards. OnInitDialog has the item load its value into the edit
 * box or the list that its control kind selects, and OK stores the value back through the item. A
 * failed store keeps the dialog open and shows an error built from the item's bounds. An item with
 * sixteen codes gets its list moved between two labels that frame a format name.
 */
#include "shell/dialogs/ValueEditorDlg.h"

#include "model/document/TVCConfigDoc.h"
#include "model/items/ConfigGroupCatalogue.h"
#include "model/items/ParamItem.h"
#include "ui/MessageBox.h"

#include <QLabel>
#include <QStyle>

#include <cstdio>

namespace {

using ui::ControlSpec;
using ui::style::Hidden;
using Kind = ui::ControlKind;

// kEdit and kList sit at the same place (92,18), and the prefix, suffix and picture start hidden;
// OnInitDialog shows what the item needs.
constexpr ControlSpec kControls[] = {
    {CValueEditorDlg::kGroup, Kind::GroupBox, "", 7, 4, 186, 62},
    {CValueEditorDlg::kLabel, Kind::Static, "", 14, 20, 74, 16},
    {CValueEditorDlg::kEdit, Kind::Edit, "", 92, 18, 94, 12},
    {CValueEditorDlg::kList, Kind::ComboList, "", 92, 18, 94, 100},
    {CValueEditorDlg::kRange, Kind::Static, "", 92, 34, 94, 8},
    {CValueEditorDlg::kPrefix, Kind::Static, "OVFMT", 14, 50, 44, 8, Hidden},
    {CValueEditorDlg::kSuffix, Kind::Static, ".FMT", 112, 50, 30, 8, Hidden},
    {CValueEditorDlg::kBitmap, Kind::Picture, "", 7, 70, 20, 20, Hidden, "dialog-information"},
    {ui::IDOK, Kind::Button, "OK", 89, 72, 50, 14, ui::style::Default},
    {ui::IDCANCEL, Kind::Button, "Cancel", 143, 72, 50, 14},
};

// The edit box and the list take one place; the item's control kind picks one.
constexpr ui::SharedPlace kShared[] = {{CValueEditorDlg::kEdit, CValueEditorDlg::kList}};

// The caption is empty here; OnInitDialog sets it from title.
constexpr ui::DialogTemplate kTemplate{CValueEditorDlg::IDD, "", 200, 92, kControls, ui::Units::DialogUnits,
                                       "Verdana", 8, kShared};

// The 16-code list's place, in pixels.
constexpr QRect kSixteenCodeList(110, 50, 40, 120);
// An item's code list must hold exactly this many entries for the format layout.
constexpr int kSixteenCodes = 16;
// Pixels between the moved list and each label.
constexpr int kGap = 4;

// Output longer than 159 characters is cut short by snprintf; b defaults to 0 for formats that use
// one number.
std::string Format(const char* format, int a, int b = 0)
{
    char text[160];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

std::string ProductCaption()
{
    // Without a document, the message boxes fall back to a fixed caption.
    return g_pDocument ? g_pDocument->productCaption : std::string("OV Quendrix");
}

} // namespace

const ui::DialogTemplate& CValueEditorDlg::Template()
{
    return kTemplate;
}

CValueEditorDlg::CValueEditorDlg(QWidget* parent) : TableDialog(kTemplate, parent) {}

void CValueEditorDlg::SetItem(CParamItem* bound)
{
    item = bound;
    // A null item clears the binding but leaves the texts set before.
    if (!item)
        return;
    // The id decides which control Transfer fills; other control kinds keep their id.
    if (item->GetControlKind() == ::ControlKind::Edit)
        item->SetControlId(kEdit);
    else if (item->GetControlKind() == ::ControlKind::Combo)
        item->SetControlId(kList);
    title = GetConfigGroupTitle(item->GetPageId());
    groupText = item->GetName();
    // Resets the label, Cancel and picture, so SetTexts must come after SetItem to take effect.
    labelText.clear();
    showCancel = 1;
    showBitmap = 0;
}

void CValueEditorDlg::SetTexts(const std::string& newTitle, const std::string& newGroupText,
                               const std::string& newLabelText, int newShowCancel, int newShowBitmap)
{
    title = newTitle;
    groupText = newGroupText;
    labelText = newLabelText;
    showCancel = newShowCancel;
    showBitmap = newShowBitmap;
}

std::string CValueEditorDlg::ErrorText(int error, int minimum, int maximum)
{
    // Bounds are read per error: TooLong and FixedLength use only maximum, TooShort only minimum,
    // and the character and hex errors neither.
    switch (error) {
    case ParamError::OutOfRange:
        return Format("Value out of range.\nPlease enter an integer between %d and %d.", minimum, maximum);
    case ParamError::NotANumber:
        return Format("Invalid integer.\nPlease enter an integer between %d and %d.", minimum, maximum);
    case ParamError::TooLong:
        return Format("You entered a string too long.\nMax length is %d.", maximum);
    case ParamError::TooShort:
        return Format("You entered a string too short.\nMin length is %d.", minimum);
    case ParamError::InvalidChars:
        return "You entered text containing invalid characters.\nPlease enter only printable ASCII characters in "
               "the range.";
    case ParamError::FixedLength:
        return Format("For this field a fixed length is required.\nPlease enter a text long %d characters.", maximum);
    case ParamError::NotHex:
        return "Please enter an hexadecimal value.";
    default:
        return "Invalid input.\nPlease try again.";
    }
}

std::string CValueEditorDlg::RangeText(const CParamItem& item)
{
    const int minimum = item.GetMin(), maximum = item.GetMax();
    const std::string unit = item.GetUnit() ? item.GetUnit() : "";
    // Examples: bounds -1 and 50 with unit s give "s (0-50)"; bounds 5 and 5, or no unit, give no
    // text.
    if ((minimum == -1 && maximum == -1) || minimum == maximum || unit.empty())
        return {};
    // An open side shows what the item can hold.
    return unit + " " + Format("(%d-%d)", minimum == -1 ? 0 : minimum, maximum == -1 ? item.GetStoreMax() : maximum);
}

bool CValueEditorDlg::OnInitDialog()
{
    // Loads the item's value into its control before anything is shown; Store passes 1, 1 for the
    // other direction.
    if (item)
        item->Transfer(*this, 0, 0);
    SetCaption(title);
    SetText(kLabel, labelText);
    SetText(kGroup, groupText);
    Show(ui::IDCANCEL, showCancel != 0);
    Show(kBitmap, showBitmap != 0);
    SetText(kRange, item ? RangeText(*item) : std::string());

    // Without an item the kind is -1, so both the edit and the list stay hidden.
    const int kind = item ? item->GetControlKind() : -1;
    Show(kEdit, kind == ::ControlKind::Edit);
    Show(kList, kind == ::ControlKind::Combo);
    const bool sixteen = item && item->GetCodes().size() == kSixteenCodes;
    Show(kPrefix, sixteen);
    Show(kSuffix, sixteen);
    if (sixteen)
        PlaceSixteenCodeList();

    // Alone, OK takes the corner Cancel leaves.
    if (!showCancel)
        Control(ui::IDOK)->setGeometry(Control(ui::IDCANCEL)->geometry());
    return true;
}

void CValueEditorDlg::PlaceSixteenCodeList()
{
    QWidget* list = Control(kList);
    // Only position and width come from kSixteenCodeList; the list keeps its own height.
    list->setGeometry(kSixteenCodeList.x(), kSixteenCodeList.y(), kSixteenCodeList.width(), list->height());
    list->lower();
    // Lowering the group after the list leaves the group beneath the list, and both beneath the
    // labels.
    if (QWidget* group = Control(kGroup))
        group->lower();
    // The format name reads "OVFMT", the chosen digit, ".FMT".
    QWidget* prefix = Control(kPrefix);
    QWidget* suffix = Control(kSuffix);
    const int middle = list->geometry().center().y();
    // Example: with the list at x 110, the prefix's right edge lands at 106 and the suffix starts
    // 4 pixels past the list's right edge. Both labels are centred on the list's middle.
    prefix->move(list->x() - kGap - prefix->width(), middle - prefix->height() / 2);
    if (auto* label = qobject_cast<QLabel*>(prefix))
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    suffix->move(list->x() + list->width() + kGap, middle - suffix->height() / 2);
    if (auto* label = qobject_cast<QLabel*>(suffix))
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

bool CValueEditorDlg::Store(bool complain)
{
    // No item counts as stored, so OK simply closes.
    if (!item || item->Transfer(*this, 1, 1))
        return true;
    // With complain false, a failure is silent and the caller only sees false.
    if (complain) {
        const int error = item->GetError();
        // A number's bounds are those the store applies; a text's are its lengths.
        const bool number = error == ParamError::OutOfRange || error == ParamError::NotANumber;
        ui::MessageBox(ErrorText(error, number ? item->GetStoreMin() : item->GetMin(),
                                 number ? item->GetStoreMax() : item->GetMax()),
                       ProductCaption(), ui::MsgIcon::Warning, ui::MsgButtons::Ok);
    }
    return false;
}

void CValueEditorDlg::OnOK()
{
    // On failure the dialog stays open for another try.
    if (Store(true))
        EndDialog(ui::IDOK);
}

void CValueEditorDlg::OnCancel()
{
    if (showCancel) {
        EndDialog(ui::IDCANCEL);
        return;
    }
    // No Cancel: what is shown is the choice, and the caller applies it on IDOK.
    EndDialog(Store(false) ? ui::IDOK : ui::IDCANCEL);
}
