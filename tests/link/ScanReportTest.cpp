// What the scanning windows say when no reader is found, and of a device database that cannot
// identify one.
#include "link/ScanReport.h"
#include "tests/support/ScopedPortMap.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

namespace {

bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

} // namespace

TEST(ScanReport, HeardRepliesNameThePortTheAnswerAndWhatAddsIt)
{
    const test::ScopedPortMap map("COM1=/dev/pts/7\nCOM2=/dev/ttyUSB1\n");
    const std::vector<HeardReply> heard = {
        {{1, 9600, 2, 8, 0, 1000}, "SIM-READER 1.00", false},
        {{2, 19200, 0, 7, 2, 1000}, std::string("A\x01\xE9", 3), false},
        {{2, 300, 0, 8, 0, 1400}, "XXXX", true},
    };
    const std::string text = NoReaderFoundText(heard, {1, 2}, "/data/Devices.cfg");
    EXPECT_TRUE(text.starts_with("No reader was identified.\n\n")) << text;
    EXPECT_TRUE(Has(text, "COM1 (/dev/pts/7) answered \"SIM-READER 1.00\" at 9600, E, 8, 1.\n")) << text;
    EXPECT_TRUE(Has(text, "COM2 (/dev/ttyUSB1) answered \"A\\x01\\xE9\" at 19200, N, 7, 2.\n")) << text;
    EXPECT_TRUE(Has(text, "COM2 (/dev/ttyUSB1) kept sending \"XXXX...\" at 300, N, 8, 1.\n")) << text;
    EXPECT_TRUE(Has(text, "The device database\n/data/Devices.cfg\nlists no such reader.")) << text;
    EXPECT_TRUE(Has(text, "Lumbrel adds a reader's answer to it")) << text;
}

TEST(ScanReport, NothingHeardNamesThePortsScannedAndThePortMap)
{
    const test::ScopedPortMap map("COM3=/dev/pts/9\n");
    ScanOptions options;
    options.quickTry = true;
    options.ports[2] = options.ports[4] = true;
    const std::vector<int> ports = ScannedPorts(options, 5);
    EXPECT_EQ(ports, (std::vector<int>{5, 3})) << "the quick try's port first, each once";
    const std::string text = NoReaderFoundText({}, ports, "/data/Devices.cfg");
    EXPECT_TRUE(text.starts_with("No device answered the identity query on COM5, COM3 (/dev/pts/9), at any of the "
                                 "line settings tried.")) << text;
    EXPECT_TRUE(Has(text, std::string(std::getenv("QUENDRIX_PORT_MAP")))) << text;
    EXPECT_EQ(NoReaderFoundText({}, {}, "/data/Devices.cfg"),
              "No port was scanned: each port chosen is busy or not present.");
}

TEST(ScanReport, ADatabaseThatIdentifiesNothingIsNamed)
{
    test::ScratchFolder dir;
    test::WriteText(dir.File("Empty.cfg"), "");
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
        const std::string text = DeviceDatabaseProblem(c.path, 0);
        EXPECT_TRUE(text.starts_with("The device database\n" + c.path + "\n" + c.says)) << text;
    }
    EXPECT_EQ(DeviceDatabaseProblem(dir.File("Missing.cfg"), 1), "") << "answers known: nothing to say";
}
