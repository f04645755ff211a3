#pragma once

#include <string>
#include <string_view>
#include <vector>

// Cuts the byte stream of one peer connection into whole messages, whatever the blocks TCP
// delivers: a request ("<REQUEST>" .. "</REQUEST>"), an answer ("<COMMANDRESPONSE" ..
// "</COMMANDRESPONSE>") or a file (the 42-byte header, exactly its size in bytes, then
// "</DOWNLOADFILE>"), kept in memory. Anything else, or a message past its bound, breaks the
// stream: the connection has to go.
class CPeerMessageReader {
public:
    struct Event {
        enum class Kind { Request, Answer, FileStart, FileProgress, FileEnd };
        Kind kind;
        // Request and Answer: the whole message; FileEnd: the file's bytes.
        std::string text;
        // FileStart: the announced size; FileProgress and FileEnd: bytes so far, header included.
        long count = 0;
    };

    // Takes the next bytes and appends what they complete to events. False once the stream
    // broke the framing (Error tells why); nothing more is taken then.
    bool Feed(std::string_view bytes, std::vector<Event>& events);

    // A message or file has begun and not ended.
    bool InMessage() const { return !buffer.empty() || inFile; }
    bool InFile() const { return inFile; }
    bool Broken() const { return !error.empty(); }
    const std::string& Error() const { return error; }

private:
    bool Fail(const std::string& why);
    // One step on the buffer; false when it needs more bytes or failed.
    bool Step(std::vector<Event>& events);
    bool StepFile(std::vector<Event>& events);

    std::string buffer;
    // Bytes of the message begun at the buffer's start already searched for its end tag.
    std::size_t scanned = 0;
    std::string error;
    bool inFile = false;
    long fileSize = 0;
    std::string file;
};
