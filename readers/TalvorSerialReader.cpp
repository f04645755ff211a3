/*
 * Makes the Talvor reader its serial variant: a zero interface selection keeps the Talvor
 * interface rows, any other lists only the protocol rows, and configuration images load through
 * the TalvorSerial layout.
 */
#include "readers/TalvorSerialReader.h"

#include "model/image/ConfigImageChoice.h"
#include "model/image/ConfigImageDecoder.h"

using readerkit::Table;
using namespace talvorserialcat;

CTalvorSerialReader::CTalvorSerialReader(int pdf, int softwareRelease, int classType,
                                         std::unique_ptr<CReaderSetup> setup)
    : CTalvorReader(pdf, softwareRelease, classType, std::move(setup))
{
    readerkit::ApplyChoices(*this, Table(kRelabels));
    readerType = kType;
    // Runs last, so the defaults are set after the relabels and the readerType change.
    CTalvorReader::SetDefaults();
}

CTalvorSerialReader::~CTalvorSerialReader() = default;

int CTalvorSerialReader::GetInterfaceKind()
{
    // Every nonzero selection collapses to kIbmProtocolKind, so callers only ever see two kinds.
    return kindOfInterface.GetCurrent() == 0 ? 0 : kIbmProtocolKind;
}

void CTalvorSerialReader::FillInterfaceRows(ui::IGroupRows& item)
{
    if (GetInterfaceKind() == 0)
        CTalvorReader::FillInterfaceRows(item);
    else
        readerkit::FillRows(*this, item, Table(kProtocolRows));
}

void CTalvorSerialReader::MarkInterfaceRows(ui::IGroupRows& item, int mode)
{
    // The protocol's row is marked like every row listed.
    if (GetInterfaceKind() == 0)
        CTalvorReader::MarkInterfaceRows(item, mode);
    else
        readerkit::MarkRows(*this, item, Table(kProtocolRows), mode);
}

int CTalvorSerialReader::ApplyConfigurationImage(const std::string& hex)
{
    return ApplyImageLayout(*this, ImageModelLine::TalvorSerial, hex);
}

void CTalvorSerialReader::ApplyInterfaceByteImage(Bytes b)
{
    // The interface-byte area holds one byte (kAreas), so only b[0] is read.
    LoadImageValue(kindOfInterface, b[0]);
}

void CTalvorSerialReader::ApplyIbmFormattingImage(Bytes b)
{
    LoadImageValue(ibmDataFormatting, b[0]);
}
