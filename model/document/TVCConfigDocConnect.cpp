/*
 * Runs a new connection and gives the model direct questions to the serial port. OnNewDocument
 * skips the framework's first call and runs the wizard. It then asks the current model and its
 * attached model for what only the device can tell, and in mode 4 loads the peer's stored answer.
 * In mode 3 it registers with the web service or offers the local address. Finally it may read the
 * configuration and start listening, and it empties the change list.
 */
#include "link/ConfigTransfer.h"
#include "model/document/DocumentFrame.h"
#include "model/document/TVCConfigDoc.h"
#include "model/readers/ReaderModel.h"
#include "platform/Clock.h"
#include "remote/peer/RemoteLink.h"
#include "remote/services/WebServiceClient.h"
#include "ui/MessageBox.h"

namespace {

// Asks a model for what only the plugged device can tell (a query in autodetection form when
// the reader was found by the scan).
bool QueryDeviceOf(CReaderModel& model, int mode)
{
    if (!model.NeedsDeviceQuery(0))
        return false;
    model.QueryDevice(mode == 0 ? 1 : 0, 0);
    return true;
}

} // namespace

std::string CTVCConfigDoc::AskDeviceImage(const std::string& query)
{
    // A question of the model's own: its log and sheet are not the user's operation's.
    std::string log;
    std::vector<std::string> sheet;
    CConfigTransfer transfer(log, sheet);
    std::string answer;
    // A zero or negative result from the transfer counts as no answer, so the caller gets an empty
    // string.
    if (transfer.ReadAnswer(serialPort, 0, answer, query) <= 0)
        answer.clear();
    return answer;
}

std::string CTVCConfigDoc::AskDeviceLine(const std::string& query, std::size_t limit)
{
    return CConfigTransfer::ReadLineAnswer(serialPort, query, limit);
}

void CTVCConfigDoc::ReleaseDevicePort()
{
    if (serialPort.IsOpen())
        serialPort.Close();
}

int CTVCConfigDoc::OnNewDocument()
{
    // The framework's own call at start-up, before the window shows: nothing to connect yet.
    if (firstNewDocument) {
        firstNewDocument = 0;
        return 1;
    }

    readConfigurationAsked = 0;
    remoteAnswer.clear();
    // A missing wizard counts as cancelled, and the wizard pointer is cleared on both paths.
    if (!runConnectionWizard || !runConnectionWizard(*this)) {
        wizard = nullptr;
        return 0;
    }
    wizard = nullptr;

    if (connectionMode != 4 && currentModel) {
        // The one-second pause follows only a query of the main model, before the attached model
        // is asked.
        if (QueryDeviceOf(*currentModel, connectionMode))
            platform::SleepMs(1000);
        if (CReaderModel* gun = currentModel->GetAttachedModel())
            QueryDeviceOf(*gun, connectionMode);
    }
    if (connectionMode == 4)
        ReadRemoteConfiguration(remoteAnswer);

    configurationPresent = 1;
    if (frame)
        frame->UpdateConnectionState();

    if (connectionMode == 3) {
        std::string address;
        remoteLink->GetLocalAddressText(address);
        bool offerAddress = true;
        // With the web service in state 1, a successful registration or a disabled client means
        // the address is not offered, while a failed registration still offers it.
        if (serviceState == 1) {
            CWebServiceClient client;
            if (client.IsEnabled()) {
                if (client.Register()) {
                    offerAddress = false;
                    if (frame)
                        frame->AddRemoteLogLine("Server successfully registered ...");
                } else if (frame) {
                    frame->AddRemoteLogLine("Error registering Server, Error: " + client.GetErrorText());
                }
            } else {
                offerAddress = false;
            }
        }
        if (offerAddress && frame) {
            frame->AddRemoteLogLine(address);
            frame->OfferIpAddressMail(address);
        }
    }

    if (connectionMode != 2 && connectionMode != 4 && readConfigurationAsked && frame)
        frame->ReadConfiguration();

    // A failed start shows an error and clears the flag, so the document does not stay marked as
    // listening.
    if (listening && !StartListening()) {
        ui::MessageBox("Error starting Listening Mode", "Error", ui::MsgIcon::Error);
        listening = 0;
    }

    changeList.clear();
    return 1;
}
