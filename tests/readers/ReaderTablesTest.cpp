// What the compiler cannot check of the catalogue tables: every model of the line, built over
// its releases, types and flags, holds items whose default names a label, whose codes and labels
// agree in number, and the layouts it decodes give each applier its whole area.
#include "model/items/TextParamItem.h"
#include "readers/BatteryCharger.h"
#include "readers/MultiInterfaceReader.h"
#include "readers/NetrinReader.h"
#include "readers/RadioCard.h"
#include "readers/RadioGunSystem.h"
#include "readers/TalvorBaseStation.h"
#include "readers/TalvorBluetoothReader.h"
#include "readers/TalvorReader.h"
#include "readers/TalvorSerialReader.h"
#include "readers/TalvorUsbReader.h"
#include "readers/UssScanner.h"
#include "readers/VorskBaseStation.h"
#include "symbology/identifiers/CodeIdTable.h"
#include "tests/model/image/ConfigImageTestSupport.h"
#include "tests/readers/ReaderTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

using namespace readertest;

namespace {

// Every item of a model the tables reach: the root's, the Standard and advanced readers', the
// registry's and those of the line's own tables.
template <class M, std::size_t N>
void AddOwn(std::set<const CParamItem*>& items, const M& model, const readerkit::ItemRow<M> (&rows)[N])
{
    // Reaches each item through the row's member pointer; the set counts an item reached from
    // several tables only once.
    for (const auto& row : rows)
        items.insert(&(model.*row.item));
}

std::set<const CParamItem*> CommonItems(const CAdvancedReader& m)
{
    // The named items of the shared reader classes, to which the members of the model's group are
    // then added.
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
    // A text item's limits are lengths, so the label and range checks below do not apply to it.
    if (const auto* text = dynamic_cast<const CTextParamItem*>(&item)) {
        // A text's limits are lengths: its default text keeps its own rules.
        EXPECT_EQ(text->CheckText(text->TextOf(2)), ParamError::None) << where;
        EXPECT_EQ(text->IsDefault(), 1) << where << ": a new model starts at its defaults";
        return;
    }
    // An item with labels is a choice: its default is an index, and its codes, when it has any,
    // pair one for one with the labels.
    if (!labels.empty()) {
        EXPECT_GE(item.GetDefault(), 0) << where;
        EXPECT_LT(item.GetDefault(), static_cast<int>(labels.size())) << where << ": the default names no label";
        if (!codes.empty()) {
            EXPECT_EQ(codes.size(), labels.size()) << where << ": codes and labels differ in number";
        }
    } else {
        // Without labels the default is a stored value and has to lie within the store minimum and
        // maximum.
        EXPECT_LE(codes.size(), 1u) << where << ": codes without labels";
        EXPECT_GE(item.GetDefault(), item.GetStoreMin()) << where;
        EXPECT_LE(item.GetDefault(), item.GetStoreMax()) << where << ": the default is beyond the item";
    }
    // Every item is checked on a freshly built model, so its current value must still be its
    // default.
    EXPECT_EQ(item.GetCurrent(), item.GetDefault()) << where << ": a new model starts at its defaults";
}

struct Variant {
    const char* name;
    int type;
    // Builds the model from the loop's release, flag and ibm values; the type is fixed in each
    // variant.
    std::function<std::unique_ptr<CTalvorReader>(const Spec&)> make;
    // Adds the items of the variant's own tables, reached by casting the reader to its real class.
    std::function<void(std::set<const CParamItem*>&, const CTalvorReader&)> own;
};

template <class M>
Variant Plain(const char* name, int type)
{
    // A line with no tables of its own beyond the shared ones adds nothing more.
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
        // The station's own release stays 300; the Talvor part follows the gun's.
        {"TalvorBase", 4,
         [](const Spec& s) -> std::unique_ptr<CTalvorReader> {
             // The station takes 300 as its own release and the loop's release for its Talvor
             // part, so only the gun side follows the loop.
             return std::make_unique<CTalvorBaseStation>(s.pdf, 300, s.release, 4, MakeSetup(s.ibm));
         },
         [](std::set<const CParamItem*>& items, const CTalvorReader& m) {
             AddOwn(items, static_cast<const CTalvorBaseStation&>(m), talvorbasecat::kItems);
         }},
        // Over the early release with the code colour too.
        {"Uss", 8, [](const Spec& s) -> std::unique_ptr<CTalvorReader> { return s.Make<CUssScanner>(8); },
         [](std::set<const CParamItem*>& items, const CTalvorReader& m) {
             const auto& uss = static_cast<const CUssScanner&>(m);
             // The code colour is checked at every release; the no-read character only when the
             // scanner reports that feature.
             items.insert(&uss.codeColor);
             if (uss.HasNoReadFeature())
                 items.insert(&uss.noReadCharacter);
         }},
        {"Uss110", 8,
         [](const Spec& s) -> std::unique_ptr<CTalvorReader> {
             // Pins release 110, which none of the loop's releases reaches, and keeps the loop's
             // flag and ibm.
             return Spec{110, s.pdf, s.ibm}.Make<CUssScanner>(8);
         },
         [](std::set<const CParamItem*>&, const CTalvorReader&) {}},
        {"TalvorBluetooth", 14,
         [](const Spec& s) -> std::unique_ptr<CTalvorReader> { return s.Make<CTalvorBluetoothReader>(14); },
         [](std::set<const CParamItem*>& items, const CTalvorReader& m) {
             const auto& bt = static_cast<const CTalvorBluetoothReader&>(m);
             // The Bluetooth reader is checked against the base station's table as well as its
             // own, through its CTalvorBaseStation base.
             AddOwn(items, static_cast<const CTalvorBaseStation&>(m), talvorbasecat::kItems);
             AddOwn(items, bt, talvorbtcat::kItems);
         }},
    };
    // 11 variants over 7 releases and 2 flag and 2 ibm values build 308 models, each checked on
    // its own.
    for (const Variant& v : variants) {
        for (int release : {150, 200, 203, 204, 309, 310, 600}) {
            for (int pdf : {0, 1}) {
                for (int ibm : {0, 1}) {
                    const auto model = v.make(Spec{release, pdf, ibm});
                    std::set<const CParamItem*> items = CommonItems(*model);
                    AddOwn(items, *model, talvorcat::kItems);
                    // Only the multi-interface readers also carry the items of multicat::kItems.
                    if (const auto* multi = dynamic_cast<const CMultiInterfaceReader*>(model.get()))
                        AddOwn(items, *multi, multicat::kItems);
                    v.own(items, *model);
                    // Names the variant and its three values, so a failure shows which build
                    // broke.
                    const std::string name = std::string(v.name) + " " + std::to_string(release) + " pdf "
                                             + std::to_string(pdf) + " ibm " + std::to_string(ibm);
                    for (const CParamItem* item : items)
                        ExpectSound(*item, name);
                }
            }
        }
    }
}

TEST(ReaderTables, TheChargersItemIsSound)
{
    // The charger is built once, at release 100; its table is small and does not depend on the
    // release.
    const CBatteryCharger charger(0, 100, chargercat::kType, MakeSetup());
    for (const auto& row : chargercat::kItems)
        ExpectSound(charger.*row.item, "Charger");
}

namespace {

// Every step of the layout whose operation has an area in the table has that area whole.
void ExpectAreasFit(const imagelayout::ImageLayout& layout, std::span<const talvorcat::Area> areas)
{
    // Takes every step of the layout whose operation has an area in the table: an area of 10 bytes
    // at offset 40 needs a layout of at least 50 bytes, and a positive second size is checked the
    // same way from the step's second offset.
    for (const imagelayout::ImageStep& step : layout.steps) {
        for (const talvorcat::Area& area : areas) {
            if (area.op != step.op)
                continue;
            EXPECT_LE(step.offset + area.bytes, static_cast<int>(layout.byteCount))
                << layout.name << " " << imagelayout::ImageOpName(step.op);
            if (area.second > 0) {
                EXPECT_LE(step.second + area.second, static_cast<int>(layout.byteCount))
                    << layout.name << " " << imagelayout::ImageOpName(step.op);
            }
        }
    }
}

} // namespace

TEST(ReaderTables, TheStationAndScannerLayoutsHoldTheirAreas)
{
    // The base station's layout has to hold the Talvor areas as well as its own.
    for (const imagelayout::ImageLayout* layout : {&imagelayout::kTalvorBase}) {
        ExpectAreasFit(*layout, talvorcat::kAreas);
        ExpectAreasFit(*layout, talvorbasecat::kAreas);
    }
    ExpectAreasFit(imagelayout::kUss, talvorcat::kAreas);
    ExpectAreasFit(imagelayout::kUss, usscat::kAreas);
    // Checked at compile time: the station's serial fields fit within the bytes of the first USS
    // area.
    static_assert(readerkit::FieldsFit(talvorbasecat::kSerialFields, usscat::kAreas[0].bytes));
}

TEST(ReaderTables, TheLineLayoutsHoldEveryAreaTheirAppliersRead)
{
    // Each line layout is checked against the Talvor areas only.
    for (const imagelayout::ImageLayout* layout :
         {&imagelayout::kTalvorOld, &imagelayout::kTalvor, &imagelayout::kMultiIf, &imagelayout::kNetrin,
          &imagelayout::kTalvorSerial, &imagelayout::kTalvorOther, &imagelayout::kTalvorBt})
        ExpectAreasFit(*layout, talvorcat::kAreas);
}

TEST(ReaderTables, EveryItemOfTheVorskLineAndTheRadioGunSystemIsSound)
{
    // The station's addresses default to "UNDEFINED", a sentinel past their range: checked apart.
    const auto expectUndefined = [](std::set<const CParamItem*>& items, const CUndefParamItem& item,
                                    const std::string& name) {
        // Taking the address out of the set keeps ExpectSound from checking its sentinel default
        // against the range; the address passes if its default is the sentinel or lies within the
        // range.
        items.erase(&item);
        EXPECT_TRUE(CUndefParamItem::IsUndefined(item.GetDefault())
                    || (item.GetDefault() >= item.GetStoreMin() && item.GetDefault() <= item.GetStoreMax()))
            << name << " " << item.GetXmlKey();
    };
    // The releases sit on both sides of 200, 206 to 208 and 300, so items on either side of those
    // releases are built.
    for (int release : {100, 101, 150, 199, 200, 206, 207, 208, 299, 300, 600}) {
        for (int pdf : {0, 1}) {
            const std::string at = std::to_string(release) + " pdf " + std::to_string(pdf);
            const Spec spec{release, pdf};

            const auto national = spec.Make<CVorskNationalReader>(6);
            std::set<const CParamItem*> items = CommonItems(*national);
            // The cast picks the CVorskReader base, the class whose members the table's pointers
            // name.
            AddOwn(items, static_cast<const CVorskReader&>(*national), vorskcat::kItems);
            for (const CParamItem* item : items)
                ExpectSound(*item, "VorskNational " + at);

            // The gun part is built at the station's release and again at 300; at release 300 both
            // passes build the same station.
            for (int gunRelease : {release, 300}) {
                const auto station = std::make_unique<CVorskBaseStation>(pdf, release, gunRelease, 5, MakeSetup());
                std::set<const CParamItem*> own = CommonItems(*station);
                // The station is both a CVorskReader and a CVorskRadioGun, and these references
                // let each table's member pointers apply to its own base.
                const CVorskReader& reader = *station;
                const CVorskRadioGun& gun = *station;
                AddOwn(own, reader, vorskcat::kItems);
                AddOwn(own, gun, vorskguncat::kItems);
                AddOwn(own, gun, vorskguncat::kContrastItem);
                AddOwn(own, *station, vorskbasecat::kItems);
                AddOwn(own, *station, vorskbasecat::kIdentityItems);
                // The cradle's headers and terminators are in none of the tables, so they are
                // added by hand.
                own.insert({&station->cradleMasterHeaders, &station->cradleMasterTerminators});
                const std::string name = "VorskBaseStation " + at + " gun " + std::to_string(gunRelease);
                for (const CUndefParamItem* address :
                     {&station->cradleAddress, &station->slaveMinAddressRange, &station->slaveMaxAddressRange})
                    expectUndefined(own, *address, name);
                for (const CParamItem* item : own)
                    ExpectSound(*item, name);
            }
        }
        // Types 3 and 10 are the two class types the factory gives CRadioGunSystem.
        for (int type : {3, 10}) {
            const auto system = std::make_unique<CRadioGunSystem>(0, release, type, MakeSetup());
            // The system is not passed to CommonItems; it is checked on four named items, its two
            // tables and its members.
            std::set<const CParamItem*> items = {&system->kindOfInterface, &system->keyboardNationality,
                                                 &system->numLock, &system->radioTimeout};
            AddOwn(items, *system, radiogunsyscat::kItems);
            AddOwn(items, *system, radiogunsyscat::kIdentityItems);
            const CParamGroup& members = system->GetMembers();
            for (int i = 0; i < members.Count(); ++i)
                if (const auto* item = dynamic_cast<const CParamItem*>(members.GetAt(i)))
                    items.insert(item);
            for (const CParamItem* item : items)
                ExpectSound(*item, "RadioGunSystem " + std::to_string(release) + " type " + std::to_string(type));
        }
    }
}

// The same check as ExpectAreasFit, written out here because these areas are of the type
// vorskguncat::Area.
TEST(ReaderTables, TheVorskLayoutsHoldEveryAreaTheirAppliersRead)
{
    struct Line {
        const imagelayout::ImageLayout* layout;
        std::span<const vorskguncat::Area> areas;
    };
    // Both station layouts are held to the same table of station areas.
    for (const Line& line : {Line{&imagelayout::kRadioGun, vorskguncat::kAreas},
                             Line{&imagelayout::kVorskBase, vorskbasecat::kAreas},
                             Line{&imagelayout::kVorskBase2, vorskbasecat::kAreas}}) {
        for (const imagelayout::ImageStep& step : line.layout->steps) {
            for (const vorskguncat::Area& area : line.areas) {
                if (area.op != step.op)
                    continue;
                EXPECT_LE(step.offset + area.bytes, static_cast<int>(line.layout->byteCount))
                    << line.layout->name << " " << imagelayout::ImageOpName(step.op);
                if (area.second > 0) {
                    EXPECT_LE(step.second + area.second, static_cast<int>(line.layout->byteCount))
                        << line.layout->name << " " << imagelayout::ImageOpName(step.op);
                }
            }
        }
    }
}

TEST(ReaderTables, EveryItemOfTheRadioModemAndCardIsSound)
{
    for (int release : {100, 102, 103, 200}) {
        for (int nationality : {0, 1}) {
            // The modem and the card take their constructor arguments in different orders.
            CVeyraModem modem(0, release, veyracat::kModemType, MakeSetup(), 0);
            CRadioCard card(0, release, veyracat::kModemType, 0, MakeSetup());
            modem.SetRadioNationality(nationality);
            // Both are checked through their CVeyraModem part, and the name tells them apart by
            // address.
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
        // AreaOf finds the offset of the operation's area in the modem layout; a negative value
        // means the layout has no such step, and the assertion then stops the test.
        const int offset = imagetest::ImageBuilder::AreaOf(imagelayout::kModem, area.op);
        ASSERT_GE(offset, 0) << imagelayout::ImageOpName(area.op);
        EXPECT_LE(offset + area.bytes, static_cast<int>(imagelayout::kModem.byteCount))
            << imagelayout::ImageOpName(area.op);
    }
    // The custom pairs: two bytes per letter position, in the area before the address block.
    const CVeyraModem modem(0, 103, veyracat::kModemType, MakeSetup(), 0);
    ASSERT_NE(modem.GetCodeIdTable(), nullptr);
    // Two bytes for each letter position must fit within the custom code area: 10 letters need at
    // least 20 bytes.
    EXPECT_LE(2 * modem.GetCodeIdTable()->GetLetterCount(), veyracat::kCustomCodeBytes);
}
