#pragma once

#include "BootPageStore.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

// Line settings as the device hears them.
struct BootLine {
    int baud = 9600;
    int parity = 0;    // 0 none, 3 mark (as platform::SerialParity); -1 unknown (a
                       // pseudo-terminal clears the parity bit it is given)
    int stopBits = 0;  // 0 one, 2 two
    friend bool operator==(const BootLine&, const BootLine&) = default;
};

// What the simulated device is and which faults it plays.
struct BootProfile {
    int rate = 9600;                 // rate of the application that answers the search
    bool startInBoot = false;        // already in boot mode (no search needed)
    std::uint16_t pid = 0x4431;      // PID of the boot loader's echo
    bool echoWithoutPid = false;     // answer "L" "A" CR instead of "L" "B" PID CR
    std::string joinAnswer = "ack";  // ack, nack, lowbatt, sgn1, sgn2, none
    int maxRate = 115200;            // SPEED codes above this are refused
    // Base mode: the base (unit 0) and the radio reader behind it (unit 1).
    bool base = false;
    std::uint16_t basePid = 0x4F01;
    std::uint16_t readerPid = 0;     // 0: no reader answers
    bool basePlaceholder = false;    // "______?" instead of an identity
    bool readerPlaceholder = false;  // "___gun?"
    std::string baseName = "BASE";
    std::string readerName = "GUN";
    // Faults.
    bool silent = false;             // answers nothing at all
    bool garble = false;             // every answer arrives with a changed byte
    bool refuseSpeed = false;        // NACK to every SPEED (speedAnswer "nack")
    std::string speedAnswer = "ack"; // answer to SPEED: ack, nack, garble, none
    int echoSplitMs = 0;             // before the speed change: ECHO answered in two parts,
                                     // the rest this long after "L" and its code; the next
                                     // ECHO, heard meanwhile, is not answered (0: whole)
    int nackFrom = 0;                // NACK every DATA frame from the n-th on (0: never)
    int garbleFrom = 0;              // garble every answer to DATA from the n-th on (0: never)
    int muteFrom = 0;                // answer no DATA frame from the n-th on (0: never)
    int ackDelayMs = 0;              // a DATA block's ACK comes this long after its ETX
    int dropAfter = 0;               // after n data blocks the device is gone (0: never)
    int refuseCode = 0;              // base mode: the refuseAt-th "d" request gets "n" code
    int refuseAt = 0;
    int refuseCount = 1;             // ... and the ones after it, this many in all
};

// The simulated boot-mode device, free of any library: bytes from the host in (with the
// line settings they were sent at), answers out. The pseudo-terminal program and the
// in-process tests drive the same object. Rules: see the program's --help.
class BootDeviceCore {
public:
    struct Answer {
        std::string bytes;
        int delayMs = 0;  // after the frame that asked for it (device's own work)
    };

    enum class Phase { Search, Handshake, Data, Done };

    explicit BootDeviceCore(BootProfile profile);

    std::vector<Answer> Receive(std::string_view bytes, const BootLine& host);

    // Settings the device listens at now.
    BootLine Listening() const;
    Phase CurrentPhase() const { return phase_; }
    bool Gone() const { return gone_; }

    // Memory written by DATA frames (address -> byte).
    const std::map<std::uint32_t, std::uint8_t>& Memory() const { return store_.Memory(); }
    // Units received through the base: name -> bytes.
    const std::map<std::string, std::string>& Units() const { return units_; }
    std::vector<std::string> UnitOrder() const { return unitOrder_; }
    // Counters.
    long PayloadBytes() const { return store_.PayloadBytes() + unitPayload_; }
    int DataFrames() const { return dataFrames_; }
    int BadFrames() const { return badFrames_; }
    int EndFrames() const { return endFrames_; }
    int SpeedChanges() const { return speedChanges_; }
    int JoinFrames() const { return joinFrames_; }
    int LargestBlock() const { return largestBlock_; }
    std::vector<std::string> Commands() const { return commands_; } // base: "c" texts "value:text:unit"
    bool InBoot() const { return boot_; }

private:
    void BootByte(std::uint8_t byte, std::vector<Answer>& out);
    void BootFrame(std::vector<Answer>& out);
    void BaseByte(std::uint8_t byte, std::vector<Answer>& out);
    void BaseFrame(std::vector<Answer>& out);
    void Emit(std::string bytes, std::vector<Answer>& out, int delayMs = 0);
    std::string BaseAnswer(int unit, const std::vector<std::uint8_t>& payload) const;
    std::string Identity(int unit) const;

    BootProfile profile_;
    Phase phase_ = Phase::Search;
    bool boot_ = false;
    bool baseLink_ = false;
    int bootRate_ = 9600;
    std::string line_;        // application mode: the command being received
    std::string frame_;       // boot mode: the frame being received
    std::string baseFrame_;   // base mode: the frame being received
    BootPageStore store_;
    std::map<std::string, std::string> units_;
    std::vector<std::string> unitOrder_;
    std::string currentUnit_;
    char lastSequence_ = 0;
    std::vector<std::string> commands_;
    long unitPayload_ = 0; // bytes of units received through the base
    int dataFrames_ = 0;
    int dataRequests_ = 0;
    int badFrames_ = 0;
    int endFrames_ = 0;
    int speedChanges_ = 0;
    int joinFrames_ = 0;
    int largestBlock_ = 0;
    int dataHeard_ = 0;        // DATA frames received whole, stored or not
    bool deafToEcho_ = false;  // a split answer is under way
    bool gone_ = false;
};

} // namespace sim
