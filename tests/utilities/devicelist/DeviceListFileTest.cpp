/*
 * Tests DeviceListFile, which reads the device database into devices and answers and adds new
 * answers to it. Each test starts from a fresh copy of the shared database text in a scratch
 * folder; the Add helper calls AddAnswer and keeps the errno-style code it reports in lastError.
 * The reading tests check file order, lookup without regard to case, the cradle-or-charger rule
 * and compatible rows; the adding tests check the exact bytes written, that the file is replaced
 * rather than written in place, and that duplicates and failures leave it as it was.
 * IsStorableAnswer holds the rules for what an answer may contain.
 */
#include "platform/AtomicFile.h"
#include "platform/Profile.h"
#include "tests/support/ScratchFolder.h"
#include "tests/utilities/devicelist/DeviceDatabase.h"
#include "utilities/devicelist/DeviceListFile.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using lumbreltest::kDevices;

class DeviceListFileTest : public ::testing::Test {
protected:
    void SetUp() override { test::WriteText(path, kDevices); }

    DeviceListFile::AddResult Add(const std::string& device, const std::string& answer, const std::string& release)
    {
        int error = 0;
        const auto result = DeviceListFile::AddAnswer(path, device, answer, release, error);
        // lastError is set on every call, whatever the result, so a test reads it right after the
        // Add it cares about.
        lastError = error;
        return result;
    }

    test::ScratchFolder folder;
    std::string path = folder.File("Devices.cfg");
    int lastError = 0;
};

} // namespace

TEST_F(DeviceListFileTest, ReadsEveryDeviceAndAnswerInFileOrder)
{
    const DeviceListFile file = DeviceListFile::Read(path);
    EXPECT_TRUE(file.Readable());
    EXPECT_EQ(file.KnownAnswers(), (std::vector<std::string>{"TALVOR RS232 2.06", "TALVOR RS232 2.10", "TCRADL 1.10",
                                                             "PCHARG 1.0", "RADIOG 3.01"}))
        << "a missing NumAnswer counts one answer";
    ASSERT_EQ(file.Devices().size(), 4u);
    // Devices()[1] is the cradle, whose Trigger is 3.
    EXPECT_EQ(file.Devices()[1].trigger, 3);
    // The release is the gun's SW_Release exactly as written, 3.01.b.
    EXPECT_EQ(file.Devices()[3].releases, std::vector<std::string>{"3.01.b"});

    // A missing file reads as unreadable and empty rather than failing.
    EXPECT_FALSE(DeviceListFile::Read(folder.File("missing.cfg")).Readable());
    EXPECT_TRUE(DeviceListFile::Read(folder.File("missing.cfg")).KnownAnswers().empty());
}

TEST_F(DeviceListFileTest, ALongDeviceListIsReadWhole)
{
    // Far more than the 2048 bytes a fixed buffer held: the last device is still seen.
    std::string text = "[Devices]\r\n";
    for (int i = 0; i < 300; ++i)
        text += "Device" + std::to_string(i) + "=Reader number " + std::to_string(i) + "\r\n";
    text += "\r\n[Reader number 299]\r\nAnswer1=LAST READER 1.00\r\n";
    test::WriteText(path, text);
    const DeviceListFile file = DeviceListFile::Read(path);
    EXPECT_EQ(file.Devices().size(), 300u);
    EXPECT_TRUE(file.IsListed("LAST READER 1.00"));
    // The answer at the very end of the long list still counts as listed when adding.
    EXPECT_EQ(Add("Reader number 299", "LAST READER 1.00", "1.00"), DeviceListFile::AddResult::AlreadyListed);
}

TEST_F(DeviceListFileTest, KnownWithoutRegardToCaseAsSectionNamesAre)
{
    const DeviceListFile file = DeviceListFile::Read(path);
    EXPECT_TRUE(file.IsListed("TALVOR RS232 2.06"));
    EXPECT_TRUE(file.IsListed("Talvor Rs232 2.06")) << "its section would be the same one";
    EXPECT_FALSE(file.IsListed("TALVOR RS232 2.07"));
    // A prefix of a known answer is not a match; the comparison takes the whole answer.
    EXPECT_FALSE(file.IsListed("TALVOR RS232 2.0"));
}

// The device whose answer first shares the first six characters decides, and only a Trigger of 3
// (cradle) or 4 (charger) gives 1; "TALVOR XYZ" lands on Talvor RS232 with Trigger 1 and gives 0.
TEST_F(DeviceListFileTest, TheFirstAnswerSharingSixCharactersDecidesCradleOrCharger)
{
    const DeviceListFile file = DeviceListFile::Read(path);
    struct Case {
        const char* answer;
        int expected;
    } cases[] = {
        {"TCRADL 9.99", 1},   // cradle
        {"PCHARG 2.0", 1},    // charger
        {"TALVOR XYZ", 0},    // reader
        {"RADIOG 3.02", 0},   // gun: trigger 1
        {"tcradl 1.10", 0},   // the six characters compare with case
        {"TCRAD", 0},         // shorter: compares whole
        {"NOTHING", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(file.IsCradleOrCharger(c.answer), c.expected) << c.answer;
}

TEST_F(DeviceListFileTest, CompatibleRowsCarryDeviceReleaseAnswerAndType)
{
    // Both TALVOR RS232 answers come back in file order, each with its device name and with the
    // release from its own section.
    const auto rows = DeviceListFile::Read(path).CompatibleWith("TALVOR RS232 3.00");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].device, "Talvor RS232");
    EXPECT_EQ(rows[0].release, "2.06");
    EXPECT_EQ(rows[1].answer, "TALVOR RS232 2.10");
    EXPECT_EQ(rows[1].type, "Reader");
    EXPECT_EQ(DeviceListFile::Read(path).CompatibleWith("TCRADL 2.00")[0].type, "Cradle");
    EXPECT_EQ(DeviceListFile::Read(path).CompatibleWith("PCHARG 2.00")[0].type, "Charger");
    EXPECT_TRUE(DeviceListFile::Read(path).CompatibleWith("UNKNOWN").empty());
}

TEST_F(DeviceListFileTest, AnAdditionWritesExactlyItsKeysInOneReplacement)
{
    struct stat before {};
    ASSERT_EQ(stat(path.c_str(), &before), 0);
    // The release "2.1.0" is stored as written in SW_Release and with its dots removed, 210, in
    // SWRelease.
    ASSERT_EQ(Add("Talvor RS232", "TALVOR RS232 2.20", "2.1.0"), DeviceListFile::AddResult::Added);

    // Every other line keeps its bytes; the count changes and the new keys come in.
    std::string expected = kDevices;
    // Only this run of lines changes in place: the count goes to 3 and Answer3 follows Answer2.
    const std::string countLine = "NumAnswer=2\r\nAnswer1=TALVOR RS232 2.06\r\nAnswer2=TALVOR RS232 2.10\r\n";
    expected.replace(expected.find(countLine), countLine.size(),
                     "NumAnswer=3\r\nAnswer1=TALVOR RS232 2.06\r\nAnswer2=TALVOR RS232 2.10\r\nAnswer3=TALVOR RS232 2.20\r\n");
    // The new section goes at the end after a blank line, with NumDevice before Name_Device1,
    // unlike the sections already in the file.
    expected += "\r\n[TALVOR RS232 2.20]\r\nNumDevice=1\r\nName_Device1=Talvor RS232\r\nSW_Release=2.1.0\r\n"
                "SWRelease=210\r\n";
    EXPECT_EQ(test::ReadText(path), expected);

    struct stat after {};
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino) << "replaced through a new file, never written in place";
}

TEST_F(DeviceListFileTest, ASectionWithoutNumAnswerGetsTheCountTwo)
{
    ASSERT_EQ(Add("Power Charger", "PCHARG 1.5", "1.5"), DeviceListFile::AddResult::Added);
    // A missing NumAnswer counted as one answer, so the new one becomes Answer2 and the count is
    // written as 2.
    EXPECT_EQ(platform::GetPrivateProfileString("Power Charger", "NumAnswer", "", path), "2");
    EXPECT_EQ(platform::GetPrivateProfileString("Power Charger", "Answer2", "", path), "PCHARG 1.5");
    // The release "1.5" gives SWRelease 15.
    EXPECT_EQ(platform::GetPrivateProfileString("PCHARG 1.5", "SWRelease", "", path), "15");
    EXPECT_TRUE(DeviceListFile::Read(path).IsListed("PCHARG 1.5")) << "a second run finds it known";
}

TEST_F(DeviceListFileTest, AnAnswerAlreadyListedIsNeverAddedAgain)
{
    // Case is ignored and the device named does not matter: this answer belongs to Talvor RS232,
    // yet adding it under Radio Gun is still refused.
    EXPECT_EQ(Add("Radio Gun", "talvor rs232 2.06", "9.9"), DeviceListFile::AddResult::AlreadyListed);
    EXPECT_EQ(Add("Talvor RS232", "TALVOR RS232 2.10", "2.10"), DeviceListFile::AddResult::AlreadyListed);
    EXPECT_EQ(test::ReadText(path), kDevices);
}

TEST_F(DeviceListFileTest, AFailedWriteLeavesTheFileAsItWas)
{
    // With the file read-only, the failed addition must leave every byte as it was.
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    EXPECT_EQ(Add("Talvor RS232", "TALVOR RS232 2.20", "2.20"), DeviceListFile::AddResult::Failed);
    EXPECT_EQ(lastError, EACCES);
    EXPECT_EQ(test::ReadText(path), kDevices);
    // Write permission comes back so the next case fails on its answer alone.
    chmod(path.c_str(), 0644);

    // An answer holding = is refused with EINVAL and nothing is written.
    EXPECT_EQ(Add("Talvor RS232", "BAD=ANSWER", "2.20"), DeviceListFile::AddResult::Failed);
    EXPECT_EQ(lastError, EINVAL);
    EXPECT_EQ(test::ReadText(path), kDevices);
}

TEST(StorableAnswer, RefusesWhatTheFileCouldNotHoldAsItStands)
{
    // 99 bytes is the longest answer accepted and 100 the shortest refused.
    EXPECT_TRUE(IsStorableAnswer("TALVOR RS232 2.06"));
    EXPECT_TRUE(IsStorableAnswer(std::string(99, 'A')));
    EXPECT_TRUE(IsStorableAnswer("CAF\xC9 1.0")) << "Windows-1252 letters are text";
    // "Devices" is refused in any case, because it is the name of the [Devices] section and
    // section names compare without case.
    for (const std::string& bad : {std::string(), std::string(100, 'A'), std::string("A[B"), std::string("A]B"),
                                  std::string("A=B"), std::string("A;B"), std::string("A\tB"), std::string("A\x7F"),
                                  std::string(" LEADING"), std::string("TRAILING "), std::string("\"QUOTED\""),
                                  std::string("Devices"), std::string("dEVICES")})
        EXPECT_FALSE(IsStorableAnswer(bad)) << bad;
}
