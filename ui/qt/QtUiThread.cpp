#include "ui/qt/QtUiThread.h"

#include <QCoreApplication>
#include <QThread>

namespace ui::qt {

void QtUiThread::Post(std::function<void()> call)
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(call), Qt::QueuedConnection);
}

void QtUiThread::Invoke(std::function<void()> call)
{
    if (IsUiThread())
        call();
    else
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(call), Qt::BlockingQueuedConnection);
}

bool QtUiThread::IsUiThread() const
{
    QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

} // namespace ui::qt
