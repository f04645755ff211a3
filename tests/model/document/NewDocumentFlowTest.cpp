// The new-document flow: the connection wizard (a stand-in here), the device query, the
// connection display, the configuration read the wizard asked for, listening, and what a
// cancelled wizard leaves alone.
#include "model/document/DocumentFrame.h"
#include "remote/peer/RemoteLink.h"
#include "tests/model/document/DocFixture.h"
#include "platform/Profile.h"
#include "tests/support/MessageBoxRecorder.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

namespace doctest {
namespace {

// The main window's side, recorded in call order.
class RecordingDocFrame : public IDocumentFrame {
public:
    void UpdateConnectionState() override { calls.push_back("UpdateConnectionState"); }
    void ReadConfiguration() override { calls.push_back("ReadConfiguration"); }
    void AddRemoteLogLine(const std::string& text) override { calls.push_back("Log " + text); }
    void OfferIpAddressMail(const std::string& text) override { calls.push_back("Mail " + text); }
    // The remaining overrides record nothing, so each expected call list in these tests holds only
    // display updates, configuration reads, log lines and mail offers; a download, chat or command
    // call made during the flow would go unseen.
    void BeginRemoteDownload(long, const std::string&) override {}
    void StepRemoteDownload(long) override {}
    void EndRemoteDownload() override {}
    void ShowChatMessage(const std::string&) override {}
    void RunRemoteCommand(const std::string&) override {}
    void ListeningStopped() override {}

    // Every recorded call in order. The frame lives as long as the fixture, so a test that runs
    // the flow several times must clear this list between runs.
    std::vector<std::string> calls;
};

// A model that says whether it was asked for the device and how.
class QueriedModel : public CReaderModel {
public:
    // The log is held by reference, so it must outlive the model. The reader and its gun share the
    // fixture's one vector, which makes the order of their queries visible.
    QueriedModel(std::vector<std::string>& log, std::string name) : CReaderModel(0, 100, 1), log(log), name(name) {}
    // Always answers 1 whatever it is given, so whether a query happens depends only on the
    // document's own choice by connection mode; mode 4 shows no query at all.
    int NeedsDeviceQuery(int) override { return 1; }
    void QueryDevice(int online, int strict) override
    {
        // Records name, online and strict; a mode-0 finish, for example, logs "reader query 1 0"
        // and then "gun query 1 0".
        log.push_back(name + " query " + std::to_string(online) + " " + std::to_string(strict));
    }

private:
    std::vector<std::string>& log;
    std::string name;
};

class NewDocumentFlow : public DocFixture {
protected:
    void SetUp() override
    {
        // The document is created first, because the frame pointer and the flag below are set on
        // it.
        DocFixture::SetUp();
        MakeDoc();
        doc->frame = &frame;
        // With the flag at 0, OnNewDocument runs the wizard; the framework's-first-call test sets
        // it back to 1.
        doc->firstNewDocument = 0;
    }

    // Counted by a model the document keeps until the fixture ends it.
    int modelDeaths = 0;

    // The wizard finishes in mode with a reader (and a gun) and the read tick as given.
    void FinishIn(int mode, int readTicked, int listening = 0)
    {
        // Captures this, so each run counts in wizards and writes its queries into the fixture;
        // mode, read tick and listening are copied into the lambda. Returning 1 reports a finished
        // wizard; the cancel test's wizard returns 0 instead.
        doc->runConnectionWizard = [=, this](CTVCConfigDoc& d) {
            ++wizards;
            auto reader = std::make_unique<QueriedModel>(queries, "reader");
            // The gun is attached to the reader, so one query by the document reaches both, reader
            // first.
            reader->SetAttachedModel(std::make_unique<QueriedModel>(queries, "gun"));
            d.SetMainModel(std::move(reader));
            d.connectionMode = mode;
            d.listening = listening;
            // Whether this tick leads to a read depends on the mode: modes 0 and 1 add
            // ReadConfiguration, while modes 2 and 4 do not, even when it is ticked.
            d.readConfigurationAsked = readTicked;
            return 1;
        };
    }

    RecordingDocFrame frame;
    std::vector<std::string> queries;
    int wizards = 0;
    // Collects the message boxes raised during a test; the listening test reads them back.
    test::MessageBoxRecorder boxes;
};

} // namespace

TEST_F(NewDocumentFlow, TheFrameworksFirstCallShowsNoWizard)
{
    // The framework's first call: the result is 1, no wizard runs, the flag is reset to 0 and the
    // frame hears nothing.
    doc->firstNewDocument = 1;
    FinishIn(0, 0);
    EXPECT_EQ(doc->OnNewDocument(), 1);
    EXPECT_EQ(wizards, 0);
    EXPECT_EQ(doc->firstNewDocument, 0);
    EXPECT_TRUE(frame.calls.empty());
}

TEST_F(NewDocumentFlow, ACancelledWizardLeavesEverything)
{
    doc->SetMainModel(std::make_unique<CountingModel>(modelDeaths));
    // Kept so that the test can prove a cancelled wizard does not replace the model.
    CReaderModel* before = doc->currentModel;
    doc->configurationPresent = 0;
    // A wizard that returns 0 is treated as cancelled: OnNewDocument returns 0, and the model,
    // configurationPresent, the frame and the wizard pointer stay as they were.
    doc->runConnectionWizard = [](CTVCConfigDoc&) { return 0; };
    EXPECT_EQ(doc->OnNewDocument(), 0);
    EXPECT_EQ(doc->currentModel, before);
    EXPECT_EQ(doc->configurationPresent, 0);
    EXPECT_TRUE(frame.calls.empty());
    EXPECT_EQ(doc->wizard, nullptr);
}

TEST_F(NewDocumentFlow, ByModeTheQueryTheDisplayAndTheRead)
{
    struct Case {
        int mode;
        int readTicked;
        std::vector<std::string> queries;
        std::vector<std::string> calls;
        // The pauses the fixture's clock expects; each mode that queries pauses once, with 1000.
        std::vector<int> sleeps;
    };
    // Modes 0 and 1 query both models with online 1 and 0 respectively, mode 2 like mode 1 but
    // without the read, and mode 4 neither queries nor pauses.
    const Case cases[] = {
        {0, 1, {"reader query 1 0", "gun query 1 0"}, {"UpdateConnectionState", "ReadConfiguration"}, {1000}},
        {0, 0, {"reader query 1 0", "gun query 1 0"}, {"UpdateConnectionState"}, {1000}},
        {1, 1, {"reader query 0 0", "gun query 0 0"}, {"UpdateConnectionState", "ReadConfiguration"}, {1000}},
        {2, 1, {"reader query 0 0", "gun query 0 0"}, {"UpdateConnectionState"}, {1000}},
        {4, 1, {}, {"UpdateConnectionState"}, {}},
    };
    for (const Case& c : cases) {
        // The fixture is shared by all cases, so the recorders and the clock are cleared and
        // configurationPresent is reset to 0; each case must then set it to 1 again.
        queries.clear();
        frame.calls.clear();
        clock.ClearSleeps();
        FinishIn(c.mode, c.readTicked);
        doc->configurationPresent = 0;
        EXPECT_EQ(doc->OnNewDocument(), 1) << c.mode;
        EXPECT_EQ(queries, c.queries) << c.mode;
        EXPECT_EQ(frame.calls, c.calls) << c.mode;
        EXPECT_EQ(clock.Sleeps(), c.sleeps) << c.mode;
        EXPECT_EQ(doc->configurationPresent, 1);
    }
}

TEST_F(NewDocumentFlow, ListeningLogsTheAddressAndSwitchesOffWhenItCannotStart)
{
    FinishIn(3, 1, 1);
    doc->serviceState = 2;
    doc->hasChanges = 1;
    // A change already listed when the flow ends its connection.
    auto finish = doc->runConnectionWizard;
    // Wraps the finished wizard so that a change is already listed when the flow ends its
    // connection; the list is found empty afterwards, while hasChanges keeps its 1.
    doc->runConnectionWizard = [finish](CTVCConfigDoc& d) {
        const int result = finish(d);
        d.changeList.push_back(&d.currentModel->safetyTime);
        return result;
    };
    // The listening port is taken by someone else.
    const int taken = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(taken, 0);
    // Port 0, left by the value-initialization, lets the system pick a free port; getsockname then
    // reads back which one was given.
    sockaddr_in any{};
    any.sin_family = AF_INET;
    any.sin_addr.s_addr = htonl(INADDR_ANY);
    ASSERT_EQ(::bind(taken, reinterpret_cast<sockaddr*>(&any), sizeof any), 0);
    ASSERT_EQ(::listen(taken, 1), 0);
    socklen_t length = sizeof any;
    ASSERT_EQ(::getsockname(taken, reinterpret_cast<sockaddr*>(&any), &length), 0);
    // The chosen port, converted from network order, is written to the REMOTING Port entry, so the
    // document tries to listen on a port this socket already holds.
    ASSERT_TRUE(platform::WritePrivateProfileString("REMOTING", "Port", std::to_string(ntohs(any.sin_port)).c_str(),
                                                  doc->remotingPath));

    // The socket is closed only after the flow, so the port stays taken throughout.
    EXPECT_EQ(doc->OnNewDocument(), 1);
    ::close(taken);
    // Four calls in order: the display update, the local address logged, the same address offered
    // for mail, and then the read the wizard asked for.
    ASSERT_EQ(frame.calls.size(), 4u);
    EXPECT_EQ(frame.calls[0], "UpdateConnectionState");
    std::string address;
    // The address text is taken from the document's remote link, so the log and mail entries are
    // compared with what that link reports.
    doc->remoteLink->GetLocalAddressText(address);
    EXPECT_EQ(frame.calls[1], "Log " + address);
    EXPECT_EQ(frame.calls[2], "Mail " + address);
    EXPECT_EQ(frame.calls[3], "ReadConfiguration");
    // Listening cannot start: the message, and the mode is off.
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Error starting Listening Mode"}));
    EXPECT_EQ(boxes.Last().caption, "Error");
    // Failing to listen both shows the error box and switches listening back to 0.
    EXPECT_EQ(doc->listening, 0);
    EXPECT_EQ(doc->GetChangeCount(), 0) << "the change list starts empty";
    EXPECT_EQ(doc->hasChanges, 1) << "the flag keeps its value";
}

} // namespace doctest
