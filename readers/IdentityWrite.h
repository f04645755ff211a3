#pragma once

#include <initializer_list>

class IConfigSender;
class CParamItem;

// The identity write of a radio base station or radio gun system: the transfer engine runs it
// instead of the whole configuration write while one of the model's "Send ... Identity"
// switches is on.
namespace identitywrite {

// One identity command and the switch that asks for it.
struct Block {
    CParamItem* send;
    CParamItem* identity;
};

// The pause after each identity command, while the device takes its new role.
inline constexpr int kSettleMs = 500;

// The heading, then each block whose switch is on, in order: "$+", the identity's command
// (whether changed or not), "$-" (always saved to EEPROM), the end of the command and the
// pause. A switch is spent once its command reached the device, so the next write is the
// configuration again; a dry run (the programming sheet) or a lost link leaves it on.
// Answers 1.
int Write(IConfigSender& sender, const char* logHeading, const char* sheetHeading, std::initializer_list<Block> blocks);

// Whether any block's switch is on.
bool AnyRequested(std::initializer_list<Block> blocks);

} // namespace identitywrite
