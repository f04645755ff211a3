// Configuration-image appliers the Standard reader adds to the root's. The Standard reader has no
// layout of its own; the layouts of the derived models call these with their areas' bytes. A
// value an item cannot carry leaves the item as it is.
#include "model/StandardReader.h"

#include "model/ConfigImageDecoder.h"
#include "model/StandardReaderCatalogue.h"
#include "symbology/CodeIdTable.h"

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
    const CCodeIdTable* table = GetCodeIdTable();
    if (!table)
        return;
    // Two bytes (first and second identifier character) per position of the device's letter
    // order, each position belonging to the row of its letter. A row no position names keeps
    // its pair.
    const int rows = std::min(codeCount, stdreadercat::kMaxCodeRows);
    std::vector<int> pairs(static_cast<std::size_t>(2 * rows));
    const std::vector<int>& current = customCodeIdentifier.GetValueList();
    for (int row = 0; row < rows; ++row) {
        const int element = row < static_cast<int>(current.size()) ? current[static_cast<std::size_t>(row)]
                                                                    : CPairParamItem::MakePair(255, 255);
        pairs[static_cast<std::size_t>(2 * row)] = CPairParamItem::First(element);
        pairs[static_cast<std::size_t>(2 * row + 1)] = CPairParamItem::Second(element);
    }
    const int positions = table->GetLetterCount();
    for (int i = 0; i < positions; ++i) {
        const int row = table->FindRowByPosition(i);
        if (row < 0 || row >= rows)
            continue;
        pairs[static_cast<std::size_t>(2 * row)] = b[2 * i];
        pairs[static_cast<std::size_t>(2 * row + 1)] = b[2 * i + 1];
    }
    customCodeIdentifier.LoadValues(rows, pairs.data());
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
