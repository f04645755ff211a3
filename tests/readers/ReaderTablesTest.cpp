// What the compiler cannot check of the catalogue tables: every model of the line, built over
// its releases, types and flags, holds items whose default names a label, whose codes and labels
// agree in number, and the layouts it decodes give each applier its whole area.
#include "readers/MultiInterfaceReader.h"
#include "readers/NetrinReader.h"
#include "readers/RadioCard.h"
#include "readers/TalvorReader.h"
#include "readers/TalvorSerialReader.h"
#include "readers/TalvorUsbReader.h"
#include "symbology/CodeIdTable.h"
#include "tests/model/ConfigImageTestSupport.h"
#include "tests/readers/ReaderTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace readertest;

namespace {

// Every item of a model the tables reach: the root's, the Standard and advanced readers', the
// registry's and those of the line's own tables.
template <class M, std::size_t N>
void AddOwn(std::set<const CParamItem*>& items, const M& model, const readerkit::ItemRow<M> (&rows)[N])
{
    for (const auto& row : rows)
        items.insert(&(model.*row.item));
}

std::set<const CParamItem*> CommonItems(const CTalvorReader& m)
{
    std::set<const CParamItem*> items = {
        &m.kindOfInterface, &m.baudRate,  &m.parity,   &m.dataBits,  &m.stopBits,         &m.handShaking,
        &m.characterDelay,  &m.rxTimeout, &m.keyboardType, &m.keyboardNationality, &m.capsLock, &m.codeDelay,
        &m.numLock,         &m.controlCharacterEmulation, &m.conversionToCode39, &m.outputLevel, &m.idleLevel,
        &m.outputPulse,     &m.overflow,  &m.codeIdentifier, &m.headers, &m.terminators, &m.triggerSignal,
        &m.triggerTimeOut,  &m.readPerCycle, &m.safetyTime, &m.beeperIntensity, &m.beeperTone, &m.inkSpread,
        &m.overflowControl, &m.interdigitControl, &m.defaultSet, &m.ackNackProtocol, &m.fifoMode,
        &m.serialTriggerLock, &m.serialTriggerDisableCharacter, &m.serialTriggerEnableCharacter,
        &m.customCodeIdentifier, &m.triggerType, &m.flashOnDuration, &m.flashOffDuration, &m.softwareFocusLevel,
        &m.softwareFocusRange, &m.decodingSafety, &m.illuminatorLaserDriver, &m.sleepEnabled, &m.sleepTimeOut,
        &m.standby, &m.fieldAdjustmentCharacter, &m.codeLengthTx, &m.kolvix, &m.concatenationStatus,
        &m.concatenationResultCodeId, &m.concatenationTimeOut, &m.transmissionAfterTimeOut, &m.noMatchResult};
    AddOwn(items, m, talvorcat::kItems);
    const CParamGroup& members = m.GetMembers();
    for (int i = 0; i < members.Count(); ++i)
        if (const auto* item = dynamic_cast<const CParamItem*>(members.GetAt(i)))
            items.insert(item);
    return items;
}

void ExpectSound(const CParamItem& item, const std::string& model)
{
    const auto& labels = item.GetLabels();
    const auto& codes = item.GetCodes();
    const std::string where = model + " " + item.GetXmlKey() + " (" + item.GetName() + ")";
    if (!labels.empty()) {
        EXPECT_GE(item.GetDefault(), 0) << where;
        EXPECT_LT(item.GetDefault(), static_cast<int>(labels.size())) << where << ": the default names no label";
        if (!codes.empty()) {
            EXPECT_EQ(codes.size(), labels.size()) << where << ": codes and labels differ in number";
        }
    } else {
        EXPECT_LE(codes.size(), 1u) << where << ": codes without labels";
        EXPECT_GE(item.GetDefault(), item.GetStoreMin()) << where;
        EXPECT_LE(item.GetDefault(), item.GetStoreMax()) << where << ": the default is beyond the item";
    }
    EXPECT_EQ(item.GetCurrent(), item.GetDefault()) << where << ": a new model starts at its defaults";
}

struct Variant {
    const char* name;
    int type;
    std::function<std::unique_ptr<CTalvorReader>(const Spec&)> make;
    std::function<void(std::set<const CParamItem*>&, const CTalvorReader&)> own;
};

template <class M>
Variant Plain(const char* name, int type)
{
    return {name, type, [type](const Spec& spec) -> std::unique_ptr<CTalvorReader> { return spec.Make<M>(type); },
            [](std::set<const CParamItem*>&, const CTalvorReader&) {}};
}

} // namespace

TEST(ReaderTables, EveryItemOfEveryModelIsSound)
{
    std::vector<Variant> variants = {
        Plain<CTalvorReader>("Talvor", 2),
        Plain<CTalvorSerialReader>("TalvorSerial", 9),
        Plain<CTalvorUsbReader>("TalvorUsb", 11),
        Plain<CPalmisReader>("Palmis", 17),
        Plain<CFlintarReader>("Flintar", 16),
        {"Pelmar", 15, [](const Spec& s) -> std::unique_ptr<CTalvorReader> { return s.Make<CPelmarReader>(15); },
         [](std::set<const CParamItem*>& items, const CTalvorReader& m) {
             AddOwn(items, static_cast<const CPelmarReader&>(m), multicat::kPelmarItems);
         }},
        {"Netrin", 19, [](const Spec& s) -> std::unique_ptr<CTalvorReader> { return s.Make<CNetrinReader>(19); },
         [](std::set<const CParamItem*>& items, const CTalvorReader& m) {
             AddOwn(items, static_cast<const CNetrinReader&>(m), netrincat::kItems);
         }},
    };
    for (const Variant& v : variants) {
        for (int release : {150, 200, 203, 204, 309, 310, 600}) {
            for (int pdf : {0, 1}) {
                for (int ibm : {0, 1}) {
                    const auto model = v.make(Spec{release, pdf, ibm});
                    std::set<const CParamItem*> items = CommonItems(*model);
                    if (const auto* multi = dynamic_cast<const CMultiInterfaceReader*>(model.get()))
                        AddOwn(items, *multi, multicat::kItems);
                    v.own(items, *model);
                    const std::string name = std::string(v.name) + " " + std::to_string(release) + " pdf "
                                             + std::to_string(pdf) + " ibm " + std::to_string(ibm);
                    for (const CParamItem* item : items)
                        ExpectSound(*item, name);
                }
            }
        }
    }
}

TEST(ReaderTables, TheLineLayoutsHoldEveryAreaTheirAppliersRead)
{
    for (const imagelayout::ImageLayout* layout :
         {&imagelayout::kTalvorOld, &imagelayout::kTalvor, &imagelayout::kMultiIf, &imagelayout::kNetrin,
          &imagelayout::kTalvorSerial, &imagelayout::kTalvorOther, &imagelayout::kTalvorBt}) {
        for (const imagelayout::ImageStep& step : layout->steps) {
            for (const talvorcat::Area& area : talvorcat::kAreas) {
                if (area.op != step.op)
                    continue;
                EXPECT_LE(step.offset + area.bytes, static_cast<int>(layout->byteCount))
                    << layout->name << " " << imagelayout::ImageOpName(step.op);
                if (area.second > 0) {
                    EXPECT_LE(step.second + area.second, static_cast<int>(layout->byteCount))
                        << layout->name << " " << imagelayout::ImageOpName(step.op);
                }
            }
        }
    }
}

TEST(ReaderTables, EveryItemOfTheRadioModemAndCardIsSound)
{
    for (int release : {100, 102, 103, 200}) {
        for (int nationality : {0, 1}) {
            CVeyraModem modem(0, release, veyracat::kModemType, MakeSetup(), 0);
            CRadioCard card(0, release, veyracat::kModemType, 0, MakeSetup());
            modem.SetRadioNationality(nationality);
            for (const CVeyraModem* m : {static_cast<const CVeyraModem*>(&modem), static_cast<const CVeyraModem*>(&card)}) {
                const std::string name = std::string(m == &modem ? "Modem " : "Card ") + std::to_string(release) + " "
                                         + std::to_string(nationality);
                std::set<const CParamItem*> items = {&m->kindOfInterface, &m->baudRate, &m->handShaking,
                                                     &m->codeIdentifier, &m->spare, &m->rfBaudRate};
                AddOwn(items, *m, veyracat::kItems);
                const CParamGroup& members = m->GetMembers();
                for (int i = 0; i < members.Count(); ++i)
                    if (const auto* item = dynamic_cast<const CParamItem*>(members.GetAt(i)))
                        items.insert(item);
                for (const CParamItem* item : items)
                    ExpectSound(*item, name);
                // The addresses start "UNDEFINED", a sentinel past their range.
                for (const CUndefParamItem* address :
                     {&m->veyraModemAddress, &m->minDestinationAddress, &m->maxDestinationAddress})
                    EXPECT_TRUE(CUndefParamItem::IsUndefined(address->GetDefault())) << name;
            }
        }
    }
}

TEST(ReaderTables, TheModemLayoutHoldsTheAreasItsAppliersRead)
{
    struct Area {
        imagelayout::ImageOp op;
        int bytes;
    };
    for (const Area& area : {Area{imagelayout::ModemSerial, veyracat::kSerialBytes},
                             Area{imagelayout::ModemRadio, veyracat::kRadioBytes},
                             Area{imagelayout::ModemAddress, veyracat::kAddressBytes},
                             Area{imagelayout::CustomCodeId, veyracat::kCustomCodeBytes},
                             Area{imagelayout::WedgeSelection, veyracat::kWedgeKeyboardBytes}}) {
        const int offset = imagetest::ImageBuilder::AreaOf(imagelayout::kModem, area.op);
        ASSERT_GE(offset, 0) << imagelayout::ImageOpName(area.op);
        EXPECT_LE(offset + area.bytes, static_cast<int>(imagelayout::kModem.byteCount))
            << imagelayout::ImageOpName(area.op);
    }
    // The custom pairs: two bytes per letter position, in the area before the address block.
    const CVeyraModem modem(0, 103, veyracat::kModemType, MakeSetup(), 0);
    ASSERT_NE(modem.GetCodeIdTable(), nullptr);
    EXPECT_LE(2 * modem.GetCodeIdTable()->GetLetterCount(), veyracat::kCustomCodeBytes);
}
