#pragma once

#include <string>

// Single-key readers of the device database "Devices.cfg" (DeviceDatabasePath).
// Integers are the value's leading digits; a missing key, section or file gives the default
// (0, or the empty text). Device-section keys:
int GetDeviceKind(const std::string& deviceName);
int GetDeviceType(const std::string& deviceName);
int GetDeviceCCD(const std::string& deviceName);
int GetDevicePDF(const std::string& deviceName);
int GetDeviceTrigger(const std::string& deviceName);

// Answer-section keys (the section is named by an identification answer):
int GetDeviceRelease(const std::string& answer);
std::string GetDeviceReleaseText(const std::string& answer);
std::string GetDeviceDisplayName(const std::string& answer);

// Path of the device database the readers use: the document's (IReaderHost), empty without one.
std::string DeviceDatabasePath();
