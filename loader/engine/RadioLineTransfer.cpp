// Images of the radio line, sent through the base's link (Timer4).
#include "loader/engine/BootLoaderEngine.h"

#include "loader/engine/LoaderErrors.h"

#include <algorithm>
#include <cstdio>

namespace BootLoaderEngineNamespace {
namespace {

// The radio upload states. R0 resets, R1 asks the base, R2 asks the reader and R3 sends the "Mir"
// command. R4 begins a unit, R5 sends its data in chunks, and R6 ends the units and finishes.
enum R { R0 = 0, R1, R2, R3, R4, R5, R6 };

constexpr int kQuery = 8;
constexpr int kBeginUnit = 16;
constexpr int kEndUnit = 0;
constexpr int kBase = 0;
constexpr int kReader = 1;
// Answers are awaited 50 ms while asking identities and 350 ms once the transfer starts.
constexpr int kQueryTimeoutMs = 50;
constexpr int kTransferTimeoutMs = 350;
// Failures in a row that are still tolerated.
constexpr int kMaxFailures = 21;
// Restarts of the upload after a unit refused a block; a unit that refuses every time
// would otherwise be sent the image for ever.
constexpr int kMaxRestarts = 3;

// Bases that may carry a reader. A reader image is refused unless the base is one of these.
constexpr std::uint16_t kBaseCradlePids[] = {0x4311, 0x4D11, 0x4F01};
constexpr std::uint16_t kReaderImagePids[] = {0x4D01, 0x4F11};
// The PIDs reported when a unit answers with the placeholder text instead of an identity.
constexpr std::uint16_t kPlaceholderBasePid = 0x4F01;
constexpr std::uint16_t kPlaceholderReaderPid = 0x4D01;

template <std::size_t N>
bool In(const std::uint16_t (&set)[N], std::uint16_t pid)
{
    return std::find(std::begin(set), std::end(set), pid) != std::end(set);
}

bool IsLeap(int year)
{
    // The Gregorian rule: 2000 is a leap year, 1900 is not.
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// Checks the day against the month's length, allowing 29 February only in leap years. For example,
// 29/2/23 is rejected.
bool IsDate(int day, int month, int year)
{
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1)
        return false;
    return day <= kDays[month - 1] + (month == 2 && IsLeap(year) ? 1 : 0);
}

} // namespace

// Builds the text from an identity. p[0] and p[1] are the PID, p[2] to p[4] the day, month and
// year, p[5] and p[6] the rewrite count, and p[7] and p[8] the numbers shown after "W" and "Y".
// The name runs from p[9] to the first zero or the end.
std::string TBootLoaderEngine::VorskInfo(const std::uint8_t* p, int size, bool plain)
{
    if (size < 9)
        return {};
    // Plain: one line, the pieces joined by " - ", numbers as they are.
    const char* const breakText = plain ? " - " : "\r\n";
    std::string text;
    if (IsDate(p[2], p[3], p[4])) {
        char date[16];
        // The non-plain form prints the year modulo 100 with two digits. For example, 5, 3, 124
        // gives "05/03/24", while the plain form gives "5/3/124".
        std::snprintf(date, sizeof date, plain ? "%d/%d/%d" : "%02d/%02d/%02d", p[2], p[3], plain ? p[4] : p[4] % 100);
        text.append("Last update ").append(date).append(breakText);
    }
    // Little-endian. For example, p[5] = 0x2C and p[6] = 1 give 300.
    const int rewrites = p[5] + 256 * p[6];
    if (rewrites > 0)
        text.append("Number of Rewrite ").append(std::to_string(rewrites)).append(breakText);
    text.append("Y ").append(std::to_string(p[8])).append(" W ").append(std::to_string(p[7]));
    const std::uint8_t* name = p + 9;
    const std::uint8_t* end = std::find(name, p + size, 0);
    text.append(" ").append(name, end);
    if (!plain)
        text.append("\r\n");
    return text;
}

// Sends the query with empty text and polls the answer. The first answer byte is skipped, the PID
// is taken big-endian from the next two, and the rest is turned into the info text.
int TBootLoaderEngine::Identify(int unit, std::uint16_t& pid, std::string& info)
{
    int result = link_.SendCommand("", kQuery, unit);
    if (result != MWClient::kOk)
        return result;
    std::vector<std::uint8_t> data;
    result = link_.Poll(data, unit);
    if (result != MWClient::kOk)
        return result;
    const std::string placeholder = unit == kBase ? "______?" : "___gun?";
    // The answer matches when it is one byte longer than the placeholder and everything after its
    // first byte equals the placeholder.
    if (data.size() == placeholder.size() + 1 && std::equal(placeholder.begin(), placeholder.end(), data.begin() + 1)) {
        pid = unit == kBase ? kPlaceholderBasePid : kPlaceholderReaderPid;
        info.clear();
        return MWClient::kOk;
    }
    // An identity shorter than its fixed fields is not one.
    if (data.size() < 10)
        return MWClient::kMalformed;
    pid = static_cast<std::uint16_t>(data[1] << 8 | data[2]);
    info = VorskInfo(data.data() + 1, static_cast<int>(data.size()) - 1, profile_->plainUnitInfo);
    if (profile_->unitInfoApart && !info.empty())
        ShowMessage(info);
    return MWClient::kOk;
}

// Starts the upload to the given unit from the image's first frame. Whether the message or the
// progress range comes first depends on unitInfoApart.
void TBootLoaderEngine::RadioUnitFound(int unit)
{
    target_ = unit;
    image_.RewindFrames();
    totalPages_ = image_.GetTotalPages();
    if (profile_->unitInfoApart) {
        // The unit's information went out as it came.
        if (events_)
            events_->OnProgressRange(1, totalPages_);
        ShowMessage(profile_->upgrading);
    } else {
        ShowMessage((unit == kBase ? baseInfo_ : readerInfo_) + profile_->upgrading);
        if (events_)
            events_->OnProgressRange(1, totalPages_);
    }
    setCaption("Device upgrading");
    dataStarted_ = true;
    if (events_)
        events_->OnDownloadStarted();
}

void TBootLoaderEngine::RadioEnd(int code, int abortType)
{
    EndWithError(code, abortType);
}

// Only the image is sent again. The units are not asked again, and target_ stays as it was.
void TBootLoaderEngine::RadioRestart()
{
    image_.RewindFrames();
    pending_ = false;
    radio_ = R4;
}

// Runs one step of the state in radio_. A return of 0 means the step went ahead or is waiting
// without error; any other value is a link result that RadioTick judges.
int TBootLoaderEngine::RadioStep()
{
    switch (radio_) {
    case R0:
        basePid_ = readerPid_ = 0;
        failures_ = restarts_ = 0;
        link_.SetTimeout(kQueryTimeoutMs);
        image_.RewindFrames();
        pending_ = false;
        lastName_.clear();
        target_ = kBase;
        radio_ = R1;
        return 0;
    case R1: {
        const int result = Identify(kBase, basePid_, baseInfo_);
        // The state stays R1, so the same question is sent on the next tick.
        if (result == MWClient::kTimeout)
            return 0; // asked again next tick
        if (result != MWClient::kOk)
            return result;
        if (checkOnly_) {
            // A check ends here: the base answered, nothing is written.
            taskTerminated(ABORT_NONE);
            return 0;
        }
        const std::uint16_t imagePid = image_.GetPid();
        // A reader image goes through the base, so the base must be a cradle before the reader is
        // searched for.
        if (In(kReaderImagePids, imagePid)) {
            if (!In(kBaseCradlePids, basePid_)) {
                RadioEnd(ERR_NOT_CRADLE, ABORT_DEVICE);
                return 0;
            }
            ShowMessage(profile_->searchingRadio);
            radio_ = R2;
            return 0;
        }
        // A base image must carry the base's own PID. The one exception is an image with PID
        // 0x4301 on a base that reports 0x4F01.
        if (basePid_ != imagePid && !(imagePid == 0x4301 && basePid_ == 0x4F01)) {
            RadioEnd(ERR_NOT_COMPATIBLE, ABORT_DEVICE);
            return 0;
        }
        readerPid_ = basePid_;
        link_.SetTimeout(kTransferTimeoutMs);
        RadioUnitFound(kBase);
        radio_ = R4;
        return 0;
    }
    case R2: {
        const int result = Identify(kReader, readerPid_, readerInfo_);
        if (result == MWClient::kTimeout)
            return 0;
        if (result != MWClient::kOk)
            return result;
        if (readerPid_ != image_.GetPid()) {
            RadioEnd(ERR_NOT_COMPATIBLE, ABORT_DEVICE);
            return 0;
        }
        RadioUnitFound(kReader);
        // For these PIDs the R3 command is skipped.
        if (basePid_ == 0x4F01 || readerPid_ == 0x4D01) {
            link_.SetTimeout(kTransferTimeoutMs);
            radio_ = R4;
        } else {
            radio_ = R3;
        }
        return 0;
    }
    // The timeout changes only on success. A failure leaves the state at R3 to be tried again.
    case R3: {
        const int result = link_.SendCommand("Mir", kQuery, kBase);
        if (result == MWClient::kOk) {
            link_.SetTimeout(kTransferTimeoutMs);
            radio_ = R4;
        }
        return result;
    }
    case R4: {
        // A frame stays pending across ticks until all its bytes are sent, so a failed begin
        // command is resent with the same name.
        if (!pending_) {
            PageClass::Frame frame;
            if (!image_.GetNextFrame(0, frame)) {
                radio_ = R6;
                return 0;
            }
            pending_ = true;
            pendingLength_ = frame.length;
            pendingData_ = frame.data;
            pendingName_ = frame.name;
        }
        const int result = link_.SendCommand(pendingName_, kBeginUnit, target_);
        if (result == MWClient::kOk) {
            lastName_ = pendingName_;
            radio_ = R5;
        }
        return result;
    }
    case R5: {
        // For example, 1000 bytes with a MaxData of 240 go out as 240, 240, 240, 240 and 40.
        const int chunk = std::min(pendingLength_, link_.MaxData());
        const int result = link_.SendData(pendingData_, chunk, target_);
        if (result == MWClient::kOk) {
            pendingLength_ -= chunk;
            pendingData_ += chunk;
            showPercentage(image_.GetPagesDone(pendingLength_));
            if (pendingLength_ <= 0) {
                pending_ = false;
                radio_ = R4;
            }
        }
        return result;
    }
    case R6: {
        // Units are ended counting target_ down. For a reader target (1) the reader is ended
        // first, then the base (0); at -1 the task finishes. A check finishes without ending any
        // unit.
        if (target_ < 0 || checkOnly_) {
            EnableTimer(kTimer4, false);
            radio_ = R0;
            // A stop by the user is no failure: it shows no error box.
            const int code = lastCode_;
            if (code != ABORT_NONE && code != ABORT_USER)
                ShowError(ERR_PROGRAMMING_FAILURE);
            taskTerminated(code);
            return 0;
        }
        const int result = link_.SendCommandRetry(lastName_, kEndUnit, target_);
        // target_ moves on whatever the result, so each unit gets one end command.
        --target_;
        return result;
    }
    default: return 0;
    }
}

// An abort request sends the machine to R6 first. The step's result is then judged by the state it
// ran in, not the state it left.
void TBootLoaderEngine::RadioTick()
{
    if (abortRequest_)
        radio_ = R6;
    const int state = radio_;
    const int result = RadioStep();
    // If the step ended the task or stopped the timer, its result is not judged.
    if (!running_ || !TimerEnabled(kTimer4))
        return;
    const bool uploading = state == R4 || state == R5;
    switch (result) {
    case 0:
        failures_ = 0;
        // The line is free and the answer in: the next step need not wait for a tick.
        runAgain_ = uploading || state == R6;
        return;
    // These results neither count as failures nor reset the failure count.
    case 2:
    case 3:
    case 4: return;
    // During the upload, each restart is counted. With kMaxRestarts at 3, restarts 1 to 3 resend
    // the image, and the fourth ends the task.
    case 5:
    case 11:
        if (uploading) {
            // The unit dropped what it had: start the image again, a few times at most.
            if (++restarts_ > kMaxRestarts) {
                RadioEnd(result == 11 ? ERR_FLASH_WRITE : ERR_PROGRAMMING_FAILURE, ABORT_TRANSFER);
                return;
            }
            RadioRestart();
            return;
        }
        if (state != R6)
            return; // before the units are known: ask again
        break;
    case 23: RadioEnd(ERR_OUT_OF_FLASH, ABORT_TRANSFER); return;
    case 24: RadioEnd(ERR_FLASH_WRITE, ABORT_TRANSFER); return;
    default: break;
    }
    // failures_ reaches 21 after 21 failures in a row, so the 22nd consecutive failure ends the
    // transfer.
    if (failures_ >= kMaxFailures) {
        RadioEnd(ERR_PROGRAMMING_FAILURE, ABORT_TRANSFER);
        return;
    }
    ++failures_;
}

} // namespace BootLoaderEngineNamespace
