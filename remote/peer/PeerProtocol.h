#pragma once

#include <string>

// The texts two installations exchange over the peer link: requests, answers and the
// firmware file's framing. No XML declaration, no line breaks, no terminator; a value goes in
// verbatim, so a value holding its own end tag (or the request's) cannot be framed.
namespace peer {

constexpr const char* kProgrammingCommand = "PROGRAMMING_STRING";
constexpr const char* kConfigurationCommand = "GET_CONFIGURATION";
constexpr const char* kChatCommand = "CHAT_MESSAGE";
// The Command attribute of the answers.
constexpr const char* kProgrammingAnswer = "PROGRAMMING_GUN";
constexpr const char* kConfigurationAnswer = "GET_CONFIGURATION";

constexpr const char* kFileHeaderStart = "<DOWNLOADFILE><FILESIZE>";
constexpr const char* kFileHeaderEnd = "</FILESIZE>";
constexpr const char* kFileEndTag = "</DOWNLOADFILE>";
constexpr std::size_t kFileHeaderBytes = 42;
constexpr std::size_t kFileEndTagBytes = 15;
// Seven decimal digits frame the size.
constexpr long kMaxFileBytes = 9'999'999;
// Bound of one request or answer, tags included: a two-image configuration answer is about
// 2.3 KB and a whole configuration's programming text a few KB.
constexpr std::size_t kMaxMessageBytes = 64 * 1024;

// The requests; empty when the value cannot be framed (it holds an end tag it sits in) or the
// request would pass kMaxMessageBytes.
std::string ProgrammingRequest(const std::string& value);
std::string ConfigurationRequest(const std::string& from);
std::string ChatRequest(bool isCommand, const std::string& text);

// "<DOWNLOADFILE><FILESIZE>" size as seven digits "</FILESIZE>"; empty for a size the seven
// digits cannot hold.
std::string FileHeader(long size);
// The size of a 42-byte header; -1 when it is not exactly one.
long ParseFileHeader(const std::string& header);

// The answers of the listening side.
std::string ProgrammingAnswer(bool ok);
// What a refused configuration request gets: an answer without configuration, saying "KO".
std::string RefusedConfigurationAnswer();

// The Command attribute of an answer's opening tag ("<COMMANDRESPONSE Command=\"X\">" gives
// "X"); empty when the message does not open that way.
std::string AnswerCommand(const std::string& message);

} // namespace peer
