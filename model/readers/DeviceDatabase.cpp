/*
 * Reads single keys of the device database through the platform profile reader, at the path the
 * installed reader host gives. Device-section keys are looked up under a device name, and
 * answer-section keys under an identification answer. Integer keys default to 0 and text keys to
 * the empty string.
 */
#include "model/readers/DeviceDatabase.h"

#include "model/readers/ReaderHost.h"
#include "platform/Profile.h"

namespace {

int ReadInt(const std::string& section, const char* key)
{
    // Default 0 is what a missing key gives.
    return platform::GetPrivateProfileInt(section, key, 0, DeviceDatabasePath());
}

std::string ReadText(const std::string& section, const char* key)
{
    // Read whole: the installed database keeps its texts within 99 characters, and cutting a
    // longer one would only make it match nothing.
    return platform::GetPrivateProfileString(section, key, "", DeviceDatabasePath());
}

} // namespace

std::string DeviceDatabasePath()
{
    const IReaderHost* host = GetReaderHost();
    // Without an installed host the lookups are given an empty path.
    return host ? host->DeviceDatabaseFile() : std::string();
}

int GetDeviceKind(const std::string& deviceName)
{
    return ReadInt(deviceName, "Kind");
}

int GetDeviceType(const std::string& deviceName)
{
    return ReadInt(deviceName, "Type");
}

int GetDeviceCCD(const std::string& deviceName)
{
    return ReadInt(deviceName, "CCD");
}

int GetDevicePDF(const std::string& deviceName)
{
    return ReadInt(deviceName, "PDF");
}

int GetDeviceTrigger(const std::string& deviceName)
{
    return ReadInt(deviceName, "Trigger");
}

int GetDeviceRelease(const std::string& answer)
{
    // The integer key "SWRelease" and the text key "SW_Release" read by GetDeviceReleaseText are
    // separate keys of the same section.
    return ReadInt(answer, "SWRelease");
}

std::string GetDeviceReleaseText(const std::string& answer)
{
    return ReadText(answer, "SW_Release");
}

std::string GetDeviceDisplayName(const std::string& answer)
{
    return ReadText(answer, "Name_Device1");
}
