#pragma once

#include "ReaderProfile.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

// The simulated reader's state machine, free of any library: bytes from the host in,
// answers out, and the line settings the reader listens at. The pseudo-terminal program
// and the in-process tests drive the same object.
//
// Rules (also in the program's --help):
// - Commands end with CR. A leading enter string "$+" is taken off before a query is
//   matched, so "$!", "$+$!" and the scan's CR, "$+$!", CR are the same query; empty
//   lines are ignored.
// - "$!" answers the identity, "RX1$-" the gun's identity (a cradle; nothing without a
//   gun), "$+QX1$-" the Bluetooth address after "TALVOR BT address : " (nothing without
//   one), "ZZ0$-" and "ZZ3$-" the configuration image as five header characters, the hex
//   text and "$". The image goes out at 9600 8N1 whatever the reader listens at, because
//   the programs switch to those settings to read it.
// - "$+$*" restores the defaults. A frame "$+...$-" or "$+...$)" is a programming command;
//   the serial codes CDn (baud 150 300 600 1200 2400 4800 9600 19200 38400 57600 115200),
//   CCn (parity none even odd), CAn (data bits 7 8) and CBn (stop bits 1 2) in it change
//   the line settings, wherever they stand in the frame (a value that reads as one counts).
// - New line settings (from "$*" or a frame) are pending: the reader keeps listening at
//   the old ones, as the programs still send a few commands there, and switches for good
//   at the first bytes heard at the new ones.
// - Bytes heard at other settings than the active or pending ones are garbled: they are
//   recorded, end the line being received, and get no answer.
class ReaderCore {
public:
    struct Output {
        std::string bytes;
        Line line;           // settings the bytes go out at
        bool image = false;  // an image answer (the pseudo-terminal waits before sending)
        bool endless = false; // the bytes repeat for ever (fault "endless")
    };

    explicit ReaderCore(ReaderProfile profile);

    // Bytes from the host, heard at the host's settings (nullopt: the line cannot tell).
    std::vector<Output> Receive(std::string_view bytes, const std::optional<Line>& host = std::nullopt);

    const ReaderProfile& Profile() const { return profile_; }
    const Line& Active() const { return active_; }
    const std::optional<Line>& Pending() const { return pending_; }

    // Everything heard, as it came.
    const std::string& Received() const { return received_; }
    // Every complete command line heard, without its CR (empty lines left out).
    const std::vector<std::string>& Lines() const { return lines_; }
    // The body of every programming frame, without enter and exit strings.
    const std::vector<std::string>& Frames() const { return frames_; }
    int DefaultsRestored() const { return defaultsRestored_; }
    int GarbledChunks() const { return garbled_; }

    // The settings the image answer goes out at.
    static constexpr Line kImageLine{9600, 8, 0, 0};

private:
    void HandleLine(const std::string& line, std::vector<Output>& out);
    void Answer(std::string bytes, std::vector<Output>& out, bool image = false);
    void ApplyFrame(const std::string& body);
    void SetPending(const Line& line);

    ReaderProfile profile_;
    Line active_;
    std::optional<Line> pending_;
    std::string partial_;
    std::string received_;
    std::vector<std::string> lines_;
    std::vector<std::string> frames_;
    int defaultsRestored_ = 0;
    int garbled_ = 0;
};

} // namespace sim
