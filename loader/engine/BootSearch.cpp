// The search for a device at an unknown rate (Timer2).
#include "loader/engine/BootLoaderEngine.h"

#include "loader/engine/ProductTable.h"
#include "loader/frames/FrameType.h"
#include "platform/Clock.h"

#include <iterator>

namespace BootLoaderEngineNamespace {
namespace {

// Tried in this order, one rate per Timer2 tick.
constexpr int kSearchRates[] = {9600, 19200, 38400, 4800, 2400, 1200, 600};
constexpr int kRateCount = static_cast<int>(std::size(kSearchRates));
constexpr char kBootRequest[] = "\r#+ABD\r";
constexpr char kProgRequest[] = "#+PROG\r";

} // namespace

// Each tick tries one rate: sets the line, clears the input, sends the boot request and waits up
// to searchAnswerMs for a single ACK byte, holding up the tick meanwhile. An abort ends the task
// with lastCode_.
void TBootLoaderEngine::SearchTick()
{
    if (abortRequest_) {
        abortRequest_ = false;
        EnableTimer(kTimer2, false);
        taskTerminated(lastCode_);
        return;
    }
    if (firstTick_) {
        firstTick_ = false;
        rateIndex_ = 0;
        SetBootLine(9600);
        ShowMessage(profile_->searching);
    }
    const bool bootLoader = image_.GetDeviceClass() == products::kClassBootLoader;
    if (rateIndex_ < kRateCount) {
        const int rate = kSearchRates[rateIndex_];
        SetBootLine(rate);
        port_.Discard();
        port_.Write(kBootRequest);
        if (profile_->detecting)
            ShowMessage(profile_->detecting + std::to_string(rate));
        std::uint8_t answer = 0;
        if (port_.ReadByte(profile_->searchAnswerMs, answer) && answer == FramesNamespace::kAnsAck) {
            detected_ = true;
            EnableTimer(kTimer2, false);
            // A check needs nothing more; lastCode_ is still the 0 StartTask set.
            if (CallType == CHECK_DEVICE) {
                taskTerminated(lastCode_);
                return;
            }
            ShowMessage("Device detected at " + std::to_string(rate) + " kbit/sec. Wait please ..");
            port_.Write(kProgRequest);
            // The request leaves at the rate that found the device before the line changes
            // (by the older rules too, whose request otherwise went out at 9600 and was lost).
            port_.WaitSent();
            platform::SleepMs(1);
            // With detected_ set, the handshake's H0 shows its message only after resetHintMs.
            if (bootLoader) {
                SetBootLine(9600);
                EnableTimer(kTimer1, true);
            } else {
                // Other devices get two carriage returns; one answer byte within 200 ms is read
                // and dropped before the radio line starts.
                port_.Write("\r\r");
                std::uint8_t ignored;
                port_.ReadByte(200, ignored);
                port_.WaitSent();
                StartRadioLine();
            }
            return;
        }
        ++rateIndex_;
    }
    if (rateIndex_ < kRateCount)
        return;
    // After all seven rates fail a check ends with ABORT_DEVICE; a boot-loader image still tries
    // the handshake at 9600, and H0 then shows its message at once because detected_ is false.
    EnableTimer(kTimer2, false);
    if (CallType == CHECK_DEVICE) {
        taskTerminated(ABORT_DEVICE);
        return;
    }
    if (bootLoader) {
        // The handshake says that the device does not answer.
        SetBootLine(9600);
        EnableTimer(kTimer1, true);
        if (profile_->defaultRate)
            ShowMessage(profile_->defaultRate);
        return;
    }
    ShowMessage(profile_->deviceSilent);
    StartRadioLine();
}

} // namespace BootLoaderEngineNamespace
