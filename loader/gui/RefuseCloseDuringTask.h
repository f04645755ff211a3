#pragma once

namespace LoaderGui {

// A loader window asked to close: while a firmware task runs the close is refused, since
// it would cut the device off halfway through its flash, and a box tells the user why.
// True when the close is refused.
bool RefuseCloseDuringTask(bool taskRunning);

} // namespace LoaderGui
