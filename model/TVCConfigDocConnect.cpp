#include "model/TVCConfigDoc.h"

// The new-document flow arrives with the main window's work.
int CTVCConfigDoc::OnNewDocument()
{
    if (firstNewDocument) {
        firstNewDocument = 0;
        return 1;
    }
    return 0;
}
