#pragma once

// Line settings of the serial port, kept aside while the transfer engine switches the port.
// Parity and stop bits use the system codes (parity 0 none, 1 odd, 2 even, 3 mark, 4 space;
// stop bits 0 one, 1 one and a half, 2 two).
struct SerialSettings {
    int portNumber = 1;
    int baud = 9600;
    int parity = 0;
    int dataBits = 8;
    int stopBits = 0;
    int timeout = 2000;

    bool operator==(const SerialSettings&) const = default;
};

// Letters and texts with which settings are shown; an unknown code shows as "?".
constexpr const char* ParityLetter(int parity)
{
    constexpr const char* letters[] = {"N", "O", "E", "M", "S"};
    return parity >= 0 && parity < 5 ? letters[parity] : "?";
}

constexpr const char* StopBitsText(int stopBits)
{
    constexpr const char* texts[] = {"1", "1,5", "2"};
    return stopBits >= 0 && stopBits < 3 ? texts[stopBits] : "?";
}
