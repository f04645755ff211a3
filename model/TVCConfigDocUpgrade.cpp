#include "model/TVCConfigDoc.h"

// The data-file upgrade check arrives with the remote work.
int CTVCConfigDoc::CheckForUpgrades()
{
    return 0;
}
