/*
 * Identifies a reader over the document's serial port. SendReaderQuery writes the enter string and
 * the command. ReadIdentityReply collects bytes until the port times out or a limit is hit,
 * CleanIdentityText drops the line breaks, and FindIdentityAnswer matches the result against the
 * document's known answers. SendReaderQuery also serves the configuration query and the write
 * sequence.
 */
#include "link/IdentifyReader.h"

#include "link/SerialPort.h"
#include "link/TransferDocument.h"
#include "model/readers/ReaderModel.h"
#include "model/readers/ReaderProtocol.h"
#include "platform/Clock.h"

#include <algorithm>

std::string ReadIdentityReply(CSerialPort& port, bool& overflow, const IdentityReadLimits& limits)
{
    overflow = false;
    std::string reply;
    int received = 0;
    const std::int64_t start = platform::NowMs();
    for (;;) {
        // Limits are checked before each read: with maxBytes 512, after 512 bytes the next pass
        // sets overflow, even if the reader had just gone silent.
        if (received >= limits.maxBytes || platform::NowMs() - start > limits.maxDurationMs) {
            overflow = true;
            break;
        }
        const std::uint8_t byte = port.ReadByte();
        if (byte == CSerialPort::kNoByte)
            break;
        // NUL bytes count toward maxBytes though they are not kept.
        ++received;
        if (byte != 0)
            reply += static_cast<char>(byte);
    }
    return reply;
}

std::string CleanIdentityText(const std::string& reply)
{
    std::string text = reply;
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
    return text;
}

const std::string* FindIdentityAnswer(const std::string& text, const std::vector<std::string>& answers)
{
    const auto it = std::find(answers.begin(), answers.end(), text);
    return it == answers.end() ? nullptr : &*it;
}

int SendReaderQuery(CSerialPort& port, const std::string& command)
{
    std::string prefix(ReaderProtocol::kEnter);
    int pauseMs = 0;
    if (CReaderModel* model = CurrentDocumentModel())
        model->GetProgrammingPrefix(prefix, pauseMs);
    if (pauseMs == 0)
        return port.Write(prefix + command);
    const int written = port.Write(prefix);
    platform::SleepMs(pauseMs);
    // Both writes are tried even when the prefix failed; the result is 1 only when each of them
    // returned nonzero.
    return port.Write(command) && written ? 1 : 0;
}

int IdentifyReader(std::string& answer, const std::string& command)
{
    ITransferDocument& document = *GetTransferDocument();
    CSerialPort& port = document.SerialPort();
    if (!port.IsOpen())
        return 0;
    answer.clear();

    // The port has said why the query did not go out; there is nothing to wait for.
    if (!SendReaderQuery(port, command))
        return 0;

    bool overflow = false;
    answer = CleanIdentityText(ReadIdentityReply(port, overflow));
    if (overflow)
        return 0;
    if (const std::string* known = FindIdentityAnswer(answer, document.IdentityAnswers())) {
        answer = *known;
        return 1;
    }
    return 0;
}
