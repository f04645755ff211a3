/*
 * Turns an identification answer and a device name into a FoundDevice record by querying the
 * device database, then turns that record into a reader model through the factory. Find must run
 * first. It fills the base device's fields and, when the trigger key marks a cradle or charger and
 * a gun answer is given, the gun's fields as well. CreateFoundDeviceModel feeds those fields into
 * the setup. It then copies the identity onto the model and onto its attached model.
 */
#include "model/readers/FoundDevice.h"

#include "model/readers/DeviceDatabase.h"
#include "model/readers/ReaderFactory.h"
#include "model/readers/ReaderModel.h"
#include "model/readers/ReaderSetup.h"

namespace {

// Values of the database's Trigger key that mark a cradle and a charger; any other value sets
// neither flag.
constexpr int kCradleTrigger = 3;
constexpr int kChargerTrigger = 4;

} // namespace

void FoundDevice::Find(const std::string& answer, const std::string& gun, const std::string& name)
{
    deviceName = name;
    deviceKind = GetDeviceKind(name);
    readerCharacter = GetDeviceType(name);
    softwareRelease = GetDeviceRelease(answer);
    softwareReleaseText = GetDeviceReleaseText(answer);
    identityAnswer = answer;
    const int trigger = GetDeviceTrigger(name);
    cradleFlag = trigger == kCradleTrigger ? 1 : 0;
    chargerFlag = trigger == kChargerTrigger ? 1 : 0;
    readerTechnology = GetDeviceCCD(name);
    pdfFlag = GetDevicePDF(name);
    // Reset on each Find, so a record reused for a device without a gun does not keep an earlier
    // gun flag.
    gunPresent = 0;

    // The gun is looked at only for a cradle or charger that was given a gun answer.
    if ((cradleFlag || chargerFlag) && !gun.empty()) {
        gunReleaseText.clear();
        gunAnswer = gun;
        gunDeviceName = GetDeviceDisplayName(gun);
        // The gun counts only when its answer section names a display name. Otherwise gunAnswer is
        // kept but gunPresent stays 0 and the base's PDF and technology stand.
        if (!gunDeviceName.empty()) {
            gunDeviceKind = GetDeviceKind(gunDeviceName);
            gunReleaseText = GetDeviceReleaseText(gun);
            // For a cradle or charger these describe the gun, not the base.
            pdfFlag = GetDevicePDF(gunDeviceName);
            readerTechnology = GetDeviceCCD(gunDeviceName);
            gunPresent = 1;
        }
    }
}

std::string FoundDevice::SummaryText() const
{
    std::string text = "Device found \n\n";
    text += "Device name : " + deviceName + "\nSoftware Release: " + softwareReleaseText + "\n";
    if (gunPresent)
        text += "\n\nThe Gun on the Cradle is : " + gunDeviceName + "\nSoftware Release : " + gunReleaseText;
    return text;
}

bool IsIbmDeviceName(const std::string& name)
{
    // Case-sensitive substring search, so "ibm" in lower case does not match.
    if (name.find("IBM") != std::string::npos)
        return true;
    for (const char* designation : kIbmGunDesignations)
        if (name.find(designation) != std::string::npos)
            return true;
    return false;
}

std::unique_ptr<CReaderModel> CreateFoundDeviceModel(const FoundDevice& found, int triggerFlag, int ibm)
{
    // With a recorded gun answer, the attached release comes from the gun's own answer section;
    // otherwise the base release is reused.
    const int attachedRelease = found.gunAnswer.empty() ? found.softwareRelease : GetDeviceRelease(found.gunAnswer);
    auto setup = std::make_unique<CReaderSetup>(found.readerTechnology, found.cradleFlag, triggerFlag, found.gunPresent,
                                                found.chargerFlag, found.gunDeviceKind, ibm);
    std::unique_ptr<CReaderModel> model =
        CreateReaderModel(static_cast<unsigned>(found.deviceKind), found.pdfFlag, found.softwareRelease,
                          attachedRelease, found.readerCharacter, std::move(setup));
    // An unknown kind gives no model and nothing further is copied.
    if (!model)
        return nullptr;
    model->deviceName = found.deviceName;
    model->softwareReleaseText = found.softwareReleaseText;
    model->identificationAnswer = found.identityAnswer;
    model->softwareRelease = found.softwareRelease;
    model->readerType = found.deviceKind;
    model->readerTechnology = found.readerTechnology;
    // gunAnswerFlag mirrors only the cradle flag; a charger leaves it 0.
    model->gunAnswerFlag = found.cradleFlag;
    model->attachedReleaseText = found.gunReleaseText;
    model->attachedName = found.gunDeviceName;
    model->attachedAnswer = found.gunAnswer;
    model->readerCharacter = found.readerCharacter;
    // An attached model exists only when the factory built one for the gun's kind.
    if (CReaderModel* attached = model->GetAttachedModel()) {
        attached->deviceName = found.gunDeviceName;
        attached->softwareReleaseText = found.gunReleaseText;
        attached->identificationAnswer = found.gunAnswer;
    }
    return model;
}
