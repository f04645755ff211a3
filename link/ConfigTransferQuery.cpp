// The configuration query: the port switched to the settings the reader answers at, the
// image text cut out of the reply, and the port put back.
#include "link/ConfigTransfer.h"

#include "link/IdentifyReader.h"
#include "link/SerialPort.h"
#include "link/WaitProgress.h"
#include "link/TransferDocument.h"
#include "model/readers/ReaderModel.h"
#include "platform/Clock.h"

#include <algorithm>
#include <memory>

namespace {

// The reader sends its image at 9600 baud, no parity, 8 data bits, one stop bit.
constexpr int kAnswerBaud = 9600;
constexpr int kAnswerTimeoutMs = 5000;
constexpr int kRestoredTimeoutMs = 2000;
// Characters of the reply in front of the image text.
constexpr int kReplyHeader = 5;
constexpr int kWaitRange = 1024;
// A reply that trickles in for longer is no answer: the image takes about a second at 9600
// baud; a line that never reaches its end marker must not hold the caller.
constexpr int kAnswerReadLimitMs = 30000;

// Reader types reached through a device that keeps its port open while switching.
bool SwitchesInPlace(const CReaderModel* model)
{
    if (!model)
        return false;
    const int type = model->readerType;
    return type == 4 || type == 5 || type == 7 || type == 12;
}

bool IsImageDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

} // namespace

int CConfigTransfer::OpenReaderPort(CSerialPort& port)
{
    port.SaveSettings();
    if (SwitchesInPlace(CurrentDocumentModel()))
        return port.Configure(kAnswerBaud, 0, 8, 0, kAnswerTimeoutMs);
    const int number = port.GetPortNumber();
    port.Close();
    return port.Open(number, kAnswerBaud, 0, 8, 0, kAnswerTimeoutMs) == CSerialPort::kOpened ? 1 : 0;
}

int CConfigTransfer::RestoreReaderPort(CSerialPort& port)
{
    port.RestoreSettings();
    const SerialSettings saved = port.GetSavedSettings();
    port.Close();
    port.Open(saved.portNumber, saved.baud, saved.parity, saved.dataBits, saved.stopBits, kRestoredTimeoutMs);
    return 1;
}

int CConfigTransfer::IsConfigurationAnswer(const std::string& answer, int imageBytes)
{
    if (answer.empty() || answer.back() != '$')
        return 0;
    const std::size_t digits = answer.size() - 1;
    if (imageBytes < 0 || digits < 2 * static_cast<std::size_t>(imageBytes))
        return 0;
    return std::all_of(answer.begin(), answer.end() - 1, IsImageDigit) ? 1 : 0;
}

std::string CConfigTransfer::ReadLineAnswer(CSerialPort& port, const std::string& query, std::size_t limit)
{
    std::string answer;
    if (!port.IsOpen())
        return answer;
    port.Write("\r");
    port.Write(query);
    port.Write("\r");
    // Byte by byte up to the line feed that ends the answer: one read of the whole answer
    // would only end a full time-out after its last byte, and the user waits for it after
    // every connection.
    while (answer.size() < limit) {
        const std::uint8_t byte = port.ReadByte();
        if (byte == CSerialPort::kNoByte || byte == 0)
            break;
        answer += static_cast<char>(byte);
        if (byte == '\n')
            break;
    }
    return answer;
}

int CConfigTransfer::ReadAnswer(CSerialPort& port, int showWait, std::string& answer, const std::string& command)
{
    answer.clear();
    // Nobody opened the port: there is no reader to ask, and it stays closed.
    if (!port.IsOpen())
        return 0;

    std::unique_ptr<IWaitProgress> wait;
    if (showWait) {
        wait = CreateWaitProgress(kWaitReading);
        wait->SetRange(0, kWaitRange, 1);
    }

    // The port has said why the query did not go out (an unplugged reader): no answer.
    if (!SendReaderQuery(port, command))
        return 0;

    if (!OpenReaderPort(port)) {
        RestoreReaderPort(port);
        return 0;
    }

    // The reply: five characters, then the image text up to the first "$" after them.
    // CRs are neither counted nor stored; LFs are.
    char beforeLast = '\0';
    char last = '\0';
    int counted = 0;
    bool complete = false;
    const std::int64_t start = platform::NowMs();
    for (;;) {
        if ((beforeLast == '$' && last == '-') || (last == '$' && counted >= kReplyHeader)) {
            complete = true;
            break;
        }
        if (answer.size() >= kAnswerBufferSize - 1 || platform::NowMs() - start > kAnswerReadLimitMs)
            break;
        const std::uint8_t byte = port.ReadByte();
        if (byte == CSerialPort::kNoByte)
            break;
        const char c = static_cast<char>(byte);
        beforeLast = last;
        last = c;
        if (c == '\r')
            continue;
        if (++counted > kReplyHeader) {
            answer += c;
            if (wait)
                wait->Step();
        }
    }

    RestoreReaderPort(port);
    if (wait)
        wait->Step();
    wait.reset();

    if (!complete || !IsConfigurationAnswer(answer))
        answer.clear();
    return static_cast<int>(answer.size());
}
