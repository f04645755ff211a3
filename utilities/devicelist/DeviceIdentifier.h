#pragma once

#include "utilities/devicelist/DeviceListFile.h"
#include "utilities/devicelist/SerialDevice.h"

#include <string>
#include <vector>

// What the device-list wizard learns of the device on a serial port: its identity answer,
// the answer of a gun standing on it, whether "Devices.cfg" lists them, and whether it is
// a cradle or charger. Queries go out at 9600 baud, no parity, 8 data bits, 1 stop bit.
class CDeviceIdentifier {
public:
    static constexpr const char* kDeviceQuery = "\r$+$!\r";
    static constexpr const char* kGunQuery = "\r$+RX1$-\r";
    // A reader answers and falls silent: the answer ends after this long without a byte.
    static constexpr int kSilenceMs = 2000;
    // Bytes read before a line that keeps sending is given up (an answer has at most 99).
    static constexpr int kMaxAnswerBytes = 256;
    // Time a query may take from its first read, on the clock seam.
    static constexpr int kMaxQueryMs = 10000;

    CSerialDevice& Port() { return port; }

    // The port the serial page chose (1..155).
    int portNumber = 1;

    // The path of "Devices.cfg" in the program folder, and its answers.
    void LoadKnownAnswers();
    const std::string& Path() const { return path; }
    const std::vector<std::string>& KnownAnswers() const { return knownAnswers; }

    // Sends the command and collects the answer until the line is silent, without NUL, CR
    // and LF. Empty when the port does not open, nothing came, the line kept sending past
    // the limits, or the answer cannot stand in "Devices.cfg" (IsStorableAnswer). The port
    // stays open until the next query, probe or close.
    std::string Query(const std::string& command);

    // 1 with the answer kept; 0 leaves the answer as it was.
    int ReadDeviceAnswer();
    int ReadGunAnswer();
    // 1 when "Devices.cfg" (read again) lists the answer, compared as its section names are.
    int IsKnownDevice();
    int IsKnownGun();
    // 1 when the first listed answer sharing the device answer's first six characters
    // belongs to a cradle or charger.
    int IsCradleOrCharger();

    const std::string& DeviceAnswer() const { return deviceAnswer; }
    const std::string& GunAnswer() const { return gunAnswer; }

    // The silence that ends an answer (kSilenceMs); a test on a real line shortens it.
    void SetSilenceMs(int ms) { silenceMs = ms; }
    int SilenceMs() const { return silenceMs; }

private:
    // Reads "Devices.cfg" afresh (the known answers with it).
    DeviceListFile Reload();
    int IsKnown(const std::string& answer);

    CSerialDevice port;
    std::string path;
    std::string deviceAnswer;
    std::string gunAnswer;
    std::vector<std::string> knownAnswers;
    int silenceMs = kSilenceMs;
};
