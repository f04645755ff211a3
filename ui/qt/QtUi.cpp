/*
 * Installs one function-static GUI-thread object and the Qt message handler.
 */
#include "ui/qt/QtUi.h"

#include "ui/qt/QtMessageBox.h"
#include "ui/qt/QtUiThread.h"

namespace ui::qt {

void InstallQtUi()
{
    static QtUiThread thread;
    SetUiThread(&thread);
    SetMessageHandler(QtMessageHandler);
}

} // namespace ui::qt
