#pragma once

#include <span>
#include <string_view>

namespace sim {

// One kind of device the suite configures, as the simulated reader plays it: what it answers
// to the identity query and, for a cradle or charger, what the gun standing on it answers.
// The shipped device database lists exactly these answers, so each kind can be tried by hand
// (reader --kind NAME).
struct ReaderKind {
    std::string_view name;       // the --kind value
    int deviceType;              // the device database's "Kind" of the device
    int readerCharacter;         // its "Type" (0: any)
    std::string_view deviceName; // its device section
    std::string_view identity;   // answer to "$!"
    std::string_view gunIdentity = {};      // answer to "RX1$-"; empty: no gun
    std::string_view bluetoothAddress = {}; // answer to "$+QX1$-"; empty: none
};

std::span<const ReaderKind> ReaderKinds();
// The kind of that --kind name; null when there is none.
const ReaderKind* FindReaderKind(std::string_view name);

} // namespace sim
