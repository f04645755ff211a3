#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace ui::qt {

class ListView;

// The list of serial ports shared by the programs' port pages: a check box and a state
// icon per port, "Serial Port", "Status" and "Settings" columns. Probe states are the
// serial port classes' codes: 0 available, 1 not present, 2 busy, other values a port
// that failed otherwise.
namespace portlist {

inline constexpr std::uint8_t kAvailable = 0;
inline constexpr std::uint8_t kNotPresent = 1;
inline constexpr std::uint8_t kBusy = 2;

// Columns (5/16 of the list's inside width for the first two, settingsSixteenths/16 for the
// third, following the list's size), full-row single selection, 16 x 16 icons.
void SetUp(ListView& list, int settingsSixteenths);
// One row "COM n" per state (row i is port i + 1), settings "9600, N, 8, 1"; "Not present"
// shown as "Busy" when busyForAll. A row is ticked when its port is available and no port
// is open (openPort 0), or it is the open port.
void Fill(ListView& list, std::span<const std::uint8_t> states, bool busyForAll, int openPort);
// The rows of the ports whose state is now other than before (a port another program took
// or let go, a device plugged or unplugged): their status and picture, ticked by Fill's rule.
// The other rows keep their ticks and settings.
void Update(ListView& list, std::span<const std::uint8_t> before, std::span<const std::uint8_t> now, bool busyForAll,
            int openPort);
// Whether each row is ticked, in row order.
std::vector<bool> Ticked(const ListView& list);
void SetTicked(ListView& list, int row, bool ticked);
bool AnyTicked(const ListView& list);
// Row of the first ticked port; -1 when none is.
int FirstTicked(const ListView& list);

} // namespace portlist
} // namespace ui::qt
