/*
 * Helpers that build Standard readers and read back their state for the row, tree and XML tests.
 * Reader holds the constructor arguments the tests vary, with defaults, and Make turns them into a
 * CStandardReader that owns a CReaderSetup; MakeReader is the short form that varies only the
 * release. GroupCodes and MemberNames list the model's group set and registry in their stored
 * order. ExpectCatalogued checks one item against its catalogue row. Values renders every value a
 * configuration carries as "key=text", so two models compare with one EXPECT_EQ.
 */
#pragma once

#include "model/items/ConfigGroupSet.h"
#include "model/items/ParamGroup.h"
#include "model/readers/ReaderSetup.h"
#include "model/readers/StandardReader.h"
#include "tests/model/image/ConfigImageTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace stdtest {

// A Standard reader as the factory makes it, with the fields the tests vary.
struct Reader {
    // The defaults stand for release 600, trigger 1, technology 3, class 1 and no PDF, and they
    // match the identity elements the XML tests expect. Tests change single fields by designated
    // initializer, as in Reader{.pdf = 1}.
    int release = 600;
    int trigger = 1;
    int technology = 3;
    int classType = 1;
    int pdf = 0;

    std::unique_ptr<CStandardReader> Make() const
    {
        // Only technology and trigger go into the setup; its other arguments stay fixed at 0, 0,
        // 0, -1 and 0. pdf, release and classType go to the reader itself, and the reader takes
        // ownership of the setup.
        return std::make_unique<CStandardReader>(
            pdf, release, classType, std::make_unique<CReaderSetup>(technology, 0, trigger, 0, 0, -1, 0));
    }
};

inline std::unique_ptr<CStandardReader> MakeReader(int release = 600)
{
    // Reader{release} aggregate-initializes only the first member, release, so every other field
    // keeps its default.
    return Reader{release}.Make();
}

// The keys of the model's groups, in order.
inline std::vector<int> GroupCodes(const CReaderModel& model)
{
    std::vector<int> codes;
    // The codes come out in group-set order, so a test can compare the whole sequence at once.
    for (int i = 0; i < model.GetGroupSet().Count(); ++i)
        codes.push_back(model.GetGroupSet().GetAt(i)->GetKey());
    return codes;
}

// What a catalogue row gives every item: key, name, page, control and the value it starts
// with (its default).
inline void ExpectCatalogued(const CParamItem& item, const std::string& key, const char* name, int page,
                             int controlKind, int controlId, int value)
{
    EXPECT_EQ(item.GetXmlKey(), key);
    EXPECT_STREQ(item.GetName(), name);
    EXPECT_EQ(item.GetPageId(), page);
    EXPECT_EQ(item.GetControlKind(), controlKind);
    EXPECT_EQ(item.GetControlId(), controlId);
    // Current and default must both equal value, so the check holds only for an item nothing has
    // changed since construction.
    EXPECT_EQ(item.GetCurrent(), value);
    EXPECT_EQ(item.GetDefault(), value);
}

// Names of the registry members whose page is the group, in registry order.
inline std::vector<std::string> MemberNames(const CReaderModel& model, int group)
{
    std::vector<std::string> names;
    const CParamGroup& members = model.GetMembers();
    // The registry holds items of every page, so only those whose page id equals the group are
    // kept, in registry order.
    for (int i = 0; i < members.Count(); ++i)
        if (members.GetAt(i)->GetPageId() == group)
            names.emplace_back(members.GetAt(i)->GetName());
    return names;
}

// Every value of the model a configuration can carry, as "key=text".
inline std::vector<std::string> Values(CStandardReader& model)
{
    std::vector<std::string> values;
    std::vector<CParamItem*> items = {&model.kindOfInterface, &model.baudRate, &model.parity, &model.dataBits,
                                      &model.stopBits, &model.handShaking, &model.characterDelay, &model.rxTimeout,
                                      &model.keyboardType, &model.keyboardNationality, &model.capsLock,
                                      &model.codeDelay, &model.numLock, &model.controlCharacterEmulation,
                                      &model.conversionToCode39, &model.outputLevel, &model.idleLevel,
                                      &model.outputPulse, &model.overflow, &model.codeIdentifier, &model.headers,
                                      &model.terminators, &model.triggerSignal, &model.triggerTimeOut,
                                      &model.readPerCycle, &model.safetyTime, &model.beeperIntensity,
                                      &model.beeperTone, &model.inkSpread, &model.overflowControl,
                                      &model.interdigitControl};
    // The second batch is appended after the first. customCodeIdentifier needs the cast because
    // the braced list must deduce a single element type, and every other entry is already a
    // CParamItem pointer.
    for (CParamItem* item : {&model.ackNackProtocol, &model.fifoMode, &model.serialTriggerLock,
                             &model.serialTriggerDisableCharacter, &model.serialTriggerEnableCharacter,
                             static_cast<CParamItem*>(&model.customCodeIdentifier), &model.triggerType,
                             &model.flashOnDuration, &model.flashOffDuration, &model.softwareFocusLevel,
                             &model.softwareFocusRange, &model.decodingSafety, &model.illuminatorLaserDriver,
                             &model.sleepEnabled, &model.sleepTimeOut, &model.standby})
        items.push_back(item);
    for (CParamItem* item : items)
        values.push_back(item->GetXmlKey() + "=" + item->ValueText(0));
    return values;
}

using imagetest::Hex;

} // namespace stdtest
