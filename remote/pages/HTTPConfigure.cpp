/*
 * A wizard page that runs one HTTP exchange with the remote installation. On activation it
 * withholds the wizard buttons, starts the busy bar and arms the exchange timer. RunExchange makes
 * a link through makeLink from the shared web-server and server addresses. The connection wizard
 * fetches the configuration and accepts only a configuration answer; otherwise the page sends the
 * programming text. The answer goes into the shared fields, and result decides whether Finish is
 * allowed.
 */
#include "remote/pages/HTTPConfigure.h"

#include "remote/peer/HttpRemoteLink.h"
#include "remote/wizard/InitWizard.h"

namespace {

using ui::ControlKind;
using ui::ControlSpec;

constexpr ControlSpec kControls[] = {
    {-1, ControlKind::GroupBox, " Internet Configuring ", 7, 4, 300, 110},
    {CExchangePage::kAnimation, ControlKind::Progress, "", 40, 50, 234, 12},
    {CExchangePage::kStatus, ControlKind::Static, "Status", 7, 126, 300, 20},
};

constexpr ui::DialogTemplate kTemplate{CHTTPConfigure::IDD, "INTERNET CONFIGURING ....", 314, 176, kControls,
                                       ui::Units::DialogUnits, "MS Sans Serif", 8};

constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>";

} // namespace

const ui::DialogTemplate& CHTTPConfigure::Template()
{
    return kTemplate;
}

CHTTPConfigure::CHTTPConfigure() : CExchangePage(kTemplate)
{
    makeLink = [](const std::string& webServer, const std::string& server) {
        return std::make_unique<CHttpRemoteLink>(webServer, server);
    };
}

CHTTPConfigure::~CHTTPConfigure() = default;

std::string CHTTPConfigure::WithoutLeadingDeclaration(const std::string& answer)
{
    // Only an exact prefix is removed. A declaration spelled differently, or one after leading
    // whitespace, stays in the answer.
    return answer.starts_with(kDeclaration) ? answer.substr(kDeclaration.size()) : answer;
}

bool CHTTPConfigure::IsConfigurationAnswer(const std::string& answer)
{
    // Both tags only need to appear somewhere in the answer; their order is not checked.
    return answer.find("<COMMANDRESPONSE Command=\"GET_CONFIGURATION\">") != std::string::npos &&
           answer.find("</COMMANDRESPONSE>") != std::string::npos;
}

void CHTTPConfigure::OnSetActive()
{
    // result is reset on each activation, so Finish is refused until the new exchange succeeds.
    result = 0;
    StartExchange(kTimerMs);
    PostButtons(0);
    StartAnimation();
    SetText(kStatus, "Waiting ....");
}

void CHTTPConfigure::RunExchange()
{
    const RemoteFields fields = Fields();
    if (!fields)
        return;
    const std::string web = *fields.webServer;
    const std::string server = *fields.serverAddress;
    SetText(kStatus, "Connected to " + web);

    std::string answer;
    int ok = 0;
    // A missing factory or a null link leaves ok at 0, so the error status is shown.
    if (std::unique_ptr<CHttpRemoteLink> link = makeLink ? makeLink(web, server) : nullptr) {
        if (connectionWizard) {
            ok = link->GetConfiguration(answer);
            answer = WithoutLeadingDeclaration(answer);
            // Whatever the page sent, only a configuration answer can build a model.
            ok = ok && IsConfigurationAnswer(answer);
        } else {
            ok = link->SetConfiguration(ProgrammingText());
        }
    }
    result = ok ? 1 : 0;
    StopAnimation();
    SetText(kStatus, ok ? " Request successfully issued" : "Error issuing request");
    *fields.answer = answer;
    // A failed request is not finished as if it had worked.
    PostButtons(ok ? ui::PSWIZB_BACK | ui::PSWIZB_FINISH : ui::PSWIZB_BACK);
}

int CHTTPConfigure::OnWizardBack()
{
    const RemoteFields fields = Fields();
    // Goes back to the page that ChooseLoc recorded in returnPage.
    return fields ? *fields.returnPage : -1;
}

bool CHTTPConfigure::OnWizardFinish()
{
    // Returning false refuses Finish while the last exchange failed.
    if (!result)
        return false;
    if (connectionWizard)
        if (CInitWizard* wizard = Wizard())
            wizard->FinishRemote();
    return true;
}
