// What the scanning windows say when no reader is found, and of a device database that cannot
// identify one.
#include "link/ScanReport.h"
#include "tests/support/ScopedPortMap.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

} // namespace

TEST(ScanReport, HeardRepliesNameThePortTheAnswerAndWhatAddsIt)
{
    // Maps COM1 and COM2 to device paths for this test's scope; the report names each port with
    // its mapped device in brackets.
    const test::ScopedPortMap map("COM1=/dev/pts/7\nCOM2=/dev/ttyUSB1\n");
    ScanFindings findings;
    // Each entry is the settings {port, baud, parity, data bits, stop bits, time-out}, the reply
    // text, and whether the line kept sending.
    findings.heard = {
        {{1, 9600, 2, 8, 0, 1000}, "SIM-READER 1.00", false},
        {{2, 19200, 0, 7, 2, 1000}, std::string("A\x01\xE9", 3), false},
        {{2, 300, 0, 8, 0, 1400}, "XXXX", true},
    };
    const std::string text = NoReaderFoundText(findings, {1, 2}, "/data/Devices.cfg");
    EXPECT_TRUE(text.starts_with("No reader was identified.\n\n")) << text;
    // Parity 2 is written as E and stop-bit value 0 as 1, so {1, 9600, 2, 8, 0} reads "9600, E, 8,
    // 1".
    EXPECT_TRUE(Has(text, "COM1 (/dev/pts/7) answered \"SIM-READER 1.00\" at 9600, E, 8, 1.\n")) << text;
    // Bytes outside printable text are written as a backslash, x and two upper-case hex digits.
    EXPECT_TRUE(Has(text, "COM2 (/dev/ttyUSB1) answered \"A\\x01\\xE9\" at 19200, N, 7, 2.\n")) << text;
    // A reply from a line that kept sending is told with "kept sending" and a trailing ellipsis
    // instead of "answered".
    EXPECT_TRUE(Has(text, "COM2 (/dev/ttyUSB1) kept sending \"XXXX...\" at 300, N, 8, 1.\n")) << text;
    EXPECT_TRUE(Has(text, "The device database\n/data/Devices.cfg\nlists no such reader.")) << text;
    // The text ends by explaining how a reader's answer gets added to the database.
    EXPECT_TRUE(Has(text, "Lumbrel adds a reader's answer to it")) << text;
}

TEST(ScanReport, NothingHeardNamesThePortsScannedAndThePortMap)
{
    const test::ScopedPortMap map("COM3=/dev/pts/9\n");
    ScanOptions options;
    options.quickTry = true;
    options.ports[2] = options.ports[4] = true;
    // With quickTry set, the quick port 5 comes first and is not listed again for its own chosen
    // flag; COM3 follows.
    const std::vector<int> ports = ScannedPorts(options, 5);
    EXPECT_EQ(ports, (std::vector<int>{5, 3})) << "the quick try's port first, each once";
    // With no findings, one sentence lists the scanned ports; COM5 appears without a device
    // because the map names only COM3.
    const std::string text = NoReaderFoundText({}, ports, "/data/Devices.cfg");
    EXPECT_TRUE(text.starts_with("No device answered the identity query on COM5, COM3 (/dev/pts/9), at any of the "
                                 "line settings tried.")) << text;
    // The port map is named by the value of the environment variable read here.
    EXPECT_TRUE(Has(text, std::string(std::getenv("QUENDRIX_PORT_MAP")))) << text;
    // An empty list of scanned ports gives a different, fixed sentence.
    EXPECT_EQ(NoReaderFoundText({}, {}, "/data/Devices.cfg"),
              "No port was scanned: each port chosen is busy or not present.");
}

TEST(ScanReport, PortsTheScanCouldNotOpenAreToldWithWhy)
{
    const test::ScopedPortMap map("COM1=/dev/pts/7\nCOM2=/dev/ttyUSB1\nCOM3=/dev/pts/9\n");
    // All 108 trials failed, so the port is told as never opened.
    const std::string busy = "COM1 (/dev/pts/7) is held by another program, so the scan could not open it. Close "
                             "the program that uses the port, then detect the reader again.";
    // Only 20 of 108 trials failed, so the port counts as scanned and also joins the silent list.
    const std::string gone = "COM2 (/dev/ttyUSB1) went away during the scan (20 of the 108 line settings could not "
                             "be tried). Plug the reader in again (or start its device again), then detect the reader "
                             "again.";
    // kOtherFailure prints the system's text for the error number.
    const std::string refused = "COM3 (/dev/pts/9) could not be opened: Permission denied.";
    const std::string silent = "No device answered the identity query on ";
    struct Case {
        const char* what;
        std::vector<UnopenedPort> unopened;
        std::vector<int> scanned;
        std::string text; // the whole text, or its beginning when it goes on to the port map
        bool whole;
    };
    // An UnopenedPort is {port, status, error, failed trials, trials}. The status, not the error
    // number, chooses the sentence, so EWOULDBLOCK reads the same as EBUSY.
    const Case cases[] = {
        {"held all along", {{1, CSerialPort::kBusy, EBUSY, 108, 108}}, {1}, busy, true},
        {"held, another port silent", {{1, CSerialPort::kBusy, EWOULDBLOCK, 108, 108}}, {1, 3},
         busy + "\n\n" + silent + "COM3 (/dev/pts/9), at any", false},
        {"gone halfway: it was scanned too", {{2, CSerialPort::kNotPresent, ENOENT, 20, 108}}, {2},
         gone + "\n\n" + silent + "COM2 (/dev/ttyUSB1), at any", false},
        {"refused", {{3, CSerialPort::kOtherFailure, EACCES, 108, 108}}, {3}, refused, true},
        {"two at once", {{1, CSerialPort::kBusy, EBUSY, 108, 108}, {3, CSerialPort::kOtherFailure, EACCES, 108, 108}},
         {1, 3}, busy + "\n" + refused, true},
    };
    for (const Case& c : cases) {
        ScanFindings findings;
        findings.unopened = c.unopened;
        const std::string text = NoReaderFoundText(findings, c.scanned, "/data/Devices.cfg");
        // Whole cases have no port left to call silent. The others go on to the silent sentence
        // and the port map, so only their start is compared.
        if (c.whole)
            EXPECT_EQ(text, c.text) << c.what;
        else
            EXPECT_TRUE(text.starts_with(c.text)) << c.what << "\n" << text;
        // A port held for all 108 trials was never sent the query, so it must not be called
        // silent.
        EXPECT_FALSE(Has(text, silent + "COM1")) << c.what << ": nothing was sent where the port did not open";
    }

    // Beside replies heard elsewhere.
    ScanFindings findings;
    findings.unopened = {{1, CSerialPort::kBusy, EBUSY, 108, 108}};
    findings.heard = {{{3, 9600, 2, 8, 0, 1000}, "SIM-READER 1.00", false}};
    const std::string text = NoReaderFoundText(findings, {1, 3}, "/data/Devices.cfg");
    // Unopened ports are told before the replies heard, both under the one heading.
    EXPECT_TRUE(text.starts_with("No reader was identified.\n\n" + busy + "\nCOM3 (/dev/pts/9) answered \"SIM-READER "
                                 "1.00\" at 9600, E, 8, 1.\n")) << text;
}

TEST(ScanReport, ADatabaseThatIdentifiesNothingIsNamed)
{
    test::ScratchFolder dir;
    test::WriteText(dir.File("Empty.cfg"), "");
    // A device section with no Answer key gives no answer to match.
    test::WriteText(dir.File("NoAnswers.cfg"), "[Devices]\r\nDev1=Reader\r\n[Reader]\r\nKind=2\r\n");
    struct Case {
        std::string path;
        std::string says;
    };
    const Case cases[] = {
        {dir.File("Missing.cfg"), "does not exist, so no reader can be identified."},
        {dir.Path(), "cannot be read (Is a directory), so no reader can be identified."},
        {dir.File("Empty.cfg"), "lists no reader, so no reader can be identified."},
        {dir.File("NoAnswers.cfg"), "lists no reader, so no reader can be identified."},
    };
    for (const Case& c : cases) {
        // The second argument counts the answers known; with 0, the database gets a sentence
        // saying why nothing can be identified.
        const std::string text = DeviceDatabaseProblem(c.path, 0);
        EXPECT_TRUE(text.starts_with("The device database\n" + c.path + "\n" + c.says)) << text;
    }
    // Once any answer is known there is nothing to report, even for a file that does not exist.
    EXPECT_EQ(DeviceDatabaseProblem(dir.File("Missing.cfg"), 1), "") << "answers known: nothing to say";
}
