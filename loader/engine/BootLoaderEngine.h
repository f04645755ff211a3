#pragma once

#include "loader/engine/EngineProfile.h"
#include "loader/engine/LoaderPort.h"
#include "loader/engine/MWClient.h"
#include "loader/engine/PageClass.h"
#include "loader/engine/ProductTable.h"

#include <cstdint>
#include <string>
#include <vector>

namespace BootLoaderEngineNamespace {

enum CALL_TYPE : int { PROG_DEVICE = 0, CHECK_DEVICE = 1, NO_TASK = 2 };
enum INTERFACE_TYPE : int { COM_INTERFACE = 0, USB_INTERFACE = 1 };
enum COM_PORT_NUMBER : int { COM_PORT_AUTO = 0, COM_PORT_1, COM_PORT_2, COM_PORT_3, COM_PORT_4, COM_PORT_5,
                             COM_PORT_6, COM_PORT_7, COM_PORT_8 };
enum COM_SPEED : int { COM_SPEED_BR9600 = 0, COM_SPEED_BR19200, COM_SPEED_BR38400, COM_SPEED_BR57600,
                       COM_SPEED_BR115200 };
// Result of a task.
enum ABORT_TYPE : int { ABORT_NONE = 0, ABORT_USER = 1, ABORT_TRANSFER = 2, ABORT_DEVICE = 3, ABORT_BOOT = 4 };
// Kind of a message: replace the status, append a line, caption, state trace, protocol trace.
enum MSG_TYPE : int { MSG_STATUS = 0, MSG_APPEND = 1, MSG_CAPTION = 3, MSG_STATE = 4, MSG_PROTOCOL = 5 };

// What the engine reports to its owner. Every handler is optional; the owner shows
// boxes and questions as it can (a form on the GUI thread, a library through its own
// notification interface).
class IBootLoaderEvents {
public:
    virtual ~IBootLoaderEvents() = default;
    virtual void OnTaskFinished(int abortType) { (void)abortType; }
    virtual void OnShowMessage(const std::string& msg, int msgType) { (void)msg, (void)msgType; }
    virtual void OnGaugeUpdate(int percentage) { (void)percentage; }
    virtual void OnDownloadStarted() {}
    // The progress as pages: the range once when the data phase starts, then the pages done.
    virtual void OnProgressRange(int low, int high) { (void)low, (void)high; }
    virtual void OnProgress(int pagesDone) { (void)pagesDone; }
    // An error code for the error box (ErrorText); the engine's timers are already off.
    virtual void OnError(int code) { (void)code; }
    // A Yes/No question with the caption "Warning"; true for Yes. Without an owner: No.
    virtual bool OnQuestion(const std::string& text) { (void)text; return false; }
};

class TBootLoaderEngine;

// The USB download, plugged in by its own component.
class IUsbBootDevice {
public:
    virtual ~IUsbBootDevice() = default;
    virtual bool IsDeviceLocked() = 0;
    virtual void StartUpload(TBootLoaderEngine& engine) = 0;
    virtual void ResetSteps() = 0;
};

// One firmware task at a time: a download or a detection over a serial port (or USB
// through its component). Its four step machines run when the owner says a timer ticked
// (OnTimer) and, in the data phase, when bytes arrived (OnInput); the engine itself never
// waits for a tick, shows a box or knows the port's kind.
class TBootLoaderEngine {
public:
    enum Timer { kTimer1 = 1, kTimer2 = 2, kTimer3 = 3, kTimer4 = 4 };

    TBootLoaderEngine();
    ~TBootLoaderEngine();
    TBootLoaderEngine(const TBootLoaderEngine&) = delete;
    TBootLoaderEngine& operator=(const TBootLoaderEngine&) = delete;

    // Published properties.
    int CallType = NO_TASK;
    int InterfaceType = COM_INTERFACE;
    int ComPortNumber = COM_PORT_1;
    int ComSpeed = COM_SPEED_BR9600;
    IUsbBootDevice* USBBootDevice = nullptr;
    bool EnhancedVersion = false;
    bool WriteBoot = false;
    bool OnLoop = false;
    // The boot-area authorisation text (18 printable characters). Empty: the boot area is
    // never rewritten, whatever WriteBoot says.
    std::string BootPassword;
    // The owner opens the port and keeps it open between tasks; a task neither opens nor
    // closes it.
    bool KeepPortOpen = false;

    void SetEvents(IBootLoaderEvents* events) { events_ = events; }
    // The program's periods, limits and texts (the loaders' unless set); set before a task.
    void SetProfile(const EngineProfile& profile) { profile_ = &profile; }
    const EngineProfile& Profile() const { return *profile_; }

    bool StartTask();
    bool StopTask();
    int getLastAbortCode() const { return lastCode_; }
    std::uint16_t getDevPid() const { return devPid_; }

    // File operations on the engine's image.
    int InitializeFile(const std::vector<std::string>& paths) { return image_.InitializeFile(paths); }
    void ShowFileError(int code);
    bool PageError() const { return image_.HasNoPage(); }
    bool ClearBootArea() { return image_.ClearBootArea(); }
    std::string GetFileProductName() const { return image_.GetProductName(); }
    std::string GetFileName() const { return image_.GetFileName(); }
    static std::string getPidString(std::uint16_t pid);

    static std::string getEngineName() { return "MRD Firmware Downloader Engine"; }
    static std::string getEngineVersion() { return "1.2.1.2"; }
    static std::string getEngineDate() { return "31/05/2005"; }

    // --- the owner's side
    bool TaskRunning() const { return running_; }
    bool TimerEnabled(int timer) const;
    int TimerInterval(int timer) const;
    // One tick of a timer; ignored unless it is enabled.
    void OnTimer(int timer);
    // Bytes arrived on the port: the data phase takes an answer at once instead of at
    // its next tick. Time limits still count ticks.
    void OnInput();
    // The radio line's step succeeded and the next may run without waiting for a tick.
    bool RunAgainNow() const { return runAgain_; }
    // The data phase waits for an answer that OnInput would take at once.
    bool WantsInput() const;

    PageClass& Image() { return image_; }
    const PageClass& Image() const { return image_; }
    LoaderPort& Port() { return port_; }
    MWClient& Link() { return link_; }

    // --- the USB step machine's side
    bool AbortRequested() const { return abortRequest_; }
    void ClearAbortRequest() { abortRequest_ = false; }
    void SetLastAbortCode(int code) { lastCode_ = code; }
    void SetDevPid(std::uint16_t pid) { devPid_ = pid; }
    bool Question(const std::string& text) { return Ask(text); }
    // The data transfer begins: the gauge's total and the download-started event.
    void DownloadStarted(int totalPages);
    bool DataStarted() const { return dataStarted_; }

    // Reporting helpers (also for the USB component).
    void ShowMessage(const std::string& text) { Report(text, MSG_STATUS); }
    void AppendMessage(const std::string& text) { Report(text, MSG_APPEND); }
    void setCaption(const std::string& text) { Report(text, MSG_CAPTION); }
    void DebugMessage(const std::string& text, int type) { Report(text, type); }
    void showPercentage(int pagesDone);
    // description: what went wrong, in place of the code's own text (none: that text).
    void ShowError(int code, std::string description = {});
    // The last error came while the handshake ran (before any data was sent).
    bool LastErrorInHandshake() const { return errorInHandshake_; }
    // During OnError: what the error's box says in place of its code's text (empty: the
    // code's own text).
    const std::string& ErrorDescription() const { return errorDescription_; }
    void taskTerminated(int abortType);

    static int comSpeedExpanded(int comSpeed);
    static std::uint32_t Ckhsum_calc(int length, std::uint32_t address, const std::uint8_t* data);
    bool GetFrame(std::uint8_t& code, int timeoutMs);
    bool SendEndFrame();
    bool ArePIDsOK(char letter, std::uint16_t devicePid);
    // The information text of a radio-line unit from its identity data (from byte 1 on).
    static std::string VorskInfo(const std::uint8_t* p, int size, bool plain = false);

private:
    // How a device failed an answer the engine waited for.
    enum AnswerFault { kAnswerNone, kAnswerRefused, kAnswerGarbled, kAnswerMissing };

    void Report(const std::string& text, int type);
    void EnableTimer(int timer, bool on);
    void DisableAllTimers();
    bool Ask(const std::string& text);
    void EndWithError(int code, int abortType);
    void StartRadioLine();
    void SetBootLine(int rate);
    void SetBaseLine();

    // The step machines, one per timer.
    void SearchTick();
    void HandshakeTick();
    void HandshakeStep();
    void SpeedStep();
    void EchoStep();
    void JoinStep();
    void UploadRun();
    void UploadEnd();
    bool UploadWaitsForAnswer() const;
    void NoteBlockFault(const std::uint8_t* answer);
    std::string BlockFailure() const;
    std::string SpeedFailure() const;
    // The device's own limits, when the profile heeds them; null otherwise.
    const products::DeviceLimit* DeviceLimit() const;
    void RadioTick();
    int RadioStep();
    int Identify(int unit, std::uint16_t& pid, std::string& info);
    void RadioUnitFound(int unit);
    void RadioEnd(int code, int abortType);
    void RadioRestart();

    IBootLoaderEvents* events_ = nullptr;
    const EngineProfile* profile_ = &EngineProfile::Loader();
    bool errorInHandshake_ = false;
    std::string errorDescription_;
    PageClass image_;
    LoaderPort port_;
    MWClient link_;

    bool timers_[4] {};
    bool running_ = false;
    bool serialTask_ = false;
    bool abortRequest_ = false;
    int lastCode_ = 0;
    std::uint16_t devPid_ = 0;
    bool runAgain_ = false;
    bool dataStarted_ = false;
    bool checkOnly_ = false;

    // Search.
    bool firstTick_ = false;
    bool detected_ = false;
    int rateIndex_ = 0;

    // Handshake (H) and speed change (S).
    int h_ = 0;
    int s_ = 0;
    int h0Ticks_ = 0;
    int goodAnswers_ = 0;
    int speedTicks_ = 0;
    int chosenRate_ = 9600;
    int speedWait_ = 0;
    int speedRefusals_ = 0;
    AnswerFault speedFault_ = kAnswerNone;

    // Data phase.
    int upload_ = 0;
    int totalPages_ = 0;
    int frameCount_ = 0;
    bool authFrame_ = false;
    bool looping_ = false;
    PageClass::Frame unit_;
    std::vector<std::uint8_t> authData_;
    std::string dataFrame_;
    AnswerFault blockFault_ = kAnswerNone; // of the unit being sent
    int frameBudget_ = 0;
    int etxWait_ = 0;
    int ackWait_ = 0;
    int endAnswer_ = 0;
    int endBudget_ = 0;
    struct Limits {
        int budget, etx, ack, firstAck;
    } limits_ {};

    // Radio line.
    int radio_ = 0;
    std::uint16_t basePid_ = 0;
    std::uint16_t readerPid_ = 0;
    std::string baseInfo_;
    std::string readerInfo_;
    int target_ = 0;
    bool pending_ = false;
    int pendingLength_ = 0;
    const std::uint8_t* pendingData_ = nullptr;
    std::string pendingName_;
    std::string lastName_;
    int failures_ = 0;
    int restarts_ = 0;
};

} // namespace BootLoaderEngineNamespace
