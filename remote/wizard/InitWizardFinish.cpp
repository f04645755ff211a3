#include "remote/wizard/InitWizard.h"

#include "model/document/TVCConfigDoc.h"
#include "model/readers/DeviceDatabase.h"
#include "model/readers/ReaderFactory.h"
#include "model/readers/ReaderModel.h"
#include "model/readers/ReaderSetup.h"
#include "ui/MessageBox.h"

namespace {

// Identity answers of the IBM keyboard variants (case as the readers answer).
bool IsIbmKeyboardAnswer(const std::string& answer)
{
    for (const char* mark : {"H33", "H34", "IBM"})
        if (answer.find(mark) != std::string::npos)
            return true;
    return false;
}

} // namespace

bool CInitWizard::OnFinish()
{
    if (!g_pDocument)
        return false;
    const int gunRelease = gunAnswer.empty() ? softwareRelease : GetDeviceRelease(gunAnswer);
    auto setup = std::make_unique<CReaderSetup>(readerTechnology, cradleFlag, triggerPresent, gunPresent ? 1 : 0,
                                                chargerFlag ? 1 : 0, gunDeviceKind,
                                                IsIbmKeyboardAnswer(identityAnswer) ? 1 : 0);
    // The new model is built before the document lets its current one go, so a device the
    // factory refuses leaves the document as it was.
    std::unique_ptr<CReaderModel> model =
        modelFactory ? modelFactory(deviceKind, pdfFlag, softwareRelease, gunRelease, GetDeviceType(deviceName),
                                    std::move(setup))
                     : nullptr;
    if (!model) {
        std::string why = deviceKind < 0 ? std::string()
                                         : DescribeMissingReaderModel(static_cast<unsigned>(deviceKind),
                                                                      GetDeviceType(deviceName));
        if (why.empty())
            why = "Its device kind in Devices.cfg is " + std::to_string(deviceKind) + ".";
        ui::MessageBox("No reader model can be built for \"" + deviceName + "\".\n" + why +
                           "\nThe current configuration is kept.",
                       "Error", ui::MsgIcon::Error);
        return false;
    }

    model->deviceName = deviceName;
    model->softwareReleaseText = softwareReleaseText;
    model->identificationAnswer = identityAnswer;
    model->softwareRelease = softwareRelease;
    model->readerType = deviceKind;
    model->readerTechnology = readerTechnology;
    model->gunAnswerFlag = cradleFlag;
    model->attachedReleaseText = gunReleaseText;
    model->attachedName = gunDeviceName;
    model->attachedAnswer = gunAnswer;
    model->triggerFlag = triggerPresent;
    model->readerCharacter = readerCharacter;
    if (CReaderModel* gun = model->GetAttachedModel()) {
        gun->deviceName = gunDeviceName;
        gun->softwareReleaseText = gunReleaseText;
        gun->identificationAnswer = gunAnswer;
    }
    g_pDocument->SetMainModel(std::move(model));

    g_pDocument->connectionMode = connectionMode;
    g_pDocument->listening = listening;
    g_pDocument->lastOpenFolder.clear();
    g_pDocument->configurationPath.clear();
    g_pDocument->manualListIndex = manualListIndex;
    // The summary's " Read Configuration" tick: the document reads the reader after the flow.
    g_pDocument->readConfigurationAsked = readConfiguration;
    // Detection leaves the port open at the settings the reader answered on.
    if (connectionMode != 0 && connectionMode != 3)
        g_pDocument->serialPort.Close();
    return true;
}
