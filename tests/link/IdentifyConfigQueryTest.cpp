// The configuration query: port switching, the answer cut out of the reply, and the
// replies that must count as no answer.
#include "link/dialogs/WaitDlg.h"
#include "link/WaitProgress.h"
#include "model/readers/ReaderModel.h"
#include "tests/link/TransferFixture.h"

#include "FakeReaderLink.h"

namespace {

class TypedModel : public CReaderModel {
public:
    // Only the reader type differs between instances; the query picks how it switches the port
    // from this type.
    explicit TypedModel(int type) : CReaderModel(0, 100, 0) { readerType = type; }
};

// Records what the query shows while it waits.
struct WaitRecord {
    // Number of progress objects the factory made.
    int created = 0;
    // Kind passed in the last factory call.
    int kind = -1;
    // Last SetRange arguments, as low, high and step.
    std::vector<int> range;
    // Total Step calls across all progress objects.
    int steps = 0;
    // True only while a progress object exists, so false after a query shows the query released
    // it.
    bool alive = false;
};

class RecordingProgress final : public IWaitProgress {
public:
    // The constructor and destructor flip alive, letting tests check that the progress object was
    // destroyed when the query returned.
    explicit RecordingProgress(WaitRecord& record) : record(record) { record.alive = true; }
    ~RecordingProgress() override { record.alive = false; }
    void SetRange(int low, int high, int step) override { record.range = {low, high, step}; }
    void Step() override { ++record.steps; }

private:
    WaitRecord& record;
};

// The simulator's image for the given byte count is twice as many characters: Image(512) is 1024
// characters and Image(504) is 1008.
std::string Image(int bytes)
{
    sim::ReaderProfile profile;
    profile.imageBytes = bytes;
    return profile.ImageFor(false);
}

class ConfigQuery : public TransferFixture {
protected:
    void SetUp() override
    {
        TransferFixture::SetUp();
        // The previous factory is kept so TearDown can put it back; otherwise later code would
        // build RecordingProgress objects that write into a destroyed fixture.
        previousFactory = SetWaitProgressFactory([this](int kind) {
            ++wait.created;
            wait.kind = kind;
            return std::make_unique<RecordingProgress>(wait);
        });
    }
    void TearDown() override
    {
        SetWaitProgressFactory(previousFactory);
        // Tests point currentModel at models on their own stack, so it is cleared before those
        // models go out of scope.
        doc->currentModel = nullptr;
        TransferFixture::TearDown();
    }

    // A nonzero showWait makes the query create a wait progress; with zero, no progress is
    // created.
    int Query(std::string& answer, const std::string& command = "ZZ0$-\r", int showWait = 0)
    {
        return transfer->ReadAnswer(Port(), showWait, answer, command);
    }

    WaitRecord wait;
    WaitProgressFactory previousFactory;
};

platform::LineSettings Line(int baud, int dataBits, int parity, int stopBits)
{
    return platform::LineSettings{baud, dataBits, parity, stopBits};
}

} // namespace

TEST_F(ConfigQuery, ReaderAnswersAtItsAnswerSettingsAndThePortComesBack)
{
    ASSERT_EQ(Port().Open(1, 19200, 1, 7, 2, 1500), 0);
    sim::ReaderProfile profile;
    profile.line = {19200, 7, 1, 2};
    sim::FakeReaderLink reader(com1, profile);
    // Clears what the port recorded while opening, so Written holds only the query.
    com1->TakeWritten();

    std::string answer;
    const int length = Query(answer, "ZZ0$-\r", 1);
    EXPECT_EQ(answer, Image(512) + "$");
    // The returned length is the answer's size: 1024 image characters plus the "$" give 1025.
    EXPECT_EQ(length, 1025);
    EXPECT_EQ(com1->Written(), "$+ZZ0$-\r");
    EXPECT_EQ(reader.Core().Lines(), std::vector<std::string>{"$+ZZ0$-"}) << "heard at its own settings";

    const auto history = com1->SettingsHistory();
    ASSERT_GE(history.size(), 2u);
    // The image is read at 9600 baud, 8 data bits, no parity; then the port's own settings are
    // restored last.
    EXPECT_EQ(history[history.size() - 2], Line(9600, 8, 0, 0));
    EXPECT_EQ(history.back(), Line(19200, 7, 1, 2));
    // The time-out after the query is 2000 ms, not the 1500 ms the port was opened with.
    EXPECT_EQ(Port().GetSettings(), (SerialSettings{1, 19200, 1, 7, 2, 2000})) << "time-out 2000, not the saved one";

    EXPECT_EQ(wait.created, 1);
    EXPECT_EQ(wait.kind, kWaitReading);
    EXPECT_EQ(wait.range, (std::vector<int>{0, 1024, 1}));
    // For the 1025-character answer, that gives 1025 steps plus one final step, 1026 in all.
    EXPECT_EQ(wait.steps, 1025 + 1) << "one per character stored, one at the end";
    EXPECT_FALSE(wait.alive);
}

TEST_F(ConfigQuery, HostThatDoesNotSwitchReadsGarbage)
{
    // The image goes out at 9600 8N1; read at 19200 it is no answer.
    sim::ReaderProfile profile;
    sim::FakeReaderLink reader(com1, profile);
    // The fake reader stops answering, so only the bytes fed by hand reach the port.
    com1->SetResponder(nullptr);
    ASSERT_EQ(Port().Open(1, 19200, 0, 8, 0, 2000), 0);
    TypedModel station(4);
    doc->currentModel = &station;
    // Garble by hand what a port left at 19200 would hear.
    com1->Feed(std::string(1030, '?'));
    std::string answer;
    EXPECT_EQ(Query(answer), 0);
    EXPECT_EQ(answer, "");
}

TEST_F(ConfigQuery, SomeReaderTypesSwitchTheOpenPortInPlace)
{
    // For types 4, 5, 7 and 12 the port is opened once more during the query; for types 0 and 13
    // it is opened twice.
    for (int type : {4, 5, 7, 12, 0, 13}) {
        TypedModel model(type);
        doc->currentModel = &model;
        const int opens = com1->OpenCount();
        // The five characters of "IMAGE" are skipped, because the answer starts at the sixth; 1008
        // image characters plus "$" give 1009.
        com1->Feed("IMAGE" + Image(504) + "$");
        std::string answer;
        EXPECT_EQ(Query(answer), 1009) << type;
        const bool inPlace = type == 4 || type == 5 || type == 7 || type == 12;
        EXPECT_EQ(com1->OpenCount() - opens, inPlace ? 1 : 2) << type;
        EXPECT_EQ(com1->Timeouts().readTotalConstantMs, 2000u);
    }
}

TEST_F(ConfigQuery, AnswerIsCutFromTheSixthCharacterToTheFirstDollar)
{
    struct Case {
        std::string reply;
        std::string answer;
    };
    const std::string image = Image(504);
    // An empty expected answer means the query returns 0 and also clears the "old" text put in
    // before.
    const Case cases[] = {
        {"12345" + image + "$-", image + "$"},
        {"\r12\r345" + image + "$", image + "$"},      // CRs are neither counted nor stored
        {"12345ABCD$-", ""},                          // too short for an image
        {"ZZ0$-", ""},                                // the end marker among the first five
        {"1234$" + image + "$", ""},                  // a "$" as the fifth character
        {"12345" + image.substr(0, 1000) + "\n" + image.substr(1000) + "$", ""}, // an LF in it
        {"12345" + image, ""},                        // no end marker: time-out
        {"12345" + std::string(3000, 'A') + "$", ""}, // longer than the answer buffer
    };
    for (const Case& c : cases) {
        com1->Feed(c.reply);
        std::string answer = "old";
        EXPECT_EQ(Query(answer), static_cast<int>(c.answer.size())) << c.reply.substr(0, 12);
        EXPECT_EQ(answer, c.answer) << c.reply.substr(0, 12);
        EXPECT_EQ(Port().IsOpen(), 1);
        // Whatever the reader left unread goes with the reopened port of a real line.
        com1->SetLineResponder(nullptr);
        char drop[4096];
        Port().Read(drop, sizeof drop);
    }
}

TEST_F(ConfigQuery, ImageCheckForTheReadingSide)
{
    const std::string image504 = Image(504) + "$";
    const std::string image512 = Image(512) + "$";
    EXPECT_EQ(CConfigTransfer::IsConfigurationAnswer(image504), 1);
    // With kLongImageBytes, only a 512-byte image counts; the default size accepts the 504-byte
    // image.
    EXPECT_EQ(CConfigTransfer::IsConfigurationAnswer(image504, CConfigTransfer::kLongImageBytes), 0);
    EXPECT_EQ(CConfigTransfer::IsConfigurationAnswer(image512, CConfigTransfer::kLongImageBytes), 1);
    EXPECT_EQ(CConfigTransfer::IsConfigurationAnswer(Image(504)), 0) << "no end marker";
    std::string lower = image504;
    // One lowercase letter inside the image is enough for the check to reject it.
    lower[10] = 'a';
    EXPECT_EQ(CConfigTransfer::IsConfigurationAnswer(lower), 0);
    EXPECT_EQ(CConfigTransfer::IsConfigurationAnswer(""), 0);
}

TEST_F(ConfigQuery, FailingReadersLeaveThePortAsItWas)
{
    // For each fault, the query must return 0 with an empty answer within 40 seconds, the port
    // must be open with its earlier settings, and the progress must be gone.
    for (sim::Fault fault : {sim::Fault::Silent, sim::Fault::Garbage, sim::Fault::Endless}) {
        ASSERT_EQ(Port().Open(1, 19200, 0, 8, 0, 2000), 0);
        sim::ReaderProfile profile;
        profile.line = {19200, 8, 0, 0};
        profile.fault = fault;
        {
            sim::FakeReaderLink reader(com1, profile);
            const std::int64_t start = platform::NowMs();
            std::string answer;
            EXPECT_EQ(Query(answer, "ZZ0$-\r", 1), 0);
            EXPECT_EQ(answer, "");
            EXPECT_LE(platform::NowMs() - start, 40000) << "bounded";
        }
        EXPECT_EQ(Port().GetSettings(), (SerialSettings{1, 19200, 0, 8, 0, 2000}));
        EXPECT_EQ(Port().IsOpen(), 1);
        EXPECT_FALSE(wait.alive);
        char drop[8192];
        // The endless reader may leave input behind, so the port is drained before the next
        // iteration.
        while (Port().Read(drop, sizeof drop) > 0) {
        }
    }
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(ConfigQuery, ClosedOrVanishedPortGivesNoAnswer)
{
    // With the port closed, the query returns 0 without opening the port and without creating a
    // wait progress.
    Port().Close();
    std::string answer;
    EXPECT_EQ(Query(answer), 0);
    EXPECT_EQ(Port().IsOpen(), 0) << "a port nobody opened stays closed";
    EXPECT_EQ(wait.created, 0);

    ASSERT_EQ(Port().Open(1, 9600, 0, 8, 0, 2000), 0);
    // After the port vanishes, the query fails with exactly one message box, and the progress is
    // still released.
    com1->Vanish();
    EXPECT_EQ(Query(answer, "ZZ0$-\r", 1), 0);
    EXPECT_EQ(boxes.Count(), 1) << "the port's one message";
    EXPECT_FALSE(wait.alive);
}

TEST(WaitDialog, ShowsItsKindAndSteps)
{
    CWaitDlg reading(kWaitReading);
    reading.show();
    EXPECT_EQ(reading.Caption(), "Read Configuration");
    EXPECT_EQ(reading.GetText(CWaitDlg::kText), "Reading configuration. Please wait ......");
    EXPECT_TRUE(reading.windowFlags() & Qt::WindowStaysOnTopHint);
    reading.SetRange(0, 1024, 1);
    reading.Step();
    reading.Step();
    EXPECT_EQ(reading.GetPosition(), 2);

    CWaitDlg writing(kWaitWriting);
    writing.show();
    EXPECT_EQ(writing.Caption(), "Send Configuration");
    EXPECT_EQ(writing.GetWaitText(), "Writing configuration. Please wait ......");
}
