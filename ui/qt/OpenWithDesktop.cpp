#include "ui/qt/OpenWithDesktop.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <memory>

namespace ui::qt {

void OpenWithDesktop(const std::string& path, const std::string& mimeType, DesktopOpenDone done)
{
    auto opener = std::make_shared<platform::DesktopOpener>();
    if (!opener->Start(path, mimeType)) {
        done(platform::DesktopOpenResult::Failed);
        return;
    }
    // Owned by the application: the outcome is told even when the window that asked has gone.
    auto* ended = new QSocketNotifier(static_cast<qintptr>(opener->EndFd()), QSocketNotifier::Read,
                                      QCoreApplication::instance());
    QObject::connect(ended, &QSocketNotifier::activated, ended, [ended, opener, done = std::move(done)] {
        ended->setEnabled(false);
        ended->deleteLater();
        done(opener->Finish());
    });
}

} // namespace ui::qt
