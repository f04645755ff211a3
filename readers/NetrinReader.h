#pragma once

#include "readers/MultiInterfaceReader.h"

#include <memory>
#include <string>

// The Netrin, device type 19: the multi-interface reader with raster timing, code stitching,
// EAN/UPC decode safety, its own standby and sleep, and serial sleep control.
class CNetrinReader : public CMultiInterfaceReader {
public:
    CNetrinReader(int pdf, int softwareRelease, int classType, std::unique_ptr<CReaderSetup> setup = nullptr);
    ~CNetrinReader() override;

    // Also reads the stand-by element as older files named it.
    void LoadAllXml(const CReaderXmlScope& xml) override;
    void SetDefaults() override;
    int ApplyConfigurationImage(const std::string& hex) override;
    // Decoding (b0), stitching (b1: Code 39 bit 0, Code 128 bit 1), EAN/UPC decode safety (b2).
    void ApplyExtraOptionsImage(Bytes b) override;
    // The packed serial area with the sleep characters in bytes 5 and 6.
    void ApplySerialExtrasImage2(Bytes b) override;
    // The Talvor reading area, then the Netrin's timing, standby and sleep; second is the
    // single-line duration's byte.
    void ApplyReadingImage3(Bytes b, Bytes second) override;

    CParamItem singleLineDuration;
    CParamItem timeoutOffBeforeRaster;
    CParamItem timeoutBetweenSameReadings;
    CParamItem code128Stitching;
    CParamItem code39Stitching;
    CParamItem standBy;
    CParamItem standbyTimeout;
    CParamItem sleepState;
    CParamItem sleepTimeout;
    CParamItem eanUpcDecodeSafety;
};

namespace netrincat {

using namespace GroupCode;
using readerkit::ImageField;
using readerkit::ItemRow;
using readerkit::MemberRow;
using readerkit::RegistryGroup;
using M = CNetrinReader;
using ValueKind::DecimalByte;
using ValueKind::HexDigit;

inline constexpr ParamChoice kCode128[] = {{"Disable", "Ac0"}, {"Enable", "Ac1"}};
inline constexpr ParamChoice kCode39[] = {{"Disable", "Aa0"}, {"Enable", "Aa1"}};
inline constexpr ParamChoice kStandBy[] = {{"Disable", "Bf0"}, {"Enable", "Bf1"}};
inline constexpr ParamChoice kSleep[] = {{"Disable", "BQ0"}, {"Enable", "BQ1"}};

// The stand-by element's name as older files wrote it, with a blank that no XML name may hold.
inline constexpr const char* kOldStandByKey = "Stand By";

using readerkit::Combo;
using readerkit::Edit;

// No control ids: the Netrin's items are edited in the list only.
inline constexpr ItemRow<M> kItems[] = {
    {&M::singleLineDuration,
     Edit("SingleLineDuration", "Single Line Duration", Reading, 0, "Bd", DecimalByte, 1, 20, "sec."), 5},
    {&M::timeoutOffBeforeRaster,
     Edit("TimeoutOFFBeforeRaster", "Timeout OFF Before Raster", Reading, 0, "Be", HexDigit, 1, 9, "sec."), 2},
    {&M::timeoutBetweenSameReadings,
     Edit("TimeoutBetweenSameReadings", "Timeout Between Same Readings", Reading, 0, "Bh", DecimalByte, 1, 99,
          " /10 sec."),
     3},
    {&M::code128Stitching, Combo("Code1289Stiching", "Code 128 Stiching", Decoding, 0, kCode128), 1},
    {&M::code39Stitching, Combo("Code39Stiching", "Code 39 Stiching", Decoding, 0, kCode39), 1},
    {&M::standBy, Combo("StandBy", "Stand By", PowerSave, 0, kStandBy), 1},
    {&M::standbyTimeout, Edit("StandbyTimeout", "Standby Timeout", PowerSave, 0, "Bg", DecimalByte, 1, 99, " x15 sec."),
     20},
    {&M::sleepState, Combo("SleepState", "Sleep State", PowerSave, 0, kSleep), 1},
    {&M::sleepTimeout, Edit("SleepTimeout", "SleepTimeout", PowerSave, 0, "Bi", DecimalByte, 1, 99, "min."), 60},
    {&M::eanUpcDecodeSafety,
     Edit("EAUNUPCAutodiscriminatingDecodeSafety", "EAN/UPC Autodiscriminating DecodeSafety", Decoding, 0, "ES",
          DecimalByte, 2, 30, "reads."),
     15},
};

inline constexpr MemberRow<M> kReading[] = {
    {&M::beeperIntensity},    {&M::beeperTone},           {&M::beeperType},
    {&M::beeperLength},       {&M::singleLineDuration},   {&M::timeoutOffBeforeRaster},
    {&M::timeoutBetweenSameReadings}};
inline constexpr MemberRow<M> kDecoding[] = {
    {&M::inkSpread},       {&M::overflowControl}, {&M::interdigitControl}, {&M::decodingSafety},
    {&M::code128Stitching}, {&M::code39Stitching}, {&M::eanUpcDecodeSafety}};
inline constexpr MemberRow<M> kPowerSave[] = {
    {&M::sleepState}, {&M::sleepTimeout}, {&M::standBy}, {&M::standbyTimeout}};
inline constexpr RegistryGroup<M> kRegistry[] = {{Reading, kReading}, {Decoding, kDecoding}, {PowerSave, kPowerSave}};

inline constexpr ImageField<M> kStitchingFields[] = {
    {&M::code39Stitching, 1, 0, 1}, {&M::code128Stitching, 1, 1, 1}, {&M::eanUpcDecodeSafety, 2}};
inline constexpr ImageField<M> kSleepCharacterFields[] = {
    {&M::serialSleepEnableCharacter, 5}, {&M::serialSleepDisableCharacter, 6}};
inline constexpr ImageField<M> kReadingFields[] = {
    {&M::timeoutOffBeforeRaster, 5}, {&M::timeoutBetweenSameReadings, 6}, {&M::sleepState, 0, 7, 1},
    {&M::sleepTimeout, 7},           {&M::standBy, 2, 7, 1},              {&M::standbyTimeout, 4}};
static_assert(readerkit::FieldsFit(kStitchingFields, talvorcat::AreaBytes(imagelayout::ExtraOptions)));
static_assert(readerkit::FieldsFit(kSleepCharacterFields, talvorcat::AreaBytes(imagelayout::SerialExtras2)));
static_assert(readerkit::FieldsFit(kReadingFields, talvorcat::AreaBytes(imagelayout::Reading3)));

} // namespace netrincat
