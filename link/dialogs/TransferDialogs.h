#pragma once

// Installs this program's dialogs as the transfer engine's windows (ITransferWindows): the write
// wizard, the remote write wizard, the "Synchronize ..." dialog and the wait dialog. Once, at
// start, before the first transfer; again is harmless.
void InstallTransferDialogs();
