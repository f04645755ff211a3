#pragma once

#include <string>
#include <vector>

class CSerialPort;

// Limits of one identity read. A reader answers with a short text and falls silent; a line
// that keeps sending (noise, a device in a loop, a slow trickle) must not hold the caller,
// which may be the user-interface thread or a scan worker.
struct IdentityReadLimits {
    int maxBytes = 512;      // raw bytes kept before the read is given up
    int maxDurationMs = 8000; // from the first read, measured on the clock seam
};

// Reads single bytes until one read times out (the port's time-out), skipping NUL bytes.
// Gives up when a limit is reached: overflow is set and the bytes so far are returned.
std::string ReadIdentityReply(CSerialPort& port, bool& overflow, const IdentityReadLimits& limits = {});

// The reply without any CR or LF.
std::string CleanIdentityText(const std::string& reply);

// The first of the known answers that equals the text exactly; null when none does.
const std::string* FindIdentityAnswer(const std::string& text, const std::vector<std::string>& answers);

// Writes the command after the current model's enter string ("$+" without a model); with the
// model's pause the enter string goes alone and the command after the pause. 1 when every
// byte went out (the port has said why not).
int SendReaderQuery(CSerialPort& port, const std::string& command);

// Sends the command (after the current model's enter string, "$+" without a model) to the
// document's port and compares the cleaned reply with the document's known identity answers.
// 1 when one is equal (the answer is that entry); else 0 with the cleaned reply in answer.
// A closed port gives 0 and leaves answer unchanged. A reply cut off by the read limits is
// never a match.
int IdentifyReader(std::string& answer, const std::string& command);
