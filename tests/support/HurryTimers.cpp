/*
 * Finds the window timer objects under a window, the window itself included when it is one, and
 * restarts their running Qt timers with a zero interval.
 */
#include "tests/support/HurryTimers.h"

#include "ui/qt/QtWindowTimer.h"

#include <QTimer>

namespace test {

void HurryTimers(QObject& window)
{
    QList<ui::qt::QtWindowTimer*> owners = window.findChildren<ui::qt::QtWindowTimer*>();
    if (auto* self = qobject_cast<ui::qt::QtWindowTimer*>(&window))
        owners.append(self);
    for (ui::qt::QtWindowTimer* owner : owners)
        for (QTimer* timer : owner->findChildren<QTimer*>(Qt::FindDirectChildrenOnly))
            if (timer->isActive() && timer->interval() > 0)
                timer->start(0);
}

} // namespace test
