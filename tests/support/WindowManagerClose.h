#pragma once

class QWidget;

namespace test {

// Asks a top-level window to close as the window manager's close button does: through the
// window system, where Qt drops the request to a window that a modal one blocks (a close the
// test sends to the widget itself would get through). True when the window closed.
bool CloseAsWindowManager(QWidget& window);

} // namespace test
