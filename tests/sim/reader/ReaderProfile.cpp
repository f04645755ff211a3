/*
 * Reads the reader's settings, one key and value at a time or from a file of key=value lines. It
 * also writes and parses line settings as text like "9600 8N1". Load trims and splits each line
 * and passes it to Set, which checks the value and stores it in the profile. ImageFor later picks
 * or generates the text an image query answers with.
 */
#include "ReaderProfile.h"

#include "ReaderKinds.h"

#include <cstdio>
#include <fstream>

namespace sim {
namespace {

// Indexed by Line's parity code: 0 none, 1 odd, 2 even.
constexpr char kParityLetters[] = {'N', 'O', 'E'};

bool ParseInt(const std::string& text, int& value)
{
    // At most nine digits keeps the value below 1,000,000,000, inside int; no sign is accepted, so
    // no value is negative.
    if (text.empty() || text.size() > 9)
        return false;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    value = v;
    return true;
}

std::string Trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return "";
    const auto last = text.find_last_not_of(" \t\r\n");
    // Example: "  8N1\r" gives first 2 and last 4, so the substring "8N1".
    return text.substr(first, last - first + 1);
}

bool IsHexImage(const std::string& text)
{
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')))
            return false;
    return true;
}

} // namespace

std::string Line::Text() const
{
    const char parityLetter = parity >= 0 && parity <= 2 ? kParityLetters[parity] : '?';
    // Example: {38400, 7, 1, 2} gives "38400 7O2"; any stop-bits code but 2 reads as one stop bit.
    return std::to_string(baud) + " " + std::to_string(dataBits) + parityLetter + (stopBits == 2 ? "2" : "1");
}

bool ParseLine(const std::string& text, Line& line)
{
    const auto space = text.find(' ');
    if (space == std::string::npos)
        return false;
    Line parsed;
    const std::string frame = Trim(text.substr(space + 1));
    // The baud is the text before the first space; after it must come exactly three characters, as
    // in "8N1".
    if (!ParseInt(Trim(text.substr(0, space)), parsed.baud) || parsed.baud <= 0 || frame.size() != 3)
        return false;
    if (frame[0] != '7' && frame[0] != '8')
        return false;
    parsed.dataBits = frame[0] - '0';
    switch (frame[1]) {
    case 'N': parsed.parity = 0; break;
    case 'O': parsed.parity = 1; break;
    case 'E': parsed.parity = 2; break;
    default: return false;
    }
    if (frame[2] != '1' && frame[2] != '2')
        return false;
    parsed.stopBits = frame[2] == '2' ? 2 : 0;
    line = parsed;
    return true;
}

bool ReaderProfile::Set(const std::string& key, const std::string& value, std::string& error)
{
    auto badValue = [&] {
        error = "bad value '" + value + "' for " + key;
        return false;
    };
    if (key == "kind") {
        const ReaderKind* kind = FindReaderKind(value);
        if (!kind)
            return badValue();
        // All three answers are replaced, empty ones too, so a kind clears a gun or address set
        // before it, and settings after it override it in turn.
        identity = kind->identity;
        gunIdentity = kind->gunIdentity;
        bluetoothAddress = kind->bluetoothAddress;
    } else if (key == "identity")
        identity = value;
    else if (key == "gun")
        gunIdentity = value;
    else if (key == "bt-address")
        bluetoothAddress = value;
    else if (key == "image" || key == "image3") {
        if (!IsHexImage(value))
            return badValue();
        (key == "image" ? image : extendedImage) = value;
    } else if (key == "image-bytes") {
        if (!ParseInt(value, imageBytes) || imageBytes <= 0 || imageBytes > 1000)
            return badValue();
    } else if (key == "image-header") {
        // Exactly five characters without "$", since "$" ends the image answer.
        if (value.size() != 5 || value.find('$') != std::string::npos)
            return badValue();
        imageHeader = value;
    } else if (key == "line" || key == "defaults") {
        if (!ParseLine(value, key == "line" ? line : defaults))
            return badValue();
    } else if (key == "fault") {
        if (value == "none")
            fault = Fault::None;
        else if (value == "silent")
            fault = Fault::Silent;
        else if (value == "garbage")
            fault = Fault::Garbage;
        else if (value == "endless")
            fault = Fault::Endless;
        else
            return badValue();
    } else if (key == "answer-delay" || key == "byte-delay") {
        if (!ParseInt(value, key == "answer-delay" ? answerDelayMs : byteDelayMs))
            return badValue();
    } else {
        error = "unknown setting '" + key + "'";
        return false;
    }
    return true;
}

bool ReaderProfile::Load(const std::string& path, std::string& error)
{
    std::ifstream in(path);
    if (!in) {
        error = "cannot read profile '" + path + "'";
        return false;
    }
    int number = 0;
    for (std::string text; std::getline(in, text);) {
        ++number;
        // Everything from the first '#' is a comment, so no value can contain '#'.
        const std::string line = Trim(text.substr(0, text.find('#')));
        if (line.empty())
            continue;
        const auto equals = line.find('=');
        if (equals == std::string::npos) {
            error = path + ":" + std::to_string(number) + ": expected key=value";
            return false;
        }
        if (!Set(Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)), error)) {
            // Set's reason gets the file and line number in front, as in "p.txt:3: bad value ...".
            error = path + ":" + std::to_string(number) + ": " + error;
            return false;
        }
    }
    return true;
}

std::string ReaderProfile::ImageFor(bool extended) const
{
    // An extended query without its own image gets the plain one; with neither, one is generated.
    if (extended && !extendedImage.empty())
        return extendedImage;
    if (!image.empty())
        return image;
    std::string text;
    char digits[3];
    for (int i = 0; i < imageBytes; ++i) {
        // Two upper-case hex digits per byte: imageBytes 3 gives "000102", and byte 256 starts
        // again at "00".
        std::snprintf(digits, sizeof digits, "%02X", i % 256);
        text += digits;
    }
    return text;
}

} // namespace sim
