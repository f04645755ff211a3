#include "shell/RemoteDownloadEntry.h"

#include "ui/MessageBox.h"

// The remote download wizard is not part of this build yet: say so rather than do nothing.
void RunRemoteDownloadWizard(QWidget*)
{
    ui::MessageBox("Sending firmware to a remote installation is not available in this version.", "Message",
                   ui::MsgIcon::Information);
}
