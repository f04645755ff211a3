/*
 * Simulates serial ports in memory for tests. FakeSerialBackend keeps one shared FakeSerialPort
 * per upper-cased name. On Open it checks the port's fault flags and hands out a FakeSerialDevice
 * bound to that port. The device's calls take the port's mutex and read or change the same fields
 * the test drives through the port's setters. Fed bytes wait in input_ until Read takes them.
 * Written bytes collect in written_ and, once the lock is released, go to the responders, whose
 * answers are fed back. Vanish makes open devices fail with EIO until SetPresent(true).
 */
#include "platform/FakeSerialDevice.h"

#include "platform/Clock.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace platform {
namespace {

// Folds only ASCII a to z to upper case and drops one trailing colon, so "com3:" and "COM3" both
// give the key "COM3".
std::string UpperName(std::string_view name)
{
    std::string out(name);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
    if (!out.empty() && out.back() == ':')
        out.pop_back();
    return out;
}

SerialOpenResult Outcome(SerialOpenStatus status, int error)
{
    SerialOpenResult result;
    result.status = status;
    result.error = error;
    return result;
}

} // namespace

// ---------------------------------------------------------------- FakeSerialPort

FakeSerialPort::FakeSerialPort(std::string name) : name_(std::move(name))
{
}

void FakeSerialPort::Feed(std::string_view bytes)
{
    {
        std::lock_guard lock(mutex_);
        input_.append(bytes);
    }
    // Notifies after the lock is released, so a reader woken in Read or WaitForInput can take the
    // mutex at once; bytes are appended, so answers queue behind unread input.
    fed_.notify_all();
}

std::string FakeSerialPort::Written() const
{
    std::lock_guard lock(mutex_);
    return written_;
}

std::string FakeSerialPort::TakeWritten()
{
    std::lock_guard lock(mutex_);
    std::string out;
    // Swapping hands back everything written and leaves the record empty, so the next Written
    // shows only later writes.
    out.swap(written_);
    return out;
}

std::size_t FakeSerialPort::PendingInput() const
{
    std::lock_guard lock(mutex_);
    return input_.size();
}

void FakeSerialPort::SetResponder(Responder responder)
{
    std::lock_guard lock(mutex_);
    responder_ = std::move(responder);
}

void FakeSerialPort::SetLineResponder(LineResponder responder)
{
    std::lock_guard lock(mutex_);
    lineResponder_ = std::move(responder);
    // Drops any partial line, so a new line responder only sees lines begun after it was set.
    lineBuffer_.clear();
}

LineSettings FakeSerialPort::Settings() const
{
    std::lock_guard lock(mutex_);
    return settings_;
}

std::vector<LineSettings> FakeSerialPort::SettingsHistory() const
{
    std::lock_guard lock(mutex_);
    return history_;
}

SerialTimeouts FakeSerialPort::Timeouts() const
{
    std::lock_guard lock(mutex_);
    return timeouts_;
}

bool FakeSerialPort::Dtr() const
{
    std::lock_guard lock(mutex_);
    return dtr_;
}

bool FakeSerialPort::Rts() const
{
    std::lock_guard lock(mutex_);
    return rts_;
}

bool FakeSerialPort::IsOpen() const
{
    std::lock_guard lock(mutex_);
    return open_;
}

int FakeSerialPort::OpenCount() const
{
    std::lock_guard lock(mutex_);
    return openCount_;
}

int FakeSerialPort::PurgeCount() const
{
    std::lock_guard lock(mutex_);
    return purgeCount_;
}

void FakeSerialPort::SetPresent(bool present)
{
    std::lock_guard lock(mutex_);
    present_ = present;
    // Only a true value clears vanished_: after Vanish, SetPresent(true) lets open devices work
    // and the port open again, while SetPresent(false) on its own leaves open devices working.
    if (present)
        vanished_ = false;
}

void FakeSerialPort::SetBusy(bool busy)
{
    std::lock_guard lock(mutex_);
    busy_ = busy;
}

void FakeSerialPort::FailOpen(int error)
{
    std::lock_guard lock(mutex_);
    openError_ = error;
}

void FakeSerialPort::FailLineSettings(bool fail)
{
    std::lock_guard lock(mutex_);
    failSettings_ = fail;
}

void FakeSerialPort::RefuseBaudsAbove(int maxBaud)
{
    std::lock_guard lock(mutex_);
    maxBaud_ = maxBaud;
}

void FakeSerialPort::LimitWrites(int maxBytesPerWrite)
{
    std::lock_guard lock(mutex_);
    writeLimit_ = maxBytesPerWrite;
}

void FakeSerialPort::Vanish()
{
    {
        std::lock_guard lock(mutex_);
        vanished_ = true;
        present_ = false;
    }
    // Wakes reads and waits that block in real time, so they see vanished_ and end with EIO or
    // true.
    fed_.notify_all();
}

void FakeSerialPort::SetRealTimeReads(bool on)
{
    std::lock_guard lock(mutex_);
    realTimeReads_ = on;
}

// ---------------------------------------------------------------- FakeSerialDevice

FakeSerialDevice::FakeSerialDevice(std::shared_ptr<FakeSerialPort> port) : port_(std::move(port))
{
}

FakeSerialDevice::~FakeSerialDevice()
{
    std::lock_guard lock(port_->mutex_);
    // Closing the handle clears open_, which Open otherwise refuses with Busy; the port itself
    // lives on through the backend's shared pointer.
    port_->open_ = false;
}

bool FakeSerialDevice::GetLineSettings(LineSettings& settings)
{
    std::lock_guard lock(port_->mutex_);
    if (port_->vanished_) {
        lastError_ = errno = EIO;
        return false;
    }
    settings = port_->settings_;
    return true;
}

bool FakeSerialDevice::SetLineSettings(const LineSettings& settings)
{
    std::lock_guard lock(port_->mutex_);
    if (port_->vanished_) {
        lastError_ = errno = EIO;
        return false;
    }
    // A fault, invalid settings or a rate above a nonzero maxBaud_ fail with EINVAL before
    // anything is stored, so the settings, the history and DTR/RTS keep their earlier values; with
    // maxBaud_ 9600, a request for 19200 is refused.
    if (port_->failSettings_ || !IsValidLineSettings(settings)
        || (port_->maxBaud_ > 0 && settings.baud > port_->maxBaud_)) {
        lastError_ = errno = EINVAL;
        return false;
    }
    port_->settings_ = settings;
    port_->history_.push_back(settings);
    // A successful apply raises both DTR and RTS, whatever SetDtr or SetRts left before.
    port_->dtr_ = true;
    port_->rts_ = true;
    return true;
}

bool FakeSerialDevice::SetTimeouts(const SerialTimeouts& timeouts)
{
    std::lock_guard lock(port_->mutex_);
    port_->timeouts_ = timeouts;
    return true;
}

int FakeSerialDevice::Read(void* buffer, int count)
{
    if (count <= 0)
        return 0;
    std::unique_lock lock(port_->mutex_);
    const SerialTimeouts t = port_->timeouts_;
    const bool immediate = t.readIntervalMs == SerialTimeouts::kReadReturnImmediately;
    // Example: multiplier 10 ms, constant 50 ms and count 4 give 90 ms; the 64-bit product keeps
    // large counts from wrapping before the cap of 1<<30 below.
    const std::uint64_t total = static_cast<std::uint64_t>(t.readTotalMultiplierMs) * count + t.readTotalConstantMs;
    // How long a read that finds nothing would have waited on a real line.
    const int timeout = immediate ? 0 : total > 0 ? static_cast<int>(std::min<std::uint64_t>(total, 1u << 30)) : 0;

    // Waits only when nothing is queued, the port is still there and the time-outs give a positive
    // wait; otherwise the read returns at once with what is queued, possibly zero bytes.
    if (port_->input_.empty() && !port_->vanished_ && timeout > 0) {
        if (port_->realTimeReads_) {
            port_->fed_.wait_for(lock, std::chrono::milliseconds(timeout),
                                 [&] { return !port_->input_.empty() || port_->vanished_; });
        } else {
            // The mutex is released around the clock's IoWait so that code run during it can Feed,
            // which takes the same mutex.
            lock.unlock();
            GetClock().IoWait(timeout);
            lock.lock();
        }
    }
    // Bytes queued before Vanish are still delivered; EIO comes only once input_ is empty.
    if (port_->input_.empty() && port_->vanished_) {
        lastError_ = errno = EIO;
        return -1;
    }
    const std::size_t n = std::min(port_->input_.size(), static_cast<std::size_t>(count));
    std::memcpy(buffer, port_->input_.data(), n);
    port_->input_.erase(0, n);
    return static_cast<int>(n);
}

int FakeSerialDevice::Write(const void* data, int count)
{
    if (count <= 0)
        return 0;
    // Responders are copied under the lock and called after it is released, because Feed locks the
    // same non-recursive mutex.
    FakeSerialPort::Responder responder;
    FakeSerialPort::LineResponder lineResponder;
    std::string written;
    std::vector<std::string> lines;
    {
        std::lock_guard lock(port_->mutex_);
        if (port_->vanished_) {
            lastError_ = errno = EIO;
            return -1;
        }
        int n = count;
        // A nonnegative writeLimit_ shortens the write: a limit of 3 with count 10 returns 3, and
        // only those 3 bytes reach written_ and the responders.
        if (port_->writeLimit_ >= 0)
            n = std::min(n, port_->writeLimit_);
        written.assign(static_cast<const char*>(data), static_cast<std::size_t>(n));
        port_->written_ += written;
        responder = port_->responder_;
        lineResponder = port_->lineResponder_;
        // Splits on CR only, and a partial line stays in lineBuffer_ across writes: writing
        // "AT\rAT+" yields the line "AT" and keeps "AT+".
        if (lineResponder) {
            for (char c : written) {
                if (c == '\r') {
                    lines.push_back(port_->lineBuffer_);
                    port_->lineBuffer_.clear();
                } else {
                    port_->lineBuffer_ += c;
                }
            }
        }
    }
    // Outside the lock: responders feed answers.
    if (responder)
        responder(*port_, written);
    // Each complete line's answer is fed in order, even an empty one.
    for (const std::string& line : lines)
        port_->Feed(lineResponder(line));
    return static_cast<int>(written.size());
}

bool FakeSerialDevice::SetDtr(bool on)
{
    std::lock_guard lock(port_->mutex_);
    port_->dtr_ = on;
    return true;
}

bool FakeSerialDevice::SetRts(bool on)
{
    std::lock_guard lock(port_->mutex_);
    port_->rts_ = on;
    return true;
}

bool FakeSerialDevice::Purge(int flags)
{
    std::lock_guard lock(port_->mutex_);
    // Every call counts, whatever the flags; only kPurgeRx changes state, since written bytes are
    // never queued here.
    ++port_->purgeCount_;
    if (flags & kPurgeRx)
        port_->input_.clear();
    return true;
}

bool FakeSerialDevice::ClearError(SerialStatus* status)
{
    std::lock_guard lock(port_->mutex_);
    if (port_->vanished_) {
        lastError_ = errno = EIO;
        return false;
    }
    // status may be null; when given, every field is zeroed except inQueue, the number of fed
    // bytes not yet read.
    if (status) {
        *status = SerialStatus{};
        status->inQueue = static_cast<int>(port_->input_.size());
    }
    return true;
}

bool FakeSerialDevice::WaitForInput(int ms)
{
    std::unique_lock lock(port_->mutex_);
    // Returns at once when input is queued, the port has vanished or ms is not positive; a
    // vanished port answers true, so the caller's next Read reports EIO.
    if (!port_->input_.empty() || port_->vanished_ || ms <= 0)
        return !port_->input_.empty() || port_->vanished_;
    if (port_->realTimeReads_)
        return port_->fed_.wait_for(lock, std::chrono::milliseconds(ms),
                                    [&] { return !port_->input_.empty() || port_->vanished_; });
    // As a read that finds nothing: the simulated device may answer during the wait.
    lock.unlock();
    GetClock().IoWait(ms);
    lock.lock();
    return !port_->input_.empty() || port_->vanished_;
}

// ---------------------------------------------------------------- FakeSerialBackend

FakeSerialBackend::FakeSerialBackend(bool install) : installed_(install)
{
    // Installing remembers whatever backend is current so the destructor can put it back; with
    // install false the backend is used only through direct calls.
    if (installed_) {
        previous_ = &GetSerialBackend();
        SetSerialBackend(this);
    }
}

FakeSerialBackend::~FakeSerialBackend()
{
    if (installed_)
        SetSerialBackend(previous_);
}

std::shared_ptr<FakeSerialPort> FakeSerialBackend::AddPort(std::string_view name)
{
    std::lock_guard lock(mutex_);
    // Names that differ only in case or a trailing colon share one entry; an existing port is
    // returned unchanged with its state.
    auto& port = ports_[UpperName(name)];
    if (!port)
        port = std::make_shared<FakeSerialPort>(UpperName(name));
    return port;
}

std::shared_ptr<FakeSerialPort> FakeSerialBackend::Port(std::string_view name) const
{
    std::lock_guard lock(mutex_);
    const auto it = ports_.find(UpperName(name));
    return it == ports_.end() ? nullptr : it->second;
}

void FakeSerialBackend::RemovePort(std::string_view name)
{
    std::lock_guard lock(mutex_);
    // Drops only the backend's reference: devices already open keep the port alive, while later
    // opens of the name give NotPresent.
    ports_.erase(UpperName(name));
}

SerialOpenResult FakeSerialBackend::Open(std::string_view portName)
{
    const auto port = Port(portName);
    if (!port)
        return Outcome(SerialOpenStatus::NotPresent, ENOENT);
    {
        std::lock_guard lock(port->mutex_);
        // Checks run in this order: absent, then busy or already open, then an injected error, so
        // a vanished port that is also busy reports NotPresent.
        if (!port->present_)
            return Outcome(SerialOpenStatus::NotPresent, ENOENT);
        if (port->busy_ || port->open_)
            return Outcome(SerialOpenStatus::Busy, EBUSY);
        if (port->openError_ != 0)
            return Outcome(SerialOpenStatus::Failure, port->openError_);
        // The port is marked open before the device exists, so a second Open in between gets Busy.
        port->open_ = true;
        ++port->openCount_;
    }
    SerialOpenResult result;
    result.status = SerialOpenStatus::Ok;
    result.device = std::make_unique<FakeSerialDevice>(port);
    return result;
}

} // namespace platform
