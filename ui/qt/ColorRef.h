#pragma once

#include <QColor>

#include <cstdint>

namespace ui::qt {

// The system keeps colours as 0x00BBGGRR.
using ColorRef = std::uint32_t;

inline QColor FromColorRef(ColorRef c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

inline ColorRef ToColorRef(const QColor& c)
{
    return ColorRef(c.red()) | ColorRef(c.green()) << 8 | ColorRef(c.blue()) << 16;
}

} // namespace ui::qt
