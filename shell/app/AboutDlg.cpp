#include "shell/app/AboutDlg.h"

#include "model/document/TVCConfigDoc.h"
#include "shell/app/AnimatedTextPanel.h"

#include <QLabel>
#include <QStyle>

namespace {

using Kind = ui::ControlKind;

constexpr ui::ControlSpec kControls[] = {
    {CAboutDlg::kPanel, Kind::Static, "", 0, 0, 279, 157, ui::style::Backdrop},
    {CAboutDlg::kIcon, Kind::Picture, "", 17, 13, 21, 20},
    {-1, Kind::Line, "", 19, 115, 240, 1},
    // Shown, unlike the table it comes from: a dialog a person can close by its button.
    {ui::IDOK, Kind::Button, "OK", 227, 137, 32, 13, ui::style::Default},
};

constexpr ui::DialogTemplate kTemplate{CAboutDlg::IDD, "About ...", 279, 157, kControls};

const QColor kWhite(255, 255, 255);
const QColor kShadow(10, 10, 40, 150);
// The shadow's fixed offset suits the large lines only; the small ones go without.
const QColor kNoShadow(0, 0, 0, 0);

} // namespace

const ui::DialogTemplate& CAboutDlg::Template()
{
    return kTemplate;
}

CAboutDlg::CAboutDlg(QWidget* parent) : TableDialog(kTemplate, parent), panel(nullptr)
{
    // The panel fills the table's static 2186, under the icon, the line and OK.
    QWidget* host = Control(kPanel);
    panel = new CAnimatedTextPanel(host);
    panel->setGeometry(host->rect());
    if (auto* icon = ControlAs<QLabel>(kIcon))
        icon->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(icon->size()));
}

bool CAboutDlg::OnInitDialog()
{
    const CTVCConfigDoc* doc = g_pDocument;
    const std::string product = doc ? doc->productCaption : "OV Quendrix";
    const std::string version = doc ? "Version " + doc->fullVersion : std::string();
    const std::string released = doc ? "Released " + doc->releaseDate : std::string();
    // Below the icon, clear of it.
    panel->AddLine("", "Verdana", 44, kWhite, kShadow, false, CPanelTextLine::Spacer);
    panel->AddLine(product, "Verdana", 30, kWhite, kShadow, true, CPanelTextLine::Centred);
    if (!version.empty())
        panel->AddLine(version, "Verdana", 16, kWhite, kNoShadow, true, CPanelTextLine::Centred);
    if (!released.empty())
        panel->AddLine(released, "Verdana", 14, kWhite, kNoShadow, false, CPanelTextLine::Centred);
    panel->AddLine("", "Verdana", 10, kWhite, kNoShadow, false, CPanelTextLine::Spacer);
    panel->AddLine("Configuration of bar-code readers and their companions", "Verdana", 14, kWhite, kNoShadow,
                   true, CPanelTextLine::Centred);
    panel->Start();
    return true;
}
