// screens: renders every registered dialog and page to a PNG file for a
// person to review. Usage: screens [FOLDER] (default: screens).
#include "tests/dialogs/DialogLayout.h"
#include "tests/dialogs/DialogRegistry.h"
#include "tests/dialogs/SampleWorld.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screens");
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "screens: cannot create %s\n", qPrintable(folder));
        return 1;
    }
    // Every dialog is built by its class in one sample world.
    const test::SampleWorld world;
    int failures = 0;
    for (const test::RegisteredDialog& entry : test::AllDialogs()) {
        const QString file =
            QDir(folder).filePath(QStringLiteral("%1-%2.png").arg(entry.table().id).arg(QString::fromLatin1(entry.name)));
        if (test::RenderDialog(entry).save(file)) {
            std::printf("%s\n", qPrintable(file));
        } else {
            std::fprintf(stderr, "screens: cannot write %s\n", qPrintable(file));
            ++failures;
        }
        for (const std::string& fault : test::LayoutFaults(entry))
            std::fprintf(stderr, "%s: %s\n", entry.name, fault.c_str());
    }
    return failures ? 1 : 0;
}
