#pragma once

#include <string>
#include <string_view>

namespace platform {

// The system's port names "COM1".."COM20" map onto device paths. The map is the INI
// file "ports.ini" in the settings folder, section [Ports], keys COM1=/dev/... ; the
// environment variable QUENDRIX_PORT_MAP names another map file instead. Ports the
// file does not list keep their default (the README's table); an empty entry means the
// port does not exist.
constexpr int kFirstPortNumber = 1;
constexpr int kLastPortNumber = 20;

// 3 for "COM3", "com3", "COM3:" and "\\.\COM3"; 0 for anything else (also COM0, COM21).
int PortNumberFromName(std::string_view name);
// "COM3".
std::string PortName(int number);

// Built-in device of a port: COM1..4 -> /dev/ttyS0..3, COM5..12 -> /dev/ttyUSB0..7,
// COM13..20 -> /dev/ttyACM0..7; empty outside 1..20.
std::string DefaultPortDevice(int number);

// The map file in use: $QUENDRIX_PORT_MAP, else SettingsFolder() + "ports.ini".
std::string PortMapFile();

// Device path of a port, from the map file or the default; empty when the port
// number is outside 1..20, the entry is empty, or it is not an absolute path.
std::string PortDevicePath(int number);
std::string PortDevicePath(std::string_view name);

} // namespace platform
