/*
 * Runs one peer-link exchange for whichever wizard holds the page. Activation resets the result,
 * starts the animation, hides every wizard button, holds off Cancel and schedules RunExchange
 * through StartExchange. RunExchange connects to the remote address on kPeerPort. It then either
 * fetches the configuration into the wizard's answer field or sends the programming text the write
 * wizard collected. The result decides which buttons return and what the status line says. Next
 * leads to the summary only after success, and records this page as the one Back returns to.
 */
#include "remote/pages/IntranetConfigure.h"

#include "remote/pages/PeerRequests.h"
#include "remote/pages/SummaryRemote.h"

namespace {

using ui::ControlKind;
using ui::ControlSpec;

constexpr ControlSpec kControls[] = {
    {-1, ControlKind::GroupBox, " Intranet Configuring ", 7, 4, 300, 110},
    {CExchangePage::kAnimation, ControlKind::Progress, "", 40, 50, 234, 12},
    {CExchangePage::kStatus, ControlKind::Static, "Status", 7, 126, 300, 20},
};

constexpr ui::DialogTemplate kTemplate{CIntranetConfigure::IDD, "PEER-TO-PEER CONFIGURING ....", 314, 176,
                                       kControls, ui::Units::DialogUnits, "MS Sans Serif", 8};

} // namespace

const ui::DialogTemplate& CIntranetConfigure::Template()
{
    return kTemplate;
}

CIntranetConfigure::CIntranetConfigure() : CExchangePage(kTemplate), peer(&DocumentPeerRequests()) {}

void CIntranetConfigure::OnSetActive()
{
    result = 0;
    StartAnimation();
    PostButtons(0);
    EnableCancel(false);
    StartExchange(kTimerMs);
    const RemoteFields fields = Fields();
    const std::string server = fields ? *fields.serverAddress : std::string();
    status = (connectionWizard ? "Read configuration from " : "Write configuration to ") + server;
    SetText(kStatus, status);
}

void CIntranetConfigure::RunExchange()
{
    const RemoteFields fields = Fields();
    if (!fields)
        return;
    const std::string server = *fields.serverAddress;
    if (connectionWizard) {
        std::string answer;
        // The third Connect argument is 1 when reading and 0 when sending. The answer field is
        // emptied on any failure, so the summary never shows an answer from an earlier exchange.
        result = peer->Connect(server, kPeerPort, 1);
        if (result)
            result = peer->GetConfiguration(answer);
        *fields.answer = result ? answer : std::string();
    } else {
        result = peer->Connect(server, kPeerPort, 0);
        if (result)
            result = peer->SendProgrammingString(ProgrammingText());
    }
    // Only a return of exactly 1 counts as success; a request giving 2 or -1 leaves result 0 and
    // the error status.
    result = result == 1 ? 1 : 0;
    StopAnimation();
    EnableCancel(true);
    if (result) {
        // After a read, Back is offered with Next; after a send, only Next.
        PostButtons(connectionWizard ? ui::PSWIZB_BACK | ui::PSWIZB_NEXT : ui::PSWIZB_NEXT);
    } else {
        status = connectionWizard ? "Error Getting configuration .." : "Error sending configuration ..";
        PostButtons(ui::PSWIZB_BACK);
    }
    SetText(kStatus, status);
}

int CIntranetConfigure::OnWizardNext()
{
    // -1 keeps the wizard on this page until an exchange has succeeded.
    if (!result)
        return -1;
    if (const RemoteFields fields = Fields())
        *fields.returnPage = IDD;
    return CSummaryRemote::IDD;
}

int CIntranetConfigure::OnWizardBack()
{
    const RemoteFields fields = Fields();
    // Goes back to the page that stored itself in returnPage before leading here, or stays put
    // (-1) when the page is not in its wizard.
    return fields ? *fields.returnPage : -1;
}
