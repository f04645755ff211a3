/*
 * Gives the installed document's current model, or null without a document.
 */
#include "link/TransferDocument.h"

CReaderModel* CurrentDocumentModel()
{
    const ITransferDocument* document = GetTransferDocument();
    return document ? document->CurrentModel() : nullptr;
}
