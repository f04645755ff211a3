/*
 * Defines the four items that the small test model adds to the root. Each definition gives key,
 * name, group, control kind and control id, then value kind, range and the fields after it. The
 * two combo items leave the range at 0 and 0 and take their texts from a choice table.
 */
#pragma once

#include "model/items/GroupCodes.h"
#include "model/items/ParamItem.h"

// Items the small test models add to the root: a power-save group and a radio group.
namespace modeltest {

// Each choice pairs a shown text with a second string. The two edit items instead use the ranges 0
// to 60 and 1 to 16 with an empty choice list.
inline constexpr ParamChoice kSleepModes[] = {{"Off", "PB0"}, {"Deep", "PB1"}, {"Light", "PB2"}};
inline constexpr ParamChoice kRadioPowers[] = {{"Low", "RP0"}, {"Medium", "RP1"}, {"High", "RP2"}};

inline constexpr ParamItemDef kStandbyDef = {"StandbyTime", "Standby Time", GroupCode::PowerSave, ControlKind::Edit,
                                             1132, ValueKind::DecimalByte, 0, 60, "sec.", "PA", {}};
inline constexpr ParamItemDef kSleepDef = {"SleepMode", "Sleep Mode", GroupCode::PowerSave, ControlKind::Combo, 1131,
                                           ValueKind::DecimalByte, 0, 0, nullptr, nullptr, kSleepModes};
inline constexpr ParamItemDef kChannelDef = {"RadioChannel", "Radio Channel", GroupCode::Radio, ControlKind::Edit,
                                             2012, ValueKind::DecimalByte, 1, 16, nullptr, "RC", {}};
inline constexpr ParamItemDef kPowerDef = {"RadioPower", "Radio Power", GroupCode::Radio, ControlKind::Combo, 2013,
                                           ValueKind::DecimalByte, 0, 0, nullptr, nullptr, kRadioPowers};

} // namespace modeltest
