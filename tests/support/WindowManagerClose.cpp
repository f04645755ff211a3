/*
 * The close event is delivered synchronously through the window system, so the widget's visibility
 * right after the call shows whether the window closed.
 */
#include "tests/support/WindowManagerClose.h"

#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

namespace test {

bool CloseAsWindowManager(QWidget& window)
{
    QWindow* handle = window.windowHandle();
    if (!handle)
        return false;
    QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(handle);
    return !window.isVisible();
}

} // namespace test
