#pragma once

#include "link/SerialPort.h"
#include "model/readers/ReaderProtocol.h"

#include <array>
#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// Finding a reader by trying the serial ports and line settings one after another, sending
// the identity query and comparing the reply with the known identity answers. Runs on a
// worker thread and touches no window: what it has to show goes through IScanObserver.

// The scan tables, outermost first, in the order tried.
inline constexpr std::array<int, 9> kScanBauds{9600, 19200, 38400, 57600, 4800, 2400, 1200, 600, 300};
inline constexpr std::array<int, 3> kScanParities{2, 1, 0}; // even, odd, none
inline constexpr std::array<int, 2> kScanDataBits{8, 7};
inline constexpr std::array<int, 2> kScanStopBits{0, 2};    // one, two
inline constexpr int kTrialsPerPort =
    static_cast<int>(kScanBauds.size() * kScanParities.size() * kScanDataBits.size() * kScanStopBits.size());

// Port time-out while scanning at that baud.
int ScanTimeoutMs(int baud);

// "COM: %d, %ld, %s, %d, %s, %d": port, baud, parity letter, data bits, stop bits, time-out.
std::string ScanStatusText(const SerialSettings& settings);

// What a scan tells its window, from the worker thread.
class IScanObserver {
public:
    virtual ~IScanObserver() = default;
    // A trial is about to send its query; the settings are the port's.
    virtual void OnTrial(const SerialSettings& settings) = 0;
};

struct ScanOptions {
    std::string command{ReaderProtocol::kScanIdentityQuery};
    // Ports 1..20 (elements 0..19) the full scan may try.
    std::array<bool, CSerialPort::kPortCount> ports{};
    // First try the port with all its current settings (the page, when that port's row is
    // ticked): one read of up to 1024 bytes.
    bool quickTry = false;
    // Settings of the quick try when they are not the port's own (set in the settings dialog).
    std::optional<SerialSettings> quickSettings;
    // Pause after opening, before the query.
    int settleMs = 0;
    // The answer is set from every reply, also an empty one or one that matches nothing
    // (the synchronize dialog); otherwise only a match sets it.
    bool answerFromEveryReply = false;
};

// A reply the scan heard that no known answer equals.
struct HeardReply {
    SerialSettings settings; // the trial that heard it
    std::string text;        // without CR and LF; only the first bytes of a line that kept sending
    bool endless = false;    // the line kept sending past the read's limits
};

// Distinct replies (by port and text) a scan keeps for its report.
inline constexpr std::size_t kMostHeardReplies = 8;

// A port on which some trials could not open the port (another program held it, it went
// away, ...): nothing was sent in those trials. The counts are of the line settings of the full
// scan: the quick try before it tries the port's own settings again, and is no setting of its own.
struct UnopenedPort {
    int portNumber = 0;
    std::uint8_t status = CSerialPort::kOtherFailure; // of the last failed open: kBusy, kNotPresent ...
    int error = 0;                                    // its errno
    int failed = 0;                                   // line settings whose open failed
    int trials = 0;                                   // line settings tried on the port
    bool quickOpened = false;                         // the quick try opened the port and asked it
};

// What a scan without a match met on its way, for its report.
struct ScanFindings {
    // Replies that matched nothing, the first of each port and text, at most kMostHeardReplies.
    std::vector<HeardReply> heard;
    // Ports some trial could not open, by port number.
    std::vector<UnopenedPort> unopened;
};

// Runs the scan on the port. 0 when a reply equals a known answer: the answer is that entry
// and the port stays open at the matching settings. -1 otherwise (no reply, abort): the port
// is closed. abort is read before every trial. findings, when given, receives what the scan
// met that was not the reader.
int RunPortScan(CSerialPort& port, const std::vector<std::string>& answers, const ScanOptions& options,
                const std::atomic<int>& abort, IScanObserver* observer, std::string& answer,
                ScanFindings* findings = nullptr);

// The scan's worker thread: runs a body and keeps its exit code until collected.
class CScanThread {
public:
    CScanThread() = default;
    ~CScanThread();
    CScanThread(const CScanThread&) = delete;
    CScanThread& operator=(const CScanThread&) = delete;

    // false when the thread could not be created (nothing runs then).
    bool Start(std::function<int()> body);
    // Waits for the worker's end (at once when none runs) and gives its exit code; -1 when
    // there was no worker.
    int Wait();
    bool IsStarted() const { return thread.joinable(); }

private:
    std::thread thread;
    std::atomic<int> exitCode{-1};
};
