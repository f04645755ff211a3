/*
 * Splits one connection's incoming bytes into request, answer and file events. Feed appends to
 * buffer and repeats Step until more bytes are needed or the stream fails. Step skips gap bytes
 * and waits while the buffer is still a prefix of a start tag. It then either reads a file header
 * and switches to StepFile, or searches for the matching end tag. StepFile copies exactly the
 * announced size and then requires the file end tag. A failure records an error and clears the
 * buffers, after which Feed takes nothing.
 */
#include "remote/peer/PeerMessageReader.h"

#include "remote/peer/PeerProtocol.h"

namespace {

constexpr std::string_view kRequestOpen = "<REQUEST>";
constexpr std::string_view kRequestClose = "</REQUEST>";
constexpr std::string_view kAnswerOpen = "<COMMANDRESPONSE";
constexpr std::string_view kAnswerClose = "</COMMANDRESPONSE>";
constexpr std::string_view kFileOpen = "<DOWNLOADFILE>";

bool IsGap(char c)
{
    return c == ' ' || c == '\r' || c == '\n' || c == '\t' || c == '\0';
}

// Whether text could still grow into tag (one is a prefix of the other).
bool Agrees(std::string_view text, std::string_view tag)
{
    const std::size_t n = std::min(text.size(), tag.size());
    return text.substr(0, n) == tag.substr(0, n);
}

} // namespace

bool CPeerMessageReader::Fail(const std::string& why)
{
    error = why;
    scanned = 0;
    buffer.clear();
    file.clear();
    inFile = false;
    return false;
}

bool CPeerMessageReader::Feed(std::string_view bytes, std::vector<Event>& events)
{
    // A broken stream stays broken: the new bytes are not even appended.
    if (Broken())
        return false;
    buffer.append(bytes);
    while (Step(events)) {
    }
    return !Broken();
}

bool CPeerMessageReader::Step(std::vector<Event>& events)
{
    if (inFile)
        return StepFile(events);

    std::size_t start = 0;
    while (start < buffer.size() && IsGap(buffer[start]))
        ++start;
    buffer.erase(0, start);
    if (buffer.empty())
        return false;
    const std::string_view text = buffer;

    // A buffer that is still a proper prefix of a start tag, such as "<REQ", waits for more bytes
    // instead of failing.
    if (Agrees(text, kRequestOpen) && text.size() < kRequestOpen.size())
        return false;
    if (Agrees(text, kFileOpen) && text.size() < kFileOpen.size())
        return false;
    // The answer tag also needs one byte past it, since that byte is tested next for a space or
    // '>'.
    if (Agrees(text, kAnswerOpen) && text.size() <= kAnswerOpen.size())
        return false;

    if (text.starts_with(kFileOpen)) {
        // The whole 42-byte header must be in before it is parsed; after it, file bytes follow
        // with no gap skipping.
        if (text.size() < peer::kFileHeaderBytes)
            return false;
        fileSize = peer::ParseFileHeader(std::string(text.substr(0, peer::kFileHeaderBytes)));
        if (fileSize < 0)
            return Fail("a file header that is not one");
        buffer.erase(0, peer::kFileHeaderBytes);
        inFile = true;
        file.clear();
        // The seven-digit header caps fileSize at 9,999,999, which bounds this reservation.
        file.reserve(static_cast<std::size_t>(fileSize));
        events.push_back({Event::Kind::FileStart, {}, fileSize});
        return true;
    }

    std::string_view close;
    Event::Kind kind;
    if (text.starts_with(kRequestOpen)) {
        close = kRequestClose;
        kind = Event::Kind::Request;
    } else if (text.starts_with(kAnswerOpen) && (text[kAnswerOpen.size()] == ' ' || text[kAnswerOpen.size()] == '>')) {
        close = kAnswerClose;
        kind = Event::Kind::Answer;
    } else {
        return Fail("data that is no request, answer or file");
    }
    // Only what came since the last look can complete the end tag: a message that arrives a
    // byte at a time costs no more than one that arrives whole.
    const std::size_t from = scanned >= close.size() ? scanned - close.size() + 1 : 0;
    const std::size_t end = text.find(close, from);
    if (end == std::string_view::npos) {
        // Without an end tag, a buffer past kMaxMessageBytes fails at once, so it cannot grow much
        // beyond the bound.
        if (text.size() > peer::kMaxMessageBytes)
            return Fail("a message longer than " + std::to_string(peer::kMaxMessageBytes) + " bytes");
        scanned = text.size();
        return false;
    }
    const std::size_t length = end + close.size();
    if (length > peer::kMaxMessageBytes)
        return Fail("a message longer than " + std::to_string(peer::kMaxMessageBytes) + " bytes");
    // Bytes after the end tag stay in the buffer for the next Step.
    events.push_back({kind, buffer.substr(0, length), 0});
    buffer.erase(0, length);
    scanned = 0;
    return true;
}

bool CPeerMessageReader::StepFile(std::vector<Event>& events)
{
    // fileSize was checked to be non-negative and file never exceeds it, so missing cannot wrap.
    const std::size_t missing = static_cast<std::size_t>(fileSize) - file.size();
    if (missing > 0) {
        if (buffer.empty())
            return false;
        const std::size_t take = std::min(missing, buffer.size());
        file.append(buffer, 0, take);
        buffer.erase(0, take);
        // Example: a 1000-byte file with 300 bytes in reports 342, the header counted in.
        events.push_back({Event::Kind::FileProgress, {}, static_cast<long>(peer::kFileHeaderBytes + file.size())});
        return true;
    }
    // Exactly the size came; the end tag must follow, in as many pieces as it arrives.
    const std::string_view tag = peer::kFileEndTag;
    // Agrees also holds when more bytes follow the tag; they stay for the next message. Any other
    // byte right after the announced size fails the stream.
    if (!Agrees(buffer, tag))
        return Fail("a file longer than its header said");
    if (buffer.size() < tag.size())
        return false;
    buffer.erase(0, tag.size());
    inFile = false;
    events.push_back({Event::Kind::FileEnd, std::move(file),
                      static_cast<long>(peer::kFileHeaderBytes + fileSize + tag.size())});
    file.clear();
    return true;
}
