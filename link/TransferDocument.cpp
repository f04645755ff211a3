#include "link/TransferDocument.h"

namespace {

ITransferDocument* g_document = nullptr;

} // namespace

ITransferDocument* GetTransferDocument()
{
    return g_document;
}

void SetTransferDocument(ITransferDocument* document)
{
    g_document = document;
}

CReaderModel* CurrentDocumentModel()
{
    const ITransferDocument* document = GetTransferDocument();
    return document ? document->CurrentModel() : nullptr;
}
