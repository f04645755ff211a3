/*
 * Builds the standard reader model on top of CReaderModel. Its sixteen own items are defined,
 * given defaults and registered from the stdreadercat catalogue, and its custom code identifier
 * gets one row per code of the reader's code-id table. StdItems is the bridge between catalogue
 * and members: entry i of its array and kItems[i] describe the same item, and the registry order
 * indexes that same array. The constructor also extends inherited items with IBM wedge interfaces
 * and a custom code choice. The change queries and control-character rules add to the base's
 * answers.
 */
#include "model/readers/StandardReader.h"

#include "model/items/ConfigGroupSet.h"
#include "model/items/GroupCodes.h"
#include "model/items/ParamGroup.h"
#include "model/readers/CustomCodePairs.h"
#include "model/readers/StandardReaderCatalogue.h"
#include "symbology/identifiers/CodeIdTable.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

// Ties the catalogue's item count to the size of the StdItems array. Items and kItems are paired
// by index everywhere, so an entry added to one side must go into the same position on the other.
static_assert(stdreadercat::kItemCount == CStandardReader::kStdItemCount);

constexpr int kStandardReaderType = 1;

} // namespace

CStandardReader::CStandardReader(int pdf, int softwareRelease, int classType, std::unique_ptr<CReaderSetup> setup)
    : CReaderModel(pdf, softwareRelease, classType, std::move(setup))
{
    DefineStdItems();
    // The IBM wedge interfaces are appended after the inherited interface choices, and the custom
    // code choice is likewise appended to codeIdentifier.
    for (const ParamChoice& wedge : stdreadercat::kIbmWedges)
        kindOfInterface.AddChoice(wedge.label, wedge.code);
    codeIdentifier.AddChoice(stdreadercat::kCustomCode.label, stdreadercat::kCustomCode.code);

    deviceName = "STANDARD READER";
    readerType = kStandardReaderType;
    // The power-save group is added with state 0, so a write does not send it in full.
    GetGroupSet().Add(GroupCode::PowerSave, 0);
    // Membership reads triggerFlag, readerTechnology, classType and softwareRelease as they stand
    // after the base constructor.
    RegisterStdMembers();

    // The qualified call runs this class's SetDefaults, which runs the base's first.
    CStandardReader::SetDefaults();
}

CStandardReader::~CStandardReader() = default;

std::array<CParamItem*, CStandardReader::kStdItemCount> CStandardReader::StdItems()
{
    return {&ackNackProtocol,    &fifoMode,           &serialTriggerLock,      &serialTriggerDisableCharacter,
            &serialTriggerEnableCharacter, &customCodeIdentifier, &triggerType, &flashOnDuration,
            &flashOffDuration,   &softwareFocusLevel, &softwareFocusRange,     &decodingSafety,
            &illuminatorLaserDriver, &sleepEnabled,   &sleepTimeOut,           &standby};
}

void CStandardReader::DefineStdItems()
{
    const auto items = StdItems();
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i]->Define(stdreadercat::kItems[i].def);

    // One row per code of the reader's table: its name, and "EH" with its letter.
    customcode::DefineRows(customCodeIdentifier, GetCodeIdTable(), codeCount);
}

void CStandardReader::RegisterStdMembers()
{
    const auto items = StdItems();
    // Members are added in kRegistryOrder rather than array order, and only those that IsMember
    // accepts for this reader.
    for (stdreadercat::Item index : stdreadercat::kRegistryOrder) {
        if (stdreadercat::IsMember(stdreadercat::kItems[index], triggerFlag, readerTechnology, classType,
                                   softwareRelease))
            GetMembers().Add(items[index]);
    }
}

void CStandardReader::SetDefaults()
{
    CReaderModel::SetDefaults();
    const auto items = StdItems();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] != &customCodeIdentifier)
            items[i]->InitValue(stdreadercat::kItems[i].defaultValue);
    // numLock is set after the base defaults, so it overrides whatever value the base gave it.
    numLock.InitValue(1);

    customcode::InitDefaults(customCodeIdentifier, GetCodeIdTable(), codeCount);
}

int CStandardReader::HasInterfaceChanges()
{
    // Any base interface change answers 1 before the five serial and FIFO items are checked.
    if (CReaderModel::HasInterfaceChanges())
        return 1;
    for (CParamItem* item : {&fifoMode, &ackNackProtocol, &serialTriggerLock, &serialTriggerDisableCharacter,
                             &serialTriggerEnableCharacter})
        if (!item->IsDefault())
            return 1;
    return 0;
}

// The expression parses as (base change || custom identifier changed) ? 1 : 0.
int CStandardReader::HasDataFormatChanges()
{
    // The table counts whichever code identifier is chosen.
    return CReaderModel::HasDataFormatChanges() || !customCodeIdentifier.IsDefault() ? 1 : 0;
}

bool CStandardReader::ControlCharRowApplies() const
{
    return stdreadercat::ControlCharRowRule(readerCharacter, softwareRelease);
}

bool CStandardReader::ControlCharCommandApplies() const
{
    // Unlike the row and dialog rules, the command rule also takes readerType.
    return stdreadercat::ControlCharCommandRule(readerCharacter, readerType, softwareRelease);
}

bool CStandardReader::ControlCharDialogApplies() const
{
    return stdreadercat::ControlCharDialogRule(readerCharacter, softwareRelease);
}

int CStandardReader::Reserved189(int, int)
{
    // Answers 1 whatever the arguments.
    return 1;
}
