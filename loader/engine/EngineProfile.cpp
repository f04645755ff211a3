/*
 * Holds the two fixed engine profiles and the functions that give each image PID its upload time
 * limits in ms. The Loader profile ticks every 50 ms and sends 8 pages per frame. The Legacy
 * profile ticks every 20 ms and sends 4 pages. The engine looks up a profile's limits with the
 * image PID and converts them to ticks. Callers get the profiles only through
 * EngineProfile::Loader and Legacy, which return references to constants that last for the whole
 * program.
 */
#include "loader/engine/EngineProfile.h"

#include "loader/engine/LoaderErrors.h"
#include "loader/engine/ProductTable.h"

namespace BootLoaderEngineNamespace {
namespace {

// Rows with fewer than nine PIDs leave the rest as zero, which LoaderLimits skips.
struct LimitRow {
    std::uint16_t pids[9];
    UploadLimits limits;
};

// Data-phase time limits by image PID; the linear-image PIDs and the rest below.
// The older loader's radio readers and cradles (the library's too).
constexpr std::uint16_t kTwoReaders[] = {0x4D31, 0x4D32};
constexpr std::uint16_t kTwoCradles[] = {0x4F4D, 0x4348};

constexpr LimitRow kLimitRows[] = {
    {{0x4231, 0x4232, 0x4D31, 0x4D32}, {10000, 1000, 4000, 4000}},
    {{0x4E31, 0x4F29, 0x4F30, 0x4F31, 0x5010, 0x5020, 0x5030, 0x5040, 0x5060}, {5000, 200, 250, 30000}},
};

// Checks in this order: PID 0, linear-image PIDs, the table rows, then the default; the first
// match wins. For example, 0x4E31 gives {5000, 200, 250, 30000}, a 30 s first-ACK wait, or 600
// ticks at 50 ms.
UploadLimits LoaderLimits(std::uint16_t pid)
{
    // PID 0 gets a budget of 0.
    if (pid == 0)
        return {0, 200, 250, 250};
    if (products::IsLinearImagePid(pid))
        return {5000, 200, 1000, 1000};
    for (const LimitRow& row : kLimitRows)
        for (std::uint16_t p : row.pids)
            if (p != 0 && p == pid)
                return row.limits;
    return {5000, 200, 250, 250};
}

// The older loader's limits: no separate first-ACK wait.
UploadLimits LegacyLimits(std::uint16_t pid)
{
    if (pid == 0)
        return {0, 50, 250, 250};
    // The two readers of kTwoReaders get a 10 s budget and a 600 ms ETX wait.
    if (pid == 0x4D31 || pid == 0x4D32)
        return {10000, 600, 1000, 1000};
    return {2000, 50, 250, 250};
}


// Per-device limits apply here and refused guns get error 17. The radio reader and cradle lists
// come from the product table.
constexpr EngineProfile kLoader {
    .tickMs = 50,
    .searchTickMs = 500,
    .searchAnswerMs = 100,
    .resetHintMs = 4000,
    .pulseDtr = true,
    .fixedRate = 0,
    .pageLimit = 8,
    .deviceLimits = true,
    .gunRefusedError = ERR_GUN_NOT_COMPATIBLE,
    .radioReaders = products::kRadioReaderPids,
    .cradles = products::kCradlePids,
    .discardBeforeEcho = true,
    .plainUnitInfo = false,
    .unitInfoApart = false,
    .limits = LoaderLimits,
    .searching = "Searching device. Wait please...",
    .detecting = nullptr,
    .defaultRate = nullptr,
    .deviceSilent = "Device not responding.\r\nReset the device please.",
    .cradleSilent = "Cradle not responding.\r\nReset the cradle please.",
    .searchingRadio = "Cradle detected.\r\nSearching radio device. Wait please...",
    .radioSilent = "The cradle has detected a radio device, but the device is not responding.\r\nPlease reset "
                   "device following these steps:\r\n1)remove batteries\r\n2)insert batteries\r\n3)place the "
                   "device into the cradle\r\n4)push the trigger of the device.",
    .unknownRelease = "You are loading an unknown software release. Continue?",
    .afterRefusal = " ",
    .upgradeTitle = nullptr,
    .upgrading = "Device upgrading. Wait please...",
    .speedHint = "A lower \"MaxSpeed\" may help: choose a lower Baud Rate under Actions, COM Interface.",
};

// The two-entry reader and cradle lists here make IsRadioReader and IsCradle accept only those
// PIDs.
constexpr EngineProfile kLegacy {
    .tickMs = 20,
    .searchTickMs = 500,
    .searchAnswerMs = 25,
    .resetHintMs = 2000,
    .pulseDtr = false, // the older loader leaves the DTR line as it is
    .fixedRate = 0,
    .pageLimit = 4,
    .deviceLimits = false,
    .gunRefusedError = ERR_NOT_COMPATIBLE, // it has no error 17
    .radioReaders = kTwoReaders,
    .cradles = kTwoCradles,
    .discardBeforeEcho = true,
    .plainUnitInfo = false,
    .unitInfoApart = false,
    .limits = LegacyLimits,
    .searching = "Searching device. Wait please ..",
    .detecting = nullptr,
    .defaultRate = nullptr,
    .deviceSilent = "Device not responding.\r\nReset the device please.",
    .cradleSilent = "Cradle not responding.\r\nReset the cradle please.",
    .searchingRadio = "Cradle detected.\r\nSearching radio device. Wait please ..",
    .radioSilent = "The cradle has detected a radio device, but the device is not responding.\r\nPlease reset "
                   "device following these steps:\r\n1)remove batteries\r\n2)insert batteries\r\n3)place the "
                   "device into the cradle.\r\n4)push the trigger of the device",
    .unknownRelease = "You are loading an older software release. Continue?",
    .afterRefusal = "Searching device. Wait please ..",
    .upgradeTitle = nullptr,
    .upgrading = "Device upgrading. Wait please ..",
    .speedHint = "A lower \"MaxSpeed\" may help: choose a lower SPEED under Actions, Communication Settings.",
};

} // namespace

const EngineProfile& EngineProfile::Legacy()
{
    return kLegacy;
}

const EngineProfile& EngineProfile::Loader()
{
    return kLoader;
}

} // namespace BootLoaderEngineNamespace
