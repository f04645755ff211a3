/*
 * Composes the summary text on each activation according to the mode. It gives a firmware report,
 * a connection-wizard read result classified by the answer's content, or a write confirmation. It
 * then turns newlines into CRLF for the edit control. Finish in the connection wizard hands over
 * to the wizard's FinishRemote.
 */
#include "remote/pages/SummaryRemote.h"

#include "remote/wizard/InitWizard.h"

namespace {

using ui::ControlKind;
using ui::ControlSpec;
namespace style = ui::style;

constexpr ControlSpec kControls[] = {
    {CSummaryRemote::kSummaryEdit, ControlKind::Edit, "", 7, 7, 300, 162, style::MultiLine | style::ReadOnly},
};

constexpr ui::DialogTemplate kTemplate{CSummaryRemote::IDD, "SUMMARY INFO", 314, 176, kControls,
                                       ui::Units::DialogUnits, "MS Sans Serif", 8};

constexpr const char* kConnected = "\n\nThe Remote Quendrix is connected....";

bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

} // namespace

const ui::DialogTemplate& CSummaryRemote::Template()
{
    return kTemplate;
}

CSummaryRemote::CSummaryRemote() : CRemoteWizardPage(kTemplate) {}

void CSummaryRemote::OnSetActive()
{
    const RemoteFields fields = Fields();
    if (firmwareMode) {
        // In firmware mode the text is appended, so each visit adds another report; the other
        // modes replace it.
        summary += "Firmware Sent To Remote\n";
        summary += "Successfully Programmed.";
        summary += "\n\n";
    } else if (fields && connectionWizard) {
        const std::string& answer = *fields.answer;
        const std::string& server = *fields.serverAddress;
        // ERROR is checked first, so an answer containing both ERROR and COMMAND_NOT_SUPPORTED is
        // reported as an error.
        if (Contains(answer, "ERROR"))
            summary = "Error getting configuration\nError: " + answer + kConnected;
        else if (Contains(answer, "COMMAND_NOT_SUPPORTED"))
            summary = "Command Get Configuration of Gun at Address:  " + server + "\n\nwas not supported." + kConnected;
        else
            summary = "The Configuration of Gun at Address:  " + server + "\n\nwas successfully read." + kConnected;
    } else if (fields) {
        summary = "The Gun at Address:  " + *fields.serverAddress + "\n\nwas successfully configurated";
    }
    PostButtons(ui::PSWIZB_FINISH);
    std::string shown;
    // Each "\n" becomes "\r\n" for the multi-line edit, while SummaryText keeps the plain "\n"
    // form.
    for (char c : summary) {
        if (c == '\n')
            shown += '\r';
        shown += c;
    }
    SetText(kSummaryEdit, shown);
}

bool CSummaryRemote::OnWizardFinish()
{
    // Only the connection wizard stores the remote settings here; in other modes Finish just
    // returns true.
    if (!firmwareMode && connectionWizard)
        if (CInitWizard* wizard = Wizard())
            wizard->FinishRemote();
    return true;
}
