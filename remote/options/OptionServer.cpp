/*
 * Edits the remote-service settings kept in the profile file "Remoting.cfg", which has the
 * sections SERVICE, REMOTING and MAILING. OnInitDialog reads the file into the controls and keeps
 * the path for OnOK. Clicks on remoting or registering re-run ApplyEnableRule. OnSetActive refuses
 * the page while the document is listening, but only once the sheet is ready; otherwise it marks
 * the page as opened. OnOK writes only for a page that was opened, and then updates the running
 * document and the application settings whether the writes succeeded or not.
 */
#include "remote/options/OptionServer.h"

#include "model/document/AppSettings.h"
#include "model/document/TVCConfigDoc.h"
#include "platform/Profile.h"
#include "remote/services/DataFile.h"
#include "ui/MessageBox.h"
#include "ui/qt/PropertySheet.h"

namespace {

using ui::ControlKind;
using ui::ControlSpec;

constexpr ControlSpec kControls[] = {
    {-1, ControlKind::GroupBox, " Server Properties ", 7, 7, 266, 30},
    {COptionServer::kRemoting, ControlKind::Check, "Enable Quendrix Remoting", 15, 20, 200, 10},
    {-1, ControlKind::GroupBox, " Mailing Service ", 7, 43, 266, 30},
    {COptionServer::kMailing, ControlKind::Check, "Enable", 15, 56, 200, 10},
    {-1, ControlKind::GroupBox, " Register Service ", 7, 79, 266, 66},
    {COptionServer::kRegistering, ControlKind::Check, "Registering", 15, 92, 200, 10},
    {-1, ControlKind::Static, "Web Server", 15, 110, 60, 8},
    {COptionServer::kWebServer, ControlKind::Edit, "", 80, 108, 185, 12},
    {-1, ControlKind::Static, "Alias", 15, 127, 60, 8},
    {COptionServer::kAlias, ControlKind::Edit, "", 80, 125, 185, 12},
};

constexpr ui::DialogTemplate kTemplate{COptionServer::IDD, "Server properties", 280, 152, kControls};

// Profile values are stored as the text "1" or "0", matching the reads that compare with 1.
const char* OneOrZero(bool on)
{
    return on ? "1" : "0";
}

} // namespace

const ui::DialogTemplate& COptionServer::Template()
{
    return kTemplate;
}

COptionServer::COptionServer(QWidget* parent) : PropertyPage(kTemplate, parent)
{
}

bool COptionServer::OnInitDialog()
{
    path = DataFile("Remoting.cfg");
    SetText(kWebServer, platform::GetPrivateProfileString("SERVICE", "WebServer", "", path));
    SetText(kAlias, platform::GetPrivateProfileString("SERVICE", "Alias", "", path));
    // A missing key reads as 0, so registering and remoting start off until the file turns them
    // on.
    SetCheck(kRegistering, platform::GetPrivateProfileInt("SERVICE", "Enabled", 0, path) == 1);
    SetCheck(kRemoting, platform::GetPrivateProfileInt("REMOTING", "Enabled", 0, path) == 1);
    // Mailing is on unless the file says otherwise, as the document reads it at start-up.
    SetCheck(kMailing, platform::GetPrivateProfileInt("MAILING", "Enabled", 1, path) == 1);
    // Applied once before the handlers are connected, so the first view already follows the rule.
    ApplyEnableRule();
    Connect(kRemoting, ui::ControlEvent::Clicked, [this] { ApplyEnableRule(); });
    Connect(kRegistering, ui::ControlEvent::Clicked, [this] { ApplyEnableRule(); });
    return true;
}

// Everything depends on remoting, and the alias also needs registering. With remoting on and
// registering off, registering, web server and mailing are enabled but the alias is not. With
// remoting off, all four are disabled.
void COptionServer::ApplyEnableRule()
{
    const bool remoting = GetCheck(kRemoting) == 1;
    Enable(kRegistering, remoting);
    Enable(kWebServer, remoting);
    Enable(kMailing, remoting);
    Enable(kAlias, remoting && GetCheck(kRegistering) == 1);
}

void COptionServer::OnSetActive()
{
    // sheetReady is still false while the sheet first shows, so the first activation is never
    // refused.
    if (sheetReady && g_pDocument && g_pDocument->listening) {
        ui::MessageBox("You can not change Server Porperties during Listening Operation ..", "Attention",
                       ui::MsgIcon::Warning);
        // Back to the page the user came from: this one stays closed.
        if (ui::qt::PropertySheet* sheet = Sheet())
            sheet->SetActivePage(0);
        // opened stays false after a refusal, so a page that was never usable writes nothing at
        // OK.
        return;
    }
    opened = true;
}

void COptionServer::OnOK()
{
    // OK on a page that was never activated leaves both the file and the running states untouched.
    if (!opened)
        return;
    const bool registering = GetCheck(kRegistering) == 1;
    const bool remoting = GetCheck(kRemoting) == 1;
    const bool mailing = GetCheck(kMailing) == 1;
    const std::string webServer = GetText(kWebServer);
    const std::string alias = GetText(kAlias);
    // && stops at the first failed write, so the file can end up holding only the values written
    // before it.
    const bool written =
        platform::WritePrivateProfileString("SERVICE", "WebServer", webServer.c_str(), path) &&
        platform::WritePrivateProfileString("SERVICE", "alias", alias.c_str(), path) &&
        platform::WritePrivateProfileString("SERVICE", "Enabled", OneOrZero(registering), path) &&
        platform::WritePrivateProfileString("REMOTING", "Enabled", OneOrZero(remoting), path) &&
        platform::WritePrivateProfileString("MAILING", "Enabled", OneOrZero(mailing), path);
    if (!written)
        ui::MessageBox("Error writing the server properties to \"" + path + "\"", "Error", ui::MsgIcon::Error);
    // The running program follows the choice even when the file could not keep it.
    if (g_pDocument) {
        g_pDocument->mailingEnabled = mailing ? 1 : 0;
        // Registering maps to 1 and otherwise to 2; remotingState below uses the same 1 or 2
        // encoding.
        g_pDocument->serviceState = registering ? 1 : 2;
    }
    // Done even when there is no document.
    GetAppSettings().remotingState = remoting ? 1 : 2;
}
