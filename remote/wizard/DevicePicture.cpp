/*
 * Finds and loads device pictures. FileStem turns a device name into a file stem, and Load looks
 * for that stem in the Pictures folder under the program folder. ForList fits the result for the
 * reader list, or falls back to a theme icon when there is no picture.
 */
#include "remote/wizard/DevicePicture.h"

#include "platform/Paths.h"
#include "ui/qt/ThemeIcon.h"

#include <QApplication>
#include <QBitmap>
#include <QFileInfo>
#include <QIcon>
#include <QStyle>

namespace devicepicture {

std::string FileStem(const std::string& deviceName)
{
    std::string stem;
    for (char c : deviceName) {
        if (c == ' ')
            continue;
        // For example, "Scan Gun/2" becomes "ScanGun-2", so a "/" in a name never reaches into a
        // sub-folder.
        stem += c == '/' ? '-' : c;
    }
    return stem;
}

QPixmap Load(const std::string& deviceName)
{
    const std::string stem = FileStem(deviceName);
    // A name of only blanks gives an empty stem, and "." or ".." would point the path at the
    // folder itself or its parent.
    if (stem.empty() || stem == "." || stem == "..")
        return {};
    const QString base = QString::fromStdString(platform::ProgramFolder() + "Pictures/" + stem);
    // The first suffix whose file exists and decodes wins, so a PNG shadows a BMP with the same
    // stem. A file that fails to decode falls through to the next suffix.
    for (const char* suffix : {".png", ".bmp", ".xpm"}) {
        const QString path = base + suffix;
        if (QFileInfo(path).isFile()) {
            QPixmap picture(path);
            if (!picture.isNull())
                return picture;
        }
    }
    return {};
}

QPixmap ForList(const std::string& deviceName, int side)
{
    QPixmap picture = Load(deviceName);
    if (picture.isNull())
        return ui::qt::ThemeIcon("pda").pixmap(side, side);
    // The mask is taken before scaling, while white pixels are still exact and not yet blended by
    // smoothing.
    picture.setMask(picture.createMaskFromColor(Qt::white));
    // A 110x50 picture is scaled by half to 55x25, keeping its shape inside the square.
    return picture.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace devicepicture
