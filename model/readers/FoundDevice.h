#pragma once

#include <memory>
#include <string>

class CReaderModel;

// What the device database "Devices.cfg" tells of a device found by its identification answer
// and name -- and, for a cradle or charger, of the gun it carries -- as the connection wizard
// and the loading of a configuration file both need it.
struct FoundDevice {
    // Fills every field from the database; a name or answer it does not know gives 0 and empty
    // texts (kind 0: an advanced reader).
    void Find(const std::string& answer, const std::string& gun, const std::string& name);

    // "Device found ..." and, with a gun, "The Gun on the Cradle is : ..." for the summary.
    std::string SummaryText() const;

    std::string deviceName;
    int deviceKind = 0;
    int readerCharacter = 0;
    int readerTechnology = 0;
    int softwareRelease = 0;
    std::string softwareReleaseText;
    std::string identityAnswer;
    int pdfFlag = 0;
    int cradleFlag = 0;
    int chargerFlag = 0;

    // The gun on a cradle or charger; gunPresent when the database names it.
    int gunPresent = 0;
    std::string gunAnswer;
    std::string gunDeviceName;
    int gunDeviceKind = 0;
    std::string gunReleaseText;
};

// Whether a device name names an IBM keyboard variant: "IBM" anywhere in it, or one of the gun
// model designations the device list gives the IBM-keyboard guns (kIbmGunDesignations).
bool IsIbmDeviceName(const std::string& name);

// Device-list data: the designations of the IBM-keyboard guns whose names lack "IBM".
inline constexpr const char* kIbmGunDesignations[] = {"TLV-KW", "VRS-KW"};

// The model of a found device, its identity filled in (and its gun's, on a cradle or charger);
// null when the factory has no model for its kind. triggerFlag and ibm go to the model's setup.
std::unique_ptr<CReaderModel> CreateFoundDeviceModel(const FoundDevice& found, int triggerFlag, int ibm);
