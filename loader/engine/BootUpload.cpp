// The block upload and the final END (Timer3).
#include "loader/engine/BootLoaderEngine.h"

#include "loader/engine/LoaderErrors.h"
#include "loader/engine/ProductTable.h"
#include "loader/frames/FrameType.h"
#include "loader/frames/SerialFrames.h"

#include <cstdio>

namespace BootLoaderEngineNamespace {
namespace fr = FramesNamespace;
namespace {

// Used only by L3_SEND_END: the time allowed for the END answer before END is sent again, in ms
// and converted to ticks there (with a 50 ms tick, 100 / 50 = 2 ticks).
constexpr int kEndAnswerMs = 100;
// The total time for the END phase, from the first END to giving up on its answer; at a 50 ms
// tick, 1000 / 50 = 20 ticks.
constexpr int kEndBudgetMs = 1000;
// The address that the password frame of L3_START is sent to, in place of an image address.
constexpr std::uint32_t kAuthAddress = 0xFC023;

// The upload's states in the order the code reaches them; kStateNames and UploadWaitsForAnswer
// depend on these values, so a new state has to be added to both.
enum L3 { L3_START = 0, L3_BUILD_FRAME, L3_SEND, L3_WAIT_SEND, L3_ETX, L3_DATA_ACK, L3_SEND_END, L3_END_ACK };

constexpr const char* kStateNames[] = {"L3_START",    "L3_BUILD_FRAME", "L3_SEND",     "L3_WAIT_SEND",
                                       "L3_ETX",      "L3_DATA_ACK",    "L3_SEND_END", "L3_END_ACK"};

// A device answer is exactly 3 bytes: the start byte, the answer code and the frame end. Callers
// read 3 bytes before they call this.
bool IsAnswer(const std::uint8_t* bytes, std::uint8_t code)
{
    return bytes[0] == fr::kDeviceStart && bytes[1] == code && bytes[2] == fr::kFrameEnd;
}

} // namespace

void TBootLoaderEngine::UploadRun()
{
    // Each state either goes on at once (continue) or waits for a tick or for input (return).
    for (;;) {
        // UploadEnd disables Timer3, so the step after the END phase always leaves here.
        if (!TimerEnabled(kTimer3))
            return;
        DebugMessage(std::string(kStateNames[upload_]) + " enter", MSG_STATE);
        switch (upload_) {
        case L3_START: {
            setCaption("Device upgrading");
            totalPages_ = image_.GetTotalPages();
            if (profile_->upgradeTitle)
                ShowMessage(profile_->upgradeTitle);
            if (events_)
                events_->OnProgressRange(0, totalPages_);
            ShowMessage(profile_->upgrading);
            dataStarted_ = true;
            if (events_)
                events_->OnDownloadStarted();
            const int tick = profile_->tickMs;
            const UploadLimits ms = profile_->limits(image_.GetPid());
            // Converts each ms limit of the image's PID to ticks by integer division. For example,
            // the Loader profile's default {5000, 200, 250, 250} at 50 ms gives {100, 4, 5, 5}.
            limits_ = {ms.budget / tick, ms.etx / tick, ms.ack / tick, ms.firstAck / tick};
            image_.RewindFrames();
            frameCount_ = 0;
            looping_ = false;
            // The password frame goes first only in the enhanced version, when the boot is
            // written, the device has a PID and a password is set.
            authFrame_ = EnhancedVersion && WriteBoot && devPid_ != 0 && !BootPassword.empty();
            if (authFrame_) {
                authData_.assign(BootPassword.begin(), BootPassword.end());
                // The trailing zero byte is sent and counted: a password of 3 characters makes a
                // 4-byte frame.
                authData_.push_back(0);
                unit_.length = static_cast<int>(authData_.size());
                unit_.address = kAuthAddress;
                // The frame is built from authData_ at once on the next line, so the pointer only
                // has to stay valid up to that point.
                unit_.data = authData_.data();
                unit_.name.clear();
                dataFrame_ = fr::SerialDataFrame(unit_.address, unit_.data, unit_.length);
                // An image of PID 0 gets a budget of 1 tick. Other images get the budget of their
                // PID.
                frameBudget_ = image_.GetPid() == 0 ? 1 : limits_.budget;
                upload_ = L3_SEND;
                // Unlike the data frames, the password frame is sent at the next entry rather than
                // at once.
                return;
            }
            upload_ = L3_BUILD_FRAME;
            continue;
        }
        case L3_BUILD_FRAME: {
            // From here on, a NACK counts as a block fault rather than a refused password.
            authFrame_ = false;
            const products::DeviceLimit* limit = DeviceLimit();
            // A device with limits of its own sets the pages per frame; otherwise the profile
            // does. When no frame is left, the upload ends with END and keeps lastCode_ as it is.
            if (!image_.GetNextFrame(limit ? limit->pageLimit : profile_->pageLimit, unit_)) {
                endBudget_ = kEndBudgetMs / profile_->tickMs;
                upload_ = L3_SEND_END;
                return;
            }
            ++frameCount_;
            if (EnhancedVersion && static_cast<int>(unit_.address) == image_.GetBootSectionAddress()) {
                AppendMessage("Writing boot section...");
                AppendMessage(image_.GetBootSectionText());
            }
            dataFrame_ = fr::SerialDataFrame(unit_.address, unit_.data, unit_.length);
            // Each new frame gets a full budget and a clear fault record. A resend goes back to
            // L3_SEND without coming here, so its budget keeps counting down.
            frameBudget_ = limits_.budget;
            blockFault_ = kAnswerNone;
            upload_ = L3_SEND;
            continue;
        }
        case L3_SEND:
            if (OnLoop && abortRequest_) {
                // Looping has no end of its own: a stop ends it.
                abortRequest_ = false;
                lastCode_ = ABORT_USER;
                endBudget_ = kEndBudgetMs / profile_->tickMs;
                upload_ = L3_SEND_END;
                return;
            }
            // Once the budget has run out, the transfer ends with ABORT_TRANSFER, and UploadEnd
            // adds the failing block's address to the error. In loop mode the budget does not
            // apply.
            if (frameBudget_ < 0 && !OnLoop) {
                lastCode_ = ABORT_TRANSFER;
                endBudget_ = kEndBudgetMs / profile_->tickMs;
                upload_ = L3_SEND_END;
                return;
            }
            // Clears any input still waiting, so that a stale byte cannot be read as the answer to
            // this frame.
            port_.Discard();
            port_.Write(dataFrame_);
            DebugMessage("Snd: DATA", MSG_PROTOCOL);
            upload_ = L3_WAIT_SEND;
            continue;
        case L3_WAIT_SEND:
            // The ETX wait starts only after the whole frame has left the output queue. Otherwise
            // a long frame would use up the wait while it is still being sent.
            if (port_.OutQueue() > 0)
                return;
            etxWait_ = limits_.etx;
            upload_ = L3_ETX;
            continue;
        case L3_ETX: {
            // When no good ETX arrives in time, the same frame goes out again at the next entry.
            if (etxWait_ < 0) {
                DebugMessage("RESENDING", MSG_STATE);
                upload_ = L3_SEND;
                return;
            }
            if (port_.InQueue() < 3)
                return;
            std::uint8_t bytes[3] {};
            // A short read leaves the zeroed bytes, which fail IsAnswer and count as garbled. The
            // state stays in L3_ETX, so a good ETX can still come before the wait ends.
            if (port_.Read(bytes, 3, 10) != 3 || !IsAnswer(bytes, fr::kAnsEtx)) {
                NoteBlockFault(bytes);
                return;
            }
            DebugMessage("Rec: ETX", MSG_PROTOCOL);
            // The first frame (frameCount_ is 0 for the password frame and 1 for the first data
            // frame) and the boot-section frame get the longer firstAck wait.
            const bool slowAck = frameCount_ <= 1 || (EnhancedVersion && static_cast<int>(unit_.address)
                                                                              == image_.GetBootSectionAddress());
            ackWait_ = slowAck ? limits_.firstAck : limits_.ack;
            upload_ = L3_DATA_ACK;
            continue;
        }
        case L3_DATA_ACK: {
            if (ackWait_ < 0) {
                DebugMessage("RESENDING", MSG_STATE);
                upload_ = L3_SEND;
                return;
            }
            if (port_.InQueue() < 3)
                return;
            std::uint8_t bytes[3] {};
            // A short read is not counted as a fault; the state keeps waiting.
            if (port_.Read(bytes, 3, 10) != 3)
                return;
            // In loop mode an ACK sends the same frame again; otherwise it moves on to the next
            // frame.
            if (IsAnswer(bytes, fr::kAnsAck)) {
                DebugMessage("Rec: ACK", MSG_PROTOCOL);
                if (OnLoop) {
                    if (!looping_)
                        DebugMessage("        LOOPING", MSG_STATE);
                    looping_ = true;
                    upload_ = L3_SEND;
                } else {
                    upload_ = L3_BUILD_FRAME;
                }
                showPercentage(image_.GetPagesDone(0));
                // The answer is in: the next unit goes at once, not at the next tick.
                continue;
            }
            // A refused password ends the upload with ABORT_BOOT, which UploadEnd shows as
            // ERR_BOOT_OVERWRITE.
            if (EnhancedVersion && authFrame_ && IsAnswer(bytes, fr::kAnsNack)) {
                lastCode_ = ABORT_BOOT;
                endBudget_ = kEndBudgetMs / profile_->tickMs;
                upload_ = L3_SEND_END;
                return;
            }
            // Any other answer is recorded and the ACK wait goes on, so a later ACK still counts.
            NoteBlockFault(bytes);
            return;
        }
        case L3_SEND_END:
            // Once the END budget has run out, the task ends with whatever lastCode_ holds.
            if (endBudget_ < 0) {
                UploadEnd();
                return;
            }
            // Clears the input so that only an answer to this END is read.
            port_.Discard();
            port_.Write(fr::SerialEndFrame());
            endAnswer_ = kEndAnswerMs / profile_->tickMs;
            DebugMessage("Snd: END", MSG_PROTOCOL);
            upload_ = L3_END_ACK;
            continue;
        case L3_END_ACK: {
            if (endAnswer_ < 0)
                upload_ = L3_SEND_END; // the input is still looked at below
            if (port_.InQueue() < 3)
                return;
            std::uint8_t bytes[3];
            if (port_.Read(bytes, 3, 10) == 3 && IsAnswer(bytes, fr::kAnsAck)) {
                DebugMessage("Rec: END ACk", MSG_PROTOCOL);
                UploadEnd();
                return;
            }
            // A wrong answer sends END again at the next entry, within what is left of the END
            // budget.
            upload_ = L3_SEND_END;
            return;
        }
        default: return;
        }
    }
}

bool TBootLoaderEngine::UploadWaitsForAnswer() const
{
    // These are the states that read the port, so only in them can an answer that arrives between
    // ticks move the upload on.
    return upload_ == L3_WAIT_SEND || upload_ == L3_ETX || upload_ == L3_DATA_ACK || upload_ == L3_END_ACK;
}

bool TBootLoaderEngine::WantsInput() const
{
    return running_ && TimerEnabled(kTimer3) && UploadWaitsForAnswer();
}

void TBootLoaderEngine::UploadEnd()
{
    // Turning Timer3 off stops UploadRun, and going back to L3_START makes the next upload start
    // over.
    EnableTimer(kTimer3, false);
    upload_ = L3_START;
    if (lastCode_ == ABORT_NONE) {
        taskTerminated(ABORT_NONE);
        return;
    }
    const int code = lastCode_;
    if (EnhancedVersion && code == ABORT_BOOT)
        ShowError(ERR_BOOT_OVERWRITE);
    else
        ShowError(ERR_PROGRAMMING_FAILURE, code == ABORT_TRANSFER ? BlockFailure() : std::string());
    taskTerminated(code);
}

void TBootLoaderEngine::NoteBlockFault(const std::uint8_t* answer)
{
    // A device that answers is not silent: say later what it answered.
    blockFault_ = IsAnswer(answer, fr::kAnsNack) ? kAnswerRefused : kAnswerGarbled;
}

std::string TBootLoaderEngine::BlockFailure() const
{
    char address[16];
    // The unit and its fault stay as they were when its budget ran out.
    std::snprintf(address, sizeof address, "%05Xh", static_cast<unsigned>(unit_.address));
    switch (blockFault_) {
    case kAnswerRefused: return std::string("Programming failure. The device refused the block at ") + address + ".";
    case kAnswerGarbled:
        return std::string("Programming failure. The device's answers to the block at ") + address + " were garbled.";
    default: return {}; // silent: the code's own text says so
    }
}

} // namespace BootLoaderEngineNamespace
