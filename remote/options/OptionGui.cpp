/*
 * Edits the look switches and the four highlight colours held in the application settings.
 * OnInitDialog copies the settings into the check boxes and into the four colour members, then
 * connects the XP-mode box and every picker button. A picker click goes through PickColour and
 * then SetColour, which stores the colour in the member ColourSlot names and repaints the button's
 * swatch. Only OnOK writes the checks and colour members back to the settings; it also sets the
 * flat-control default for dialogs opened later and warns when XP mode was clicked.
 */
#include "remote/options/OptionGui.h"

#include "ui/MessageBox.h"
#include "ui/qt/ColorRef.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace {

using ui::ControlKind;
using ui::ControlSpec;

// The colour rows share a label column on the left and a picker column on the right, and each row
// sits kColourStep below the one before.
constexpr int kLabelX = 15, kLabelWidth = 198, kPickerX = 218, kPickerWidth = 46, kColourY = 82, kColourStep = 16;

// Top of colour row n: row 2 gives 82 + 2 * 16 = 114. Its label is placed 3 lower, at 117, so the
// 8-high text sits inside the 13-high button.
constexpr int ColourRow(int row)
{
    return kColourY + row * kColourStep;
}

// Entries with id -1 are frames and labels that the code never addresses. The picker buttons have
// no text because ShowColour gives them a swatch icon instead.
constexpr ControlSpec kControls[] = {
    {-1, ControlKind::GroupBox, " Look ", 7, 7, 266, 54},
    {COptionGui::kFlatControls, ControlKind::Check, "Enable Flats Controls", 15, 20, 200, 10},
    {COptionGui::kXPMode, ControlKind::Check, "Enable XP Mode", 15, 33, 200, 10},
    {COptionGui::kOfficeXPMenu, ControlKind::Check, "Office XP menu style", 15, 46, 200, 10},
    {-1, ControlKind::GroupBox, " Colors ", 7, 67, 266, 78},
    {-1, ControlKind::Static, "Changed item background color", kLabelX, ColourRow(0) + 3, kLabelWidth, 8},
    {COptionGui::kChangesBK, ControlKind::Button, "", kPickerX, ColourRow(0), kPickerWidth, 13},
    {-1, ControlKind::Static, "Changed item text color", kLabelX, ColourRow(1) + 3, kLabelWidth, 8},
    {COptionGui::kChangesText, ControlKind::Button, "", kPickerX, ColourRow(1), kPickerWidth, 13},
    {-1, ControlKind::Static, "Different from default  item background color", kLabelX, ColourRow(2) + 3, kLabelWidth, 8},
    {COptionGui::kDefaultBK, ControlKind::Button, "", kPickerX, ColourRow(2), kPickerWidth, 13},
    {-1, ControlKind::Static, "Different from default  item text color", kLabelX, ColourRow(3) + 3, kLabelWidth, 8},
    {COptionGui::kDefaultText, ControlKind::Button, "", kPickerX, ColourRow(3), kPickerWidth, 13},
};

constexpr ui::DialogTemplate kTemplate{COptionGui::IDD, "GUI Properties", 280, 152, kControls};

// The buttons that open a colour dialog; ColourSlot maps these same four ids.
constexpr int kPickers[] = {COptionGui::kChangesBK, COptionGui::kChangesText, COptionGui::kDefaultBK,
                            COptionGui::kDefaultText};

} // namespace

const ui::DialogTemplate& COptionGui::Template()
{
    return kTemplate;
}

COptionGui::COptionGui(QWidget* parent) : PropertyPage(kTemplate, parent)
{
}

// Maps a picker id to the member that holds its pending colour. Any other id gives nullptr.
COLORREF* COptionGui::ColourSlot(int id)
{
    switch (id) {
    case kChangesBK: return &changesBK;
    case kChangesText: return &changesText;
    case kDefaultBK: return &defaultBK;
    case kDefaultText: return &defaultText;
    default: return nullptr;
    }
}

COLORREF COptionGui::Colour(int id) const
{
    // Expects one of the four picker ids, since the slot is dereferenced without a check.
    return *const_cast<COptionGui*>(this)->ColourSlot(id);
}

void COptionGui::SetColour(int id, COLORREF colour)
{
    // For an id without a slot nothing is stored, but the button is still repainted.
    if (COLORREF* slot = ColourSlot(id))
        *slot = colour;
    ShowColour(*this, id, colour);
}

// Static and taking any control table, so the painting is not tied to this page's own members.
void COptionGui::ShowColour(ui::qt::ControlTable& page, int id, COLORREF colour)
{
    auto* button = page.ControlAs<QPushButton>(id);
    // An id with no push button on the page draws nothing.
    if (!button)
        return;
    // The picker shows its colour as a swatch filling the button.
    const QSize size = button->size() - QSize(10, 8);
    QPixmap swatch(size.expandedTo(QSize(8, 8)));
    swatch.fill(ui::qt::FromColorRef(colour));
    QPainter painter(&swatch);
    painter.setPen(button->palette().color(QPalette::WindowText));
    // The border is drawn in the text colour. The -1 adjustment keeps the right and bottom edges
    // inside the pixmap.
    painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    painter.end();
    button->setIcon(QIcon(swatch));
    // The icon size equals the swatch size, so the swatch is not scaled.
    button->setIconSize(swatch.size());
}

bool COptionGui::OnInitDialog()
{
    const AppSettings& app = GetAppSettings();
    SetCheck(kOfficeXPMenu, app.officeXPMenu ? 1 : 0);
    SetCheck(kXPMode, app.xpMode ? 1 : 0);
    SetCheck(kFlatControls, app.flatControl ? 1 : 0);
    // The visual style the XP mode switches belongs to one old Windows release only.
    Enable(kXPMode, false);
    // Flat controls can be changed only while XP mode is off.
    Enable(kFlatControls, !app.xpMode);
    // SetColour also fills the members, so OnOK writes back the loaded colours instead of the
    // members' 0 defaults.
    SetColour(kChangesBK, app.changesBK);
    SetColour(kDefaultBK, app.defaultBK);
    SetColour(kChangesText, app.changesText);
    SetColour(kDefaultText, app.defaultText);
    Connect(kXPMode, ui::ControlEvent::Clicked, [this] { OnXPMode(); });
    for (const int id : kPickers)
        Connect(id, ui::ControlEvent::Clicked, [this, id] {
            // A cancelled dialog gives nullopt, which leaves the colour unchanged.
            if (const auto colour = PickColour(Colour(id)))
                SetColour(id, *colour);
        });
    return true;
}

// Turning XP mode on or off clears flat controls, enables them only while XP mode is unchecked,
// and marks that a restart message is due at OK.
void COptionGui::OnXPMode()
{
    SetCheck(kFlatControls, 0);
    Enable(kFlatControls, GetCheck(kXPMode) == 0);
    xpModeChanged = 1;
}

std::optional<COLORREF> COptionGui::PickColour(COLORREF current)
{
    // getColor is modal and returns an invalid colour when the user cancels.
    const QColor chosen = QColorDialog::getColor(ui::qt::FromColorRef(current), this);
    if (!chosen.isValid())
        return std::nullopt;
    return ui::qt::ToColorRef(chosen);
}

void COptionGui::OnOK()
{
    AppSettings& app = GetAppSettings();
    // Only a check value of exactly 1 counts as on; any other value is stored as 0.
    app.flatControl = GetCheck(kFlatControls) == 1 ? 1 : 0;
    app.officeXPMenu = GetCheck(kOfficeXPMenu) == 1 ? 1 : 0;
    app.changesBK = changesBK;
    app.changesText = changesText;
    app.defaultBK = defaultBK;
    app.defaultText = defaultText;
    app.xpMode = GetCheck(kXPMode) == 1 ? 1 : 0;
    // Dialogs opened from now on take the new look.
    ui::qt::ControlTable::SetFlatDefault(app.flatControl != 0);
    // The flag is set only by OnXPMode, so the message appears only after the XP-mode box was
    // clicked.
    if (xpModeChanged)
        ui::MessageBox("You need to restart the application to apply the XP Mode", "OV Quendrix", ui::MsgIcon::Warning);
}
