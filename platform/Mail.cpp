#include "platform/Mail.h"

#include "platform/Cp1252.h"
#include "platform/TempDir.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace platform {
namespace {

constexpr const char* kComposer = "xdg-email";
// xdg-email's own exit code when it finds no mail client.
constexpr int kNoClient = 3;
// How long a composer may take to say it failed before it counts as having taken
// the message (a mail client it started may run until the user closes it). A
// composer that fails says so at once.
constexpr auto kTakeTime = std::chrono::seconds(3);


// Folders of attachments, removed when the program ends.
struct MailFolders {
    std::mutex mutex;
    std::vector<std::string> paths;
    ~MailFolders()
    {
        std::error_code ignored;
        for (const std::string& path : paths)
            std::filesystem::remove_all(path, ignored);
    }
};

MailFolders& Folders()
{
    static MailFolders folders;
    return folders;
}

// The child's exit, waited for on a thread of its own so the caller can stop waiting.
struct ChildEnd {
    std::mutex mutex;
    std::condition_variable changed;
    bool ended = false;
    int status = 0;
};

class DesktopComposer final : public IMailComposer {
public:
    bool Available() const override;
    MailOutcome Compose(const MailMessage& message) override;
};

std::atomic<IMailComposer*> g_composer{nullptr};

bool DesktopComposer::Available() const
{
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= folders.size()) {
        std::size_t colon = folders.find(':', start);
        if (colon == std::string::npos)
            colon = folders.size();
        const std::string folder = folders.substr(start, colon - start);
        if (!folder.empty() && access((folder + "/" + kComposer).c_str(), X_OK) == 0)
            return true;
        start = colon + 1;
    }
    return false;
}

MailOutcome DesktopComposer::Compose(const MailMessage& message)
{
    const std::vector<std::string> args = ComposerArguments(message);
    std::vector<char*> argv{const_cast<char*>(kComposer)};
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, kComposer, nullptr, nullptr, argv.data(), environ);
    if (spawned == ENOENT)
        return MailOutcome::NoMailProgram;
    if (spawned != 0)
        return MailOutcome::Refused;

    auto end = std::make_shared<ChildEnd>();
    std::thread([pid, end] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        std::lock_guard lock(end->mutex);
        end->ended = true;
        end->status = status;
        end->changed.notify_all();
    }).detach();
    std::unique_lock lock(end->mutex);
    if (!end->changed.wait_for(lock, kTakeTime, [&] { return end->ended; }))
        return MailOutcome::Taken;
    if (WIFEXITED(end->status) && WEXITSTATUS(end->status) == 0)
        return MailOutcome::Taken;
    if (WIFEXITED(end->status) && WEXITSTATUS(end->status) == kNoClient)
        return MailOutcome::NoMailProgram;
    return MailOutcome::Refused;
}

} // namespace

std::vector<std::string> ComposerArguments(const MailMessage& message)
{
    // Empty values are left out: the composer takes an option without a value as an error.
    std::vector<std::string> args{"--utf8"};
    const auto add = [&](const char* option, const std::string& value) {
        if (!value.empty())
            args.insert(args.end(), {option, Cp1252ToUtf8(value)});
    };
    for (const std::string& address : message.to)
        add("--to", address);
    for (const std::string& address : message.cc)
        add("--cc", address);
    add("--subject", message.subject);
    add("--body", message.body);
    for (const std::string& path : message.attachments)
        add("--attach", path);
    return args;
}

IMailComposer& MailComposer()
{
    static DesktopComposer desktop;
    IMailComposer* composer = g_composer.load();
    return composer ? *composer : desktop;
}

IMailComposer* SetMailComposer(IMailComposer* composer)
{
    return g_composer.exchange(composer);
}

std::string NewMailFolder()
{
    const std::string path = CreateTempFolder("mail");
    if (!path.empty()) {
        MailFolders& folders = Folders();
        std::lock_guard lock(folders.mutex);
        folders.paths.push_back(path);
    }
    return path;
}

} // namespace platform
