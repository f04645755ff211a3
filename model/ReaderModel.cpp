/*
 * Builds the root model from its class, release and PDF flag, and owns the attached model it is
 * given.
 */
#include "model/ReaderModel.h"

CReaderModel::CReaderModel(int pdf, int softwareRelease, int classType)
    : classType(classType), softwareRelease(softwareRelease), pdfFlag(pdf == 1 ? 1 : 0)
{
    deviceName = "STANDARD READER";
}

CReaderModel::~CReaderModel() = default;

void CReaderModel::SetAttachedModel(std::unique_ptr<CReaderModel> model)
{
    attachedModel = std::move(model);
}
