#pragma once

#include <QPixmap>

#include <string>

// Pictures of the devices: image files named like the device (blanks removed, every "/"
// made "-") in the "Pictures" folder of the data folder, as PNG, BMP or XPM.
namespace devicepicture {

std::string FileStem(const std::string& deviceName);
// The device's picture at its own size; null when the folder holds none.
QPixmap Load(const std::string& deviceName);
// The picture fitted into a square of side pixels (white made transparent, as the list
// shows it), or the icon theme's hand-held device at that size when there is none.
QPixmap ForList(const std::string& deviceName, int side);

} // namespace devicepicture
