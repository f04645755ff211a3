// The write sequence: one fixed order of steps that puts the reader back to its factory
// defaults, brings the link to a known state, sends the changed groups of the current model
// and follows the reader to its new line settings. The mode and dry-run flag decide where
// the commands go (the reader, the programming sheet, the remote text).
#include "link/ConfigTransfer.h"

#include "link/IdentifyReader.h"
#include "link/ProgressWindows.h"
#include "link/SerialPort.h"
#include "link/TransferDocument.h"
#include "model/readers/ReaderModel.h"
#include "model/readers/ReaderProtocol.h"
#include "platform/Clock.h"

namespace {

// Line settings the reader listens at after its defaults were restored.
constexpr int kDefaultBaud = 9600;
constexpr int kDefaultParity = 0;
constexpr int kDefaultDataBits = 8;
constexpr int kDefaultStopBits = 0;
constexpr int kLinkTimeoutMs = 2000;

// The pause the wizard's and the peer's writes make between their steps.
constexpr int kStepPauseMs = 1000;

bool HasGunToRestore(const CReaderModel& model)
{
    return model.readerType == 4 || model.readerType == 5 || model.masterFlag == 1;
}

} // namespace

void CConfigTransfer::SetProgressWindows(IProgressBar* progress, IStatusText* status)
{
    progressBar = progress;
    statusText = status;
}

void CConfigTransfer::StepProgress()
{
    if (progressBar)
        progressBar->StepIt();
}

void CConfigTransfer::ShowStatus(const std::string& text)
{
    if (statusText)
        statusText->SetWindowText(text);
}

void CConfigTransfer::StepPause()
{
    if (dryRun)
        return;
    if (mode == TransferMode::WriteWizard || mode == TransferMode::RemoteApply)
        platform::SleepMs(kStepPauseMs);
}

int CConfigTransfer::Write()
{
    CReaderModel* model = CurrentDocumentModel();
    if (!model)
        return 0;
    CSerialPort& port = Port();
    // A write tried again after a failure starts clean.
    writeFailed = false;
    written.clear();
    writing.clear();
    std::string enter;
    int enterPauseMs = 0;
    model->GetProgrammingPrefix(enter, enterPauseMs);

    // Once a command did not reach the reader, nothing more is sent: the reader is gone or
    // deaf, and every further command would only repeat the port's message.
    const auto lost = [this] { return !dryRun && writeFailed; };

    if (mode != TransferMode::RemoteCollect) {
        if (model->HasOwnWriteProcedure()) {
            const int result = model->WriteOwnConfiguration(*this);
            return lost() ? 0 : result;
        }

        EndCommand();
        sheet.push_back("~READ DOWN FROM HERE:");
        log = "Restore Default: ";
        sheet.push_back("~Restore Default:");
        ShowStatus("Restore Default");
        if (enterPauseMs != 0) {
            // The enter string alone, the restore after its pause; neither log nor sheet shows them.
            if (!dryRun && !SendReaderQuery(port, std::string(ReaderProtocol::kRestoreDefaults)))
                writeFailed = true;
            writing = enter + std::string(ReaderProtocol::kRestoreDefaults);
        } else {
            Send(std::string(ReaderProtocol::kEnter) + std::string(ReaderProtocol::kRestoreDefaults));
        }
        EndCommand();

        if (HasGunToRestore(*model) && !lost()) {
            StepPause();
            log += "Restore Gun Default: ";
            sheet.push_back("~Restore Gun Default:");
            Send(std::string(ReaderProtocol::kRestoreGunDefaults));
            EndCommand();
        }
        if (!lost())
            model->WriteLinkSetupCommands(*this);
        if (lost())
            return 0;

        if (!dryRun) {
            // The reader listens at its default settings now.
            port.SaveSettings();
            const SerialSettings saved = port.GetSavedSettings();
            port.Close();
            if (port.Open(saved.portNumber, kDefaultBaud, kDefaultParity, kDefaultDataBits, kDefaultStopBits,
                          kLinkTimeoutMs)
                != CSerialPort::kOpened) {
                port.RestoreSettings();
                port.Close();
                port.Open(saved.portNumber, saved.baud, saved.parity, saved.dataBits, saved.stopBits, kLinkTimeoutMs);
                return 0;
            }
        }

        StepProgress();
        StepPause();
        if (model->UsesInterfaceSelection()) {
            log += "\nSet RS232 Interface Selection: ";
            sheet.push_back("~Set RS232 Interface Selection:");
            ShowStatus("Set RS232 Interface Selection");
            Send(std::string(ReaderProtocol::kSelectRs232));
            EndCommand();
            if (lost())
                return 0;
        }
        StepProgress();
        StepPause();
        log += "Enter Configuration: ";
        sheet.push_back("~Enter Configuration:");
        ShowStatus("Enter Configuration");
        StepProgress();
    }

    // Whether the model's interface group went to the reader, which then listens at the
    // model's serial settings. A peer's commands say nothing the local model knows about.
    bool interfaceWritten = false;
    if (mode == TransferMode::RemoteApply) {
        log += "\nFrom Remote: ";
        for (const std::string& command : commandList) {
            if (lost())
                break;
            Send(command);
            EndCommand();
        }
    } else {
        // A refusal shows the model's own message and leaves the interface unwritten; the
        // rest of the sequence still runs.
        interfaceWritten = model->WriteConfiguration(*this, 0) != 0 && model->HasInterfaceChanges();
    }

    if (mode != TransferMode::RemoteCollect) {
        log += "\nExit and Save configuration: ";
        sheet.push_back("~Exit and Save configuration:");
        ShowStatus("Exit and Save configuration");
        StepProgress();
        if (!dryRun)
            FollowReader(*model, interfaceWritten);
    }

    progressBar = nullptr;
    return lost() ? 0 : 1;
}

// Reopens the port where the reader listens after the write: the model's serial settings
// when its interface group was written, else the defaults the reader was reset to.
void CConfigTransfer::FollowReader(CReaderModel& model, bool interfaceWritten)
{
    CSerialPort& port = Port();
    port.RestoreSettings();
    const int portNumber = port.GetPortNumber();
    port.Close();
    if (interfaceWritten) {
        port.Open(portNumber, model.GetSerialBaud(), model.GetSerialParity(), model.GetSerialDataBits(),
                  model.GetSerialStopBits(), kLinkTimeoutMs);
    } else {
        port.Open(portNumber, kDefaultBaud, kDefaultParity, kDefaultDataBits, kDefaultStopBits, kLinkTimeoutMs);
    }
}
