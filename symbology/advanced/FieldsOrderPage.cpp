/*
 * The last wizard page keeps the transmission order as a vector of field numbers (1 to 5, then 6
 * and 7 for the fixed fields) and rebuilds the list box from it after each change. Each activation
 * reloads the page from the model and reconciles the list with the field count and fixed lengths
 * set on earlier pages. The add, restore and remove buttons appear only when the model has
 * extended advanced formatting. Finish stores every page through the wizard.
 */
#include "symbology/advanced/FieldsOrderPage.h"

#include "model/readers/ReaderModel.h"
#include "symbology/advanced/AdvFormatWizard.h"
#include "ui/MessageBox.h"

#include <algorithm>
#include <set>
#include <string>

namespace {

using ui::ControlSpec;
using Kind = ui::ControlKind;
using P = CFieldsOrderPage;

constexpr ControlSpec kControls[] = {
    {-1, Kind::Static, "Fields to transmit", 10, 12, 76, 8},
    {P::kTransmitCount, Kind::ComboList, "", 90, 10, 120, 100},
    {-1, Kind::Static, "Transmission order", 10, 30, 120, 8},
    {P::kOrder, Kind::ListBox, "", 10, 40, 120, 76},
    {P::kUp, Kind::Button, "", 136, 40, 18, 16, 0, "go-up"},
    {P::kDown, Kind::Button, "", 136, 60, 18, 16, 0, "go-down"},
    {P::kAdd, Kind::Button, "", 162, 40, 18, 16, 0, "list-add"},
    {P::kRestore, Kind::Button, "", 162, 60, 18, 16, 0, "document-revert"},
    {P::kRemove, Kind::Button, "", 162, 80, 18, 16, 0, "list-remove"},
    {P::kStandard, Kind::Check, "Apply Standard Formatting", 10, 122, 150, 10},
};

constexpr ui::DialogTemplate kTemplate{P::IDD, "FIELDS ORDER TRANSMISSION", 270, 140, kControls};

constexpr int kModelPage = 4;
constexpr int kFixedField1 = 6;
constexpr int kFixedField2 = 7;

std::string FieldName(int field)
{
    // Fields 6 and 7 show as fixed fields 1 and 2; e.g. 7 gives "Fixed Field 2".
    if (field == kFixedField1 || field == kFixedField2)
        return "Fixed Field " + std::to_string(field - 5);
    return "Field " + std::to_string(field);
}

void Warn(const char* text, const char* caption)
{
    ui::MessageBox(text, caption, ui::MsgIcon::Warning);
}

} // namespace

const ui::DialogTemplate& CFieldsOrderPage::Template()
{
    return kTemplate;
}

CFieldsOrderPage::CFieldsOrderPage(CAdvFormatWizard& owner) : CAdvFormatPage(kTemplate, owner, kModelPage)
{
    Connect(kUp, ui::ControlEvent::Clicked, [this] { Move(-1); });
    Connect(kDown, ui::ControlEvent::Clicked, [this] { Move(1); });
    Connect(kAdd, ui::ControlEvent::Clicked, [this] { OnAdd(); });
    Connect(kRestore, ui::ControlEvent::Clicked, [this] { OnRestore(); });
    Connect(kRemove, ui::ControlEvent::Clicked, [this] { OnRemove(); });
    Connect(kTransmitCount, ui::ControlEvent::SelChanged, [this] { Redraw(GetCurSel(kOrder)); });
}

std::vector<int> CFieldsOrderPage::ExpectedOrder() const
{
    std::vector<int> expected;
    for (int field = 1; field <= wizard.fieldCount; ++field)
        expected.push_back(field);
    // A fixed length of 0 leaves that fixed field out.
    if (wizard.fixedLengths[0] != 0)
        expected.push_back(kFixedField1);
    if (wizard.fixedLengths[1] != 0)
        expected.push_back(kFixedField2);
    return expected;
}

void CFieldsOrderPage::OnSetActive()
{
    Exchange(0);
    CReaderModel* model = CurrentModel();
    const bool extended = model && model->extendedAdvancedFormatting == 1;
    for (int id : {kAdd, kRestore, kRemove})
        Show(id, extended);

    // The order is read back from the item data the exchange put into the list box rows.
    order.clear();
    for (int row = 0; row < GetCount(kOrder); ++row)
        order.push_back(static_cast<int>(GetItemData(kOrder, row)));
    const bool repeated = std::set<int>(order.begin(), order.end()).size() != order.size();
    // A list with repeated fields is kept as it stands only on extended models; every other list
    // is matched to the fields in use.
    if (!(extended && repeated)) {
        const std::vector<int> expected = ExpectedOrder();
        // A list that is too short, or that has a single entry, is replaced by the expected order;
        // a longer list keeps its order but is cut to the expected size. E.g. with expected
        // {1,2,3,6}, the list {3,1,2,6,7} becomes {3,1,2,6} and {2} becomes {1,2,3,6}.
        if (order.size() < expected.size() || order.size() == 1)
            order = expected;
        else
            order.resize(expected.size());
    }
    Redraw();
}

void CFieldsOrderPage::Redraw(int selected)
{
    ResetContent(kOrder);
    for (int field : order) {
        const int row = AddString(kOrder, FieldName(field));
        SetItemData(kOrder, row, field);
    }
    if (selected >= 0)
        SetCurSel(kOrder, selected);
}

void CFieldsOrderPage::Move(int step)
{
    const int from = GetCurSel(kOrder);
    const int to = from + step;
    // Does nothing when no row is selected or the move would pass either end; e.g. Up on row 0
    // gives to = -1.
    if (from < 0 || to < 0 || to >= static_cast<int>(order.size()))
        return;
    std::swap(order[static_cast<std::size_t>(from)], order[static_cast<std::size_t>(to)]);
    Redraw(to);
}

void CFieldsOrderPage::SelectLastTransmitCount()
{
    // Points the transmit-count combo at the entry for all listed fields, which is index size
    // minus 1.
    SetCurSel(kTransmitCount, static_cast<int>(order.size()) - 1);
}

void CFieldsOrderPage::OnAdd()
{
    const int selected = GetCurSel(kOrder);
    if (static_cast<int>(order.size()) >= kMaxFields) {
        Warn("You cannot have more than 7 fields.", "Add new field");
        return;
    }
    if (selected < 0) {
        Warn("Select the field you want to be added to the list.", "Add new field");
        return;
    }
    // Copies the selected field to the end, and the selection stays on the row that was copied.
    order.push_back(order[static_cast<std::size_t>(selected)]);
    Redraw(selected);
    SelectLastTransmitCount();
}

void CFieldsOrderPage::OnRestore()
{
    order = ExpectedOrder();
    Redraw();
    SelectLastTransmitCount();
}

void CFieldsOrderPage::OnRemove()
{
    const int selected = GetCurSel(kOrder);
    // Checked before the selection, so the last remaining field can never be removed.
    if (order.size() <= 1) {
        Warn("At least one field must be transmitted.", "Field Transmission");
        return;
    }
    if (selected < 0) {
        Warn("Select the field you want to be deleted from the list.", "Add new field");
    } else {
        order.erase(order.begin() + selected);
        Redraw();
    }
    // Runs even when nothing was removed, resetting the transmit count to the whole list.
    SelectLastTransmitCount();
}

bool CFieldsOrderPage::OnWizardFinish()
{
    wizard.SaveAllPages();
    return true;
}
