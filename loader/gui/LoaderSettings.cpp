/*
 * Reads and writes the loaders' settings in the local machine's store, and converts a chosen file
 * name into its folder and a speed into the engine's code. Read checks each value's range and
 * falls back to the default; Write stores the speed in hundreds, as Read expects.
 */
#include "loader/gui/LoaderSettings.h"

#include "loader/engine/BootLoaderEngine.h"
#include "platform/SettingsStore.h"

#include <cstdlib>

namespace {

// Each call opens a fresh store on the same key.
platform::SettingsStore Store()
{
    return platform::SettingsStore(platform::SettingsHive::LocalMachine, LoaderSettings::kKey);
}

} // namespace

LoaderSettings LoaderSettings::Read()
{
    const platform::SettingsStore store = Store();
    LoaderSettings s;
    s.startDir = store.ReadString("StartDir", "");
    s.comPort = store.ReadInt("ComPort", kNoPort);
    // A value no line could run at (negative, or past what an int holds once multiplied)
    // is an odd setting: the default serves.
    const int hundreds = store.ReadInt("MaxSpeed", kDefaultSpeed / 100);
    // A stored 384 gives 38400. The upper bound keeps the product within int: 100000 × 100 =
    // 10,000,000.
    s.maxSpeed = hundreds >= 0 && hundreds <= 100000 ? hundreds * 100 : kDefaultSpeed;
    if (const auto vid = store.ReadString("FilterVID")) {
        char* end = nullptr;
        // Base 0 accepts decimal, "0x" hex or leading-zero octal. end must reach the terminator,
        // so trailing text rejects the value.
        const long value = std::strtol(vid->c_str(), &end, 0);
        if (!vid->empty() && end && *end == '\0' && value >= 0 && value <= 0xFFFF)
            s.filterVid = static_cast<int>(value);
    }
    return s;
}

void LoaderSettings::Write() const
{
    platform::SettingsStore store = Store();
    store.WriteInt("ComPort", comPort);
    // The speed is stored in hundreds, so any remainder below 100 is lost.
    store.WriteInt("MaxSpeed", maxSpeed / 100);
    store.WriteString("StartDir", startDir);
}

std::string LoaderSettings::FolderOf(const std::string& path)
{
    if (path.size() < 2)
        return {};
    // The search starts at the next-to-last character, so a trailing delimiter is skipped.
    // "C:\fw\a.bin" gives "C:\fw\", and "C:\fw\" gives "C:\".
    const auto at = path.find_last_of("/\\", path.size() - 2);
    return at == std::string::npos ? std::string() : path.substr(0, at + 1);
}

int LoaderSettings::ComSpeedCode(int speed)
{
    using namespace BootLoaderEngineNamespace;
    // Unlisted speeds, 9600 among them, give the 9600 code.
    switch (speed) {
    case 19200: return COM_SPEED_BR19200;
    case 38400: return COM_SPEED_BR38400;
    case 57600: return COM_SPEED_BR57600;
    case 115200: return COM_SPEED_BR115200;
    default: return COM_SPEED_BR9600;
    }
}
