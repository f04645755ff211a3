#pragma once

#include "platform/DesktopOpen.h"

#include <functional>
#include <string>

namespace ui::qt {

using DesktopOpenDone = std::function<void(platform::DesktopOpenResult)>;

// Hands a file to the desktop's program for its MIME type and returns at once: the window stays
// live while the opener runs. done gets the outcome on this (the user-interface) thread once the
// opener has ended, or at once when it cannot be started (Failed).
void OpenWithDesktop(const std::string& path, const std::string& mimeType, DesktopOpenDone done);

// The same, telling the user when the file was not opened, in a box (caption "Message", warning
// icon) shown once no other question is open: noProgram when the desktop has no program for the
// type, failed when the opener or the program failed.
void OpenWithDesktopOrSay(const std::string& path, const std::string& mimeType, std::string noProgram,
                          std::string failed);

} // namespace ui::qt
