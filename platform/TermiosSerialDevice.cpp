/*
 * Implements the serial device on Linux terminals. TermiosSerialBackend::Open turns a port name
 * into a device path through the port map, and OpenPath opens it non-blocking, locks it, makes it
 * raw and records its settings. Read and Write loop over non-blocking read and write, waiting in
 * poll until the Windows-style time-outs stored in timeouts_ run out. Write also records in
 * lineFreeUs_ when the line should finish sending at the configured rate, and ClearError reports
 * an output queue from that estimate even when the driver already took the bytes.
 */
#include "platform/TermiosSerialDevice.h"

#include "platform/PortMap.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace platform {
namespace {

std::int64_t MonotonicMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Remaining ms to a deadline for poll(); -1 waits without limit.
int Remaining(std::int64_t deadline)
{
    // A negative deadline means no limit; a passed deadline gives 0, and a distant one is capped
    // at INT_MAX for poll.
    if (deadline < 0)
        return -1;
    const std::int64_t left = deadline - MonotonicMs();
    if (left <= 0)
        return 0;
    return left > INT_MAX ? INT_MAX : static_cast<int>(left);
}

std::int64_t MonotonicUs()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

int BitsPerCharacter(const LineSettings& s)
{
    // Counts a start bit, the data bits, an optional parity bit and the stop bits, with 1.5 and 2
    // stop bits both counted as 2; 8N1 gives 10.
    return 1 + s.dataBits + (s.parity != kParityNone ? 1 : 0) + (s.stopBits == kStopOne ? 1 : 2);
}

std::int64_t Deadline(std::uint32_t multiplier, std::uint32_t constant, int count, std::int64_t start)
{
    // With multiplier 10, constant 100 and 5 bytes the limit is 150 ms after start; a total of 0
    // means no limit (-1).
    const std::int64_t total = static_cast<std::int64_t>(multiplier) * count + constant;
    return total > 0 ? start + total : -1;
}

SerialOpenStatus StatusForOpenError(int error)
{
    // Missing devices and empty slots become NotPresent, a port in use Busy, anything else
    // Failure.
    switch (error) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
    case EIO: // a legacy UART slot without hardware
        return SerialOpenStatus::NotPresent;
    case EBUSY:
    case EWOULDBLOCK:
        return SerialOpenStatus::Busy;
    default:
        return SerialOpenStatus::Failure;
    }
}

SerialOpenResult Failed(SerialOpenStatus status, int error)
{
    SerialOpenResult result;
    result.status = status;
    result.error = error;
    return result;
}

struct StandardRate {
    int baud;
    speed_t code;
};

// Rates with a standard termios code; SetLineSettings hands any other rate to SetTermiosBaud.
constexpr StandardRate kRates[] = {
    {50, B50}, {75, B75}, {110, B110}, {134, B134}, {150, B150}, {200, B200}, {300, B300},
    {600, B600}, {1200, B1200}, {1800, B1800}, {2400, B2400}, {4800, B4800}, {9600, B9600},
    {19200, B19200}, {38400, B38400}, {57600, B57600}, {115200, B115200}, {230400, B230400},
    {460800, B460800}, {500000, B500000}, {576000, B576000}, {921600, B921600},
    {1000000, B1000000}, {1152000, B1152000}, {1500000, B1500000}, {2000000, B2000000},
};

bool IsNotSupportedByDevice(int error)
{
    // Error numbers with which a device rejects an operation it does not have; SetModemLine treats
    // them as success.
    return error == ENOTTY || error == EINVAL || error == ENOTSUP || error == EOPNOTSUPP;
}

} // namespace

SerialOpenResult TermiosSerialDevice::OpenPath(const std::string& path, std::string_view name)
{
    // An empty path, from a port number without a device, is reported as a missing device.
    if (path.empty())
        return Failed(SerialOpenStatus::NotPresent, ENOENT);
    // O_NONBLOCK makes every later read and write return at once, so Read and Write do their own
    // waiting with poll; O_NOCTTY keeps the port from becoming the controlling terminal.
    const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        return Failed(StatusForOpenError(error), error);
    }
    // A file that is not a terminal is closed and refused with ENOTTY.
    if (!isatty(fd)) {
        close(fd);
        return Failed(SerialOpenStatus::Failure, ENOTTY);
    }
    // flock keeps out our own kind (also root); TIOCEXCL keeps out other programs.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        close(fd);
        // Another holder of the lock shows as EWOULDBLOCK and maps to Busy.
        return Failed(error == EWOULDBLOCK ? SerialOpenStatus::Busy : SerialOpenStatus::Failure, error);
    }
    ioctl(fd, TIOCEXCL);

    termios tio {};
    if (tcgetattr(fd, &tio) != 0) {
        const int error = errno;
        // The exclusive flag is cleared before closing, as in the destructor.
        ioctl(fd, TIOCNXCL);
        close(fd);
        return Failed(SerialOpenStatus::Failure, error);
    }
    // Raw at once, so nothing is echoed or translated before the line is configured.
    // VMIN 1 makes an empty non-blocking read EAGAIN rather than a 0 that looks like
    // a hang-up.
    cfmakeraw(&tio);
    tio.c_cflag |= CLOCAL | CREAD;
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;
    tcsetattr(fd, TCSANOW, &tio);
    // A fresh port starts with nothing received, as a real one does (a pseudo-terminal
    // held open by its other side keeps what came while nobody listened). What an
    // earlier handle wrote stays queued: a real port drains it on close, and a reader
    // on a pseudo-terminal may not have taken it yet.
    tcflush(fd, TCIFLUSH);

    // settings_ is filled from the port so GetLineSettings has values before any SetLineSettings;
    // the rate comes from termios2 and keeps the default when it reads as 0 or fails.
    std::unique_ptr<TermiosSerialDevice> device(new TermiosSerialDevice(fd, std::string(name)));
    int baud = 0;
    if (GetTermiosBaud(fd, baud) && baud > 0)
        device->settings_.baud = baud;
    // These bits are read from tio after cfmakeraw, which sets 8 data bits and no parity, so only
    // the stop bits and the rate reflect the port's earlier state.
    const tcflag_t size = tio.c_cflag & CSIZE;
    device->settings_.dataBits = size == CS5 ? 5 : size == CS6 ? 6 : size == CS7 ? 7 : 8;
    device->settings_.stopBits = (tio.c_cflag & CSTOPB) ? kStopTwo : kStopOne;
    // CMSPAR selects sticky parity: with PARODD it is mark, without it space, the same encoding
    // SetLineSettings writes.
    device->settings_.parity = !(tio.c_cflag & PARENB) ? kParityNone
                               : (tio.c_cflag & CMSPAR) ? ((tio.c_cflag & PARODD) ? kParityMark : kParitySpace)
                               : (tio.c_cflag & PARODD) ? kParityOdd
                                                        : kParityEven;
    SerialOpenResult result;
    result.status = SerialOpenStatus::Ok;
    result.device = std::move(device);
    return result;
}

TermiosSerialDevice::TermiosSerialDevice(int fd, std::string name) : fd_(fd), name_(std::move(name))
{
}

TermiosSerialDevice::~TermiosSerialDevice()
{
    // The exclusive flag outlives this descriptor when others hold the terminal.
    ioctl(fd_, TIOCNXCL);
    close(fd_);
}

// Stores the error in lastError_ and errno and gives false, so callers can return its result
// directly.
bool TermiosSerialDevice::Fail(int error)
{
    lastError_ = error;
    errno = error;
    return false;
}

bool TermiosSerialDevice::GetLineSettings(LineSettings& settings)
{
    termios tio {};
    // The terminal is queried only to notice a failed device; the settings handed back are the
    // stored settings_, not decoded from tio.
    if (tcgetattr(fd_, &tio) != 0)
        return Fail(errno);
    settings = settings_;
    return true;
}

bool TermiosSerialDevice::SetLineSettings(const LineSettings& s)
{
    // Invalid settings are refused before the terminal is touched, which also keeps dataBits - 5 a
    // valid index into kSizes.
    if (!IsValidLineSettings(s))
        return Fail(EINVAL);
    termios tio {};
    if (tcgetattr(fd_, &tio) != 0)
        return Fail(errno);
    cfmakeraw(&tio);
    // Turns off input parity checks, software flow control, parity marking and bit stripping, and
    // below hardware flow control, so bytes pass unchanged; breaks are ignored.
    tio.c_iflag &= ~static_cast<tcflag_t>(INPCK | IXON | IXOFF | IXANY | PARMRK | ISTRIP);
    tio.c_iflag |= IGNBRK;
    tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    tio.c_cflag |= CLOCAL | CREAD;
    constexpr tcflag_t kSizes[] = {CS5, CS6, CS7, CS8};
    // dataBits 5 to 8 selects index 0 to 3.
    tio.c_cflag |= kSizes[s.dataBits - 5];
    switch (s.parity) {
    case kParityOdd: tio.c_cflag |= PARENB | PARODD; break;
    case kParityEven: tio.c_cflag |= PARENB; break;
    case kParityMark: tio.c_cflag |= PARENB | CMSPAR | PARODD; break;
    case kParitySpace: tio.c_cflag |= PARENB | CMSPAR; break;
    default: break;
    }
    if (s.stopBits != kStopOne)
        tio.c_cflag |= CSTOPB; // with 5 data bits the UART sends 1.5
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;

    // A standard rate goes into tio with the other flags; any other rate is written by
    // SetTermiosBaud after tcsetattr, so tcsetattr cannot overwrite it.
    bool standard = false;
    for (const StandardRate& rate : kRates) {
        if (rate.baud == s.baud) {
            cfsetispeed(&tio, rate.code);
            cfsetospeed(&tio, rate.code);
            standard = true;
            break;
        }
    }
    if (tcsetattr(fd_, TCSANOW, &tio) != 0)
        return Fail(errno);
    if (!standard && !SetTermiosBaud(fd_, s.baud))
        return Fail(errno);
    // settings_ changes only after the device accepted everything; the modem-line results do not
    // affect the return value.
    settings_ = s;
    // The line comes up with DTR and RTS raised.
    SetModemLine(TIOCM_DTR, true);
    SetModemLine(TIOCM_RTS, true);
    return true;
}

bool TermiosSerialDevice::SetTimeouts(const SerialTimeouts& timeouts)
{
    // Time-outs are only stored; Read and Write apply them on each call.
    timeouts_ = timeouts;
    return true;
}

int TermiosSerialDevice::Read(void* buffer, int count)
{
    if (count <= 0)
        return 0;
    auto* out = static_cast<unsigned char*>(buffer);
    const SerialTimeouts& t = timeouts_;
    // kReadReturnImmediately disables the interval limit too, so noInterval covers both it and 0.
    const bool immediate = t.readIntervalMs == SerialTimeouts::kReadReturnImmediately;
    const bool noInterval = t.readIntervalMs == 0 || immediate;
    const std::int64_t start = MonotonicMs();
    const std::int64_t deadline = Deadline(t.readTotalMultiplierMs, t.readTotalConstantMs, count, start);
    int got = 0;
    // Meaningful only once got is above 0, which is the only case the interval check uses it.
    std::int64_t lastByte = 0;
    // Set by a poll that reported hang-up or error without input, so the next EAGAIN from read
    // ends the call instead of polling again.
    bool hungUp = false;
    for (;;) {
        const ssize_t n = read(fd_, out + got, static_cast<std::size_t>(count - got));
        if (n > 0) {
            got += static_cast<int>(n);
            lastByte = MonotonicMs();
            if (got == count)
                return got;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0 || errno != EAGAIN || hungUp) {
            if (n < 0 && errno == EAGAIN)
                errno = EIO; // poll saw a hang-up yet read has nothing: do not spin
            // 0 from a terminal in this mode is a hang-up; EIO: the other end or the
            // device is gone. Bytes already read are delivered first.
            lastError_ = n == 0 ? EIO : errno;
            if (got > 0)
                return got;
            errno = lastError_;
            return -1;
        }
        // In return-immediately mode without a total limit, the first empty read returns what was
        // gathered, possibly 0; with a total limit it waits until the first byte comes or the
        // deadline passes.
        if (immediate && (deadline < 0 || got > 0))
            return got;
        // Example: total limit 500 ms, interval 50 ms, last byte 30 ms ago and 200 ms left: poll
        // waits min(200, 20) = 20 ms.
        int wait = Remaining(deadline);
        if (deadline >= 0 && wait == 0)
            return got;
        if (!noInterval && got > 0) {
            const int interval = Remaining(lastByte + t.readIntervalMs);
            if (interval == 0)
                return got;
            wait = wait < 0 ? interval : std::min(wait, interval);
        }
        pollfd p {fd_, POLLIN, 0};
        const int ready = poll(&p, 1, wait);
        if (ready < 0 && errno != EINTR) {
            lastError_ = errno;
            return got > 0 ? got : -1;
        }
        hungUp = ready > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) && !(p.revents & POLLIN);
        // On a time-out the limits above decide; on POLLIN, POLLHUP or POLLERR the
        // next read tells which.
    }
}

// Estimates the characters the line still has to send: microseconds left until lineFreeUs_ divided
// by one character's time, rounded up. At 9600 baud 8N1 a character takes 1041 us, so 2000 us left
// gives 2.
int TermiosSerialDevice::UnsentByRate() const
{
    const std::int64_t left = lineFreeUs_ - MonotonicUs();
    if (left <= 0 || settings_.baud <= 0)
        return 0;
    const std::int64_t usPerChar = 1'000'000LL * BitsPerCharacter(settings_) / settings_.baud;
    // The divisor is kept at least 1 for rates so high that a character takes under a microsecond.
    return static_cast<int>((left + usPerChar - 1) / std::max<std::int64_t>(usPerChar, 1));
}

int TermiosSerialDevice::Write(const void* data, int count)
{
    if (count <= 0)
        return 0;
    // Sending time is added after the later of now and the previous end, so back-to-back writes
    // queue up: 10 bytes at 9600 8N1 add 10416 us.
    if (settings_.baud > 0) {
        const std::int64_t wire = 1'000'000LL * BitsPerCharacter(settings_) * count / settings_.baud;
        lineFreeUs_ = std::max(lineFreeUs_, MonotonicUs()) + wire;
    }
    const auto* in = static_cast<const unsigned char*>(data);
    const std::int64_t deadline =
        Deadline(timeouts_.writeTotalMultiplierMs, timeouts_.writeTotalConstantMs, count, MonotonicMs());
    int done = 0;
    while (done < count) {
        const ssize_t n = write(fd_, in + done, static_cast<std::size_t>(count - done));
        if (n > 0) {
            done += static_cast<int>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN) {
            lastError_ = errno;
            return -1;
        }
        const int wait = Remaining(deadline);
        // Only a passed deadline returns a short count; without a write limit Remaining gives -1
        // and poll waits until the device can take more.
        if (wait == 0)
            return done;
        pollfd p {fd_, POLLOUT, 0};
        const int ready = poll(&p, 1, wait);
        if (ready < 0 && errno != EINTR) {
            lastError_ = errno;
            return -1;
        }
        // An error or hang-up without writability ends the call with -1 and EIO, even when some
        // bytes were already written.
        if (ready > 0 && (p.revents & (POLLERR | POLLHUP | POLLNVAL)) && !(p.revents & POLLOUT)) {
            lastError_ = EIO;
            errno = EIO;
            return -1;
        }
    }
    return done;
}

bool TermiosSerialDevice::SetModemLine(int bit, bool on)
{
    // TIOCMBIS raises and TIOCMBIC lowers the modem bits given in bit.
    if (ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &bit) == 0)
        return true;
    // A pseudo-terminal has no modem lines; that is not the caller's failure.
    if (IsNotSupportedByDevice(errno))
        return true;
    return Fail(errno);
}

bool TermiosSerialDevice::SetDtr(bool on)
{
    return SetModemLine(TIOCM_DTR, on);
}

bool TermiosSerialDevice::SetRts(bool on)
{
    return SetModemLine(TIOCM_RTS, on);
}

bool TermiosSerialDevice::Purge(int flags)
{
    const bool rx = flags & kPurgeRx;
    const bool tx = flags & kPurgeTx;
    if (!rx && !tx)
        return true;
    // Chooses one tcflush mode for input, output or both; flags with neither bit do nothing.
    if (tcflush(fd_, rx && tx ? TCIOFLUSH : rx ? TCIFLUSH : TCOFLUSH) != 0)
        return Fail(errno);
    // Dropping output also drops the estimated sending time, so ClearError then reports only what
    // the driver still holds.
    if (tx)
        lineFreeUs_ = 0;
    return true;
}

bool TermiosSerialDevice::ClearError(SerialStatus* status)
{
    SerialStatus s;
    int n = 0;
    // A failed input-size query fails the call; a failed output-size query leaves 0, and the rate
    // estimate alone decides the output queue.
    if (ioctl(fd_, FIONREAD, &n) != 0)
        return Fail(errno);
    s.inQueue = n;
    n = 0;
    if (ioctl(fd_, TIOCOUTQ, &n) == 0)
        s.outQueue = n;
    s.outQueue = std::max(s.outQueue, UnsentByRate());
    if (status)
        *status = s;
    return true;
}

bool TermiosSerialDevice::WaitForInput(int ms)
{
    pollfd p {fd_, POLLIN, 0};
    int ready;
    do
        ready = poll(&p, 1, ms < 0 ? 0 : ms);
    while (ready < 0 && errno == EINTR);
    // A hang-up or error counts as input: the next read reports it.
    return ready > 0;
}

SerialOpenResult TermiosSerialBackend::Open(std::string_view portName)
{
    const int number = PortNumberFromName(portName);
    // A name the port map does not know yields 0 and NotPresent without touching any device.
    if (number == 0)
        return Failed(SerialOpenStatus::NotPresent, ENOENT);
    return TermiosSerialDevice::OpenPath(PortDevicePath(number), portName);
}

} // namespace platform
