#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace ui::qt {

// The system's Windows-1252 text to and from Qt's strings. Characters
// Windows-1252 lacks become '?'.
QString ToQString(std::string_view cp1252);
std::string FromQString(const QString& text);

} // namespace ui::qt
