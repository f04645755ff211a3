#pragma once

#include "model/readers/AdvancedReaderCatalogue.h"
#include "model/readers/StandardReaderCatalogue.h"
#include "readers/TalvorUsbReader.h"

#include <memory>
#include <string>

// The multi-interface reader line: one interface list with RS232, the USB interfaces, the IBM
// and terminal keyboard wedges and pen emulation (or, with the IBM flag, RS232 and two IBM
// protocols), a baud list from 300 to 38400, and serial sleep control on the Netrin (type 19).
// Never created by itself: the Pelmar, Flintar, Palmis and Netrin readers derive from it.
// Every constructor of the line stores the type code it is given.
class CMultiInterfaceReader : public CTalvorUsbReader {
public:
    CMultiInterfaceReader(int pdf, int softwareRelease, int classType, std::unique_ptr<CReaderSetup> setup = nullptr);
    ~CMultiInterfaceReader() override;

    // The IBM AT wedge.
    int HasCapsLockAutoWedge() override;
    void WriteInterfaceCommands(IConfigSender& sender) override;
    void SaveInterfaceXml(IConfigSender& writer) override;
    void LoadInterfaceXml(const CReaderXmlScope& xml) override;
    // The model's defaults first, then the Talvor set and 9600 baud.
    void ApplyDefaultSet(int set) override;
    void SetDefaults() override;
    int HasInterfaceChanges() override;
    void FillInterfaceRows(ui::IGroupRows& item) override;
    void FillIdentityRows(ui::IGroupRows& item) override;
    int ExchangeInterfaceControls(ui::IDialogControls& dialog, int page, int save) override;
    void MarkInterfaceRows(ui::IGroupRows& item, int mode) override;
    int ApplyConfigurationImage(const std::string& hex) override;
    void ApplyWedgeSelectionImage2(Bytes keyboard, Bytes interfaceBytes) override;
    // The baud field counts from "150", which this list lacks: a field of 0 leaves the rate.
    void ApplyPackedSerialImage2(Bytes b) override;
    int GetInterfaceKind() override;
    void QueryDevice(int query, int strict) override;
    void UpdateAvailability() override;
    int GetSerialBaud() override;

    // The identity text of the "Device Type" row.
    std::string DeviceTypeText() const;

    CParamItem serialSleepControl;
    CParamItem serialSleepEnableCharacter;
    CParamItem serialSleepDisableCharacter;

protected:
    // Whether the serial sleep items take part (rows, marks, dialog, commands, saved XML).
    bool HasSerialSleep() const;
};

// Type 15, and 18 with the reader character quote: stand recognition beep, automatic aiming
// light and its own scan-rate labels.
class CPelmarReader : public CMultiInterfaceReader {
public:
    CPelmarReader(int pdf, int softwareRelease, int classType, std::unique_ptr<CReaderSetup> setup = nullptr);
    ~CPelmarReader() override;

    void SetDefaults() override;
    void ApplyReadingImage2(Bytes b) override;

    CParamItem standRecognitionBeep;
    CParamItem automaticOperationAimingLight;
};

// Type 16: the aiming system and a hand-held trigger list of three.
class CFlintarReader : public CMultiInterfaceReader {
public:
    CFlintarReader(int pdf, int softwareRelease, int classType, std::unique_ptr<CReaderSetup> setup = nullptr);
    ~CFlintarReader() override;

    // Hand-held field 3 is "Always ON" (2); any value but 0, 1 and 3 gives 0.
    void ApplyReadingImage2(Bytes b) override;

    CParamItem aiming;
};

// Type 17, and 18 with the reader character '%': its own reading group, nothing else.
class CPalmisReader : public CMultiInterfaceReader {
public:
    CPalmisReader(int pdf, int softwareRelease, int classType, std::unique_ptr<CReaderSetup> setup = nullptr);
    ~CPalmisReader() override;
};

namespace multicat {

using namespace GroupCode;
using readerkit::ChoiceRow;
using readerkit::DefaultRow;
using readerkit::ImageField;
using readerkit::ItemRow;
using readerkit::MemberRow;
using readerkit::RegistryGroup;
using readerkit::Relabel;
using readerkit::RowSpec;
using M = CMultiInterfaceReader;

inline constexpr int kNetrinType = 19;
inline constexpr int kIbmAtWedge = 7;
inline constexpr int kFirstWedge = 7;
inline constexpr int kLastWedge = 21;
inline constexpr int kPenValue = 22;
inline constexpr int kUsbKinds = 6; // values 0 to 6 follow the USB reader
inline constexpr int kNoCharacter = 255;
inline constexpr int kDefaultBaud = 5; // "9600"
inline constexpr int kQuote = '\'';
inline constexpr int kPercent = '%';

inline constexpr ParamChoice kSleepControl[] = {{"Disabled", "CS0"}, {"Enabled", "CS1"}};
inline constexpr ItemRow<M> kItems[] = {
    {&M::serialSleepControl, readerkit::Check("SerialSleepControl", "Serial Sleep Control", Interface, 2237,
                                              kSleepControl),
     0},
    {&M::serialSleepEnableCharacter,
     readerkit::Character("SerialSleepEnableCharacter", "Serial Sleep Enable Character", Interface, 1617),
     kNoCharacter},
    {&M::serialSleepDisableCharacter,
     readerkit::Character("SerialSleepDisableCharacter", "Serial Sleep Disable Character", Interface, 1620),
     kNoCharacter},
};
inline constexpr DefaultRow<M> kInheritedDefaults[] = {{&M::capsLockAutoRecognition, 1}, {&M::baudRate, kDefaultBaud}};

inline constexpr ParamChoice kBaudRates[] = {{"300", "CD1"},  {"600", "CD2"},   {"1200", "CD3"},  {"2400", "CD4"},
                                             {"4800", "CD5"}, {"9600", "CD6"}, {"19200", "CD7"}, {"38400", "CD8"}};
inline constexpr int kPortBauds[] = {300, 600, 1200, 2400, 4800, 9600, 19200, 38400};
inline constexpr int kOtherPortBaud = 57600;
inline constexpr ParamChoice kIbmInterfaces[] = {
    {"RS232 Interface", "CP0"}, {"Protocol IBM 4501", "CP800"}, {"Protocol IBM 1520", "CP801"}};
inline constexpr ParamChoice kPen[] = {{"PEN Emulation", "CP6"}};
inline constexpr ParamChoice kJapanese[] = {{"Japanese", "FJ8"}};
inline constexpr ParamChoice kDefaultSets[] = {{"NIXDORF Mode A", nullptr}, {"FUJITSU", nullptr}, {"ICL Mode", nullptr}};

inline constexpr bool HasIbm(const M& m)
{
    return m.ibmKeyboard == 1;
}
inline constexpr bool LacksIbm(const M& m)
{
    return m.ibmKeyboard != 1;
}
inline constexpr bool LacksIbmAndHasPen(const M& m)
{
    return m.ibmKeyboard != 1 && m.classType != kNetrinType;
}

// The wedges follow the seven USB choices as values 7 to 21: the Standard reader's seven IBM
// wedges, then the advanced reader's eight (CP514 before CP512 and CP513).
inline constexpr ChoiceRow<M> kRelabels[] = {
    {&M::baudRate, Relabel::Replace, kBaudRates},
    {&M::kindOfInterface, Relabel::Replace, kIbmInterfaces, {{}, HasIbm}},
    {&M::kindOfInterface, Relabel::Append, stdreadercat::kIbmWedges, {{}, LacksIbm}},
    {&M::kindOfInterface, Relabel::Append, advreadercat::kExtraInterfaces, {{}, LacksIbm}},
    {&M::kindOfInterface, Relabel::Append, kPen, {{}, LacksIbmAndHasPen}},
    {&M::keyboardNationality, Relabel::AppendMissing, kJapanese},
    {&M::defaultSet, Relabel::AppendMissing, kDefaultSets},
};

inline constexpr bool HasSleep(const M& m)
{
    return m.readerType == kNetrinType;
}

inline constexpr RowSpec<M> kSleepRows[] = {
    {13, &M::serialSleepControl}, {14, &M::serialSleepEnableCharacter}, {15, &M::serialSleepDisableCharacter}};
inline constexpr int kCapsLockAutoRow = 6;

template <class Model>
constexpr bool IsPdf(const Model& m)
{
    return m.pdfFlag == 1;
}

// --- Pelmar ---------------------------------------------------------------------------------------

inline constexpr int kPelmarType = 15;
inline constexpr ParamChoice kEnable[] = {{"Disable", "Ba0"}, {"Enable", "Ba1"}};
inline constexpr ParamChoice kAimingLight[] = {{"Disable", "Bb0"}, {"Enable", "Bb1"}};
inline constexpr ItemRow<CPelmarReader> kPelmarItems[] = {
    {&CPelmarReader::standRecognitionBeep,
     readerkit::Combo("StandRecognitionBeep", "Stand Recognition Beep", Reading, 0, kEnable), 1},
    {&CPelmarReader::automaticOperationAimingLight,
     readerkit::Combo("AutomaticOperationAimingLight", "Automatic Operation Aiming Light", Reading, 0, kAimingLight), 1},
};
inline constexpr ParamChoice kPelmarScanRates[] = {{"quarter", nullptr}, {"half", nullptr}, {"maximum", nullptr}};
inline constexpr ChoiceRow<CPelmarReader> kPelmarRelabels[] = {
    {&CPelmarReader::scanRate, Relabel::Rename, kPelmarScanRates}};
using P = CPelmarReader;
inline constexpr MemberRow<P> kPelmarReading[] = {
    {&P::triggerSignal},       {&P::triggerTimeOut},   {&P::readPerCycle},        {&P::safetyTime},
    {&P::beeperIntensity},     {&P::beeperTone},       {&P::flashOnDuration},     {&P::flashOffDuration},
    {&P::handHeldMode},        {&P::standMode},        {&P::beeperType},          {&P::beeperLength},
    {&P::goodReadSpotDuration}, {&P::standRecognitionBeep}, {&P::automaticOperationAimingLight},
    {&P::pdfDecodingRecognitionIntensity, {{}, IsPdf<P>}},
};
inline constexpr RegistryGroup<P> kPelmarRegistry[] = {{Reading, kPelmarReading}};
inline constexpr ImageField<P> kPelmarReadingFields[] = {
    {&P::standRecognitionBeep, 2, 4, 1}, {&P::automaticOperationAimingLight, 2, 5, 1}};
static_assert(readerkit::FieldsFit(kPelmarReadingFields, talvorcat::AreaBytes(imagelayout::Reading2)));

// --- Flintar --------------------------------------------------------------------------------------

inline constexpr int kFlintarType = 16;
using F = CFlintarReader;
inline constexpr ParamChoice kAiming[] = {{"Disabled", "BX0"}, {"300 ms", "BX1"}, {"500 ms", "BX2"}, {"1 sec", "BX3"}};
// No default of its own: the aiming system keeps its value through SetDefaults.
inline constexpr ParamItemDef kAimingDef = readerkit::Combo("AIMING", "Aiming system", Reading, 1996, kAiming);
inline constexpr ParamChoice kFlintarHandHeld[] = {
    {"Software Trigger", "BK0"}, {"Hardware Trigger", "BK1"}, {"Always ON", "BK3"}};
inline constexpr ChoiceRow<F> kFlintarRelabels[] = {{&F::handHeldMode, Relabel::Replace, kFlintarHandHeld}};
inline constexpr MemberRow<F> kFlintarPowerSave[] = {{&F::sleepTimeOut}, {&F::sleepEnabled}};
inline constexpr MemberRow<F> kFlintarReading[] = {
    {&F::triggerSignal},   {&F::triggerTimeOut}, {&F::readPerCycle},    {&F::safetyTime},
    {&F::beeperIntensity}, {&F::beeperTone},     {&F::flashOnDuration}, {&F::flashOffDuration},
    {&F::handHeldMode},    {&F::beeperType},     {&F::beeperLength},    {&F::aiming},
};
inline constexpr RegistryGroup<F> kFlintarRegistry[] = {{PowerSave, kFlintarPowerSave}, {Reading, kFlintarReading}};
// The hand-held field of the reading area by its value: 3 is "Always ON".
inline constexpr int kFlintarHandHeldByField[] = {0, 1, 0, 2, 0, 0, 0, 0};

// --- Palmis ---------------------------------------------------------------------------------------

inline constexpr int kPalmisType = 17;
using A = CPalmisReader;
inline constexpr MemberRow<A> kPalmisReading[] = {
    {&A::triggerSignal},   {&A::triggerTimeOut}, {&A::readPerCycle},    {&A::safetyTime},
    {&A::beeperIntensity}, {&A::beeperTone},     {&A::flashOnDuration}, {&A::flashOffDuration},
    {&A::handHeldMode},    {&A::beeperType},     {&A::beeperLength},
    {&A::pdfDecodingRecognitionIntensity, {{}, IsPdf<A>}},
};
inline constexpr RegistryGroup<A> kPalmisRegistry[] = {{Reading, kPalmisReading}};

// --- Identity -------------------------------------------------------------------------------------

struct IdentityText {
    int type;
    int readerCharacter; // -1: any
    const char* text;
};
inline constexpr IdentityText kIdentityTexts[] = {
    {15, -1, "Pelmar Reader"}, {16, -1, "Flintar Reader"}, {17, -1, "Palmis Reader"},
    {19, -1, "Netrin"},        {18, kPercent, "Palmis Reader"}, {18, kQuote, "Zephrin Reader"},
};

} // namespace multicat
