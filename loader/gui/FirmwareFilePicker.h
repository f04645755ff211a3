#pragma once

#include <string>
#include <vector>

class QWidget;

namespace LoaderGui {

// The open dialog of both loaders: several existing ".hex" or ".bin" files (either case),
// starting in startDir when it is not empty. The chosen names; none when cancelled.
std::vector<std::string> PickFirmwareFiles(QWidget* parent, const std::string& startDir);

} // namespace LoaderGui
