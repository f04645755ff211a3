#pragma once

#include "model/items/GroupCodes.h"
#include "model/items/ParamItem.h"
#include "model/readers/ReaderModelCatalogue.h"
#include "model/readers/ReaderTableKit.h"

#include <cstddef>

// The Standard reader's parameter catalogue: the sixteen items it adds, in the order the model
// embeds them, with their factory defaults and when the member registry holds them, and the
// choices it adds to root items.
namespace stdreadercat {

// When the constructor enters an item in the member registry.
enum class Member {
    Never,
    Always,
    Trigger,              // the reader has a trigger
    Technology,           // the reader technology is not 0
    TechnologyAndTrigger, // both
    ClassOneFrom,         // class type 1 from the row's release on
};

struct StdItemRow {
    ParamItemDef def;
    int defaultValue;
    Member member;
    int minRelease; // -1: any release
};

// The interface items that come after the root's two entries: seven IBM keyboard wedges.
inline constexpr ParamChoice kIbmWedges[] = {
    {"WEDGE for IBM AT", "CP500"},
    {"WEDGE for IBM 31xx,32xx,34xx,37xx / make-break", "CP501"},
    {"WEDGE for IBM 31xx,32xx,34xx,37xx / make-only", "CP502"},
    {"WEDGE for IBM XT", "CP503"},
    {"WEDGE for IBM Terminal 3153", "CP504"},
    {"WEDGE for IBM PC Notebook", "CP505"},
    {"WEDGE for IBM SURE1", "CP506"},
};
// CodeIdentifier's fourth value: the custom code identifier table is in force.
inline constexpr ParamChoice kCustomCode = {"Custom Code", "EB3"};
inline constexpr int kCustomCodeValue = 3;

// Code-identifier choices whose custom table rows the settings list shows.
inline constexpr int kCodeIdDisable = 0;
inline constexpr int kCodeIdOrvane = 1;
inline constexpr int kCodeIdAim = 2;

inline constexpr ParamChoice kAckNack[] = {{"Disabled", "CF0"}, {"Enabled", "CF3"}};
inline constexpr ParamChoice kFifo[] = {{"Disabled", "EC0"}, {"Enabled", "EC1"}};
inline constexpr ParamChoice kTriggerLock[] = {{"Disabled", "CR0"}, {"Enabled", "CR1"}};
inline constexpr ParamChoice kTriggerTypes[] = {{"Software Trigger", "BK0"}, {"Hardware Trigger", "BK1"}};
inline constexpr ParamChoice kFocusLevels[] = {{"Factory Focus Level", "BL0"}, {"High Resolution", "BL1"},
                                               {"Med-High Resolution", "BL2"}, {"Med-Low Resolution", "BL3"},
                                               {"Low Resolution", "BL4"}};
inline constexpr ParamChoice kFocusRanges[] = {{"Factory Focus Range", "BS0"}, {"Long Range", "BS1"}};
inline constexpr ParamChoice kDecodingSafety[] = {{"One Read (Disabled)", "ED0"}, {"Two Reads", "ED1"},
                                                  {"Three Reads", "ED2"}, {"Four Reads", "ED3"}};
inline constexpr ParamChoice kIlluminator[] = {{"No change before Beep", "BN0"}, {"Off before Beep", "BN1"}};
inline constexpr ParamChoice kSleepStates[] = {{"Disabled", "BQ0"}, {"Enabled", "BQ1"}};
// The codes follow the labels: "Enabled" is BM0.
inline constexpr ParamChoice kStandby[] = {{"Enabled", "BM0"}, {"Disabled", "BM1"}};

// The serial trigger lock and its characters, and Decoding Safety, exist from this release on.
inline constexpr int kTriggerLockRelease = 600;
inline constexpr int kDecodingSafetyRelease = 600;

// "Disabled" of a serial trigger character, and the character that stops the lock's commands.
inline constexpr int kNoCharacter = 255;
inline constexpr int kLockStopCharacter = 'x';

using readercat::Combo;
using readercat::Edit;

constexpr ParamItemDef Choice(int kind, const char* key, const char* name, int page, int id,
                              std::span<const ParamChoice> choices)
{
    return {key, name, page, kind, id, ValueKind::DecimalByte, 0, 0, nullptr, nullptr, choices};
}

// A character without labels or code: the character alone, two hexadecimal digits. The combo
// lists the characters 0 to 127 and "Disabled" (255).
constexpr ParamItemDef Character(const char* key, const char* name, int page, int id)
{
    return {key, name, page, ControlKind::Combo, id, ValueKind::Character, 0, 0, nullptr, nullptr, {}};
}

using namespace GroupCode;

// Power-save dialog: radio pairs 1127/1128 (illuminator) and 1129/1130 (standby), check box
// 1131 (sleep) and edit 1132 (sleep time-out); 1747 to 1749 are its scan-rate radios.
inline constexpr int kIlluminatorOffId = 1128;
inline constexpr int kStandbyIds[] = {1129, 1130};
inline constexpr int kScanRateIds[] = {1747, 1748, 1749};
inline constexpr int kSleepIds[] = {1131, 1129, 1132, 1130};

// Serial page: the trigger lock's group box and the labels of its two characters.
inline constexpr int kLockGroupBoxId = 2082;
inline constexpr int kLockLabelIds[] = {2083, 2084};
inline constexpr int kSerialDelayEditId = 1745;

// In the order the model embeds them.
inline constexpr StdItemRow kItems[] = {
    {Combo("ACKNACKProtocol", "ACK/NACK Protocol", Interface, 1579, kAckNack), 0, Member::Never, -1},
    {Choice(ControlKind::Check, "FIFOMode", "FIFO mode", Interface, 2204, kFifo), 1, Member::Never, -1},
    {Choice(ControlKind::Check, "SerialTriggerLock", "Serial Trigger Lock", Interface, 2085, kTriggerLock), 0,
     Member::Never, -1},
    {Character("SerialTriggerDisableCharacter", "Serial Trigger Disable Character", Interface, 1884), kNoCharacter,
     Member::Never, -1},
    {Character("SerialTriggerEnableCharacter", "Serial Trigger Enable Character", Interface, 1883), kNoCharacter,
     Member::Never, -1},
    // Labels and codes come from the code-identifier table; its defaults are pairs.
    {{"CustomCodeIdentifier", "Custom Code Identifier", CustomCodeId, ControlKind::PairList, 2161,
      ValueKind::Character, 0, 0, nullptr, nullptr, {}},
     0, Member::Always, -1},
    {Combo("TriggerType", "Trigger Type", Reading, 2115, kTriggerTypes), 1, Member::Trigger, -1},
    {Edit("FlashOnDuration", "Flash On Duration", Reading, 1109, "BB0", 1, 99, "x100 ms."), 10, Member::Always, -1},
    {Edit("FlashOffDuration", "Flash Off Duration", Reading, 1108, "BB1", 1, 99, "x100 ms."), 6, Member::Always, -1},
    {Combo("SoftwareFocusLevel", "Software Focus Level", Reading, 1769, kFocusLevels), 0, Member::Technology, -1},
    {Combo("SoftwareFocusRange", "Software Focus Range", Reading, 1770, kFocusRanges), 0, Member::Technology, -1},
    {Combo("DecodingSafety", "Decoding Safety", Decoding, 2119, kDecodingSafety), 0, Member::ClassOneFrom,
     kDecodingSafetyRelease},
    {Choice(ControlKind::Radio, "IlluminatorLaserDriver", "Illuminator/Laser driver", PowerSave, 1127, kIlluminator),
     0, Member::Always, -1},
    {Choice(ControlKind::Check, "SleepEnabled", "Sleep State", PowerSave, 1131, kSleepStates), 0, Member::Always, -1},
    // Two decimal digits: the time-out cannot reach 100.
    {Edit("SleepTimeOut", "Sleep Time Out", PowerSave, 1132, "BR", 0, 99, "ms"), 6, Member::Always, -1},
    {Choice(ControlKind::Radio, "Standby", "Standby", PowerSave, kStandbyIds[0], kStandby), 1,
     Member::TechnologyAndTrigger, -1},
};

inline constexpr std::size_t kItemCount = std::size(kItems);

// Positions in kItems.
enum Item : std::size_t {
    AckNack,
    Fifo,
    TriggerLock,
    TriggerDisableChar,
    TriggerEnableChar,
    CustomCodeIdentifier,
    TriggerType,
    FlashOn,
    FlashOff,
    FocusLevel,
    FocusRange,
    DecodingSafety,
    Illuminator,
    SleepEnabled,
    SleepTimeOut,
    Standby,
};

// The registry order, which is the order of the groups' rows: reading items after the root's,
// power save, then Decoding Safety after the root's decoding items.
inline constexpr Item kRegistryOrder[] = {CustomCodeIdentifier, TriggerType, FlashOn, FlashOff, FocusLevel,
                                          FocusRange, Illuminator, SleepEnabled, SleepTimeOut, Standby,
                                          DecodingSafety};

constexpr bool IsMember(const StdItemRow& row, int trigger, int technology, int classType, int release)
{
    switch (row.member) {
    case Member::Never: return false;
    case Member::Always: return true;
    case Member::Trigger: return trigger != 0;
    case Member::Technology: return technology != 0;
    case Member::TechnologyAndTrigger: return technology != 0 && trigger != 0;
    case Member::ClassOneFrom: return classType == 1 && release >= row.minRelease;
    }
    return false;
}


// Control Character Emulation gets this model's treatment under three conditions: its row,
// row mark and image bit; its command and XML element; its control on the wedge page.
constexpr bool ControlCharRowRule(int readerCharacter, int release)
{
    return (readerCharacter == 1 || readerCharacter == 3) && release >= 600;
}

constexpr bool ControlCharCommandRule(int readerCharacter, int readerType, int release)
{
    return ControlCharRowRule(readerCharacter, release) || (readerType == 6 && release >= 206);
}

constexpr bool ControlCharDialogRule(int readerCharacter, int release)
{
    return ControlCharRowRule(readerCharacter, release)
           || ((readerCharacter == 8 || readerCharacter == 10 || readerCharacter == 11) && release >= 207);
}


// Tree images of the shell's image list, and the configuration node's layout below the root's.
inline constexpr int kImageGroup = 2;
inline constexpr int kImagePowerSave = 5;
inline constexpr int kImageReading = 7;
using readerkit::Node;
inline constexpr readerkit::TreeRow kTree[] = {
    {Node::Interface},
    {Node::Extra},
    {Node::Group, 0, "POWER SAVE", kImagePowerSave, PowerSave},
    {Node::Group, 0, "DECODING PARAMETERS", kImageGroup, Decoding},
    {Node::CodeSelection},
    {Node::Group, 0, "READING PARAMETERS", kImageReading, Reading},
};

// Identity rows: "PDF Reader" only where the reader technology is not 0.
inline constexpr readerkit::IdentityRow kIdentity[] = {
    {"Device Type", readerkit::Identity::DeviceType},    {"Device Name", readerkit::Identity::DeviceName},
    {"Software Release", readerkit::Identity::ReleaseText}, {"Gun Answer", readerkit::Identity::Answer},
    {"Button Trigger", readerkit::Identity::Trigger},    {"PDF Reader", readerkit::Identity::Technology},
};

// The custom code identifier: characters the pair list gives for "none" and "_", and the
// codes the reader knows them by.
inline constexpr int kPairMappings[][2] = {{128, 255}, {129, 254}};
// Pairs the custom code identifier table holds at most.
inline constexpr int kMaxCodeRows = 39;

} // namespace stdreadercat
