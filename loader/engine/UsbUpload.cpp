/*
 * Drives a firmware upload over a USB frame link as a state machine that the caller steps again
 * and again. Each USBFirmwareUploadStep call runs the current state, returning true while the task
 * goes on and false once it has been terminated. CS_INIT checks the device PID, then either sends
 * JOIN and waits in CS_JOIN for a cradle to confirm its radio reader, or goes straight to
 * CS_INIT_2. CS_INIT_2 sets the wait times, rewinds the image and must run before CS_DOWNLOAD.
 * CS_DOWNLOAD sends each unit as DATA, expects ETX then ACK, and answers anything else with REJECT
 * before resending. Reads wait at most one slice, so a step returns while nothing has arrived;
 * CS_END sends END and reports the last abort code.
 */
#include "loader/engine/UsbUpload.h"

#include "loader/engine/BootLoaderEngine.h"
#include "loader/engine/LoaderErrors.h"
#include "loader/engine/ProductTable.h"
#include "loader/frames/FrameType.h"
#include "loader/frames/OVBFrame.h"
#include "platform/Clock.h"

#include <algorithm>

namespace BootLoaderEngineNamespace {
namespace fr = FramesNamespace;
namespace {

// In the enhanced version, the password unit is sent to this address in place of image data.
constexpr std::uint32_t kAuthAddress = 0xFC023;
// Indexed by state_ for the debug trace, so its order has to follow the State values.
constexpr const char* kStateNames[] = {"CS_INIT", "CS_JOIN", "CS_INIT_2", "CS_DOWNLOAD", "CS_END"};

} // namespace

// Brings the machine back to CS_INIT, with the entry not yet logged and the unit phase at kFetch.
void UsbFirmwareUpload::Reset()
{
    state_ = CS_INIT;
    entered_ = false;
    phase_ = kFetch;
    sgnSeen_ = false;
}

// Clearing entered_ makes the next step log the new state's entry once.
void UsbFirmwareUpload::Enter(State state)
{
    state_ = state;
    entered_ = false;
}

// Waits for one frame for at most kSliceMs or the time left, whichever is less. It returns Expired
// when the deadline has already passed or passes during the wait, and Waiting otherwise. A frame
// that arrives is returned as Frame, even at the deadline.
UsbFirmwareUpload::Read UsbFirmwareUpload::ReadSlice(std::int64_t deadline, int& frameType)
{
    const std::int64_t left = deadline - platform::NowMs();
    if (left <= 0)
        return Read::Expired;
    std::uint16_t pid = 0;
    char text[fr::kInfoTextSize] {};
    if (link_.getFrame(frameType, pid, text, sizeof text, static_cast<int>(std::min<std::int64_t>(left, kSliceMs))))
        return Read::Frame;
    return platform::NowMs() >= deadline ? Read::Expired : Read::Waiting;
}

// The caller keeps calling while this returns true. A false return means taskTerminated has
// already been called.
bool UsbFirmwareUpload::USBFirmwareUploadStep()
{
    if (!entered_) {
        engine_.DebugMessage(std::string(kStateNames[state_]) + " enter", MSG_STATE);
        entered_ = true;
    }
    // The device left (unplugged, or the scan stopped): end the task here, once, rather
    // than wait for answers that cannot come.
    if (state_ != CS_END && (!link_.ScanActive() || !link_.IsDeviceLocked()))
        return state_ == CS_INIT ? Ended(ABORT_DEVICE, ERR_USB_NOT_READY)
                                 : Ended(engine_.DataStarted() ? ABORT_TRANSFER : ABORT_DEVICE,
                                         ERR_PROGRAMMING_FAILURE);
    switch (state_) {
    case CS_INIT: return StepInit();
    case CS_JOIN: return StepJoin();
    // The setup and the first download step run in one call, so the first unit goes out without
    // waiting for another step.
    case CS_INIT_2: StepInit2(); return StepDownload();
    case CS_DOWNLOAD: return StepDownload();
    case CS_END: return StepEnd();
    }
    return false;
}

// Resets the machine, records the code, shows the error box and terminates. It returns false so a
// step can return its result directly.
bool UsbFirmwareUpload::Ended(int code, int errorCode)
{
    Reset();
    engine_.SetLastAbortCode(code);
    engine_.ShowError(errorCode);
    engine_.taskTerminated(code);
    return false;
}

// Ends with the abort code already set and shows no error box. The message line is cleared and the
// pending abort request is dropped.
void UsbFirmwareUpload::abortUSBDownload()
{
    engine_.ShowMessage(" ");
    engine_.ClearAbortRequest();
    engine_.taskTerminated(engine_.getLastAbortCode());
}

bool UsbFirmwareUpload::StepInit()
{
    const std::uint16_t devicePid = link_.getDeviceOVPid();
    engine_.SetDevPid(devicePid);
    sgnSeen_ = false;
    // A refused PID ends the task as a device abort. No error box is shown here.
    if (!engine_.ArePIDsOK('B', devicePid)) {
        Reset();
        engine_.SetLastAbortCode(ABORT_DEVICE);
        abortUSBDownload();
        return false;
    }
    const std::uint16_t imagePid = engine_.Image().GetPid();
    // A radio-reader image means a cradle sits between the host and the reader, so the cradle is
    // asked to join the reader first.
    if (products::IsRadioReaderPid(imagePid)) {
        engine_.ShowMessage("Cradle detected.\r\nSearching radio device. Wait please...");
        // Flushed before JOIN, not after: a cradle that answers at once is heard.
        link_.flushRx();
        link_.sendFrame(fr::HostJoin, 0, 0, nullptr, imagePid);
        engine_.DebugMessage("Snd: JOIN", MSG_PROTOCOL);
        // The deadline is reset on each cradle sign message, so the wait can last longer than
        // kJoinWaitMs in total.
        deadline_ = platform::NowMs() + kJoinWaitMs;
        Enter(CS_JOIN);
        return true;
    }
    Enter(CS_INIT_2);
    return true;
}

bool UsbFirmwareUpload::StepJoin()
{
    // The cradle may wait long for its reader: a stop is honoured here.
    if (engine_.AbortRequested()) {
        link_.sendFrame(fr::HostEnd, 0, 0, nullptr, 0);
        Reset();
        engine_.SetLastAbortCode(ABORT_USER);
        abortUSBDownload();
        return false;
    }
    int type = 0;
    switch (ReadSlice(deadline_, type)) {
    // Nothing has arrived in this slice; returning true asks for another step with the same
    // deadline.
    case Read::Waiting: return true;
    case Read::Expired:
        // The cradle is sent END before the task ends with a device error.
        link_.sendFrame(fr::HostEnd, 0, 0, nullptr, 0);
        return Ended(ABORT_DEVICE, ERR_PROGRAMMING_FAILURE);
    case Read::Frame: break;
    }
    switch (type) {
    case fr::DeviceAck:
        engine_.DebugMessage("Rec: ACK", MSG_PROTOCOL);
        // After ACK, the download setup and its first step run in this same call.
        Enter(CS_INIT_2);
        StepInit2();
        return StepDownload();
    case fr::DeviceNack:
        // The enhanced version lets the user go on despite the refusal. Otherwise the error box is
        // shown here, and ABORT_USER keeps StepEnd from showing a second one.
        if (engine_.EnhancedVersion) {
            if (engine_.Question("Gun PID doesn't correspond to SW PID!\r\n\r\nContinue anyway?")) {
                Enter(CS_INIT_2);
                return true;
            }
        } else {
            engine_.ShowError(ERR_GUN_NOT_COMPATIBLE);
        }
        engine_.SetLastAbortCode(ABORT_USER);
        Enter(CS_END);
        return true;
    // Both sign messages restart the join wait, so the user has the full kJoinWaitMs to act on the
    // advice shown.
    case fr::DeviceSgn1:
        engine_.ShowMessage("The cradle is unable to detect the radio device.\r\nPlease insert the device into the "
                            "cradle.");
        sgnSeen_ = true;
        deadline_ = platform::NowMs() + kJoinWaitMs;
        return true;
    case fr::DeviceSgn2:
        engine_.ShowMessage("The cradle has detected a radio device, but the device is not responding.\r\nPlease reset "
                            "device following these steps:\r\n1)remove batteries\r\n2)insert batteries\r\n3)place the "
                            "device into the cradle\r\n4)push the trigger of the device.");
        sgnSeen_ = true;
        deadline_ = platform::NowMs() + kJoinWaitMs;
        return true;
    // The error is shown here. ABORT_USER then makes StepEnd skip its own error box.
    case fr::DeviceLowBatt:
        engine_.ShowError(ERR_LOW_BATTERIES);
        engine_.SetLastAbortCode(ABORT_USER);
        Enter(CS_END);
        return true;
    default:
        // Not a confirmation: the cradle has not said it found the reader. Keep waiting
        // for a real answer within the same time.
        return true;
    }
}

// Wait times depend on the image kind. Radio readers use 1000 ms for ETX, 4000 ms for ACK and
// 10000 ms for a slow ACK; others use 200, 250 and 30000 ms.
void UsbFirmwareUpload::StepInit2()
{
    PageClass& image = engine_.Image();
    engine_.setCaption("Device upgrading");
    const int total = image.GetTotalPages();
    engine_.ShowMessage("Device upgrading. Wait please...");
    engine_.DownloadStarted(total);
    if (products::IsRadioReaderPid(image.GetPid())) {
        etxWait_ = 1000;
        ackWait_ = 4000;
        longAckWait_ = 10000;
    } else {
        etxWait_ = 200;
        ackWait_ = 250;
        longAckWait_ = 30000;
    }
    image.RewindFrames();
    frameCount_ = 0;
    engine_.SetLastAbortCode(ABORT_NONE);
    Enter(CS_DOWNLOAD);
    // The entry is logged here directly, so the next step does not log CS_DOWNLOAD a second time.
    entered_ = true;
    engine_.DebugMessage("CS_DOWNLOAD enter", MSG_STATE);
    authFrame_ = false;
    // In the enhanced version, the first unit is prepared here and each next one after its ACK.
    // The password unit comes first only when WriteBoot is set, the device PID is nonzero and the
    // password is not empty.
    if (engine_.EnhancedVersion) {
        if (engine_.WriteBoot && engine_.getDevPid() != 0 && !engine_.BootPassword.empty()) {
            authData_.assign(engine_.BootPassword.begin(), engine_.BootPassword.end());
            // The terminating zero is sent too. For example, a 6-character password gives a unit
            // of length 7.
            authData_.push_back(0);
            unit_.length = static_cast<int>(authData_.size());
            unit_.address = kAuthAddress;
            unit_.data = authData_.data();
            authFrame_ = true;
            haveUnit_ = true;
        } else {
            haveUnit_ = FetchUnit();
        }
    }
    phase_ = kFetch;
}

// frameCount_ counts only image units, not the password unit. This is how kWaitEtx recognises the
// first image unit (frameCount_ == 1).
bool UsbFirmwareUpload::FetchUnit()
{
    const bool got = engine_.Image().GetNextFrame(kPagesPerUnit, unit_);
    if (got)
        ++frameCount_;
    return got;
}

// Up to kRejectReads answers are read while waiting for the device to acknowledge the REJECT. Each
// wait lasts ms.
void UsbFirmwareUpload::Reject(Phase next, int ms, const char* trace)
{
    link_.sendFrame(fr::HostReject, 0, 0, nullptr, 0);
    engine_.DebugMessage(trace, MSG_PROTOCOL);
    rejectReads_ = kRejectReads;
    deadline_ = platform::NowMs() + ms;
    phase_ = next;
}

// Runs phases back to back while no wait is needed. It returns true as soon as a read would wait,
// after each REJECT round, or when moving to CS_END.
bool UsbFirmwareUpload::StepDownload()
{
    PageClass& image = engine_.Image();
    for (;;) {
        switch (phase_) {
        case kFetch: {
            // Without the enhanced version the unit is fetched here. With it, haveUnit_ was
            // already set by StepInit2 or by the last ACK.
            if (!engine_.EnhancedVersion)
                haveUnit_ = FetchUnit();
            engine_.showPercentage(image.GetPagesDone(0));
            if (!haveUnit_) {
                Enter(CS_END);
                return true;
            }
            if (engine_.EnhancedVersion && static_cast<int>(unit_.address) == image.GetBootSectionAddress()) {
                engine_.AppendMessage("Writing boot section...");
                engine_.AppendMessage(image.GetBootSectionText());
            }
            tries_ = 0;
            phase_ = kSend;
            continue;
        }
        case kSend:
            // After kTries sends of one unit the upload stops. ABORT_BOOT is kept so that StepEnd
            // still reports a boot overwrite.
            if (tries_ >= kTries) {
                if (engine_.getLastAbortCode() != ABORT_BOOT)
                    engine_.SetLastAbortCode(ABORT_TRANSFER);
                Enter(CS_END);
                return true;
            }
            // Pending input is dropped before each send, so an old answer is not taken as the
            // reply to this DATA.
            link_.flushRx();
            link_.sendFrame(fr::HostData, unit_.address, static_cast<std::uint16_t>(unit_.length), unit_.data, 0);
            engine_.DebugMessage("Snd: DATA", MSG_PROTOCOL);
            deadline_ = platform::NowMs() + etxWait_;
            phase_ = kWaitEtx;
            continue;
        case kWaitEtx: {
            int type = 0;
            const Read read = ReadSlice(deadline_, type);
            if (read == Read::Waiting)
                return true;
            if (read == Read::Frame && type == fr::DeviceEtx) {
                engine_.DebugMessage("Rec: ETX", MSG_PROTOCOL);
                // The long wait applies only to a resend of the first image unit or of the boot
                // unit. For example, the second send of the first unit to a radio reader waits
                // 10000 ms for ACK instead of 4000.
                const bool retry = tries_ > 0;
                const bool bootUnit = engine_.EnhancedVersion
                                      && static_cast<int>(unit_.address) == image.GetBootSectionAddress();
                const bool slow = retry && (frameCount_ == 1 || bootUnit);
                deadline_ = platform::NowMs() + (slow ? longAckWait_ : ackWait_);
                phase_ = kWaitAck;
                continue;
            }
            // Any other frame, and an expired wait, lead to REJECT.
            Reject(kRejectEtx, kRejectEtxMs, "Snd: REJECT to ETX");
            continue;
        }
        case kRejectEtx:
        case kRejectAck: {
            int type = 0;
            const Read read = ReadSlice(deadline_, type);
            if (read == Read::Waiting)
                return true;
            // While rejecting after the ACK wait, a late ACK is accepted like a reject
            // acknowledgment.
            const bool ackToo = phase_ == kRejectAck && type == fr::DeviceAck;
            if (read == Read::Frame && (type == fr::DeviceRejectAck || ackToo)) {
                engine_.DebugMessage("Rec: REJ_ACK ", MSG_PROTOCOL);
            } else {
                if (read == Read::Frame && phase_ == kRejectAck)
                    engine_.DebugMessage(std::to_string(type), MSG_PROTOCOL);
                // Each unexpected frame or expired wait uses up one read. When the count reaches
                // zero, the unit is resent anyway.
                if (--rejectReads_ > 0) {
                    deadline_ = platform::NowMs() + (phase_ == kRejectEtx ? kRejectEtxMs : kRejectAckMs);
                    return true;
                }
            }
            // Every resend, whether the REJECT was acknowledged or not, counts toward kTries.
            ++tries_;
            phase_ = kSend;
            return true;
        }
        case kWaitAck: {
            int type = 0;
            const Read read = ReadSlice(deadline_, type);
            if (read == Read::Waiting)
                return true;
            if (read == Read::Frame && type == fr::DeviceAck) {
                engine_.DebugMessage("Rec: ACK ", MSG_PROTOCOL);
                // After an ACK, the password unit is done, and the next image unit is fetched
                // before the return.
                if (engine_.EnhancedVersion) {
                    authFrame_ = false;
                    haveUnit_ = FetchUnit();
                }
                phase_ = kFetch;
                return true;
            }
            // A NACK to the password unit ends with ABORT_BOOT, which StepEnd shows as
            // ERR_BOOT_OVERWRITE.
            if (engine_.EnhancedVersion && authFrame_ && read == Read::Frame && type == fr::DeviceNack) {
                engine_.SetLastAbortCode(ABORT_BOOT);
                Enter(CS_END);
                return true;
            }
            Reject(kRejectAck, kRejectAckMs, "Snd: REJECT to ACK");
            continue;
        }
        }
    }
}

// Resets first, so any later step starts again from CS_INIT. The error box appears only for codes
// other than ABORT_NONE and ABORT_USER.
bool UsbFirmwareUpload::StepEnd()
{
    Reset();
    link_.sendFrame(fr::HostEnd, 0, 0, nullptr, 0);
    const int code = engine_.getLastAbortCode();
    if (code != ABORT_NONE && code != ABORT_USER)
        engine_.ShowError(engine_.EnhancedVersion && code == ABORT_BOOT ? ERR_BOOT_OVERWRITE : ERR_PROGRAMMING_FAILURE);
    engine_.taskTerminated(code);
    return false;
}

} // namespace BootLoaderEngineNamespace
