#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

namespace BootLoaderEngineNamespace {

// Time limits of the data phase for one image, in ms.
struct UploadLimits {
    int budget, etx, ack, firstAck;
};

// What sets one program's engine apart from another's: tick periods, time limits, unit
// size and the texts it shows. The step machines are the same for every program.
struct EngineProfile {
    int tickMs;         // the handshake, upload and radio-line timers
    int searchTickMs;   // the search at unknown speed
    int searchAnswerMs; // wait for the 06h answer of one search try
    int resetHintMs;    // handshake time before a detected device is told to be reset
    bool pulseDtr;      // with that hint, pulse DTR to wake the device
    int fixedRate;      // the speed the handshake always asks for; 0: the fastest the port takes
    int pageLimit;      // pages in one DATA frame
    bool deviceLimits;  // devices with limits of their own (products::FindDeviceLimit) get them
    int gunRefusedError; // error of a NACK to JOIN
    // Readers joined through a cradle, and the cradles the handshake accepts for them.
    std::span<const std::uint16_t> radioReaders;
    std::span<const std::uint16_t> cradles;
    // ECHO with fewer than 3 bytes waiting clears the input first (the start of a late
    // answer goes with it).
    bool discardBeforeEcho;
    bool plainUnitInfo;  // a radio unit's information text on one line, numbers without padding
    bool unitInfoApart;  // that text as a message of its own, before the progress range
    UploadLimits (*limits)(std::uint16_t imagePid);

    const char* searching;
    const char* detecting;     // per search try, followed by the rate; null: none
    const char* defaultRate;   // no answer to the search, handshake at 9600; null: none
    const char* deviceSilent;
    const char* cradleSilent;
    const char* searchingRadio;
    const char* radioSilent;   // the cradle sees the radio device, which does not answer
    const char* unknownRelease; // a device of no PID answering an image of no PID
    const char* afterRefusal;  // the status left when the handshake refused the device
    const char* upgradeTitle;  // status before the progress range; null: none
    const char* upgrading;
    const char* speedHint;     // after a refused line speed: what the user may change

    bool IsRadioReader(std::uint16_t pid) const { return std::ranges::find(radioReaders, pid) != radioReaders.end(); }
    bool IsCradle(std::uint16_t pid) const { return std::ranges::find(cradles, pid) != cradles.end(); }

    // The loaders' own.
    static const EngineProfile& Loader();
    // The older serial loader's: 20 ms ticks, a 25 ms search answer, 4-page units for every
    // device, two readers through two cradles, its time limits and texts (" .." where the
    // loader says "...").
    static const EngineProfile& Legacy();
};

} // namespace BootLoaderEngineNamespace
