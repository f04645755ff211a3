/*
 * Sends the identity commands of switch/identity pairs through a config sender and reports whether
 * any switch is on. Write wraps each requested identity in its own "$+"/"$-" command and clears
 * its switch only after a real send that did not fail.
 */
#include "readers/IdentityWrite.h"

#include "model/items/ConfigSender.h"
#include "model/items/ParamItem.h"
#include "platform/Clock.h"

namespace identitywrite {

namespace {

constexpr const char* kEnter = "$+";
constexpr const char* kExitToEeprom = "$-";
constexpr int kAlways = 0;

} // namespace

int Write(IConfigSender& sender, const char* logHeading, const char* sheetHeading, std::initializer_list<Block> blocks)
{
    sender.Log() += logHeading;
    sender.Sheet().push_back(sheetHeading);
    for (const Block& block : blocks) {
        if (block.send->GetCurrent() == 0)
            continue;
        // Closes any pending command first, so that "$+" starts a fresh one.
        sender.EndCommand();
        sender.Send(kEnter);
        block.identity->AppendCommand(sender, kAlways);
        sender.Send(kExitToEeprom);
        sender.EndCommand();
        if (sender.IsDryRun())
            continue;
        platform::SleepMs(kSettleMs);
        // SetValue(0, 0) turns the switch off only when no write has failed, so after a lost link
        // the identity is sent again next time.
        if (!sender.HasWriteFailed())
            block.send->SetValue(0, 0);
    }
    return 1;
}

bool AnyRequested(std::initializer_list<Block> blocks)
{
    for (const Block& block : blocks)
        if (block.send->GetCurrent() != 0)
            return true;
    return false;
}

} // namespace identitywrite
