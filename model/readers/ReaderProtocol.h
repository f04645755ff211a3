#pragma once

#include <cstddef>
#include <string_view>

// Wire conventions of the reader command protocol: every command ends with a CR and the
// reader needs a pause after it; programming commands sit between an enter and an exit string.
namespace ReaderProtocol {

inline constexpr char kCommandEnd = '\r';
inline constexpr int kCommandPauseMs = 1000;

// Framing of programming commands (the reader model may give another enter string).
inline constexpr std::string_view kEnter = "$+";
inline constexpr std::string_view kExitSaveEeprom = "$-";
inline constexpr std::string_view kExitSaveRam = "$)";

// Fixed commands, exactly as sent.
inline constexpr std::string_view kIdentityQuery = "$!";
// The identity query as the port scans send it, enter string included.
inline constexpr std::string_view kScanIdentityQuery = "$+$!";
inline constexpr std::string_view kGunIdentityQuery = "RX1$-\r";
inline constexpr std::string_view kRestoreDefaults = "$*";
inline constexpr std::string_view kRestoreGunDefaults = "$+RX0$-";
inline constexpr std::string_view kSelectRs232 = "$+CP0$-";
inline constexpr std::string_view kConfigQuery = "ZZ0$-\r";
inline constexpr std::string_view kConfigQueryExtended = "ZZ3$-\r";
inline constexpr std::string_view kTestModeOn = "#+DStat1\r";
inline constexpr std::string_view kTestModeOff = "#+DStat0\r";

// Commands collected for a peer are cut into chunks by this mark once a chunk
// has grown past the limit; the peer sends each chunk with one CR.
inline constexpr char kRemoteChunkMark = '~';
inline constexpr std::size_t kRemoteChunkLimit = 20;

} // namespace ReaderProtocol
