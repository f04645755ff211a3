// The peer protocol's texts and the cutting of a connection's byte stream into messages.
#include "remote/peer/PeerMessageReader.h"
#include "remote/peer/PeerProtocol.h"
#include "remote/peer/PeerSockets.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

namespace {

using Kind = CPeerMessageReader::Event::Kind;

// Each byte is written as two characters, so the text is twice the byte count: Image(512, 'A')
// gives 1024 'A's.
std::string Image(std::size_t bytes, char digit)
{
    return std::string(bytes * 2, digit);
}

// A configuration answer with two 512-byte images: well over one 2048-byte block.
std::string TwoImageAnswer()
{
    // Both images together make 2048 characters, so this one message spans more than one block.
    return "<COMMANDRESPONSE Command=\"GET_CONFIGURATION\"><TARGET>QUENDRIX</TARGET><READERTYPE>4</READERTYPE>"
           "<READERNAME>Station</READERNAME><GUNANSWER>BASE 1.00</GUNANSWER><GUNANSWER_GUN>GUN 1.00</GUNANSWER_GUN>"
           "<CONFIGURATION>" + Image(512, 'A') + "</CONFIGURATION><CONFIGURATION_GUN>" + Image(512, 'B') +
           "</CONFIGURATION_GUN></COMMANDRESPONSE>";
}

// Builds a file as the reader expects it: the header carrying the byte count, the raw bytes, then
// the end tag. For ten bytes the header reads 0000010.
std::string FileFrame(const std::string& bytes)
{
    return peer::FileHeader(static_cast<long>(bytes.size())) + bytes + peer::kFileEndTag;
}

// Feeds the stream in pieces of the given size; the events of the whole stream.
std::vector<CPeerMessageReader::Event> FeedInPieces(const std::string& stream, std::size_t piece, bool& ok)
{
    // A fresh reader on each call, so no partial message is carried over from another stream.
    CPeerMessageReader reader;
    std::vector<CPeerMessageReader::Event> events;
    ok = true;
    // The loop stops at the first Feed that fails, so ok reports that failure and no later piece
    // is fed. substr shortens the last piece when the stream does not divide evenly.
    for (std::size_t at = 0; at < stream.size() && ok; at += piece)
        ok = reader.Feed(std::string_view(stream).substr(at, piece), events);
    return events;
}

// FileProgress events depend on where the stream was cut. Dropping them leaves the same list of
// events for every piece size.
std::vector<CPeerMessageReader::Event> Whole(const std::vector<CPeerMessageReader::Event>& events)
{
    std::vector<CPeerMessageReader::Event> whole;
    for (const auto& event : events)
        if (event.kind != Kind::FileProgress)
            whole.push_back(event);
    return whole;
}

} // namespace

TEST(PeerProtocol, RequestsAreTheConcatenatedPieces)
{
    // The expected texts are the elements joined with no whitespace, with the value inserted as
    // given.
    EXPECT_EQ(peer::ProgrammingRequest("$+BH2$-~$+PA30$-"),
              "<REQUEST><COMMAND>PROGRAMMING_STRING</COMMAND><VALUE>$+BH2$-~$+PA30$-</VALUE></REQUEST>");
    EXPECT_EQ(peer::ConfigurationRequest("DESK7"),
              "<REQUEST><COMMAND>GET_CONFIGURATION</COMMAND><FROM>DESK7</FROM></REQUEST>");
    // false gives the MESSAGE type and true the COMMAND type; the text itself goes in unchanged.
    EXPECT_EQ(peer::ChatRequest(false, "hello"),
              "<REQUEST><COMMAND>CHAT_MESSAGE</COMMAND><MESSAGE_TYPE>MESSAGE</MESSAGE_TYPE>"
              "<MESSAGE_VALUE>hello</MESSAGE_VALUE></REQUEST>");
    EXPECT_EQ(peer::ChatRequest(true, "RX1"),
              "<REQUEST><COMMAND>CHAT_MESSAGE</COMMAND><MESSAGE_TYPE>COMMAND</MESSAGE_TYPE>"
              "<MESSAGE_VALUE>RX1</MESSAGE_VALUE></REQUEST>");
    EXPECT_EQ(peer::ProgrammingAnswer(true), "<COMMANDRESPONSE Command=\"PROGRAMMING_GUN\"><TARGET>QUENDRIX</TARGET>"
                                             "<ANSWER>OK</ANSWER></COMMANDRESPONSE>");
}

TEST(PeerProtocol, ValuesThatWouldEndTheirElementOrPassTheBoundAreNotFramed)
{
    const struct {
        std::string request;
    } cases[] = {
        {peer::ProgrammingRequest("$+BH2$-</VALUE><COMMAND>X")},
        {peer::ProgrammingRequest("a</REQUEST>")},
        {peer::ChatRequest(false, "bye</MESSAGE_VALUE>")},
        {peer::ConfigurationRequest("")},
        {peer::ProgrammingRequest(std::string(peer::kMaxMessageBytes, 'x'))},
    };
    // Every case must give an empty request. These are values holding their own closing tag or the
    // request's closing tag, an empty sender name, and a value that reaches kMaxMessageBytes.
    for (const auto& c : cases)
        EXPECT_EQ(c.request, "");
    // Longer than the old fixed buffers, still whole.
    EXPECT_NE(peer::ProgrammingRequest(std::string(5000, 'x')), "");
    EXPECT_NE(peer::ChatRequest(false, std::string(3000, 'y')), "");
}

TEST(PeerProtocol, TheComputerNameAskingForAConfigurationHasFifteenCharactersAtMost)
{
    char host[256] = {};
    // Passing one byte less than the buffer keeps the last zero from the initializer, so host
    // stays terminated even if the name is cut short.
    ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
    const std::string name = peer::ComputerName();
    EXPECT_EQ(name, std::string(host).substr(0, 15));
    const std::string request = peer::ConfigurationRequest(name);
    // Adding 6 skips "<FROM>" itself, so the difference to "</FROM>" is the length of the name.
    const std::size_t from = request.find("<FROM>") + 6;
    EXPECT_LE(request.find("</FROM>") - from, 15u) << request;
}

TEST(PeerProtocol, FileHeaderIsFortyTwoBytesWithSevenDigits)
{
    // The size is always written as seven zero-padded digits. 10'000'000 would need eight digits,
    // so no header is produced.
    EXPECT_EQ(peer::FileHeader(1234), "<DOWNLOADFILE><FILESIZE>0001234</FILESIZE>");
    EXPECT_EQ(peer::FileHeader(1234).size(), peer::kFileHeaderBytes);
    EXPECT_EQ(peer::FileHeader(10'000'000), "");
    // ParseFileHeader returns the size, or -1 for a header with five digits, a sign, a letter, or
    // a damaged closing tag.
    const struct {
        std::string header;
        long size;
    } cases[] = {
        {"<DOWNLOADFILE><FILESIZE>0001234</FILESIZE>", 1234},
        {"<DOWNLOADFILE><FILESIZE>9999999</FILESIZE>", 9'999'999},
        {"<DOWNLOADFILE><FILESIZE>0000000</FILESIZE>", 0},
        {"<DOWNLOADFILE><FILESIZE>12345</FILESIZE>", -1},
        {"<DOWNLOADFILE><FILESIZE>-000001</FILESIZE>", -1},
        {"<DOWNLOADFILE><FILESIZE>00012a4</FILESIZE>", -1},
        {"<DOWNLOADFILE><FILESIZE>0001234</FILESIZE", -1},
        {"<DOWNLOADFILE><FILESIZE>0001234<FILESIZE/>", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(peer::ParseFileHeader(c.header), c.size) << c.header;
}

TEST(PeerProtocol, AnswerCommandIsTheOpeningTagsAttribute)
{
    const struct {
        std::string message, command;
    } cases[] = {
        {"<COMMANDRESPONSE Command=\"GET_CONFIGURATION\"><TARGET>", "GET_CONFIGURATION"},
        {peer::ProgrammingAnswer(false), "PROGRAMMING_GUN"},
        {"<COMMANDRESPONSE><ANSWER>OK</ANSWER></COMMANDRESPONSE>", ""},
        {"<COMMANDRESPONSE Command=\"X\" Other=\"Y\">", ""},
        {"<REQUEST><COMMAND>GET_CONFIGURATION</COMMAND></REQUEST>", ""},
    };
    // The attribute counts only when it is the sole attribute of a COMMANDRESPONSE opening tag. A
    // missing attribute, a second attribute or a REQUEST all give an empty command.
    for (const auto& c : cases)
        EXPECT_EQ(peer::AnswerCommand(c.message), c.command) << c.message;
}

TEST(PeerMessageReader, MessagesArriveWholeHoweverTheStreamIsCut)
{
    // The length 16 is passed explicitly so the leading zero byte stays in the string. The content
    // ends in text that starts like a closing tag, so the reader has to stop by the declared size.
    const std::string file = std::string("\x00\x01:10000000FF\r\n", 16) + std::string(3000, 'F') + "</DOWNLOAD";
    const std::string stream = TwoImageAnswer() + peer::ChatRequest(false, "hi") + FileFrame(file) +
                               "\r\n" + peer::ProgrammingRequest("$+BH2$-");
    // Guards that the answer is longer than the larger piece sizes, so it is split across several
    // Feed calls.
    ASSERT_GT(TwoImageAnswer().size(), 2278u);
    // The sizes go from single bytes, through odd sizes that cut inside tags, up to the whole
    // stream in one call.
    for (std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{14}, std::size_t{41}, std::size_t{1024},
                              std::size_t{2048}, stream.size()}) {
        bool ok = false;
        const auto events = Whole(FeedInPieces(stream, piece, ok));
        ASSERT_TRUE(ok) << piece;
        // Five events are expected. The CRLF between the file and the last request must produce no
        // event.
        ASSERT_EQ(events.size(), 5u) << piece;
        EXPECT_EQ(events[0].kind, Kind::Answer);
        EXPECT_EQ(events[0].text, TwoImageAnswer());
        EXPECT_EQ(events[1].kind, Kind::Request);
        EXPECT_EQ(events[2].kind, Kind::FileStart);
        EXPECT_EQ(events[2].count, static_cast<long>(file.size()));
        EXPECT_EQ(events[3].kind, Kind::FileEnd);
        EXPECT_EQ(events[3].text, file) << piece;
        EXPECT_EQ(events[4].text, peer::ProgrammingRequest("$+BH2$-"));
    }
}

TEST(PeerMessageReader, AStreamThatBreaksTheFramingFails)
{
    const struct {
        const char* name;
        std::string stream;
    } cases[] = {
        {"no message at all", "GET / HTTP/1.0\r\n\r\n"},
        {"an unknown element", "<HELLO>there</HELLO>"},
        {"an answer tag run on", "<COMMANDRESPONSEX>"},
        {"a header with letters", "<DOWNLOADFILE><FILESIZE>00x0010</FILESIZE>0123456789</DOWNLOADFILE>"},
        {"a short header", "<DOWNLOADFILE><FILESIZE>10</FILESIZE>0123456789</DOWNLOADFILE>"},
        {"a file longer than said", FileFrame("0123456789").insert(52, "extra")},
        {"a request without end", "<REQUEST>" + std::string(peer::kMaxMessageBytes, 'x')},
    };
    for (const auto& c : cases) {
        bool ok = true;
        // Pieces of 5 bytes make the reader judge each stream while it is still incomplete.
        FeedInPieces(c.stream, 5, ok);
        EXPECT_FALSE(ok) << c.name;
    }
}

TEST(PeerMessageReader, ProgressCountsTheHeaderAndEveryByteOnce)
{
    CPeerMessageReader reader;
    std::vector<CPeerMessageReader::Event> events;
    const std::string stream = FileFrame(std::string(2500, 'z'));
    // The first 1000 bytes hold the 42-byte header and 958 content bytes, so the reader is left
    // inside the file.
    ASSERT_TRUE(reader.Feed(stream.substr(0, 1000), events));
    EXPECT_TRUE(reader.InFile());
    ASSERT_TRUE(reader.Feed(stream.substr(1000), events));
    EXPECT_FALSE(reader.InMessage());
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[1].kind, Kind::FileProgress);
    EXPECT_EQ(events[1].count, 1000);
    // Progress is cumulative and includes the header: 1000 after the first feed, then 42 + 2500 =
    // 2542 after the rest. The end tag is not counted.
    EXPECT_EQ(events[2].count, 42 + 2500);
    EXPECT_EQ(events[3].kind, Kind::FileEnd);
}
