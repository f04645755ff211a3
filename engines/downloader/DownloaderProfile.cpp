/*
 * Supplies the downloader's one constant EngineProfile and formats its error reports. The
 * profile's limits callback chooses upload limits by product ID. DownloaderErrorReport uses the
 * caller's description when one is given, and otherwise falls back to the code's entry in a fixed
 * table.
 */
#include "engines/downloader/DownloaderProfile.h"

#include "loader/engine/LoaderErrors.h"

using BootLoaderEngineNamespace::EngineProfile;
using BootLoaderEngineNamespace::UploadLimits;

namespace {

// Only these two readers go through a cradle, and only these two cradles take them.
constexpr std::uint16_t kRadioReaders[] = {0x4D31, 0x4D32};
// The profile takes both arrays through its radioReaders and cradles fields.
constexpr std::uint16_t kCradles[] = {0x4F4D, 0x4348};

// Ticks of 20 ms: no separate wait for the first ACK.
UploadLimits Limits(std::uint16_t pid)
{
    // PID 0 has a zero first limit. The two radio readers of kRadioReaders get longer limits, and
    // every other PID gets the default set.
    if (pid == 0)
        return {0, 40, 240, 240};
    if (pid == 0x4D31 || pid == 0x4D32)
        return {10000, 600, 1000, 1000};
    return {2000, 40, 240, 240};
}

// C++ requires the designated initializers to follow the field order of EngineProfile. Any field
// left out keeps its default value.
constexpr EngineProfile kProfile {
    .tickMs = 20,
    .searchTickMs = 500,
    .searchAnswerMs = 25,
    .resetHintMs = 2000,
    .pulseDtr = false,
    .fixedRate = 38400,
    .pageLimit = 4, // for every device
    .deviceLimits = false,
    .gunRefusedError = ERR_NOT_COMPATIBLE,
    .radioReaders = kRadioReaders,
    .cradles = kCradles,
    // Bytes that wait are the start of an answer: they stay for the next look.
    .discardBeforeEcho = false,
    .plainUnitInfo = true,
    .unitInfoApart = true,
    .limits = Limits,
    .searching = "Searching device. Wait please ..",
    .detecting = "Detecting Device at ",
    .defaultRate = "COM Set to default value",
    .deviceSilent = "Device not responding. Reset the device please.",
    .cradleSilent = "Cradle not responding. Reset the cradle please.",
    .searchingRadio = "Cradle detected. Searching radio device. Wait please ..",
    .radioSilent = "The cradle has detected a radio device, but the device is not responding.\r\nPlease reset "
                   "device following these steps:\r\n1)remove batteries\r\n2)insert batteries\r\n3)place the "
                   "device into the cradle.\r\n4)push the trigger of the device",
    .unknownRelease = "You are loading an older software release. Continue?",
    .afterRefusal = "Searching device. Wait please ..",
    .upgradeTitle = "Device upgrading",
    .upgrading = "Device upgrading. Wait please ..",
    .speedHint = "A lower \"MaxSpeed\" may help: this download always asks for 38400 bit/s, Loader can ask for less.",
};

// Pairs an error code with the text used when the caller gives no description.
struct Description {
    int code;
    const char* text;
};

constexpr Description kDescriptions[] = {
    {1, "Wrong file format."},
    {5, "Can't open COM port"},
    {6, "The software that you are trying to load is not compatible with the device actually connected."},
    {7, "The device connected is not a cradle."},
    {8, "Programming failure. Device not responding."},
    {9, "Low batteries. Make sure that batteries are charged."},
    {10, "Out of Flash memory."},
    {11, "Flash Erase or Flash Write error."},
};

} // namespace

const EngineProfile& DownloaderProfile()
{
    return kProfile;
}

std::string DownloaderErrorReport(int code, const std::string& description)
{
    std::string text = description;
    // A table entry is used only while the text is still empty, so a given description always
    // wins. With no description, code 5 yields "Error Code: #5  Description:Can't open COM port"
    // and code 4, which has no entry, yields "Error Code: #4  Description:".
    for (const Description& d : kDescriptions)
        if (d.code == code && text.empty())
            text = d.text;
    return "Error Code: #" + std::to_string(code) + "  Description:" + text;
}
