#pragma once

#include "../bootdevice/BootPageStore.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace sim {

// What the fake HID boot device is and which faults it plays.
struct HidBootProfile {
    std::uint16_t vendorId = 0x1A2B;
    std::uint16_t productId = 0x0700;
    std::uint16_t releaseNumber = 0x0100;
    std::uint16_t usagePage = 0xFE45;
    std::uint16_t usage = 0x4B00;
    std::string manufacturer = "Orvane";
    std::string product = "Boot Device";
    std::string serialNumber = "0001";

    std::uint16_t pid = 0x4431;       // PID of the NEW_ECHO answer
    bool echoWithoutPid = false;      // answer ECHO with "L" "A"
    bool silentEcho = false;          // ECHO gets nothing
    bool answerInfo = true;           // INFO gets the boot information text
    std::string info = "BOOT 2.01 (12/03/2005)";
    // Answers queued at once to a JOIN, in order (device answer codes; empty: none).
    std::vector<std::uint8_t> joinAnswers = {0x06};
    // Faults of the data phase (n-th DATA frame, counted from 1; 0: never).
    int noEtxFrom = 0;                // DATA from the n-th on gets no ETX
    int noAckFrom = 0;                // ETX but never ACK from the n-th on
    int nackFrom = 0;                 // ETX then NACK from the n-th on
    bool answerReject = true;         // REJECT gets REJ_ACK
    int unplugAtData = 0;             // the n-th DATA frame finds the device gone
};

// An in-process HID boot device behind the HID seam: host frames arrive as the reports
// the HID manager writes (6-byte feature reports, 2058-byte DATA output reports), answers
// leave as 65-byte input reports. DATA is checked and stored in a page store, as the
// simulated serial boot device does. Rules:
//   ECHO -> "L" "B" PID CR (or "L" "A" CR); INFO -> "L" "3" text NUL CR; JOIN -> the
//   profile's answers; DATA with a sound layout -> ETX, then ACK once stored (a malformed
//   one gets nothing); REJECT -> REJ_ACK; END -> nothing (the device leaves boot mode).
class FakeHidBootDevice {
public:
    explicit FakeHidBootDevice(HidBootProfile profile) : profile_(std::move(profile)) {}

    const HidBootProfile& Profile() const { return profile_; }
    HidBootProfile& MutableProfile() { return profile_; }

    bool TakeFeatureReport(const std::uint8_t* report, int length);
    bool TakeOutputReport(const std::uint8_t* report, int length);
    // The next queued answer into report (65 bytes); false when none is queued.
    bool NextInputReport(std::uint8_t* report, int length);
    void Flush() { input_.clear(); }
    // Queues an answer of the device on its own (a cradle that reports later).
    void Queue(std::uint8_t code) { Answer(code); }

    bool Gone() const { return gone_; }
    void SetGone() { gone_ = true; input_.clear(); }
    // Called when a frame makes the device vanish (the system then reports the removal).
    void SetOnVanish(std::function<void()> onVanish) { onVanish_ = std::move(onVanish); }

    const BootPageStore& Store() const { return store_; }
    // Host frames received by letter ("i", "o", "m", "k", "n", "l"), in order.
    const std::string& Received() const { return received_; }
    int DataFrames() const { return dataFrames_; }
    int BadFrames() const { return badFrames_; }
    int Count(char letter) const;

private:
    void Answer(std::uint8_t code, const std::string& fields = {});
    void Frame(const std::uint8_t* frame, int length);

    HidBootProfile profile_;
    std::deque<std::vector<std::uint8_t>> input_;
    BootPageStore store_;
    std::string received_;
    int dataFrames_ = 0;
    int badFrames_ = 0;
    bool gone_ = false;
    std::function<void()> onVanish_;
};

} // namespace sim
