/*
 * Converts between Windows-1252 byte strings and QString, going through UTF-32 in both directions.
 */
#include "ui/qt/TextCodec.h"

#include "platform/Cp1252.h"

#include <QList>

namespace ui::qt {

QString ToQString(std::string_view cp1252)
{
    const std::u32string wide = platform::Cp1252ToUtf32(cp1252);
    return QString::fromUcs4(wide.data(), static_cast<qsizetype>(wide.size()));
}

std::string FromQString(const QString& text)
{
    const QList<uint> ucs4 = text.toUcs4();
    // Copies Qt's list of code points into the std::u32string that the platform converter takes.
    std::u32string wide(ucs4.begin(), ucs4.end());
    return platform::Utf32ToCp1252(wide);
}

} // namespace ui::qt
