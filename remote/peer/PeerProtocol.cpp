/*
 * Builds the texts the peer link sends and reads back two things: a file header's size and an
 * answer's Command attribute. A request comes back empty when a value could end its element early
 * or when the whole request would pass kMaxMessageBytes; callers tell failure by the empty result.
 */
#include "remote/peer/PeerProtocol.h"

#include <cstdio>

namespace peer {
namespace {

std::string Element(const std::string& name, const std::string& value)
{
    return "<" + name + ">" + value + "</" + name + ">";
}

// A value must not end its own element or the request early.
bool Frameable(const std::string& value, const std::string& element)
{
    // Example: a chat text holding "</MESSAGE_VALUE>" or "</REQUEST>" is refused, since the reader
    // cuts a request at its first "</REQUEST>".
    return value.find("</" + element + ">") == std::string::npos && value.find("</REQUEST>") == std::string::npos;
}

std::string Bounded(std::string request)
{
    return request.size() <= kMaxMessageBytes ? request : std::string();
}

} // namespace

std::string ProgrammingRequest(const std::string& value)
{
    if (!Frameable(value, "VALUE"))
        return {};
    return Bounded("<REQUEST>" + Element("COMMAND", kProgrammingCommand) + Element("VALUE", value) + "</REQUEST>");
}

std::string ConfigurationRequest(const std::string& from)
{
    // An empty FROM is refused as well as an unframeable one.
    if (from.empty() || !Frameable(from, "FROM"))
        return {};
    return Bounded("<REQUEST>" + Element("COMMAND", kConfigurationCommand) + Element("FROM", from) + "</REQUEST>");
}

std::string ChatRequest(bool isCommand, const std::string& text)
{
    if (!Frameable(text, "MESSAGE_VALUE"))
        return {};
    return Bounded("<REQUEST>" + Element("COMMAND", kChatCommand) +
                   Element("MESSAGE_TYPE", isCommand ? "COMMAND" : "MESSAGE") + Element("MESSAGE_VALUE", text) +
                   "</REQUEST>");
}

std::string FileHeader(long size)
{
    if (size < 0 || size > kMaxFileBytes)
        return {};
    char digits[16];
    // %07ld zero-pads, so 1234 becomes "0001234" and the header is always 24 + 7 + 11 = 42 bytes.
    std::snprintf(digits, sizeof digits, "%07ld", size);
    return std::string(kFileHeaderStart) + digits + kFileHeaderEnd;
}

long ParseFileHeader(const std::string& header)
{
    const std::string start = kFileHeaderStart;
    const std::string end = kFileHeaderEnd;
    // The digits sit at offsets 24 through 30 and the end tag starts at 31; with no sign or spaces
    // allowed, the largest size read is 9,999,999.
    if (header.size() != kFileHeaderBytes || header.compare(0, start.size(), start) != 0 ||
        header.compare(start.size() + 7, end.size(), end) != 0)
        return -1;
    long size = 0;
    for (std::size_t i = start.size(); i < start.size() + 7; ++i) {
        const char c = header[i];
        if (c < '0' || c > '9')
            return -1;
        size = size * 10 + (c - '0');
    }
    return size;
}

std::string ProgrammingAnswer(bool ok)
{
    return std::string("<COMMANDRESPONSE Command=\"") + kProgrammingAnswer + "\">" + Element("TARGET", "QUENDRIX") +
           Element("ANSWER", ok ? "OK" : "KO") + "</COMMANDRESPONSE>";
}

std::string RefusedConfigurationAnswer()
{
    return std::string("<COMMANDRESPONSE Command=\"") + kConfigurationAnswer + "\">" + Element("TARGET", "QUENDRIX") +
           Element("ANSWER", "KO") + "</COMMANDRESPONSE>";
}

std::string AnswerCommand(const std::string& message)
{
    const std::string open = "<COMMANDRESPONSE Command=\"";
    if (message.compare(0, open.size(), open) != 0)
        return {};
    const std::size_t quote = message.find('"', open.size());
    // The attribute value must close with a quote followed at once by '>'; a space before '>'
    // gives empty.
    if (quote == std::string::npos || quote + 1 >= message.size() || message[quote + 1] != '>')
        return {};
    return message.substr(open.size(), quote - open.size());
}

} // namespace peer
