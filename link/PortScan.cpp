#include "link/PortScan.h"

#include "link/IdentifyReader.h"
#include "platform/Clock.h"

#include <cstdio>
#include <system_error>

namespace {

// The quick try's read: as much as one read of the page's buffer took.
constexpr int kQuickReadBytes = 1024;
constexpr char kCr[] = "\r";

// Sends CR, the command, CR as three writes.
void SendQuery(CSerialPort& port, const std::string& command)
{
    port.Write(kCr);
    port.Write(command);
    port.Write(kCr);
}

// Opens the port for one trial and tells the window.
bool OpenTrial(CSerialPort& port, const SerialSettings& s, const ScanOptions& options, IScanObserver* observer)
{
    if (port.Open(s.portNumber, s.baud, s.parity, s.dataBits, s.stopBits, s.timeout) != CSerialPort::kOpened)
        return false;
    if (options.settleMs > 0)
        platform::SleepMs(options.settleMs);
    if (observer)
        observer->OnTrial(port.GetSettings());
    return true;
}

// Looks the text up; on a match the answer becomes the known entry.
bool Match(const std::string& text, const std::vector<std::string>& answers, std::string& answer)
{
    if (const std::string* known = FindIdentityAnswer(text, answers)) {
        answer = *known;
        return true;
    }
    return false;
}

// Sends the query on the opened port and looks the reply up. A reply cut off by the read
// limits is no reader of ours: a line that would not stop sending.
bool Ask(CSerialPort& port, const std::vector<std::string>& answers, const ScanOptions& options, int maxBytes,
         std::string& answer)
{
    SendQuery(port, options.command);
    bool overflow = false;
    IdentityReadLimits limits;
    limits.maxBytes = maxBytes;
    const std::string reply = ReadIdentityReply(port, overflow, limits);
    if (reply.empty() || overflow)
        return false;
    const std::string text = CleanIdentityText(reply);
    if (options.answerFromEveryReply)
        answer = text;
    return Match(text, answers, answer);
}

bool QuickTry(CSerialPort& port, const std::vector<std::string>& answers, const ScanOptions& options,
              IScanObserver* observer, std::string& answer)
{
    return OpenTrial(port, options.quickSettings.value_or(port.GetSettings()), options, observer)
           && Ask(port, answers, options, kQuickReadBytes, answer);
}

bool Trial(CSerialPort& port, const SerialSettings& s, const std::vector<std::string>& answers,
           const ScanOptions& options, IScanObserver* observer, std::string& answer)
{
    return OpenTrial(port, s, options, observer) && Ask(port, answers, options, IdentityReadLimits{}.maxBytes, answer);
}

} // namespace

int ScanTimeoutMs(int baud)
{
    return baud == 600 ? 1200 : baud == 300 ? 1400 : 1000;
}

std::string ScanStatusText(const SerialSettings& s)
{
    char text[96];
    std::snprintf(text, sizeof text, "COM: %d, %ld, %s, %d, %s, %d", s.portNumber, static_cast<long>(s.baud),
                  ParityLetter(s.parity), s.dataBits, StopBitsText(s.stopBits), s.timeout);
    return text;
}

int RunPortScan(CSerialPort& port, const std::vector<std::string>& answers, const ScanOptions& options,
                const std::atomic<int>& abort, IScanObserver* observer, std::string& answer)
{
    if (options.quickTry && !abort && QuickTry(port, answers, options, observer, answer))
        return 0;

    for (int number = 1; number <= CSerialPort::kPortCount; ++number) {
        if (!options.ports[static_cast<std::size_t>(number - 1)])
            continue;
        for (int baud : kScanBauds)
            for (int parity : kScanParities)
                for (int dataBits : kScanDataBits)
                    for (int stopBits : kScanStopBits) {
                        if (abort)
                            break;
                        const SerialSettings s{number, baud, parity, dataBits, stopBits, ScanTimeoutMs(baud)};
                        if (Trial(port, s, answers, options, observer, answer))
                            return 0;
                    }
    }
    port.Close();
    return -1;
}

CScanThread::~CScanThread()
{
    if (thread.joinable())
        thread.join();
}

bool CScanThread::Start(std::function<int()> body)
{
    if (thread.joinable())
        return false;
    exitCode = -1;
    try {
        thread = std::thread([this, body = std::move(body)] { exitCode = body(); });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

int CScanThread::Wait()
{
    if (!thread.joinable())
        return -1;
    thread.join();
    return exitCode;
}
