// A write to the simulated reader program over a pseudo-terminal, reached through the port
// map as a user would set it up: the bytes the reader logged are the bytes of the write.
#include "link/ConfigTransfer.h"
#include "link/SerialPort.h"
#include "model/TVCConfigDoc.h"
#include "platform/AtomicFile.h"
#include "tests/link/PtyPair.h"
#include "tests/model/TestReaderModel.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/PrivateDataFolders.h"
#include "tests/support/TestClock.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

// The reader program, started with its standard input on a pipe (it ends when that closes)
// and its first output line, the terminal's path, read back.
class ReaderProgram {
public:
    ReaderProgram(const std::string& program, const std::vector<std::string>& args)
    {
        int in[2];
        int out[2];
        if (pipe(in) != 0 || pipe(out) != 0)
            return;
        pid = fork();
        if (pid == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            close(in[1]);
            close(out[0]);
            std::vector<char*> argv{const_cast<char*>(program.c_str())};
            for (const std::string& arg : args)
                argv.push_back(const_cast<char*>(arg.c_str()));
            argv.push_back(nullptr);
            execv(program.c_str(), argv.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        input = in[1];
        output = out[0];
        char c;
        while (read(output, &c, 1) == 1 && c != '\n')
            path += c;
    }
    ~ReaderProgram()
    {
        if (input >= 0)
            close(input);
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        if (output >= 0)
            close(output);
    }
    ReaderProgram(const ReaderProgram&) = delete;
    ReaderProgram& operator=(const ReaderProgram&) = delete;

    const std::string& TerminalPath() const { return path; }

private:
    pid_t pid = -1;
    int input = -1;
    int output = -1;
    std::string path;
};

// The file's content once it holds at least size bytes, waiting up to two seconds.
std::string WaitForFile(const std::string& path, std::size_t size)
{
    std::string text;
    for (int i = 0; i < 200; ++i) {
        text = platform::ReadFileBytes(path).value_or("");
        if (text.size() >= size)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return text;
}

// The build's programs: Q_TEST_BIN, else bin/ of the build this test binary belongs to.
std::string ProgramFolder()
{
    if (const char* bin = std::getenv("Q_TEST_BIN"))
        return bin;
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : (self.parent_path().parent_path().parent_path() / "bin").string();
}

} // namespace

TEST(EndToEndPty, TheReaderProgramHearsTheWholeWrite)
{
    const std::string bin = ProgramFolder();
    if (access((bin + "/reader").c_str(), X_OK) != 0)
        GTEST_SKIP() << "the reader program is not built";
    test::PrivateDataFolders folders("ptywrite");
    ASSERT_TRUE(folders.Ok());
    const std::string logPath = folders.Root() + "received";
    ReaderProgram reader(std::string(bin) + "/reader", {"--log", logPath});
    ASSERT_FALSE(reader.TerminalPath().empty());
    ScopedPortMap map("COM1=" + reader.TerminalPath() + "\n");

    test::TestClock clock;
    test::MessageBoxRecorder boxes;
    CTVCConfigDoc doc;
    auto model = std::make_unique<rmtest::TestReaderModel>();
    model->beeperTone.SetValue(2, 0);
    model->standby.SetValue(30, 0);
    doc.SetMainModel(std::move(model));
    ASSERT_EQ(doc.serialPort.Open(1, 19200, 0, 8, 0, 2000), 0);

    std::string log;
    std::vector<std::string> sheet;
    CConfigTransfer transfer(log, sheet);
    transfer.SetMode(TransferMode::WriteWizard, 0);
    ASSERT_EQ(transfer.Write(), 1);

    const std::string expected = "\r$+$*\r$+CP0$-\r$+BH2$-\r$+PA30$-\r";
    EXPECT_EQ(WaitForFile(logPath, expected.size()), expected);
    EXPECT_EQ(clock.Sleeps(), (std::vector<int>{1000, 1000, 1000, 1000, 1000, 1000, 1000}));
    EXPECT_EQ(boxes.Count(), 0);
    doc.serialPort.Close();
}
