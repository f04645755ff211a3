/*
 * Starts a desktop opener for a file and reports its outcome later. A socket notifier on the
 * opener's end descriptor wakes the event loop when the opener ends, and the handler then collects
 * the result with Finish. OpenWithDesktopOrSay wraps this and shows a warning for every outcome
 * except Opened.
 */
#include "ui/qt/OpenWithDesktop.h"

#include "ui/MessageBox.h"
#include "ui/UiThread.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <memory>

namespace ui::qt {

void OpenWithDesktop(const std::string& path, const std::string& mimeType, DesktopOpenDone done)
{
    // Shared and captured by the handler, so the opener lives until the notifier fires.
    auto opener = std::make_shared<platform::DesktopOpener>();
    if (!opener->Start(path, mimeType)) {
        done(platform::DesktopOpenResult::Failed);
        return;
    }
    // Owned by the application: the outcome is told even when the window that asked has gone.
    auto* ended = new QSocketNotifier(static_cast<qintptr>(opener->EndFd()), QSocketNotifier::Read,
                                      QCoreApplication::instance());
    QObject::connect(ended, &QSocketNotifier::activated, ended, [ended, opener, done = std::move(done)] {
        // Disabled first, so a descriptor that is still readable cannot fire the handler again
        // before deleteLater takes effect.
        ended->setEnabled(false);
        ended->deleteLater();
        done(opener->Finish());
    });
}

void OpenWithDesktopOrSay(const std::string& path, const std::string& mimeType, std::string noProgram,
                          std::string failed)
{
    OpenWithDesktop(path, mimeType, [noProgram = std::move(noProgram), failed = std::move(failed)](
                                        platform::DesktopOpenResult result) {
        if (result == platform::DesktopOpenResult::Opened)
            return;
        // The opener may end while another question is open.
        const std::string& text = result == platform::DesktopOpenResult::NoHandler ? noProgram : failed;
        // text is copied into the new lambda, because the strings it refers to belong to this
        // callback.
        PostOutsideModal([text] { MessageBox(text, "Message", MsgIcon::Warning); });
    });
}

} // namespace ui::qt
