// Configuration-image appliers the Standard reader adds to the root's. The Standard reader has no
// layout of its own; the layouts of the derived models call these with their areas' bytes. A
// value an item cannot carry leaves the item as it is.
#include "model/readers/StandardReader.h"

#include "model/image/ConfigImageDecoder.h"
#include "model/readers/CustomCodePairs.h"
#include "model/readers/StandardReaderCatalogue.h"
#include "symbology/identifiers/CodeIdTable.h"

#include <algorithm>
#include <cstdint>
#include <vector>

int CStandardReader::ApplyConfigurationImage(const std::string&)
{
    return 1;
}

void CStandardReader::ApplyWedgeImage(Bytes b)
{
    CReaderModel::ApplyWedgeImage(b);
    if (ControlCharRowApplies())
        LoadImageValue(controlCharacterEmulation, ImageBit(b[0], 7));
}

void CStandardReader::ApplyCodeIdentifierImage(Bytes b)
{
    CReaderModel::ApplyCodeIdentifierImage(b);
    LoadImageValue(fifoMode, ImageBit(b[0], 2));
}

void CStandardReader::ApplyCustomCodeIdImage(Bytes b)
{
    customcode::ApplyImage(customCodeIdentifier, GetCodeIdTable(), codeCount, b);
}

void CStandardReader::ApplySerialImage(Bytes b)
{
    CReaderModel::ApplySerialImage(b);
    LoadImageValue(ackNackProtocol, b[7]);
}

void CStandardReader::ApplyReadingImage(Bytes b)
{
    CReaderModel::ApplyReadingImage(b);
    LoadImageValue(sleepEnabled, ImageBit(b[0], 6));
    LoadImageValue(triggerType, ImageBit(b[0], 3));
    LoadImageValue(softwareFocusLevel, b[0] & 7);
    LoadImageValue(softwareFocusRange, b[6]);
    LoadImageValue(flashOffDuration, b[2]);
    LoadImageValue(flashOnDuration, b[3]);
    LoadImageValue(sleepTimeOut, b[5]);
}

void CStandardReader::ApplyNationalityImage(Bytes b, Bytes nationality)
{
    CReaderModel::ApplyNationalityImage(b, nationality);
    LoadImageValue(standby, ImageBit(b[0], 1));
}
