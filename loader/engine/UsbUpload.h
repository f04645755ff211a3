#pragma once

#include "loader/engine/PageClass.h"

#include <cstdint>
#include <string>
#include <vector>

namespace BootLoaderEngineNamespace {

class TBootLoaderEngine;

// The locked USB boot device as the USB download sees it.
class IUsbBootLink {
public:
    virtual ~IUsbBootLink() = default;
    virtual bool ScanActive() const = 0;
    virtual bool IsDeviceLocked() const = 0;
    virtual std::uint16_t getDeviceOVPid() = 0;
    virtual bool sendFrame(int frameType, std::uint32_t address, std::uint16_t length, const std::uint8_t* data,
                           std::uint16_t value) = 0;
    virtual bool getFrame(int& frameType, std::uint16_t& pid, char* text, int textSize, int timeoutMs) = 0;
    virtual bool flushRx() = 0;
};

// The USB download: one step at a time on the UI thread, each step blocking for at most
// one short read, so the window stays live and a stop can be seen while a cradle looks
// for its radio reader. Every DATA frame carries up to 8 pages; a unit gets 5 tries with
// a REJECT between them.
class UsbFirmwareUpload {
public:
    enum State { CS_INIT = 0, CS_JOIN, CS_INIT_2, CS_DOWNLOAD, CS_END };

    // The longest one step waits for an answer.
    static constexpr int kSliceMs = 50;
    static constexpr int kJoinWaitMs = 4000;
    static constexpr int kTries = 5;
    static constexpr int kRejectReads = 3;
    static constexpr int kRejectEtxMs = 400;
    static constexpr int kRejectAckMs = 600;
    static constexpr int kPagesPerUnit = 8;

    UsbFirmwareUpload(TBootLoaderEngine& engine, IUsbBootLink& link) : engine_(engine), link_(link) {}

    // One step; false when the task has ended and no step may follow.
    bool USBFirmwareUploadStep();
    // Back to CS_INIT (the engine's task end does it too).
    void Reset();
    State CurrentState() const { return state_; }

private:
    enum Phase { kFetch, kSend, kWaitEtx, kRejectEtx, kWaitAck, kRejectAck };
    enum class Read { Frame, Waiting, Expired };

    Read ReadSlice(std::int64_t deadline, int& frameType);
    void Enter(State state);
    bool StepInit();
    bool StepJoin();
    void StepInit2();
    bool StepDownload();
    bool StepEnd();
    bool Ended(int code, int errorCode);
    bool FetchUnit();
    void Reject(Phase next, int ms, const char* trace);
    void abortUSBDownload();

    TBootLoaderEngine& engine_;
    IUsbBootLink& link_;
    State state_ = CS_INIT;
    bool entered_ = false;
    Phase phase_ = kFetch;
    std::int64_t deadline_ = 0;
    int tries_ = 0;
    int rejectReads_ = 0;
    int frameCount_ = 0;
    bool sgnSeen_ = false;
    bool authFrame_ = false;
    bool haveUnit_ = false;
    PageClass::Frame unit_;
    std::vector<std::uint8_t> authData_;
    int etxWait_ = 200, ackWait_ = 250, longAckWait_ = 30000;
};

} // namespace BootLoaderEngineNamespace
