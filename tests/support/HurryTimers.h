#pragma once

class QObject;

namespace test {

// Makes the running window timers of a window fire at the next turn of the event loop. The
// handler still runs from its Qt timer on the GUI thread, as after the full interval: what a
// test checks is that road, not how long the timer waits.
void HurryTimers(QObject& window);

} // namespace test
