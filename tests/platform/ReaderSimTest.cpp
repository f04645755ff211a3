#include "platform/SerialDevice.h"
#include "tests/platform/TestUtil.h"
#include "tests/support/TestPaths.h"

#include <csignal>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;
using platform_test::ReadText;
using platform_test::ScopedEnv;
using platform_test::ScratchFolder;
using platform_test::WriteText;

namespace {

// bin/reader as a child with pipes on its standard input and output.
class ReaderProcess {
public:
    explicit ReaderProcess(std::vector<std::string> args)
    {
        int in[2], out[2];
        EXPECT_EQ(pipe(in), 0);
        EXPECT_EQ(pipe(out), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const std::string program = test::BinDir() + "/reader";
        args.insert(args.begin(), program);
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        EXPECT_EQ(posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ), 0) << program;
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        stdin_ = in[1];
        stdout_ = fdopen(out[0], "r");
    }

    ~ReaderProcess()
    {
        CloseInput();
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        if (stdout_)
            fclose(stdout_);
    }

    std::string FirstLine()
    {
        char line[512] = {};
        if (!stdout_ || !fgets(line, sizeof line, stdout_))
            return "";
        std::string text = line;
        if (!text.empty() && text.back() == '\n')
            text.pop_back();
        return text;
    }

    void CloseInput()
    {
        if (stdin_ >= 0)
            close(stdin_);
        stdin_ = -1;
    }

    // Exit status once it ended by itself.
    int Wait()
    {
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return status;
    }

private:
    pid_t pid_ = -1;
    int stdin_ = -1;
    FILE* stdout_ = nullptr;
};

} // namespace

TEST(ReaderSim, AnswersTheIdentityQueryThroughTheTerminalDevice)
{
    ScratchFolder dir;
    const std::string log = dir.File("reader.log");
    ReaderProcess reader({"--identity", "QX READER 2.05", "--log", log});
    const std::string path = reader.FirstLine();
    ASSERT_EQ(path.rfind("/dev/", 0), 0u) << path;

    WriteText(dir.File("map.ini"), "[Ports]\nCOM2=" + path + "\n");
    ScopedEnv map("QUENDRIX_PORT_MAP", dir.File("map.ini"));
    SetSerialBackend(nullptr); // the real terminal backend
    auto r = OpenSerialPort("COM2");
    ASSERT_EQ(r.status, SerialOpenStatus::Ok) << r.error;
    ASSERT_TRUE(r.device->SetLineSettings({9600, 8, kParityNone, kStopOne}));
    ASSERT_TRUE(r.device->SetTimeouts(SerialTimeouts::Uniform(100)));

    ASSERT_EQ(r.device->Write("$+$!\r", 5), 5);
    std::string answer;
    char buffer[64];
    for (int n; (n = r.device->Read(buffer, sizeof buffer)) > 0;)
        answer.append(buffer, n);
    EXPECT_EQ(answer, "QX READER 2.05\r\n");

    // Unknown commands get no answer.
    ASSERT_EQ(r.device->Write("ZZ9\r", 4), 4);
    EXPECT_EQ(r.device->Read(buffer, sizeof buffer), 0);

    r.device.reset();
    reader.CloseInput();
    const int status = reader.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(ReadText(log), "$+$!\rZZ9\r");
}
