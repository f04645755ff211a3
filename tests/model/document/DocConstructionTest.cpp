/*
 * Checks what a new document holds right after construction: default flags, the serial port and
 * the remote link, paths built from QUENDRIX_DATA_DIR, and the version and title texts. It also
 * checks the identity answers and device sections read from Devices.cfg, and the service and
 * mailing switches decided from Remoting.cfg together with the application's remotingState. Files
 * are written into the fixture's data folder before MakeDoc because the constructor reads them.
 */
#include "tests/model/document/DocFixture.h"

#include "model/readers/DeviceDatabase.h"
#include "platform/IniFileCache.h"
#include "remote/peer/RemoteLink.h"
#include "tests/support/DeviceDatabaseText.h"
#include "tests/support/FifoFile.h"

#include <gmock/gmock.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using ::testing::ElementsAre;

namespace doctest {
namespace {

using DocConstruction = DocFixture;

TEST_F(DocConstruction, StartsWithTheInitialFieldsAndRecordsItself)
{
    CTVCConfigDoc& d = MakeDoc();
    // The constructor records itself in the global pointer, and DocModels checks that destruction
    // clears it again.
    EXPECT_EQ(g_pDocument, &d);
    EXPECT_EQ(d.firstNewDocument, 1);
    EXPECT_EQ(d.HasChanges(), 0);
    EXPECT_EQ(d.IsInSync(), 1);
    EXPECT_EQ(d.configurationPresent, 0);
    EXPECT_EQ(d.saveToEeprom, 1);
    EXPECT_EQ(d.connectionMode, 0);
    EXPECT_EQ(d.locationKind, 0);
    EXPECT_EQ(d.contactIndex, -1);
    EXPECT_EQ(d.advancedSettings, 0);
    EXPECT_EQ(d.peerConnected, 0);
    EXPECT_EQ(d.listening, 0);
    EXPECT_EQ(d.currentModel, nullptr);
    EXPECT_EQ(d.GetMainModel(), nullptr);
    EXPECT_EQ(d.wizard, nullptr);
    EXPECT_EQ(d.uploadPage, nullptr);
    EXPECT_TRUE(d.changeList.empty());

    EXPECT_EQ(d.serialPort.IsOpen(), 0);
    EXPECT_EQ(d.serialPort.GetPortNumber(), 1);
    EXPECT_EQ(d.serialPort.GetBaud(), 9600);
    EXPECT_EQ(d.serialPort.GetDataBits(), 8);

    ASSERT_NE(d.remoteLink, nullptr);
    EXPECT_EQ(d.remoteLink->GetOwner(), &d);
    EXPECT_EQ(d.remoteLink->GetHost(), "");
    EXPECT_EQ(d.remoteLink->GetPort(), 4250);
}

TEST_F(DocConstruction, BuildsThePathsFromTheDataFolder)
{
    CTVCConfigDoc& d = MakeDoc();
    // dataFolder ends in a separator, so file names are appended to it directly.
    EXPECT_EQ(d.programFolder, dataFolder);
    EXPECT_EQ(d.devicesPath, dataFolder + "Devices.cfg");
    EXPECT_EQ(d.remotingPath, dataFolder + "Remoting.cfg");
}

TEST_F(DocConstruction, AFolderEndingInASlashGetsNoSecond)
{
    // Without its final separator the variable must still give the same path, so a separator is
    // added only when it is missing.
    setenv("QUENDRIX_DATA_DIR", dataFolder.substr(0, dataFolder.size() - 1).c_str(), 1);
    EXPECT_EQ(MakeDoc().devicesPath, dataFolder + "Devices.cfg");
    setenv("QUENDRIX_DATA_DIR", dataFolder.c_str(), 1);
    EXPECT_EQ(MakeDoc().devicesPath, dataFolder + "Devices.cfg");
}

TEST_F(DocConstruction, ComposesTheVersionTexts)
{
    // The build number joins year, month and day as two digits each. The full version puts it
    // after the version and a dot, and the captions add the version texts to the product caption.
    CTVCConfigDoc& d = MakeDoc();
    EXPECT_EQ(d.productCaption, "OV Quendrix");
    EXPECT_EQ(d.day, "21");
    EXPECT_EQ(d.month, "06");
    EXPECT_EQ(d.year, "05");
    EXPECT_EQ(d.century, "20");
    EXPECT_EQ(d.version, "1.70");
    EXPECT_EQ(d.buildNumber, "050621");
    EXPECT_EQ(d.fullVersion, "1.70.050621");
    EXPECT_EQ(d.caption, "OV Quendrix 1.70");
    EXPECT_EQ(d.fullCaption, "OV Quendrix 1.70.050621");
    EXPECT_EQ(d.releaseDate, "21/06/2005");
}

TEST_F(DocConstruction, TheTitleStaysTheProductCaption)
{
    CTVCConfigDoc& d = MakeDoc();
    EXPECT_EQ(d.GetTitle(), "OV Quendrix");
    d.SetTitle("cfg.xml");
    EXPECT_EQ(d.GetTitle(), "OV Quendrix");
}

TEST_F(DocConstruction, ReadsTheIdentityAnswersInFileOrder)
{
    // Alpha: NumAnswer 3 with an empty Answer2; Beta: no NumAnswer, so only Answer1;
    // the listed device without a section gives nothing.
    CopyFixture("Devices.cfg");
    EXPECT_THAT(MakeDoc().identityAnswers, ElementsAre("ALPHA 1.00", "ALPHA 2.00", "BETA 3.10", "GAMMA 1.0"));
}

TEST_F(DocConstruction, ReadsLfFilesAsCrlfFiles)
{
    std::string text =
        "[Devices]\r\nA=One\r\nB=Two\r\n[One]\r\nNumAnswer=2\r\nAnswer1=ONE A\r\nAnswer2=ONE B\r\n[Two]\r\nAnswer1=TWO\r\n";
    // The same content is written once with CR LF line ends and once with LF alone, and both must
    // give identical answers.
    for (const bool crlf : {true, false}) {
        std::string file = text;
        if (!crlf)
            std::erase(file, '\r');
        WriteDataFile("Devices.cfg", file);
        EXPECT_THAT(MakeDoc().identityAnswers, ElementsAre("ONE A", "ONE B", "TWO")) << "crlf " << crlf;
    }
}

TEST_F(DocConstruction, OddLinesAreSkippedAsTheProfileFunctionsSkipThem)
{
    // A line without "=", a comment, blank lines, an empty name, blanks around names and a
    // section header spelled in another case.
    WriteDataFile("Devices.cfg", "[devices]\r\nnot a device line\r\n;Dev0=Commented\r\n\r\nDev1=\r\n"
                                 "  Dev2  =  One  \r\n[ONE]\r\n  answer1 = ONE A \r\nstray\r\nANSWER2=ONE B\r\n"
                                 "NumAnswer=2\r\n");
    std::vector<std::string> names;
    // Only "One" survives: the line without "=", the commented line and the device with an empty
    // value are dropped, blanks are trimmed, and section and key names match without regard to
    // case.
    EXPECT_EQ(MakeDoc().GetDeviceSections(names), 1);
    EXPECT_THAT(names, ElementsAre("One"));
    EXPECT_THAT(doc->identityAnswers, ElementsAre("ONE A", "ONE B"));
}

TEST_F(DocConstruction, MissingFilesGiveTheDefaults)
{
    CTVCConfigDoc& d = MakeDoc();
    EXPECT_TRUE(d.identityAnswers.empty());
    // names is cleared before it is filled, so the stale entry disappears even when no file is
    // found.
    std::vector<std::string> names{"stale"};
    EXPECT_EQ(d.GetDeviceSections(names), 0);
    EXPECT_TRUE(names.empty());
    EXPECT_EQ(d.serviceState, 0);
    EXPECT_EQ(d.mailingEnabled, 1);
}

TEST_F(DocConstruction, ListsTheDeviceSectionsInFileOrder)
{
    CopyFixture("Devices.cfg");
    std::vector<std::string> names{"stale"};
    // The result is 1 when a Devices section exists. Every listed device is returned in file
    // order, including one that has no section of its own.
    EXPECT_EQ(MakeDoc().GetDeviceSections(names), 1);
    EXPECT_THAT(names, ElementsAre("Alpha Reader", "Beta Station", "Gamma Charger", "Lost Device"));
}

TEST_F(DocConstruction, AnEmptyDevicesSectionListsNothing)
{
    WriteDataFile("Devices.cfg", "[Devices]\n[One]\nAnswer1=ONE\n");
    std::vector<std::string> names;
    // An empty Devices section returns 0, and the [One] section gives no answers because no device
    // names it.
    EXPECT_EQ(MakeDoc().GetDeviceSections(names), 0);
    EXPECT_TRUE(doc->identityAnswers.empty());
}

TEST_F(DocConstruction, ReadsADevicesSectionBeyondTwoKilobytes)
{
    std::string devices = "[Devices]\n";
    std::string sections;
    for (int i = 0; i < 120; ++i) {
        const std::string name = "A device with a rather long name number " + std::to_string(i);
        devices += "Device" + std::to_string(i) + "=" + name + "\n";
        sections += "[" + name + "]\nAnswer1=ANSWER " + std::to_string(i) + "\n";
    }
    // This guard keeps the case meaningful: the Devices section alone must be longer than 2048
    // bytes.
    ASSERT_GT(devices.size(), 2048u);
    WriteDataFile("Devices.cfg", devices + sections);
    const std::vector<std::string>& answers = MakeDoc().identityAnswers;
    ASSERT_EQ(answers.size(), 120u);
    EXPECT_EQ(answers.back(), "ANSWER 119");
}

TEST_F(DocConstruction, KeepsLongAnswersWhole)
{
    const std::string answer(150, 'X');
    WriteDataFile("Devices.cfg", "[Devices]\nA=One\n[One]\nAnswer1=" + answer + "\n");
    EXPECT_THAT(MakeDoc().identityAnswers, ElementsAre(answer));
}

TEST_F(DocConstruction, AHugeAnswerCountReadsOnlyTheAnswersThere)
{
    WriteDataFile("Devices.cfg",
                  "[Devices]\nA=One\n[One]\nNumAnswer=2000000000\nanswer7=SEVEN\nAnswer1=ONE\nAnswer07=NOT A KEY\n");
    // Answers come out in number order, not file order. answer7 matches without regard to case,
    // while Answer07 is not taken as answer 7.
    EXPECT_THAT(MakeDoc().identityAnswers, ElementsAre("ONE", "SEVEN"));
}

TEST_F(DocConstruction, ANumAnswerOfZeroReadsNone)
{
    WriteDataFile("Devices.cfg", "[Devices]\nA=One\n[One]\nNumAnswer=0\nAnswer1=ONE\n");
    // An explicit count of zero wins over an Answer1 that is present.
    EXPECT_TRUE(MakeDoc().identityAnswers.empty());
}

TEST_F(DocConstruction, LoadIdentityAnswersReadsTheFileAgain)
{
    CTVCConfigDoc& d = MakeDoc();
    EXPECT_TRUE(d.identityAnswers.empty());
    CopyFixture("Devices.cfg");
    d.LoadIdentityAnswers();
    EXPECT_EQ(d.identityAnswers.size(), 4u);
    WriteDataFile("Devices.cfg", "[Devices]\nA=One\n[One]\nAnswer1=ONE\n");
    d.LoadIdentityAnswers();
    // Each load replaces the list rather than appending to it: one answer now, not five.
    EXPECT_THAT(d.identityAnswers, ElementsAre("ONE"));
}

TEST_F(DocConstruction, AThousandDeviceDatabaseIsParsedOnce)
{
    WriteDataFile("Devices.cfg", test::DeviceDatabaseText(1000));
    // Cached parses are dropped so the count below starts from this newly written file.
    platform::ForgetIniFiles();
    const std::uint64_t parses = platform::IniFileParseCount();
    const auto start = std::chrono::steady_clock::now();
    CTVCConfigDoc& d = MakeDoc();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    std::printf("document with 1000 devices: %.1f ms\n", took.count());
    // 1000 devices with three answers each give 3000 answers.
    ASSERT_EQ(d.identityAnswers.size(), 3000u);
    EXPECT_EQ(d.identityAnswers.front(), "RDR 0 A");
    EXPECT_EQ(d.identityAnswers.back(), "RDR 999 C");
    // The figure to watch comes from bench/DeviceDatabaseBench (about 2 ms). A return to parsing
    // per key is caught by the count of parses below, whatever the machine's load or build.

    // Reads that follow use the same parse while the file is unchanged.
    std::vector<std::string> names;
    EXPECT_EQ(d.GetDeviceSections(names), 1);
    EXPECT_EQ(names.size(), 1000u);
    EXPECT_EQ(GetDeviceKind("Reader 500"), 2);
    EXPECT_EQ(GetDeviceDisplayName("RDR 500 B"), "Reader 500");
    // Construction and every later lookup, including the free functions, share a single parse of
    // the unchanged file.
    EXPECT_EQ(platform::IniFileParseCount() - parses, 1u);
}

TEST_F(DocConstruction, ADatabaseThatIsNoFileReadsAsMissingAtOnce)
{
    // A FIFO stands at the database path, and opening one for reading normally waits for a writer.
    // The reads below must all finish without such a wait and give the missing-file defaults.
    const test::FifoFile fifo(dataFolder + "Devices.cfg");
    EXPECT_TRUE(fifo.ReturnsPromptly([&] {
        CTVCConfigDoc& d = MakeDoc();
        EXPECT_TRUE(d.identityAnswers.empty());
        std::vector<std::string> names;
        EXPECT_EQ(d.GetDeviceSections(names), 0);
        EXPECT_EQ(GetDeviceKind("Reader 1"), 0);
    }));
    // The FIFO is then replaced by a folder of the same name, which must also read as a missing
    // file.
    ASSERT_EQ(unlink(fifo.Path().c_str()), 0);
    ASSERT_EQ(mkdir(fifo.Path().c_str(), 0700), 0);
    EXPECT_TRUE(MakeDoc().identityAnswers.empty());
    rmdir(fifo.Path().c_str());
}

// One row of the table below: the application's remotingState, the Remoting.cfg text, and the
// service state and mailing flag the document must end with.
struct RemotingCase {
    int remotingState;
    const char* remoting; // null: no file
    int serviceState;
    int mailingEnabled;
};

class DocRemotingSwitches : public DocFixture, public ::testing::WithParamInterface<RemotingCase> {};

TEST_P(DocRemotingSwitches, DecideServiceStateAndMailing)
{
    const RemotingCase& c = GetParam();
    if (c.remoting)
        WriteDataFile("Remoting.cfg", c.remoting);
    GetAppSettings().remotingState = c.remotingState;
    CTVCConfigDoc& d = MakeDoc();
    EXPECT_EQ(d.serviceState, c.serviceState);
    EXPECT_EQ(d.mailingEnabled, c.mailingEnabled);
}

// Read from the rows: with remotingState 0 the service state is 0 whatever the file says.
// Otherwise it is 1 only when [SERVICE] Enabled is 1, and 2 for any other value or a missing
// section. Mailing is 0 only when [MAILING] Enabled is 0, and section and key names ignore case.
INSTANTIATE_TEST_SUITE_P(
    Cases, DocRemotingSwitches,
    ::testing::Values(RemotingCase{0, nullptr, 0, 1},
                      RemotingCase{0, "[SERVICE]\nEnabled=1\n[MAILING]\nEnabled=0\n", 0, 0},
                      RemotingCase{1, "[SERVICE]\nEnabled=1\n", 1, 1},
                      RemotingCase{2, "[service]\nenabled=1\n[mailing]\nenabled=0\n", 1, 0},
                      RemotingCase{1, "[SERVICE]\nEnabled=0\n", 2, 1},
                      RemotingCase{1, "[SERVICE]\nEnabled=2\n", 2, 1},
                      RemotingCase{1, "[REMOTING]\nEnabled=1\n", 2, 1}));

} // namespace
} // namespace doctest
