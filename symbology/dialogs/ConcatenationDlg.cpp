/*
 * Edits the concatenation settings of the current reader model. Showing the window fills the
 * controls from the model (direction 0). OK checks the numbers, then stores them through the model
 * (direction 1) and closes. The enable rule runs on every click of the enable box and on every
 * change of the timeout text. The check box governs the codes, identifiers, lengths and timeout.
 * The after-timeout choice is enabled only while the timeout text reads as non-zero.
 */
#include "symbology/dialogs/ConcatenationDlg.h"

#include "model/readers/ReaderModel.h"
#include "symbology/dialogs/IntegerField.h"

#include <cstdlib>
#include <string>

namespace {

using ui::ControlSpec;
using Kind = ui::ControlKind;
using D = CConcatenationDlg;

constexpr ControlSpec kControls[] = {
    {D::kIcon, Kind::Picture, "", 7, 7, 20, 20, 0, "insert-link"},
    {D::kEnabled, Kind::Check, "CONCATENATION ENABLED", 34, 12, 130, 10},
    {-1, Kind::GroupBox, " CONCATENATION CODE ID ", 7, 32, 150, 48},
    {-1, Kind::Static, "Code 1", 14, 47, 30, 8},
    {D::kCode1, Kind::ComboList, "", 46, 45, 104, 120},
    {-1, Kind::Static, "Code 2", 14, 63, 30, 8},
    {D::kCode2, Kind::ComboList, "", 46, 61, 104, 120},
    {-1, Kind::GroupBox, " CONCATENATION RESULT CODE ID ", 163, 32, 200, 48},
    {D::kUseCode1Id, Kind::Radio, "Use Code 1 ID", 170, 46, 130, 10, ui::style::Group},
    {D::kUseCode2Id, Kind::Radio, "Use Code 2 ID", 170, 62, 130, 10},
    {-1, Kind::GroupBox, " CONCATENATION CODE LENGTH ", 7, 84, 150, 48},
    {-1, Kind::Static, "Code 1 ( 1 .. 99 )", 14, 99, 90, 8},
    {D::kLength1, Kind::Edit, "", 110, 97, 40, 12},
    {-1, Kind::Static, "Code 2 ( 1 .. 99 )", 14, 115, 90, 8},
    {D::kLength2, Kind::Edit, "", 110, 113, 40, 12},
    {-1, Kind::GroupBox, " TIMEOUT PROPERTIES ", 163, 84, 200, 64},
    {-1, Kind::Static, "Timeout ( 0 .. 99 ) sec.", 170, 99, 90, 8},
    {D::kTimeout, Kind::Edit, "", 266, 97, 40, 12},
    {-1, Kind::Static, "TRANSMISSION AFTER TIMEOUT", 170, 116, 136, 8},
    // As wide as its longest choice.
    {D::kAfterTimeout, Kind::ComboList, "", 170, 127, 186, 80},
    {D::kDefault, Kind::Button, "Default", 7, 156, 50, 14, ui::style::Hidden},
    {ui::IDOK, Kind::Button, "OK", 259, 156, 50, 14, ui::style::Default},
    {ui::IDCANCEL, Kind::Button, "Cancel", 313, 156, 50, 14},
};

constexpr ui::DialogTemplate kTemplate{D::IDD, "CONCATENATION", 370, 177, kControls};

// These ranges match the labels: lengths 1 to 99, timeout 0 to 99 seconds.
constexpr int kMinLength = 1;
constexpr int kMaxLength = 99;
constexpr int kMaxTimeout = 99;

// The timeout edit holds a number other than 0 (as the framework reads it: leading digits).
bool HasTimeout(const std::string& text)
{
    // atoi reads the leading digits and gives 0 when there are none. So "5s" counts as 5 and
    // enables, while "", "abc" and "0" all give 0 and disable; "-3" is non-zero and also enables.
    return std::atoi(text.c_str()) != 0;
}

} // namespace

const ui::DialogTemplate& CConcatenationDlg::Template()
{
    return kTemplate;
}

CConcatenationDlg::CConcatenationDlg(QWidget* parent) : CParamDialog(kTemplate, parent)
{
    Connect(kEnabled, ui::ControlEvent::Clicked, [this] { ApplyEnableRule(); });
    // Re-running on each text change makes the after-timeout combo follow every keystroke in the
    // timeout edit.
    Connect(kTimeout, ui::ControlEvent::TextChanged, [this] { ApplyEnableRule(); });
}

void CConcatenationDlg::OnShowWindow()
{
    if (CReaderModel* model = CurrentModel())
        model->ExchangeConcatenationControls(*this, 0);
    // This runs after the fill so the enabled state matches the values just loaded.
    ApplyEnableRule();
}

void CConcatenationDlg::ApplyEnableRule()
{
    const bool on = GetCheck(kEnabled) == 1;
    for (int id : {kUseCode1Id, kUseCode2Id, kCode1, kCode2, kLength1, kLength2, kTimeout})
        Enable(id, on);
    // This depends only on the timeout text, not on the enable box: a timeout edit holding 10
    // leaves the combo enabled even while concatenation is off.
    Enable(kAfterTimeout, HasTimeout(GetText(kTimeout)));
}

void CConcatenationDlg::OnOK()
{
    // The numbers are checked before anything is stored, so a refusal leaves the model as it
    // was; while the concatenation is off they cannot be edited and are not judged.
    if (GetCheck(kEnabled) == 1) {
        // Length 1, then length 2, then the timeout are checked in turn; the first refused field
        // stops OK and the later fields are not judged.
        for (int id : {kLength1, kLength2})
            if (!CheckIntegerField(*this, id, kMinLength, kMaxLength))
                return;
        if (!CheckIntegerField(*this, kTimeout, 0, kMaxTimeout))
            return;
    }
    CReaderModel* model = CurrentModel();
    // With no current model, OK closes without storing; a refused exchange keeps the dialog open.
    if (model && !model->ExchangeConcatenationControls(*this, 1))
        return;
    EndDialog(ui::IDOK);
}
