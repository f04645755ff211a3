/*
 * Builds the texts a scan window shows when no reader was found: why the device database cannot
 * identify one, which ports a scan tried, and the closing report. The report draws on
 * ScanFindings. Each unopened port gets a sentence chosen by its last open status, and each heard
 * reply is shown with its port label, escaped bytes and line settings. NeverOpened decides whether
 * a port is left out of the list of ports that heard nothing: that happens when every full-scan
 * trial there failed and its quick try did not open it.
 */
#include "link/ScanReport.h"

#include "platform/AtomicFile.h"
#include "platform/PortMap.h"
#include "platform/SystemError.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace {

// "COM3 (/dev/ttyUSB0)": the port and the device the port map gives it.
std::string PortLabel(int number)
{
    const std::string device = platform::PortDevicePath(number);
    // Without a device path the label is the bare port name, with no empty parentheses.
    return platform::PortName(number) + (device.empty() ? "" : " (" + device + ")");
}

// A reply as it can be shown: bytes outside printable ASCII as \xNN.
std::string Printable(const std::string& text)
{
    std::string shown;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Printable ASCII is 0x20 to 0x7E, so a CR byte 0x0D becomes the four characters \x0D and
        // a tab becomes \x09.
        if (byte >= 0x20 && byte < 0x7F) {
            shown += c;
        } else {
            // The escape plus its terminator needs five bytes, so eight always fits.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            shown += escaped;
        }
    }
    return shown;
}

// Shows the line settings without the port and time-out, e.g. baud 9600, parity code 2, 8 data
// bits, stop code 0 give "9600, E, 8, 1".
std::string LineText(const SerialSettings& s)
{
    char text[64];
    std::snprintf(text, sizeof text, "%ld, %s, %d, %s", static_cast<long>(s.baud), ParityLetter(s.parity), s.dataBits,
                  StopBitsText(s.stopBits));
    return text;
}

// Nothing was sent there: neither the quick try nor any line setting opened the port.
bool NeverOpened(const UnopenedPort& port)
{
    // A port with 0 trials and 0 failures also counts as never opened when the quick try did not
    // open it, which is the entry RunPortScan makes for a port only a failed quick try met.
    return port.failed == port.trials && !port.quickOpened;
}

bool NeverOpened(const ScanFindings& findings, int number)
{
    // Only the first entry for the number is looked at; a port with no entry counts as opened, so
    // it stays in the list of ports that heard nothing.
    for (const UnopenedPort& port : findings.unopened)
        if (port.portNumber == number)
            return NeverOpened(port);
    return false;
}

// Why the scan could not open a port, and what to do; nothing was sent there then.
std::string UnopenedText(const UnopenedPort& port)
{
    const std::string label = PortLabel(port.portNumber);
    const bool never = NeverOpened(port);
    // The count is left out when the port never opened, e.g. 3 failed of 108 trials gives " (3 of
    // the 108 line settings could not be tried)".
    const std::string part =
        never ? "" : " (" + std::to_string(port.failed) + " of the " + std::to_string(port.trials) +
                         " line settings could not be tried)";
    // Only the status of the last failed open chooses the text, so a port that was busy first and
    // later went away is told as gone.
    switch (port.status) {
    case CSerialPort::kBusy:
        return label + (never ? " is held by another program, so the scan could not open it."
                              : " was held by another program during the scan" + part + ".") +
               " Close the program that uses the port, then detect the reader again.";
    case CSerialPort::kNotPresent:
        return label + (never ? " is no longer there: its device went away after the list of ports was drawn."
                              : " went away during the scan" + part + ".") +
               " Plug the reader in again (or start its device again), then detect the reader again.";
    // Any other status, kOtherFailure included, falls back to the system's description of the
    // saved errno.
    default:
        return label + (never ? " could not be opened" : " could not always be opened" + part) + ": " +
               platform::ErrorDescription(port.error) + ".";
    }
}

} // namespace

std::string DeviceDatabaseProblem(const std::string& path, std::size_t knownAnswers)
{
    if (knownAnswers > 0)
        return "";
    const std::string head = "The device database\n" + path + "\n";
    constexpr const char* kNone = ", so no reader can be identified.";
    // errno is cleared so that the ENOENT test sees only what this read set.
    errno = 0;
    // A file that reads but yields no known answers gets the third text, that it lists no reader.
    if (!platform::ReadFileBytes(path)) {
        if (errno == ENOENT)
            return head + "does not exist" + kNone +
                   "\n\nThe programs of the suite copy the database shipped with them into the data folder "
                   "when it has none; or put a device database there.";
        return head + "cannot be read (" + platform::ErrorDescription(errno) + ")" + kNone;
    }
    return head + "lists no reader" + kNone +
           "\n\nIts [Devices] section names the device sections, and each device section lists the answers "
           "of its readers (Answer1, Answer2 ...). Lumbrel adds a reader's answer to a device listed there.";
}

std::vector<int> ScannedPorts(const ScanOptions& options, int quickPort)
{
    std::vector<int> ports;
    // The quick port goes first, only when the quick try is on and the number is in 1..20. The
    // loop then skips it if it is also ticked, e.g. quick port 3 with ports 1 and 3 ticked gives
    // 3, 1.
    if (options.quickTry && quickPort >= 1 && quickPort <= CSerialPort::kPortCount)
        ports.push_back(quickPort);
    for (int number = 1; number <= CSerialPort::kPortCount; ++number)
        if (options.ports[static_cast<std::size_t>(number - 1)] &&
            std::find(ports.begin(), ports.end(), number) == ports.end())
            ports.push_back(number);
    return ports;
}

std::string NoReaderFoundText(const ScanFindings& findings, const std::vector<int>& scannedPorts,
                              const std::string& databasePath)
{
    const std::vector<HeardReply>& heard = findings.heard;
    if (heard.empty() && scannedPorts.empty())
        return "No port was scanned: each port chosen is busy or not present.";
    std::string unopened;
    for (const UnopenedPort& port : findings.unopened)
        unopened += UnopenedText(port) + "\n";
    if (heard.empty()) {
        // The ports some trial opened heard nothing.
        std::string ports;
        for (const int number : scannedPorts)
            if (!NeverOpened(findings, number))
                ports += (ports.empty() ? "" : ", ") + PortLabel(number);
        if (ports.empty())
            return unopened.substr(0, unopened.size() - 1);
        // The unopened lines come first, set off by a blank line, then the ports that opened but
        // heard nothing.
        return (unopened.empty() ? "" : unopened + "\n") + "No device answered the identity query on " + ports +
               ", at any of the line settings tried.\n\n"
               "Check that the reader is plugged in and switched on, and that the port map\n" +
               platform::PortMapFile() + "\nnames the device it is plugged into.";
    }
    std::string text = "No reader was identified.\n\n" + unopened;
    for (const HeardReply& reply : heard) {
        // An endless reply shows its cut text with "..." inside the quotes, e.g. kept sending
        // "ABC..." at 9600, E, 8, 1.
        text += PortLabel(reply.settings.portNumber) + (reply.endless ? " kept sending \"" : " answered \"") +
                Printable(reply.text) + (reply.endless ? "...\"" : "\"") + " at " + LineText(reply.settings) + ".\n";
    }
    text += "\nThe device database\n" + databasePath +
            "\nlists no such reader. Lumbrel adds a reader's answer to it: start Lumbrel with the reader on that "
            "port and let it add the answer to the device of the reader's family (the one whose answers begin "
            "with the same six characters); then detect the reader again.";
    return text;
}
