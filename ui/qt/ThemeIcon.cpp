/*
 * Sets up Qt's icon theme lookup once and finds icons by name, falling back to icons drawn in
 * code. EnsureIconTheme works only once a QGuiApplication exists, and ThemeIcon calls it before
 * every lookup.
 */
#include "ui/qt/ThemeIcon.h"

#include "ui/qt/DrawnIcon.h"

#include <QGuiApplication>
#include <QDir>
#include <QStandardPaths>

namespace ui::qt {

void EnsureIconTheme()
{
    // The flag is set only after a GUI application is found, so a call made before one exists does
    // nothing and a later call still runs the setup.
    static bool done = false;
    if (done || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    done = true;
    // The offscreen and minimal platforms search Qt's resources only.
    QStringList paths = QIcon::themeSearchPaths();
    const QStringList system =
        QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                  QStandardPaths::LocateDirectory);
    for (const QString& path : system)
        if (!paths.contains(path))
            paths << path;
    // When the user's ~/.icons folder exists it goes to the front of the search path, ahead of the
    // system folders.
    const QString home = QDir::homePath() + QStringLiteral("/.icons");
    if (QDir(home).exists() && !paths.contains(home))
        paths.prepend(home);
    QIcon::setThemeSearchPaths(paths);

    const QString fallback = QString::fromLatin1(kFallbackIconTheme);
    if (QIcon::fallbackThemeName().isEmpty())
        QIcon::setFallbackThemeName(fallback);
    const QString theme = QIcon::themeName();
    // A theme named hicolor is handled like no theme at all and replaced by the fallback.
    if (theme.isEmpty() || theme == QStringLiteral("hicolor"))
        QIcon::setThemeName(fallback);
}

QIcon ThemeIcon(const char* name)
{
    // A null or empty name returns a null icon without touching the theme setup.
    if (!name || !*name)
        return {};
    EnsureIconTheme();
    QIcon icon = QIcon::fromTheme(QString::fromLatin1(name));
    if (icon.isNull())
        icon = DrawnIcon(name);
    return icon;
}

} // namespace ui::qt
