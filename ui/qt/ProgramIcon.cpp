/*
 * Loads program icons from Qt resources at :/icons/<name>.svg and sets one as the application's
 * window icon and desktop file name.
 */
#include "ui/qt/ProgramIcon.h"

#include <QApplication>
#include <QString>

namespace ui::qt {

QIcon ProgramIcon(const char* name)
{
    return QIcon(QStringLiteral(":/icons/") + QString::fromLatin1(name) + QStringLiteral(".svg"));
}

void UseProgramIcon(const char* name)
{
    QApplication::setWindowIcon(ProgramIcon(name));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(name));
}

} // namespace ui::qt
