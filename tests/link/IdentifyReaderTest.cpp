/*
 * Tests IdentifyReader and ReadIdentityReply against the fixture's fake port. The command goes out
 * after the current model's programming prefix. CR, LF and NUL are removed from the reply, and the
 * cleaned text is compared case-sensitively with the document's identity answers, giving 1 on a
 * match. Closed, vanished, garbling and endless readers give 0, and a reply is cut off by size or
 * by time.
 */
#include "link/IdentifyReader.h"
#include "model/readers/ReaderModel.h"
#include "tests/link/TransferFixture.h"
#include "tests/link/TricklingClock.h"

#include "FakeReaderLink.h"

namespace {

// A model whose enter string comes with a pause.
class PausedPrefixModel : public CReaderModel {
public:
    PausedPrefixModel() : CReaderModel(0, 100, 0) {}
    // A nonzero delay makes the prefix go out alone, followed by one 300 ms sleep on the test
    // clock, before the command.
    void GetProgrammingPrefix(std::string& prefix, int& delayMs) override
    {
        prefix = "#+";
        delayMs = 300;
    }
};

class IdentifyReaderTest : public TransferFixture {
protected:
    void SetUp() override
    {
        TransferFixture::SetUp();
        // Cleaned replies are matched against these answers; "ABC" exists so that a reply
        // containing a NUL can match.
        doc->identityAnswers = {"OTHER 2.00", "ABC", "TEST READER 1.00"};
    }
};

} // namespace

TEST_F(IdentifyReaderTest, ReplyWithoutLineEndsIsComparedWithTheKnownAnswers)
{
    // The six bytes "AB\0C\r\n" are given with an explicit length so the NUL is kept; cleaning
    // leaves "ABC".
    com1->SetLineResponder([](const std::string& line) { return line == "$+$!" ? std::string("AB\0C\r\n", 6) : ""; });
    std::string answer = "old";
    EXPECT_EQ(IdentifyReader(answer, "$!\r"), 1);
    EXPECT_EQ(answer, "ABC") << "CR, LF and NUL left out";
    EXPECT_EQ(com1->Written(), "$+$!\r");
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(IdentifyReaderTest, UnknownReplyGivesZeroWithTheCleanedText)
{
    com1->SetLineResponder([](const std::string&) { return "abc\r\n"; });
    std::string answer;
    EXPECT_EQ(IdentifyReader(answer, "$!\r"), 0);
    EXPECT_EQ(answer, "abc") << "compared case-sensitively";
}

TEST_F(IdentifyReaderTest, ClosedPortGivesZeroAndLeavesTheAnswer)
{
    Port().Close();
    std::string answer = "kept";
    EXPECT_EQ(IdentifyReader(answer, "$!\r"), 0);
    EXPECT_EQ(answer, "kept");
    EXPECT_EQ(com1->Written(), "");
}

TEST_F(IdentifyReaderTest, EnterStringWithPauseGoesOnItsOwn)
{
    PausedPrefixModel model;
    doc->currentModel = &model;
    std::string answer;
    IdentifyReader(answer, "RX1$-\r");
    doc->currentModel = nullptr;
    EXPECT_EQ(com1->Written(), "#+RX1$-\r");
    EXPECT_EQ(clock.Sleeps(), std::vector<int>{300});
}

TEST_F(IdentifyReaderTest, SimulatedReaderAndItsGun)
{
    sim::ReaderProfile profile;
    profile.gunIdentity = "OTHER 2.00";
    sim::FakeReaderLink reader(com1, profile);
    std::string answer;
    EXPECT_EQ(IdentifyReader(answer, "$!\r"), 1);
    EXPECT_EQ(answer, "TEST READER 1.00");
    EXPECT_EQ(IdentifyReader(answer, "RX1$-\r"), 1);
    EXPECT_EQ(answer, "OTHER 2.00");
}

TEST_F(IdentifyReaderTest, ReaderThatNeverStopsSendingIsGivenUp)
{
    sim::ReaderProfile profile;
    profile.fault = sim::Fault::Endless;
    sim::FakeReaderLink reader(com1, profile);
    std::string answer;
    EXPECT_EQ(IdentifyReader(answer, "$!\r"), 0);
    // The kept reply is at most 512 characters, and input still waiting on the port shows that
    // reading stopped early.
    EXPECT_LE(answer.size(), 512u);
    EXPECT_GT(com1->PendingInput(), 0u) << "stopped before the end of the stream";
}

TEST_F(IdentifyReaderTest, SlowTrickleIsCutByTime)
{
    com1->Feed(std::string(100000, 'A'));
    TricklingClock trickling;
    bool overflow = false;
    // The trickling clock makes each read cost time, so the 8000 limit ends the read after fewer
    // than 20 of the 100000 bytes, and overflow is set.
    const std::string reply = ReadIdentityReply(Port(), overflow, {1 << 30, 8000});
    EXPECT_TRUE(overflow);
    EXPECT_LT(reply.size(), 20u);
}

TEST_F(IdentifyReaderTest, GarbageAndVanishingReadersGiveZero)
{
    {
        sim::ReaderProfile profile;
        profile.fault = sim::Fault::Garbage;
        sim::FakeReaderLink reader(com1, profile);
        std::string answer;
        EXPECT_EQ(IdentifyReader(answer, "$!\r"), 0);
    }
    com1->Vanish();
    std::string answer;
    EXPECT_EQ(IdentifyReader(answer, "$!\r"), 0);
    // Only the failed write reports an error; no read is attempted after it, so there is exactly
    // one message.
    EXPECT_EQ(boxes.Texts(),
              std::vector<std::string>{"Error Writing data on Seial Device, Error: 5 (Input/output error)"})
        << "one message, no read after a query that did not go out";
}
