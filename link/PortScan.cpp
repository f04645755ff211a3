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

// What the trials of a port met, for the report.
struct PortCounts {
    UnopenedPort report;
    bool quickFailed = false;
};
using PortTally = std::array<PortCounts, CSerialPort::kPortCount>;

enum class TrialKind { Quick, Setting };

// Opens the port for one trial and tells the window.
bool OpenTrial(CSerialPort& port, const SerialSettings& s, TrialKind kind, const ScanOptions& options,
               IScanObserver* observer, PortTally& tally)
{
    PortCounts& counts = tally[static_cast<std::size_t>(s.portNumber - 1)];
    const bool quick = kind == TrialKind::Quick;
    if (!quick)
        ++counts.report.trials;
    const std::uint8_t status = port.Open(s.portNumber, s.baud, s.parity, s.dataBits, s.stopBits, s.timeout);
    if (status != CSerialPort::kOpened) {
        if (quick)
            counts.quickFailed = true;
        else
            ++counts.report.failed;
        counts.report.status = status;
        counts.report.error = port.LastOpenError();
        return false;
    }
    if (quick)
        counts.report.quickOpened = true;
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

// What the report shows of a line that kept sending.
constexpr std::size_t kEndlessShown = 40;

// Keeps a reply that matched nothing, once per port and text.
void Keep(ScanFindings* findings, const SerialSettings& settings, std::string text, bool endless)
{
    if (!findings || findings->heard.size() >= kMostHeardReplies)
        return;
    if (endless && text.size() > kEndlessShown)
        text.resize(kEndlessShown);
    for (const HeardReply& known : findings->heard)
        if (known.settings.portNumber == settings.portNumber && known.text == text)
            return;
    findings->heard.push_back({settings, std::move(text), endless});
}

// One trial's exchange on the opened port.
struct Exchange {
    const std::vector<std::string>& answers;
    const ScanOptions& options;
    std::string& answer;
    ScanFindings* findings;
    PortTally& tally;
};

// Sends the query on the opened port and looks the reply up. A reply cut off by the read
// limits is no reader of ours: a line that would not stop sending.
bool Ask(CSerialPort& port, const Exchange& x, int maxBytes)
{
    SendQuery(port, x.options.command);
    bool overflow = false;
    IdentityReadLimits limits;
    limits.maxBytes = maxBytes;
    const std::string reply = ReadIdentityReply(port, overflow, limits);
    if (reply.empty())
        return false;
    const std::string text = CleanIdentityText(reply);
    if (overflow) {
        Keep(x.findings, port.GetSettings(), text, true);
        return false;
    }
    if (x.options.answerFromEveryReply)
        x.answer = text;
    if (Match(text, x.answers, x.answer))
        return true;
    if (!text.empty())
        Keep(x.findings, port.GetSettings(), text, false);
    return false;
}

bool QuickTry(CSerialPort& port, const Exchange& x, IScanObserver* observer)
{
    return OpenTrial(port, x.options.quickSettings.value_or(port.GetSettings()), TrialKind::Quick, x.options, observer,
                     x.tally)
           && Ask(port, x, kQuickReadBytes);
}

bool Trial(CSerialPort& port, const SerialSettings& s, const Exchange& x, IScanObserver* observer)
{
    return OpenTrial(port, s, TrialKind::Setting, x.options, observer, x.tally)
           && Ask(port, x, IdentityReadLimits{}.maxBytes);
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
                const std::atomic<int>& abort, IScanObserver* observer, std::string& answer,
                ScanFindings* findings)
{
    PortTally tally{};
    const Exchange exchange{answers, options, answer, findings, tally};
    if (options.quickTry && !abort && QuickTry(port, exchange, observer))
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
                        if (Trial(port, s, exchange, observer))
                            return 0;
                    }
    }
    port.Close();
    // A port is told when a line setting could not be tried there, or when nothing opened it at
    // all; a quick try alone that failed lost nothing the full scan did not try.
    if (findings)
        for (int number = 1; number <= CSerialPort::kPortCount; ++number) {
            const PortCounts& counts = tally[static_cast<std::size_t>(number - 1)];
            if (counts.report.failed > 0 || (counts.quickFailed && counts.report.trials == 0)) {
                UnopenedPort told = counts.report;
                told.portNumber = number;
                findings->unopened.push_back(told);
            }
        }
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
