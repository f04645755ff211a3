#pragma once

#include <string>

namespace platform {

enum class DesktopOpenResult { Opened, NoHandler, Failed };

// Hands a file to the program the desktop opens files of its MIME type with
// (xdg-open), without waiting for that program. NoHandler when the desktop
// names none for the type.
DesktopOpenResult OpenWithDesktop(const std::string& path, const std::string& mimeType);

} // namespace platform
