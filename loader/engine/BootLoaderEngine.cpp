/*
 * Keeps the firmware engine's timers, reporting, task start and end, line formats and short frame
 * exchanges. The owner polls TimerEnabled and TimerInterval and calls OnTimer, which sends each
 * enabled timer's tick to its step machine. StartTask resets all task state and turns on the first
 * machine, Timer2's search or Timer4's radio line, or hands the work to the USB component.
 * ShowError and taskTerminated both switch every timer off, so ticks that come after a task ends
 * are dropped, and taskTerminated reports the end only while running_ is set.
 */
#include "loader/engine/BootLoaderEngine.h"

#include "loader/engine/LoaderErrors.h"
#include "loader/engine/ProductTable.h"
#include "loader/frames/FrameType.h"
#include "loader/frames/SerialFrames.h"
#include "platform/Clock.h"

namespace BootLoaderEngineNamespace {

namespace fr = FramesNamespace;

TBootLoaderEngine::TBootLoaderEngine() = default;

TBootLoaderEngine::~TBootLoaderEngine() = default;

bool TBootLoaderEngine::TimerEnabled(int timer) const
{
    // Timers 1 to 4 live in timers_[0..3]; any other number reads as off.
    return timer >= kTimer1 && timer <= kTimer4 && timers_[timer - 1];
}

int TBootLoaderEngine::TimerInterval(int timer) const
{
    return timer == kTimer2 ? profile_->searchTickMs : profile_->tickMs;
}

void TBootLoaderEngine::EnableTimer(int timer, bool on)
{
    timers_[timer - 1] = on;
}

void TBootLoaderEngine::DisableAllTimers()
{
    for (bool& t : timers_)
        t = false;
    // Also clears runAgain_, so the owner runs no extra radio step after a stop.
    runAgain_ = false;
}

void TBootLoaderEngine::Report(const std::string& text, int type)
{
    if (events_)
        events_->OnShowMessage(text, type);
}

void TBootLoaderEngine::showPercentage(int pagesDone)
{
    if (!events_)
        return;
    // Whole percent, rounded down: 7 of 20 pages gives 35; with no total it stays 0.
    events_->OnGaugeUpdate(totalPages_ > 0 ? pagesDone * 100 / totalPages_ : 0);
    events_->OnProgress(pagesDone);
}

void TBootLoaderEngine::DownloadStarted(int totalPages)
{
    totalPages_ = totalPages;
    dataStarted_ = true;
    if (events_)
        events_->OnDownloadStarted();
}

void TBootLoaderEngine::ShowError(int code, std::string description)
{
    // Read before DisableAllTimers clears it: Timer1 on means the error came in the handshake.
    errorInHandshake_ = timers_[kTimer1 - 1];
    DisableAllTimers();
    // Codes without text are not reported, though the timers are off all the same.
    if (!events_ || ErrorText(code).empty())
        return;
    // Told during the event only: an error the owner reports on its own later (a file, a
    // port) is not given the description of this one.
    errorDescription_ = std::move(description);
    events_->OnError(code);
    errorDescription_.clear();
}

void TBootLoaderEngine::ShowFileError(int code)
{
    if (!events_ || ErrorText(code).empty())
        return;
    // A file that could not be read says why; a malformed one has its code's text.
    errorDescription_ = image_.ReadProblem();
    events_->OnError(code);
    errorDescription_.clear();
}

bool TBootLoaderEngine::Ask(const std::string& text)
{
    return events_ && events_->OnQuestion(text);
}

std::string TBootLoaderEngine::getPidString(std::uint16_t pid)
{
    return products::PidString(pid);
}

int TBootLoaderEngine::comSpeedExpanded(int comSpeed)
{
    switch (comSpeed) {
    case COM_SPEED_BR19200: return 19200;
    case COM_SPEED_BR38400: return 38400;
    case COM_SPEED_BR57600: return 57600;
    case COM_SPEED_BR115200: return 115200;
    default: return 9600;
    }
}

std::uint32_t TBootLoaderEngine::Ckhsum_calc(int length, std::uint32_t address, const std::uint8_t* data)
{
    return fr::DataChecksum(length, address, data);
}

void TBootLoaderEngine::taskTerminated(int abortType)
{
    DisableAllTimers();
    if (USBBootDevice)
        USBBootDevice->ResetSteps();
    if (serialTask_ && !KeepPortOpen)
        port_.Close();
    const bool wasRunning = running_;
    running_ = false;
    lastCode_ = abortType;
    // A task ends once; a second end (a stray tick) says nothing more.
    if (wasRunning && events_)
        events_->OnTaskFinished(abortType);
}

void TBootLoaderEngine::EndWithError(int code, int abortType)
{
    // Set first so that getLastAbortCode already gives it while OnError runs.
    lastCode_ = abortType;
    ShowError(code);
    taskTerminated(abortType);
}

bool TBootLoaderEngine::StopTask()
{
    // Only a request: the search and handshake machines read it on their next tick and end the
    // task there.
    abortRequest_ = true;
    lastCode_ = ABORT_USER;
    return true;
}

void TBootLoaderEngine::SetBootLine(int rate)
{
    port_.SetFormat(rate, platform::kParityNone, 8, platform::kStopOne);
}

void TBootLoaderEngine::SetBaseLine()
{
    port_.SetFormat(38400, platform::kParityMark, 8, platform::kStopTwo);
}

void TBootLoaderEngine::StartRadioLine()
{
    SetBaseLine();
    link_.Attach(&port_, 0);
    radio_ = 0;
    EnableTimer(kTimer4, true);
}

bool TBootLoaderEngine::StartTask()
{
    // Refused while a task runs or with no task set; programming also needs the image to have a
    // page.
    if (running_ || CallType == NO_TASK)
        return false;
    if (CallType == PROG_DEVICE && image_.HasNoPage()) {
        ShowError(ERR_PROGRAM_FILE);
        return false;
    }
    const bool usb = InterfaceType == USB_INTERFACE;
    if (usb) {
        if (!USBBootDevice) {
            ShowError(ERR_USB_DETECT);
            return false;
        }
        if (!USBBootDevice->IsDeviceLocked()) {
            ShowError(ERR_USB_NOT_READY);
            return false;
        }
    } else if (KeepPortOpen ? !port_.IsOpen() : !port_.Open(ComPortNumber)) {
        ShowError(ERR_COM_PORT);
        return false;
    }
    abortRequest_ = false;
    lastCode_ = 0;
    devPid_ = 0;
    dataStarted_ = false;
    checkOnly_ = CallType == CHECK_DEVICE;
    setCaption("Device check");
    if (events_)
        events_->OnGaugeUpdate(0);
    ShowMessage(profile_->searching);
    errorInHandshake_ = false;
    firstTick_ = true;
    detected_ = false;
    h_ = s_ = h0Ticks_ = goodAnswers_ = speedTicks_ = speedWait_ = speedRefusals_ = 0;
    upload_ = 0;

    if (usb) {
        // USB serves programming only; any other call returns false here with running_ still
        // unset.
        if (CallType != PROG_DEVICE)
            return false;
        serialTask_ = false;
        running_ = true;
        USBBootDevice->StartUpload(*this);
        return true;
    }
    serialTask_ = true;
    running_ = true;
    // A part set goes through the base. So does a check of one: the base is asked who it
    // is and nothing is written.
    if (image_.GetDeviceClass() == products::kClassRadioParts) {
        StartRadioLine();
    } else {
        // Serial search starts on Timer2; the handshake's Timer1 and the data phase's Timer3 stay
        // off until the search or handshake turns them on.
        EnableTimer(kTimer2, true);
        EnableTimer(kTimer1, false);
        EnableTimer(kTimer3, false);
    }
    return true;
}

void TBootLoaderEngine::OnTimer(int timer)
{
    if (!running_ || !TimerEnabled(timer))
        return;
    // Cleared before the step so that only this tick's step can ask for an immediate rerun.
    runAgain_ = false;
    // An unplugged port answers nothing ever again: end now with a clear error
    // rather than wait out every time limit (or, where none is, for ever).
    if (serialTask_ && port_.Lost()) {
        // The result shows whether data had already gone out.
        EndWithError(ERR_PROGRAMMING_FAILURE, dataStarted_ ? ABORT_TRANSFER : ABORT_DEVICE);
        return;
    }
    switch (timer) {
    case kTimer1: HandshakeTick(); break;
    case kTimer2: SearchTick(); break;
    case kTimer3:
        // Every upload limit counts down on each tick, so limits count ticks even when OnInput
        // runs the step early.
        --frameBudget_;
        --etxWait_;
        --ackWait_;
        --endAnswer_;
        --endBudget_;
        UploadRun();
        break;
    case kTimer4: RadioTick(); break;
    default: break;
    }
}

void TBootLoaderEngine::OnInput()
{
    // Only states that wait for an answer take it early; the rest keep their ticks.
    if (running_ && TimerEnabled(kTimer3) && !port_.Lost() && UploadWaitsForAnswer())
        UploadRun();
}

bool TBootLoaderEngine::GetFrame(std::uint8_t& code, int timeoutMs)
{
    std::uint8_t bytes[3];
    // Needs exactly 3 bytes within the timeout, framed by the start and end markers; on failure
    // code is left as it was.
    if (port_.Read(bytes, 3, timeoutMs) != 3 || bytes[0] != fr::kDeviceStart || bytes[2] != fr::kFrameEnd)
        return false;
    code = bytes[1];
    return true;
}

bool TBootLoaderEngine::SendEndFrame()
{
    DebugMessage("Snd: END", MSG_PROTOCOL);
    // About a second at most.
    const std::int64_t start = platform::NowMs();
    // Each round clears the input, sends END, waits until it has left and gives the device 250 ms
    // to ACK, so a silent device gets about four rounds before the second runs out.
    do {
        port_.Discard();
        port_.Write(fr::SerialEndFrame());
        port_.WaitSent();
        std::uint8_t code = 0;
        if (GetFrame(code, 250) && code == fr::kAnsAck) {
            DebugMessage("Rcv: ACK (to END)", MSG_PROTOCOL);
            return true;
        }
    } while (platform::NowMs() - start < 1000 && !port_.Lost());
    return false;
}

} // namespace BootLoaderEngineNamespace
