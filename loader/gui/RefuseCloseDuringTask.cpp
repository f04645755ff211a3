/*
 * Refuses a loader window's close while a task runs and shows a warning box only in that case.
 */
#include "loader/gui/RefuseCloseDuringTask.h"

#include "ui/MessageBox.h"

namespace LoaderGui {

bool RefuseCloseDuringTask(bool taskRunning)
{
    if (!taskRunning)
        return false;
    ui::MessageBox("A firmware task is running. Wait until it ends, then close the program.", "Message",
                   ui::MsgIcon::Warning);
    return true;
}

} // namespace LoaderGui
