// The simulated reader itself: its rules in process, and the program on a pseudo-terminal
// driven by the real identification, configuration query and scan.
#include "link/ConfigTransfer.h"
#include "link/IdentifyReader.h"
#include "link/PortScan.h"
#include "model/document/TVCConfigDoc.h"
#include "model/readers/ReaderModel.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/PrivateDataFolders.h"
#include "tests/support/PtyPair.h"
#include "tests/support/ReaderProcess.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ScopedPortMap.h"
#include "tests/support/TestClock.h"
#include "tests/support/TestPaths.h"

#include "ReaderCore.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <optional>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

extern char** environ;

namespace {

using sim::Line;
using sim::ReaderCore;

// Joins the bytes of every output in order; an empty list gives "".
std::string Bytes(const std::vector<ReaderCore::Output>& outputs)
{
    std::string all;
    for (const auto& o : outputs)
        all += o.bytes;
    return all;
}

// Line fields are baud, data bits, parity, stop bits: "38400 7O2" parses to {38400, 7, 1, 2}.
constexpr Line k9600{9600, 8, 0, 0};
constexpr Line k19200{19200, 8, 0, 0};

} // namespace

TEST(SimReaderCore, QueriesWithAndWithoutEnterString)
{
    sim::ReaderProfile profile;
    profile.gunIdentity = "GUN 1";
    profile.imageBytes = 2;
    ReaderCore reader(profile);
    EXPECT_EQ(Bytes(reader.Receive("$!\r")), "TEST READER 1.00\r\n");
    // A leading bare "\r" and the "$+" prefix still get the identity answer.
    EXPECT_EQ(Bytes(reader.Receive("\r$+$!\r")), "TEST READER 1.00\r\n");
    EXPECT_EQ(Bytes(reader.Receive("$+RX1$-\r")), "GUN 1\r\n");
    const auto image = reader.Receive("$+ZZ3$-\r", k9600);
    ASSERT_EQ(image.size(), 1u);
    EXPECT_EQ(image[0].bytes, "IMAGE0001$");
    EXPECT_TRUE(image[0].image);
    // Lines keeps each command without its "\r" and ignores the bare "\r".
    EXPECT_EQ(reader.Lines(), (std::vector<std::string>{"$!", "$+$!", "$+RX1$-", "$+ZZ3$-"}));
}

TEST(SimReaderCore, BluetoothAddressOnlyWhenTheProfileHasOne)
{
    sim::ReaderProfile profile;
    ReaderCore plain(profile);
    // Without a bt-address in the profile, the QX1 query gets no answer at all.
    EXPECT_EQ(Bytes(plain.Receive("\r$+QX1$-\r")), "");
    std::string error;
    ASSERT_TRUE(profile.Set("bt-address", "00A0C9FF0123", error)) << error;
    ReaderCore bluetooth(profile);
    EXPECT_EQ(Bytes(bluetooth.Receive("\r$+QX1$-\r")), "TALVOR BT address : 00A0C9FF0123\r\n");
    EXPECT_TRUE(bluetooth.Frames().empty()) << "a query is no programming frame";
}

TEST(SimReaderCore, ImageGoesOutAtNinetySixHundredWhateverTheReaderListensAt)
{
    sim::ReaderProfile profile;
    profile.line = {38400, 7, 1, 2};
    ReaderCore reader(profile);
    // The image request arrives at 38400 7O2, yet the answer is marked as sent at 9600 8N1.
    const auto out = reader.Receive("$+ZZ0$-\r", profile.line);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].line, k9600);
    EXPECT_EQ(Bytes(reader.Receive("$!\r", profile.line)), "TEST READER 1.00\r\n");
    // Bytes sent at settings other than the active ones get no answer and count as one garbled
    // chunk.
    EXPECT_EQ(reader.Receive("$!\r", k9600).size(), 0u) << "not heard at other settings";
    EXPECT_EQ(reader.GarbledChunks(), 1);
}

TEST(SimReaderCore, NewSettingsWaitUntilTheHostTalksAtThem)
{
    // The write sequence: "$*" and the gun reset at the old settings, then the link at
    // 9600 8N1, then the interface frame, then the host follows to the new settings.
    sim::ReaderProfile profile;
    profile.line = k19200;
    ReaderCore reader(profile);
    // "$*" restores the defaults and only queues 9600 8N1 as pending; the active line is
    // unchanged.
    reader.Receive("\r$+$*\r", k19200);
    EXPECT_EQ(reader.DefaultsRestored(), 1);
    EXPECT_EQ(reader.Pending(), std::optional<Line>(k9600));
    reader.Receive("$+RX0$-\r", k19200);
    EXPECT_EQ(reader.Active(), k19200) << "still heard at the old settings";
    // The pending settings become active once a command arrives at them, and pending is then
    // cleared.
    reader.Receive("$+CP0$-\r", k9600);
    EXPECT_EQ(reader.Active(), k9600);
    EXPECT_FALSE(reader.Pending());
    // This frame queues 38400 7O2; the next command sent at those settings makes them active.
    reader.Receive("$+CP0CD8CC2CA0CB1$-\r", k9600);
    const Line next{38400, 7, 1, 2};
    EXPECT_EQ(reader.Pending(), std::optional<Line>(next));
    EXPECT_EQ(Bytes(reader.Receive("$+$!\r", next)), "TEST READER 1.00\r\n");
    EXPECT_EQ(reader.Active(), next);
    // Frames holds only the bodies of "$+...$-" frames, so neither "$*" nor the "$!" query
    // appears.
    EXPECT_EQ(reader.Frames(), (std::vector<std::string>{"RX0", "CP0", "CP0CD8CC2CA0CB1"}));
}

TEST(SimReaderCore, RamFramesAndFaults)
{
    ReaderCore reader(sim::ReaderProfile{});
    // A frame ending "$)" also queues new settings: CD7 gives 19200 8N1.
    reader.Receive("$+CD7$)\r", k9600);
    EXPECT_EQ(reader.Pending(), std::optional<Line>(k19200));

    sim::ReaderProfile silent;
    silent.fault = sim::Fault::Silent;
    EXPECT_EQ(ReaderCore(silent).Receive("$!\r").size(), 0u);
    sim::ReaderProfile endless;
    endless.fault = sim::Fault::Endless;
    // An Endless fault gives exactly one output, marked endless.
    const auto out = ReaderCore(endless).Receive("$!\r");
    ASSERT_EQ(out.size(), 1u);
    EXPECT_TRUE(out[0].endless);
}

TEST(SimReaderProfile, SettingsAndProfileFile)
{
    sim::ReaderProfile profile;
    std::string error;
    EXPECT_TRUE(profile.Set("line", "38400 7O2", error));
    EXPECT_EQ(profile.line, (Line{38400, 7, 1, 2}));
    EXPECT_FALSE(profile.Set("line", "fast", error));
    EXPECT_FALSE(profile.Set("image", "00ff", error)) << "lower case is no image";
    EXPECT_FALSE(profile.Set("colour", "red", error));
    EXPECT_EQ(error, "unknown setting 'colour'");

    test::ScratchFolder scratch;
    const std::string path = scratch.File("profile");
    // In a profile file, "#" starts a comment on its own line or after a value, spaces around "="
    // are trimmed, and a key without "=" fails to load.
    test::WriteText(path, "# a cradle\nidentity = CRADLE 3\ngun=GUN 2 # its gun\nfault=garbage\n");
    ASSERT_TRUE(profile.Load(path, error)) << error;
    EXPECT_EQ(profile.identity, "CRADLE 3");
    EXPECT_EQ(profile.gunIdentity, "GUN 2");
    EXPECT_EQ(profile.fault, sim::Fault::Garbage);
    test::WriteText(path, "identity\n");
    EXPECT_FALSE(profile.Load(path, error));
}

namespace {

// The reader program on a pseudo-terminal mapped to COM3, and a document whose port the
// test opens there with a short time-out (reads really wait on a terminal).
class SimReaderPty : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folders are created here rather than in the constructor so the ASSERT can stop the
        // test when they fail.
        folders.emplace("simpty");
        ASSERT_TRUE(folders->Ok());
    }
    void TearDown() override
    {
        // Teardown runs in reverse of Start's order: document, then port map, reader process and
        // folders.
        doc.reset();
        map.reset();
        sim.reset();
        folders.reset();
    }

    void Start(std::vector<std::string> options)
    {
        // Adds the log option so that Received can return what the reader heard.
        options.insert(options.end(), {"--log", folders->Root() + "received.log"});
        sim = std::make_unique<test::ReaderProcess>(options);
        ASSERT_TRUE(sim->Ok());
        // Maps COM3 to the reader's pseudo-terminal, so opening port 3 reaches the reader.
        map = std::make_unique<test::ScopedPortMap>("COM3=" + sim->Path() + "\n");
        doc = std::make_unique<CTVCConfigDoc>();
        doc->identityAnswers = {"OTHER 2.00", "TEST READER 1.00", "GUN 7"};
    }

    std::string Received() const { return test::ReadText(folders->Root() + "received.log"); }

    std::optional<test::PrivateDataFolders> folders;
    test::TestClock clock; // the document's start-up pause; the terminal's reads really wait
    test::MessageBoxRecorder boxes;
    std::unique_ptr<test::ReaderProcess> sim;
    std::unique_ptr<test::ScopedPortMap> map;
    std::unique_ptr<CTVCConfigDoc> doc;
};

constexpr int kShortTimeout = 60;

class BaseStation : public CReaderModel {
public:
    // A reader model with readerType 4, used as the base station in the image test.
    BaseStation() : CReaderModel(0, 100, 0) { readerType = 4; }
};

} // namespace

TEST_F(SimReaderPty, IdentifiesTheReaderAndItsGun)
{
    Start({"--gun", "GUN 7"});
    ASSERT_EQ(doc->serialPort.Open(3, 9600, 0, 8, 0, kShortTimeout), 0);
    std::string answer;
    EXPECT_EQ(IdentifyReader(answer, "$!\r"), 1);
    EXPECT_EQ(answer, "TEST READER 1.00");
    EXPECT_EQ(IdentifyReader(answer, "RX1$-\r"), 1);
    EXPECT_EQ(answer, "GUN 7");
    // What the reader heard shows a "$+" put in front of each command passed to IdentifyReader.
    EXPECT_EQ(Received(), "$+$!\r$+RX1$-\r");
}

TEST_F(SimReaderPty, ReadsTheImageAcrossThePortSwitch)
{
    // A base station's port is switched in place. (Closing and reopening a pseudo-terminal
    // loses what the program wrote and the reader had not read yet: the open flushes both
    // directions. The in-process tests cover that road.)
    Start({"--image-bytes", "504"});
    ASSERT_EQ(doc->serialPort.Open(3, 19200, 0, 8, 0, kShortTimeout), 0);
    BaseStation station;
    doc->currentModel = &station;
    std::string log;
    std::vector<std::string> sheet;
    CConfigTransfer transfer(log, sheet);
    std::string answer;
    EXPECT_EQ(transfer.ReadAnswer(doc->serialPort, 0, answer, "ZZ0$-\r"), 1009);
    EXPECT_EQ(answer.substr(0, 8), "00010203");
    // After the read, the port is back at 19200 8N1, now with a time-out of 2000 instead of
    // kShortTimeout.
    EXPECT_EQ(doc->serialPort.GetSettings(), (SerialSettings{3, 19200, 0, 8, 0, 2000}));
    // The document keeps a raw pointer to the local station, so it is cleared before station goes
    // out of scope.
    doc->currentModel = nullptr;
}

TEST_F(SimReaderPty, QuickTryOfTheScanFindsTheReader)
{
    Start({});
    ASSERT_EQ(doc->serialPort.Open(3, 9600, 0, 8, 0, kShortTimeout), 0);
    ScanOptions options;
    options.quickTry = true;
    // abort stays 0, so the scan is never asked to stop.
    std::atomic<int> abort{0};
    std::string answer;
    EXPECT_EQ(RunPortScan(doc->serialPort, doc->identityAnswers, options, abort, nullptr, answer), 0);
    EXPECT_EQ(answer, "TEST READER 1.00");
    // The quick try sends a single "\r$+$!\r" and finds the reader at the open settings.
    EXPECT_EQ(Received(), "\r$+$!\r");
}

TEST_F(SimReaderPty, SlowReaderIsCutOffAndTheHelpStatesTheRules)
{
    Start({"--byte-delay", "200"});
    ASSERT_EQ(doc->serialPort.Open(3, 9600, 0, 8, 0, kShortTimeout), 0);
    std::string answer;
    // With 200 between bytes, the silence after the first byte exceeds the short time-out, so only
    // "T" arrives and the call returns 0.
    EXPECT_EQ(IdentifyReader(answer, "$!\r"), 0);
    EXPECT_EQ(answer, "T") << "silence between two bytes ends the answer";

    const std::string help = test::BinDir() + "/reader --help";
    FILE* out = popen(help.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::string text;
    char buffer[512];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, out))
        text.append(buffer, n);
    pclose(out);
    for (const char* rule :
         {"\"$+$*\" restores the defaults", "pending", "9600 8N1", "--log FILE", "\"$+QX1$-\" \"TALVOR BT address"})
        EXPECT_NE(text.find(rule), std::string::npos) << rule;
}

// Started from a shell, the reader's input is the shell's terminal: it never reads it (run in the
// background, a read would stop it for input), so what is typed there stays for the shell, and it
// keeps answering until ended.
TEST(SimReaderProgram, LeavesATerminalOnItsInputUnread)
{
    // This pseudo-terminal plays the shell's terminal; the reader's standard input is opened on
    // its slave side.
    test::PtyPair terminal; // the shell's
    ASSERT_TRUE(terminal.Ok());
    int out[2];
    // O_CLOEXEC keeps the original pipe ends out of the child; only the copy made by dup2 becomes
    // its standard output.
    ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
    const std::string program = test::BinDir() + "/reader";
    char* const argv[] = {const_cast<char*>(program.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, terminal.SlavePath().c_str(), O_RDWR | O_NOCTTY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string path;
    for (char c; path.size() < 64;) {
        pollfd p{out[0], POLLIN, 0};
        if (poll(&p, 1, 5000) <= 0 || read(out[0], &c, 1) != 1 || c == '\n')
            break;
        path += c;
    }
    close(out[0]);
    ASSERT_FALSE(path.empty());

    // The text is typed before any query, so it is waiting during both of the reader's rounds.
    terminal.Send("typed at the shell\n");
    // Two answers: the reader has been round its loop with the terminal's input waiting.
    const int line = open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(line, 0);
    // Raw mode passes "$!\r" through unchanged, with no echo and no newline translation.
    termios raw{};
    tcgetattr(line, &raw);
    cfmakeraw(&raw);
    tcsetattr(line, TCSANOW, &raw);
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(write(line, "$!\r", 3), 3);
        std::string answer;
        // Reads until the answer ends in CR LF, giving up after 5 seconds of silence or on an
        // error.
        while (!answer.ends_with("\r\n")) {
            pollfd p{line, POLLIN, 0};
            char buffer[64];
            ssize_t n = 0;
            if (poll(&p, 1, 5000) <= 0 || (n = read(line, buffer, sizeof buffer)) <= 0)
                break;
            answer.append(buffer, static_cast<std::size_t>(n));
        }
        EXPECT_EQ(answer, "TEST READER 1.00\r\n");
    }
    close(line);

    // A non-blocking read: if the reader had consumed the typed text, it returns nothing and the
    // comparison fails.
    const int shell = open(terminal.SlavePath().c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(shell, 0);
    char typed[64] = {};
    const ssize_t n = read(shell, typed, sizeof typed);
    close(shell);
    EXPECT_EQ(std::string(typed, n > 0 ? static_cast<std::size_t>(n) : 0), "typed at the shell\n");

    // The reader is ended with SIGTERM, and a zero exit status is expected.
    kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "it ran until ended";
}
