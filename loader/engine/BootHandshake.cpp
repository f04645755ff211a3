// The boot handshake and the change of line speed (Timer1).
#include "loader/engine/BootLoaderEngine.h"

#include "loader/engine/LoaderErrors.h"
#include "loader/engine/ProductTable.h"
#include "loader/frames/FrameType.h"
#include "loader/frames/SerialFrames.h"
#include "platform/Clock.h"

#include <algorithm>

namespace BootLoaderEngineNamespace {
namespace fr = FramesNamespace;
namespace {

// Ticks after a speed change within which four good echoes must come.
constexpr int kSpeedEchoTicks = 13;
// A SPEED frame gets its answer within this time, or counts as refused; after
// kSpeedTries refusals in a row the task ends.
constexpr int kSpeedAnswerMs = 1000;
// Tried fastest first; SpeedStep keeps the first one within its cap that the port actually takes.
constexpr int kSpeedTries = 5;
constexpr int kGoodEchoes = 4;
constexpr int kSpeedCandidates[] = {115200, 57600, 38400, 19200};

// Indexes kCodes with rate / 19200: 115200 gives index 6, 57600 gives 3, 38400 gives 2, 19200
// gives 1 and 9600 gives 0; an index outside 0..6 falls back to the first entry.
std::uint8_t SpeedCode(int rate)
{
    constexpr std::uint8_t kCodes[] = {0x67, 0x33, 0x19, 0x10, 0x00, 0x00, 0x08};
    const int index = rate / 19200;
    return index >= 0 && index < 7 ? kCodes[index] : 0x67;
}

// Handshake states as used here: H0 first echoes, H1 echoes after a rate change, H2 waits for the
// JOIN answer, H3 echoes done, H4 sends SPEED, H5 waits for its answer, H6 accepted, H7 failed, H8
// finished.
enum H { H0 = 0, H1, H2, H3, H4, H5, H6, H7, H8 };
// Speed states: S0 picks a rate at H3, S1 waits for the SPEED outcome, S2 echoes at the new rate,
// S3 echoes again at 9600, S4 ends the task, S5 starts the data phase.
enum S { S0 = 0, S1, S2, S3, S4, S5 };

} // namespace

// HandshakeStep runs first so that SpeedStep acts on the state it set in this same tick; an abort
// forces S4, which ends the task in this tick.
void TBootLoaderEngine::HandshakeTick()
{
    if (abortRequest_)
        s_ = S4;
    HandshakeStep();
    SpeedStep();
}

void TBootLoaderEngine::HandshakeStep()
{
    switch (h_) {
    case H0:
        // Fires once: at tick 0 when the search found nothing, or after a detection when h0Ticks_
        // reaches resetHintMs / tickMs, e.g. 2000 / 100 = 20.
        if (h0Ticks_ == (detected_ ? profile_->resetHintMs / profile_->tickMs : 0)) {
            ShowMessage(profile_->IsCradle(image_.GetPid()) ? profile_->cradleSilent : profile_->deviceSilent);
            if (profile_->pulseDtr) {
                port_.SetDtr(false);
                platform::SleepMs(10);
                port_.SetDtr(true);
            }
        }
        ++h0Ticks_;
        EchoStep();
        break;
    case H1: EchoStep(); break;
    case H2: JoinStep(); break;
    case H4:
        // The line is at 9600 here (SpeedStep set it before H4); the wait counter and fault start
        // fresh for each try.
        port_.Write(fr::SerialSpeedFrame(SpeedCode(chosenRate_)));
        speedWait_ = 0;
        speedFault_ = kAnswerNone;
        h_ = H5;
        break;
    case H5:
        // A broken frame counts as garbled and any code but ACK as refused; either goes to H7 for
        // SpeedStep to count.
        if (port_.InQueue() >= 3) {
            std::uint8_t code = 0;
            if (!GetFrame(code, 10))
                speedFault_ = kAnswerGarbled;
            else if (code != fr::kAnsAck)
                speedFault_ = kAnswerRefused;
            h_ = speedFault_ == kAnswerNone ? H6 : H7;
        } else if (++speedWait_ > kSpeedAnswerMs / profile_->tickMs) {
            speedFault_ = kAnswerMissing; // silence is a refusal too
            h_ = H7;
        }
        break;
    default: break;
    }
}

void TBootLoaderEngine::EchoStep()
{
    // No answer yet: each such tick sends one more ECHO.
    if (port_.InQueue() < 3) {
        if (profile_->discardBeforeEcho)
            port_.Discard();
        port_.Write(fr::SerialEchoFrame());
        DebugMessage("Snd: ECHO", MSG_PROTOCOL);
        return;
    }
    std::uint8_t bytes[99];
    const int n = port_.Read(bytes, 99, 10);
    const auto* start = std::find(bytes, bytes + n, fr::kDeviceStart);
    const int left = static_cast<int>(bytes + n - start);
    char letter = 0;
    std::uint16_t pid = 0;
    bool valid = false;
    // Accepted shapes: the 3-byte echo without a PID ('A') or the 5-byte new echo with a
    // big-endian PID in bytes 2 and 3 ('B'), e.g. 0x12, 0x34 giving 0x1234; bytes before the start
    // byte are skipped.
    if (left >= 3 && start[1] == fr::kAnsEcho && start[2] == fr::kFrameEnd) {
        letter = 'A';
        valid = true;
    } else if (left >= 5 && start[1] == fr::kAnsNewEcho && start[4] == fr::kFrameEnd) {
        letter = 'B';
        pid = static_cast<std::uint16_t>(start[2] << 8 | start[3]);
        valid = true;
    }
    if (!valid) {
        port_.Discard();
        goodAnswers_ = 0;
        port_.Write(fr::SerialEchoFrame());
        return;
    }
    // Set by each valid answer, so the last of the four wins; an 'A' answer sets 0.
    devPid_ = pid;
    if (++goodAnswers_ < kGoodEchoes)
        return;
    DebugMessage("Rcv: NEW_ECHO", MSG_PROTOCOL);
    // After a rate change the PIDs are already checked and no JOIN is repeated.
    if (h_ == H1) {
        h_ = H3;
        return;
    }
    if (!ArePIDsOK(letter, devPid_)) {
        SendEndFrame();
        abortRequest_ = true;
        lastCode_ = ABORT_DEVICE;
        s_ = S4;
        h_ = H8;
        return;
    }
    goodAnswers_ = 0;
    // A radio-reader image first sends JOIN with its PID and waits in H2; other images go straight
    // to the speed step.
    if (profile_->IsRadioReader(image_.GetPid())) {
        ShowMessage(profile_->searchingRadio);
        port_.Discard();
        port_.Write(fr::SerialJoinFrame(image_.GetPid()));
        DebugMessage("Snd: JOIN", MSG_PROTOCOL);
        h_ = H2;
    } else {
        ShowMessage("Setting speed.");
        h_ = H3;
    }
}

// Waits for a whole 3-byte answer; one that fails GetFrame is dropped. ACK leads to H3, the two
// signal codes only show a message and keep waiting, and low battery or an unaccepted NACK end the
// task.
void TBootLoaderEngine::JoinStep()
{
    DebugMessage("JOIN_STATUS enter", MSG_STATE);
    // HandshakeTick has set S4, so SpeedStep ends the task after this END frame.
    if (abortRequest_) {
        SendEndFrame();
        return;
    }
    if (port_.InQueue() < 3)
        return;
    std::uint8_t code = 0;
    if (!GetFrame(code, 10))
        return;
    bool refused = false;
    switch (code) {
    case fr::kAnsAck:
        DebugMessage("Rcv: DEV_ACK", MSG_PROTOCOL);
        ShowMessage("Setting speed.");
        h_ = H3;
        break;
    case fr::kAnsLowBatt:
        DebugMessage("Rcv: DEV_LOW_BATT", MSG_PROTOCOL);
        ShowError(ERR_LOW_BATTERIES);
        refused = true;
        break;
    case fr::kAnsNack:
        DebugMessage("Rcv: DEV_NACK", MSG_PROTOCOL);
        if (EnhancedVersion) {
            // Ticks that come while the question is open are ignored; on No the timer stays off as
            // the task ends.
            EnableTimer(kTimer1, false);
            if (Ask("Gun PID doesn't correspond to SW PID!\r\n\r\nContinue anyway?")) {
                EnableTimer(kTimer1, true);
                h_ = H3;
            } else {
                refused = true;
            }
        } else {
            ShowError(profile_->gunRefusedError);
            refused = true;
        }
        break;
    case fr::kAnsSgn1:
        ShowMessage("The cradle is unable to detect the radio device.\r\nPlease insert the device into the cradle.");
        DebugMessage("Rcv: DEV_SGN_1", MSG_PROTOCOL);
        break;
    case fr::kAnsSgn2:
        ShowMessage(profile_->radioSilent);
        DebugMessage("Rcv: DEV_SGN_2", MSG_PROTOCOL);
        break;
    default: break;
    }
    if (refused) {
        SendEndFrame();
        abortRequest_ = true;
        lastCode_ = ABORT_DEVICE;
        s_ = S4;
        h_ = H8;
    }
}

void TBootLoaderEngine::SpeedStep()
{
    switch (s_) {
    case S0: {
        if (h_ != H3)
            break;
        // The cap is the profile's fixed rate if set, else ComSpeed, then lowered to the device's
        // maximum: ComSpeed 57600 with a limit of 38400 makes 38400 the first rate tried.
        int cap = profile_->fixedRate > 0 ? profile_->fixedRate : comSpeedExpanded(ComSpeed);
        if (const products::DeviceLimit* limit = DeviceLimit())
            cap = std::min(cap, limit->maxRate);
        chosenRate_ = 9600;
        for (int rate : kSpeedCandidates) {
            if (rate > cap)
                continue;
            SetBootLine(rate);
            if (port_.Rate() == rate) {
                chosenRate_ = rate;
                break;
            }
        }
        // Back to 9600: the SPEED request is sent at the old rate.
        SetBootLine(9600);
        h_ = H4;
        s_ = S1;
        break;
    }
    case S1:
        if (h_ == H5)
            break;
        if (h_ == H6) {
            SetBootLine(chosenRate_);
            s_ = S2;
            h_ = H1;
            h0Ticks_ = speedTicks_ = 0;
            break;
        }
        // Any other outcome (H7) counts as a refusal; below the limit H4 asks again.
        if (++speedRefusals_ >= kSpeedTries) {
            // Asking for ever would never end the task.
            SendEndFrame();
            ShowError(ERR_PROGRAMMING_FAILURE, SpeedFailure());
            lastCode_ = ABORT_DEVICE;
            s_ = S4;
            // Runs S4 now so the task ends in this tick.
            SpeedStep();
            break;
        }
        h_ = H4;
        break;
    case S2:
        // The older loader falls back on the tick after its counter reached the limit.
        if (++speedTicks_ >= kSpeedEchoTicks) {
            SetBootLine(9600);
            s_ = S3;
            h_ = H1;
            h0Ticks_ = 0;
        }
        if (h_ == H3) {
            s_ = S5;
            h_ = H8;
        }
        break;
    // No tick limit here; only four good echoes at 9600 or an abort leave S3.
    case S3:
        if (h_ == H3) {
            s_ = S5;
            h_ = H8;
        }
        break;
    case S4:
        h_ = s_ = h0Ticks_ = goodAnswers_ = speedTicks_ = 0;
        EnableTimer(kTimer1, false);
        ShowMessage(profile_->afterRefusal);
        abortRequest_ = false;
        taskTerminated(lastCode_);
        break;
    case S5:
        h_ = s_ = h0Ticks_ = goodAnswers_ = speedTicks_ = 0;
        EnableTimer(kTimer1, false);
        // The data phase starts from its first state, driven by Timer3.
        upload_ = 0;
        EnableTimer(kTimer3, true);
        break;
    default: break;
    }
}

// An 'A' echo has no PID, so only images that are neither radio reader nor cradle pass. For 'B':
// image PID 0 is left to the user, a radio-reader image needs a cradle device, and otherwise the
// PIDs must match or, in the enhanced version, the user may accept the mismatch.
bool TBootLoaderEngine::ArePIDsOK(char letter, std::uint16_t devicePid)
{
    const std::uint16_t imagePid = image_.GetPid();
    if (letter != 'B') {
        if (profile_->IsRadioReader(imagePid)) {
            ShowError(ERR_NOT_CRADLE);
            return false;
        }
        if (profile_->IsCradle(imagePid)) {
            ShowError(ERR_NOT_COMPATIBLE);
            return false;
        }
        return true;
    }
    if (imagePid == 0) {
        EnableTimer(kTimer1, false);
        if (!Ask(profile_->unknownRelease))
            return false;
        EnableTimer(kTimer1, true);
        return true;
    }
    if (profile_->IsRadioReader(imagePid)) {
        if (profile_->IsCradle(devicePid))
            return true;
        ShowError(ERR_NOT_CRADLE);
        return false;
    }
    if (devicePid == imagePid)
        return true;
    if (!EnhancedVersion) {
        ShowError(ERR_NOT_COMPATIBLE);
        return false;
    }
    EnableTimer(kTimer1, false);
    if (!Ask("PIDs don't correspond!\r\n" + products::PidString(imagePid) + " sw vs. " + products::PidString(devicePid)
             + " hw\r\nContinue anyway?"))
        return false;
    if (serialTask_)
        EnableTimer(kTimer1, true);
    return true;
}

const products::DeviceLimit* TBootLoaderEngine::DeviceLimit() const
{
    // Uses devPid_ from the last good echo, so it is meaningful only after the echoes.
    return profile_->deviceLimits ? products::FindDeviceLimit(devPid_) : nullptr;
}

std::string TBootLoaderEngine::SpeedFailure() const
{
    const std::string rate = std::to_string(chosenRate_) + " bit/s";
    switch (speedFault_) {
    case kAnswerRefused:
        return "Programming failure. The device refused the line speed of " + rate + ". " + profile_->speedHint;
    case kAnswerGarbled: return "Programming failure. The device's answers to the request for " + rate + " were garbled.";
    case kAnswerMissing: return "Programming failure. The device did not answer the request for " + rate + ".";
    // No fault recorded: empty, so ShowError uses the code's own text.
    default: return {};
    }
}

} // namespace BootLoaderEngineNamespace
