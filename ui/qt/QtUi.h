#pragma once

namespace ui::qt {

// Makes the Qt application the home of the seams: message boxes through
// QtMessageHandler and UI-thread calls through its event loop. Call once
// after the QApplication exists.
void InstallQtUi();

} // namespace ui::qt
