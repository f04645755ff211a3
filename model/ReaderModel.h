#pragma once

#include <memory>
#include <string>

// Root of every reader model: one object holds the complete parameter set of one device of one
// device type and software release. Models are held through a base-class pointer and destroyed
// through the virtual destructor; a master (base station, cradle) owns its attached model.
class CReaderModel {
public:
    CReaderModel(int pdf, int softwareRelease, int classType);
    virtual ~CReaderModel();

    CReaderModel(const CReaderModel&) = delete;
    CReaderModel& operator=(const CReaderModel&) = delete;

    // The attached device's model (the radio gun of a base station); null when there is none.
    CReaderModel* GetAttachedModel() const { return attachedModel.get(); }
    // Makes model the attached model, owned from now on (the factory links it after construction).
    void SetAttachedModel(std::unique_ptr<CReaderModel> model);

    int savingFlag = 0;
    int classType = 0;
    int ibmKeyboard = 0;
    int virtualConnection = 0;
    std::string deviceName;
    std::string softwareReleaseText;
    std::string identificationAnswer;
    std::string attachedReleaseText;
    std::string attachedName;
    std::string attachedAnswer;
    int softwareRelease = 0;
    int triggerFlag = 0;
    int gunAnswerFlag = 0;
    int pdfFlag = 0;
    int headerLimit = 4;
    int terminatorLimit = 4;
    int readerTechnology = 0;
    int readerType = -1;
    int readerCharacter = 0;

    int masterFlag = 0;
    int hasAttached = 0;
    int slaveFlag = 0;
    int extendedAdvancedFormatting = 0;

private:
    std::unique_ptr<CReaderModel> attachedModel;
};
