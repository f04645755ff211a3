#pragma once

#include "platform/SerialDevice.h"

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

// A simulated port for tests. The test plays the device on the other end: it feeds
// the bytes the reader sends, reads back what the program wrote, and sees the exact
// line settings the program applied (a pseudo-terminal cannot show data bits or
// parity). Thread-safe: a program's worker may read while the test feeds.
class FakeSerialPort {
public:
    // Called after every write with the bytes of that write; may Feed() an answer.
    using Responder = std::function<void(FakeSerialPort& port, const std::string& written)>;
    // Called for every line the program wrote (bytes up to a CR, without it);
    // the returned bytes are fed as the answer.
    using LineResponder = std::function<std::string(const std::string& line)>;

    explicit FakeSerialPort(std::string name);

    const std::string& Name() const { return name_; }

    // --- the device's side
    void Feed(std::string_view bytes);
    std::string Written() const;          // every byte written since creation or TakeWritten
    std::string TakeWritten();
    std::size_t PendingInput() const;     // fed and not yet read
    void SetResponder(Responder responder);
    void SetLineResponder(LineResponder responder);

    // --- what the program did
    LineSettings Settings() const;                     // last applied
    std::vector<LineSettings> SettingsHistory() const; // every SetLineSettings call that succeeded
    SerialTimeouts Timeouts() const;
    bool Dtr() const;
    bool Rts() const;
    bool IsOpen() const;
    int OpenCount() const;   // successful opens so far
    int PurgeCount() const;

    // --- faults
    void SetPresent(bool present);  // absent: open gives NotPresent
    void SetBusy(bool busy);        // busy: open gives Busy
    void FailOpen(int error);       // open gives Failure with this errno (0: no fault)
    void FailLineSettings(bool fail);
    // Rates above maxBaud are refused (the previous settings stay); 0: every rate.
    void RefuseBaudsAbove(int maxBaud);
    void LimitWrites(int maxBytesPerWrite); // short writes; -1: no limit
    void Vanish();                  // unplugged: open devices fail with EIO, open gives NotPresent

    // A read that finds nothing waits really (up to its time-out) for Feed() from another
    // thread instead of returning at once. Off by default so tests stay instant.
    void SetRealTimeReads(bool on);

private:
    friend class FakeSerialDevice;
    friend class FakeSerialBackend;

    std::string name_;
    mutable std::mutex mutex_;
    std::condition_variable fed_;
    std::string input_;
    std::string written_;
    std::string lineBuffer_;
    Responder responder_;
    LineResponder lineResponder_;
    LineSettings settings_;
    std::vector<LineSettings> history_;
    SerialTimeouts timeouts_;
    bool dtr_ = false;
    bool rts_ = false;
    bool open_ = false;
    int openCount_ = 0;
    int purgeCount_ = 0;
    bool present_ = true;
    bool busy_ = false;
    int openError_ = 0;
    bool failSettings_ = false;
    int maxBaud_ = 0;
    int writeLimit_ = -1;
    bool vanished_ = false;
    bool realTimeReads_ = false;
};

// An open handle on a FakeSerialPort.
class FakeSerialDevice final : public ISerialDevice {
public:
    explicit FakeSerialDevice(std::shared_ptr<FakeSerialPort> port);
    ~FakeSerialDevice() override;

    bool GetLineSettings(LineSettings& settings) override;
    bool SetLineSettings(const LineSettings& settings) override;
    bool SetTimeouts(const SerialTimeouts& timeouts) override;
    int Read(void* buffer, int count) override;
    int Write(const void* data, int count) override;
    bool SetDtr(bool on) override;
    bool SetRts(bool on) override;
    bool Purge(int flags) override;
    bool ClearError(SerialStatus* status) override;
    bool WaitForInput(int ms) override;
    int LastError() const override { return lastError_; }
    const std::string& Name() const override { return port_->Name(); }

private:
    std::shared_ptr<FakeSerialPort> port_;
    int lastError_ = 0;
};

// Backend of fake ports by name ("COM3", matched without regard to case). Installs
// itself as the serial backend while it lives (install = true) and puts the previous
// one back afterwards. A name without a registered port opens as NotPresent.
class FakeSerialBackend final : public ISerialBackend {
public:
    explicit FakeSerialBackend(bool install = true);
    ~FakeSerialBackend() override;
    FakeSerialBackend(const FakeSerialBackend&) = delete;
    FakeSerialBackend& operator=(const FakeSerialBackend&) = delete;

    std::shared_ptr<FakeSerialPort> AddPort(std::string_view name);
    std::shared_ptr<FakeSerialPort> Port(std::string_view name) const; // null when unknown
    void RemovePort(std::string_view name);

    SerialOpenResult Open(std::string_view portName) override;

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::shared_ptr<FakeSerialPort>> ports_; // key: upper-case name
    bool installed_ = false;
    ISerialBackend* previous_ = nullptr;
};

} // namespace platform
