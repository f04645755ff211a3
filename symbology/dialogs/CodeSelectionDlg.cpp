/*
 * Builds and runs the code selection dialog for one slot of a reader model. The slot does most of
 * the work: it fills the controls when the window shows (Exchange with 0). It also reacts to each
 * change of family, members or options through the connected handlers. On OK it takes the values
 * back (Exchange with 1). The dialog itself keeps only the two code lengths, which it shows at
 * init and range-checks on OK. It also keeps the rule that the GS character combo is enabled only
 * while GS substitution is checked.
 */
#include "symbology/dialogs/CodeSelectionDlg.h"

#include "symbology/dialogs/IntegerField.h"
#include "symbology/families/CodeFamily.h"
#include "symbology/families/CodeSelectionSlot.h"
#include "ui/MessageBox.h"

#include <string>

namespace {

using ui::ControlSpec;
using Kind = ui::ControlKind;
namespace ids = CodeSelectionIds;
using ui::style::Hidden;
using ui::style::MultiSel;

// Places as the reader's manual shows the dialog (dialog units).
constexpr ControlSpec kControls[] = {
    {-1, Kind::GroupBox, " Code Family and Members ", 7, 7, 161, 125},
    {-1, Kind::GroupBox, " Code Length ", 7, 134, 161, 53},
    {ids::Code128Group, Kind::GroupBox, " Code 128 More Options ", 7, 192, 161, 53, Hidden},
    {ids::PharmacodeGroup, Kind::GroupBox, "Pharmacode More Options", 7, 190, 160, 31, Hidden},
    {-1, Kind::GroupBox, " Code Options ", 170, 7, 154, 180},
    {CCodeSelectionDlg::kIcon, Kind::Picture, "", 13, 21, 20, 20, 0, "quendrix-barcode"},
    {1858, Kind::Static, "Code Family", 41, 17, 74, 10},
    {ids::Family, Kind::ComboList, "", 41, 27, 119, 92},
    {1854, Kind::Static, "Family Members", 31, 54, 74, 10},
    {ids::Members, Kind::ListBox, "", 30, 65, 130, 59, MultiSel},
    {1855, Kind::Static, "General Options", 178, 17, 74, 10},
    {ids::GeneralOptions, Kind::ListBox, "", 178, 28, 141, 64, MultiSel},
    {1856, Kind::Static, "Family Dependent Options", 179, 98, 100, 10},
    {ids::FamilyOptions, Kind::ListBox, "", 178, 108, 141, 70, MultiSel},
    {1248, Kind::Static, "Min.  Code Length", 20, 148, 64, 9},
    {ids::MinLength, Kind::Edit, "", 118, 146, 32, 12},
    {1249, Kind::Static, "Max. Code Length", 20, 166, 63, 9},
    {ids::MaxLength, Kind::Edit, "", 118, 163, 32, 12},
    {ids::GsSubstitution, Kind::Check, "GS substitution", 14, 210, 134, 9, Hidden},
    {ids::GsLabel, Kind::Static, "Substitution char", 16, 223, 61, 8, Hidden},
    {ids::GsCharacter, Kind::ComboList, "", 96, 221, 53, 144, Hidden},
    {ids::OverflowLabel, Kind::Static, "Overflow Ratio", 13, 202, 79, 10, Hidden},
    {ids::OverflowRatio, Kind::Edit, "", 118, 201, 31, 13, Hidden},
    {ui::IDOK, Kind::Button, "OK", 222, 224, 50, 21, ui::style::Default},
    {ui::IDCANCEL, Kind::Button, "Cancel", 274, 224, 50, 21},
};

// The Code 128 group and the Pharmacode group take the same corner; a family shows one at most.
constexpr ui::SharedPlace kShared[] = {
    {ids::Code128Group, ids::PharmacodeGroup}, {ids::GsSubstitution, ids::OverflowRatio},
    {ids::GsSubstitution, ids::OverflowLabel},  {ids::GsCharacter, ids::PharmacodeGroup},
    {ids::GsLabel, ids::PharmacodeGroup},       {ids::GsSubstitution, ids::PharmacodeGroup},
};

// Unlike the other templates here, this one names its units, font and size and passes the shared
// places.
constexpr ui::DialogTemplate kTemplate{CCodeSelectionDlg::IDD, "Code selection", 331, 252, kControls,
                                       ui::Units::DialogUnits, "Verdana", 8, kShared};

// Upper bound for both code lengths in the OK check; the lower bound passed there is 0.
constexpr int kLengthLimit = 99;

} // namespace

const ui::DialogTemplate& CCodeSelectionDlg::Template()
{
    return kTemplate;
}

// The slot and model are held by reference, so both must outlive the dialog.
CCodeSelectionDlg::CCodeSelectionDlg(CCodeSelectionSlot& editedSlot, CReaderModel& readerModel, int index,
                                     QWidget* parent)
    : CParamDialog(kTemplate, parent), slot(editedSlot), model(readerModel), slotIndex(index)
{
    // Each handler passes the whole dialog to the slot, which reads and rewrites the controls
    // itself. The dialog keeps no copy of the family state.
    Connect(ids::Family, ui::ControlEvent::SelChanged, [this] { slot.OnFamilyChanged(*this); });
    Connect(ids::Members, ui::ControlEvent::SelChanged, [this] { slot.OnMembersChanged(*this); });
    Connect(ids::FamilyOptions, ui::ControlEvent::SelChanged, [this] { slot.OnFamilyOptionsChanged(*this); });
    Connect(ids::GeneralOptions, ui::ControlEvent::SelChanged, [this] { slot.OnGeneralOptionsChanged(*this); });
    // The GS check box only toggles the character combo, so the dialog handles it without
    // involving the slot.
    Connect(ids::GsSubstitution, ui::ControlEvent::Clicked, [this] { EnableGsCharacter(); });
}

bool CCodeSelectionDlg::OnInitDialog()
{
    // Both edits start from the member values, which are 1 until an OK stores checked numbers into
    // them.
    SetText(ids::MinLength, std::to_string(minLength));
    SetText(ids::MaxLength, std::to_string(maxLength));
    // slotIndex counts from 0, so index 0 shows as "SLOT 1".
    SetCaption("Code Selection for SLOT " + std::to_string(slotIndex + 1));
    return true;
}

void CCodeSelectionDlg::OnShowWindow()
{
    // The GS rule is applied after the slot's fill so it follows the check state just loaded.
    slot.Exchange(*this, 0);
    EnableGsCharacter();
}

void CCodeSelectionDlg::EnableGsCharacter()
{
    Enable(ids::GsCharacter, GetCheck(ids::GsSubstitution) == 1);
}

void CCodeSelectionDlg::OnOK()
{
    // The framework's integer check of the two lengths comes first, so a refused text never
    // reaches the slot; a family without lengths leaves the edits disabled and unchecked.
    for (auto [id, value] : {std::pair{ids::MaxLength, &maxLength}, std::pair{ids::MinLength, &minLength}})
        if (IsEnabled(id) && IsVisible(id) && !GetIntegerField(*this, id, 0, kLengthLimit, *value))
            return;
    // Direction 1 stores into the slot. A false result means the slot refused the values: the
    // warning appears and the dialog stays open.
    if (!slot.Exchange(*this, 1)) {
        ui::MessageBox("Code data settings are not valid", "Attention", ui::MsgIcon::Warning);
        return;
    }
    EndDialog(ui::IDOK);
}
