#pragma once

#include <string>

namespace sim {

// Line settings as the reader sees them. Parity 0 none, 1 odd, 2 even; stop bits 0 one,
// 2 two (the codes the programs use).
struct Line {
    int baud = 9600;
    int dataBits = 8;
    int parity = 0;
    int stopBits = 0;
    bool operator==(const Line&) const = default;
    // "9600 8N1".
    std::string Text() const;
};

// How a reader misbehaves, for the programs' failure paths.
enum class Fault {
    None,
    Silent,   // hears everything, answers nothing
    Garbage,  // answers every query with junk
    Endless,  // answers a query with bytes that never end
};

// What the simulated reader is and how it answers.
struct ReaderProfile {
    std::string identity = "TEST READER 1.00";  // answer to "$!"
    std::string gunIdentity;                    // answer to "RX1$-" (a cradle's gun); empty: none
    std::string bluetoothAddress;               // answered to "$+QX1$-" after the address prefix; empty: none
    std::string image;                          // answer to "ZZ0$-" (hex text); empty: generated
    std::string extendedImage;                  // answer to "ZZ3$-"; empty: as "ZZ0$-"
    int imageBytes = 512;                       // size of a generated image
    std::string imageHeader = "IMAGE";          // the five characters in front of the image
    Line line;                                  // where the reader listens at start
    Line defaults;                              // where "$*" puts it
    Fault fault = Fault::None;
    int answerDelayMs = 100;                    // pty: pause before an image answer
    int byteDelayMs = 0;                        // pty: pause between the bytes of an answer

    // One setting by its name (the long option without "--", or a profile-file key).
    // False with a reason when the name or the value is not known.
    bool Set(const std::string& key, const std::string& value, std::string& error);
    // Reads "key=value" lines ('#' starts a comment); false with a reason on the first bad line.
    bool Load(const std::string& path, std::string& error);

    // The image text for a query: the configured one, or a generated one (byte i = i mod 256).
    std::string ImageFor(bool extended) const;
};

// Parses "38400 7O2" / "9600 8N1" into a line; false when it is not one.
bool ParseLine(const std::string& text, Line& line);

} // namespace sim
