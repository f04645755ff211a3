/*
 * Builds the Netrin on the multi-interface line. The constructor defines the Netrin's items and
 * rebuilds its registry from the netrincat tables, then applies the defaults. Each image applier
 * hands the bytes its base understands to the base applier, then reads the Netrin's own fields
 * from the same area through a field table. XML loading also accepts the stand-by element under
 * its older name.
 */
#include "readers/NetrinReader.h"

#include "model/image/ConfigImageChoice.h"
#include "model/items/GroupCodes.h"
#include "model/xml/XmlElement.h"

using readerkit::Table;
using namespace netrincat;

CNetrinReader::CNetrinReader(int pdf, int softwareRelease, int classType, std::unique_ptr<CReaderSetup> setup)
    : CMultiInterfaceReader(pdf, softwareRelease, classType, std::move(setup))
{
    readerkit::DefineItems(*this, Table(kItems));
    readerkit::RebuildRegistry(*this, Table(kRegistry));
    CNetrinReader::SetDefaults();
}

CNetrinReader::~CNetrinReader() = default;

void CNetrinReader::SetDefaults()
{
    CMultiInterfaceReader::SetDefaults();
    // Base defaults first, then the Netrin's own, such as single-line duration 5, standby timeout
    // 20 and sleep timeout 60.
    readerkit::InitDefaults(*this, Table(kItems));
}

void CNetrinReader::LoadAllXml(const CReaderXmlScope& xml)
{
    // The base load runs first, so an old-named element read afterwards replaces whatever the base
    // read.
    CMultiInterfaceReader::LoadAllXml(xml);
    // Files of older versions name the stand-by element with a blank.
    if (const CXmlElement* old = OwnGroupXml(xml, GroupCode::PowerSave).FindChild(kOldStandByKey))
        standBy.SetFromText(old->GetText());
}

int CNetrinReader::ApplyConfigurationImage(const std::string& hex)
{
    return ApplyImageLayout(*this, ImageModelLine::Netrin, hex);
}

void CNetrinReader::ApplyExtraOptionsImage(Bytes b)
{
    // Only byte 0 goes to the decoding applier, as a one-byte area.
    const std::uint8_t decoding[] = {b[0]};
    CAdvancedReader::ApplyDecodingImage(decoding);
    readerkit::ApplyImageFields(*this, b, Table(kStitchingFields));
}

void CNetrinReader::ApplySerialExtrasImage2(Bytes b)
{
    // Bytes 5 and 6 hold the sleep characters, so the base gets bytes 0 to 4 and 7.
    const std::uint8_t packed[] = {b[0], b[1], b[2], b[3], b[4], b[7]};
    CMultiInterfaceReader::ApplyPackedSerialImage2(packed);
    readerkit::ApplyImageFields(*this, b, Table(kSleepCharacterFields));
    // With both characters at their default (255), the control loads as 0; otherwise it loads as
    // 1.
    LoadImageValue(serialSleepControl,
                   serialSleepEnableCharacter.IsDefault() && serialSleepDisableCharacter.IsDefault() ? 0 : 1);
}

void CNetrinReader::ApplyReadingImage3(Bytes b, Bytes second)
{
    CTalvorReader::ApplyReadingImage2(b);
    LoadImageValue(singleLineDuration, second[0]);
    // The Netrin's fields are read last, from the same area the Talvor applier read.
    readerkit::ApplyImageFields(*this, b, Table(kReadingFields));
}
