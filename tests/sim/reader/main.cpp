// Simulated reader on a pseudo-terminal: the programs open the printed terminal path
// as if a reader were plugged there.
#include "ReaderCore.h"
#include "ReaderKinds.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Printed by --help and after an option error; ReaderCore keeps the rules it states, and
// PrintUsage appends the kinds.
constexpr const char* kUsage =
    "usage: reader [options]\n"
    "\n"
    "Simulated bar-code reader on a pseudo-terminal. Prints the terminal's path on the\n"
    "first line of its output; map a COM port to that path (QUENDRIX_PORT_MAP) and the\n"
    "programs find the reader there. Runs until SIGTERM or Ctrl+C, and when its standard\n"
    "input is a pipe, until that pipe closes (not with --scan). It reads no terminal but\n"
    "with --scan, so started in the background of a shell (reader --kind talvor &) it keeps\n"
    "running until ended (kill %1).\n"
    "\n"
    "Settings (applied in order; each may also be a line key=value of a profile file):\n"
    "  --kind NAME          be a device of that kind (below): its identity, its gun's and its\n"
    "                       Bluetooth address, as the shipped device database lists them\n"
    "  --identity TEXT      answer to \"$!\" (default \"TEST READER 1.00\")\n"
    "  --gun TEXT           answer to \"RX1$-\": the gun on this cradle (default: no gun)\n"
    "  --bt-address TEXT    answer to \"$+QX1$-\": a Bluetooth reader's address (default: none)\n"
    "  --image HEX          answer to \"ZZ0$-\": image text, upper-case hex digits\n"
    "  --image3 HEX         answer to \"ZZ3$-\" (default: as \"ZZ0$-\")\n"
    "  --image-bytes N      size of the generated image when none is given (512; byte i is i mod 256)\n"
    "  --image-header TEXT  the five characters in front of the image (\"IMAGE\")\n"
    "  --line \"BAUD 8N1\"    settings the reader listens at when it starts (\"9600 8N1\")\n"
    "  --defaults \"BAUD 8N1\" settings \"$*\" restores (\"9600 8N1\")\n"
    "  --fault KIND         none, silent (answers nothing), garbage (junk answers),\n"
    "                       endless (an answer that never ends)\n"
    "  --answer-delay MS    pause before an image answer (100)\n"
    "  --byte-delay MS      pause between the bytes of every answer (0): a slow reader\n"
    "\n"
    "Other options:\n"
    "  --profile FILE       settings from a file of key=value lines ('#' comments)\n"
    "  --log FILE           append every byte received to FILE\n"
    "  --record FILE        append every test-mode command heard (\"#+DStat1\", \"#+DStat0\")\n"
    "                       to FILE, one a line, as it comes\n"
    "  --scan               read bar codes from standard input: each line typed there goes\n"
    "                       out on the line in one burst, followed by CR LF, as a reader\n"
    "                       sends a code it read. The reader keeps running when its input\n"
    "                       ends or it runs in the background; SIGTERM ends it\n"
    "  --help               this text\n"
    "\n"
    "Rules:\n"
    "  - Commands end with CR. A leading enter string \"$+\" is taken off before a query\n"
    "    is matched: \"$!\", \"$+$!\" and CR \"$+$!\" CR are the same query.\n"
    "  - \"$!\" answers the identity and CR LF; \"RX1$-\" the gun's identity and CR LF;\n"
    "    \"$+QX1$-\" \"TALVOR BT address : \", the Bluetooth address and CR LF;\n"
    "    \"ZZ0$-\" and \"ZZ3$-\" the header, the image text and \"$\". The image goes out at\n"
    "    9600 8N1 after the answer delay, while the program switches its port to those\n"
    "    settings.\n"
    "  - \"$+$*\" restores the defaults. \"$+...$-\" and \"$+...$)\" are programming\n"
    "    frames; in them CDn (baud 150 300 600 1200 2400 4800 9600 19200 38400 57600\n"
    "    115200), CCn (parity none even odd), CAn (data bits 7 8) and CBn (stop bits 1 2)\n"
    "    change the line settings. They are looked for anywhere in the frame, so a value\n"
    "    that reads as one (a character 0xCD before a digit) counts too.\n"
    "  - New line settings are pending: the reader keeps listening at the old ones (the\n"
    "    programs send the gun reset and the link setup commands there after \"$*\") and\n"
    "    switches at the first bytes heard at the new ones. Bytes heard at other settings\n"
    "    are garbled and get no answer. A pseudo-terminal shows no settings, so here the\n"
    "    reader takes pending settings with the next bytes it hears; the in-process form\n"
    "    of this reader sees them.\n";

void PrintUsage()
{
    std::fputs(kUsage, stdout);
    std::fputs("\nKinds (--kind NAME: device type, device section, answer; a cradle's or charger's gun):\n", stdout);
    for (const sim::ReaderKind& kind : sim::ReaderKinds()) {
        const std::string name(kind.name);
        // Kind names are padded to 17 columns and device names to 24 to line up the table;
        // string_view fields print with %.*s since they need not end in a NUL.
        std::printf("  %-17s %2d  %-24s \"%.*s\"", name.c_str(), kind.deviceType,
                    std::string(kind.deviceName).c_str(), static_cast<int>(kind.identity.size()), kind.identity.data());
        if (!kind.gunIdentity.empty())
            std::printf(", gun \"%.*s\"", static_cast<int>(kind.gunIdentity.size()), kind.gunIdentity.data());
        std::printf("\n");
    }
}

// Everything the command line sets: the profile goes to ReaderCore, the two paths name append-only
// files, and scan turns on reading bar codes from standard input.
struct Options {
    sim::ReaderProfile profile;
    std::string logPath;
    std::string recordPath;
    bool scan = false;
};

// Options are applied left to right, so a later setting overrides an earlier one, a profile file's
// included; the first bad one prints a reason and returns false.
bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help") {
            PrintUsage();
            // --help ends the process at once, whatever else the command line holds.
            std::exit(0);
        }
        if (arg == "--scan") {
            options.scan = true;
            continue;
        }
        // Every option but --help and --scan takes the following argument as its value; one left
        // without a value is an error.
        if (!arg.starts_with("--") || i + 1 >= argc) {
            std::fprintf(stderr, "reader: unknown or incomplete option '%s'\n%s", arg.c_str(), kUsage);
            return false;
        }
        const std::string key = arg.substr(2);
        const std::string value = argv[++i];
        std::string error;
        if (key == "log")
            options.logPath = value;
        else if (key == "record")
            options.recordPath = value;
        else if (key == "profile" ? !options.profile.Load(value, error) : !options.profile.Set(key, value, error)) {
            std::fprintf(stderr, "reader: %s\n", error.c_str());
            return false;
        }
    }
    return true;
}

std::int64_t NowMs()
{
    using namespace std::chrono;
    // A steady clock, so due times are not moved by changes to the wall clock.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void MakeRaw(int fd)
{
    termios tio {};
    if (tcgetattr(fd, &tio) == 0) {
        // Raw mode stops the terminal layer from echoing, translating CR or LF, or buffering by
        // line, so bytes pass unchanged both ways; a failure is ignored.
        cfmakeraw(&tio);
        tcsetattr(fd, TCSANOW, &tio);
    }
}

// The pseudo-terminal: the master is our end of the line; we also hold the slave
// open so the line stays up while no program has the port open.
struct Pty {
    int master = -1;
    int slave = -1;
    std::string path;
};

bool OpenPty(Pty& pty)
{
    pty.master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    // grantpt and unlockpt must succeed before the slave's name can be opened.
    if (pty.master < 0 || grantpt(pty.master) != 0 || unlockpt(pty.master) != 0)
        return false;
    const char* name = ptsname(pty.master);
    if (!name)
        return false;
    pty.path = name;
    pty.slave = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (pty.slave < 0)
        return false;
    MakeRaw(pty.slave);
    MakeRaw(pty.master);
    // Never block on a full line: a program that stops reading must not stop the reader.
    fcntl(pty.master, F_SETFL, fcntl(pty.master, F_GETFL) | O_NONBLOCK);
    return true;
}

// Answers waiting for their time and for room on the line.
struct Sending {
    // bytes is the whole answer and done how much of it has been written.
    std::string bytes;
    std::size_t done = 0;
    // The steady-clock millisecond before which nothing more of this entry is written.
    std::int64_t due = 0;
    // endless restarts the answer from its first byte once written; burst writes it whole even
    // with a byte delay.
    bool endless = false;
    bool burst = false;
};

class Sender {
public:
    explicit Sender(const sim::ReaderProfile& profile) : profile(profile) {}

    void Add(const sim::ReaderCore::Output& output)
    {
        // Image answers wait answerDelayMs before their first byte; others are due at once, behind
        // whatever is queued before them.
        queue.push_back({output.bytes, 0, NowMs() + (output.image ? profile.answerDelayMs : 0), output.endless});
    }
    // A bar code read: the whole text in one write, whatever the byte delay.
    void AddBurst(std::string bytes) { queue.push_back({std::move(bytes), 0, NowMs(), false, true}); }
    // Only the front entry counts: later ones wait until it is done.
    bool Ready() const { return !queue.empty() && queue.front().due <= NowMs(); }
    // Milliseconds until something is due; -1 when nothing waits.
    int Timeout() const
    {
        if (queue.empty())
            return -1;
        const std::int64_t wait = queue.front().due - NowMs();
        // A due time already passed gives 0, so ppoll returns at once.
        return wait > 0 ? static_cast<int>(wait) : 0;
    }
    void WriteSome(int fd)
    {
        Sending& s = queue.front();
        // With a byte delay, one byte per write; otherwise all that is left, of which the port may
        // take only part, the rest going at the next chance.
        const std::size_t count = profile.byteDelayMs > 0 && !s.burst ? 1 : s.bytes.size() - s.done;
        const ssize_t n = write(fd, s.bytes.data() + s.done, count);
        if (n <= 0)
            return;
        s.done += static_cast<std::size_t>(n);
        // Example: byteDelayMs 5 and "AB\r\n" give four one-byte writes, each due 5 ms after the
        // one before.
        if (profile.byteDelayMs > 0)
            s.due = NowMs() + profile.byteDelayMs;
        if (s.done < s.bytes.size())
            return;
        // An endless answer never leaves the queue, so nothing behind it is ever sent.
        if (s.endless)
            s.done = 0;
        else
            queue.pop_front();
    }

private:
    // A reference: the profile must outlive the Sender; main gives it the ReaderCore's copy.
    const sim::ReaderProfile& profile;
    std::deque<Sending> queue;
};

} // namespace

int main(int argc, char** argv)
{
    Options options;
    // Exit code 2 for bad options, 1 for a file or terminal that cannot be opened.
    if (!ParseOptions(argc, argv, options))
        return 2;
    sim::ReaderCore reader(options.profile);
    // Declared after reader, so it is destroyed first and the profile it refers to outlives it.
    Sender sender(reader.Profile());

    FILE* log = nullptr;
    if (!options.logPath.empty() && !(log = std::fopen(options.logPath.c_str(), "ab"))) {
        std::fprintf(stderr, "reader: cannot open log '%s': %s\n", options.logPath.c_str(), std::strerror(errno));
        return 1;
    }
    FILE* record = nullptr;
    if (!options.recordPath.empty() && !(record = std::fopen(options.recordPath.c_str(), "ab"))) {
        std::fprintf(stderr, "reader: cannot open record '%s': %s\n", options.recordPath.c_str(),
                     std::strerror(errno));
        return 1;
    }
    // How many of the reader's lines have been looked at for recording, so each line is checked
    // once.
    std::size_t linesRecorded = 0;
    // Run in the background of a shell, a read of the terminal must not stop the reader: it is
    // refused instead (EIO), and the reader stops watching its input.
    std::signal(SIGTTIN, SIG_IGN);
    std::signal(SIGTTOU, SIG_IGN);
    // A pipe's end ends the reader (whoever started it has gone); a terminal or /dev/null is
    // no such signal, and a terminal is read only for codes to scan.
    struct stat input {};
    // A failed fstat counts as a device, so such input is not watched unless --scan asks for it.
    const bool inputIsDevice = fstat(STDIN_FILENO, &input) != 0 || S_ISCHR(input.st_mode);
    bool watchInput = options.scan || !inputIsDevice;
    std::string typed;
    Pty pty;
    if (!OpenPty(pty)) {
        std::fprintf(stderr, "reader: cannot open a pseudo-terminal: %s\n", std::strerror(errno));
        return 1;
    }
    // The path is the output's first line, flushed at once so a parent reading through a pipe gets
    // it before any answer.
    std::printf("%s\n", pty.path.c_str());
    std::fflush(stdout);

    // SIGTERM is taken only inside ppoll, so it cannot slip between check and wait.
    sigset_t blocked, waiting;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGTERM);
    // The mask before blocking is kept in waiting and handed to ppoll, which puts it in place only
    // for the wait.
    sigprocmask(SIG_BLOCK, &blocked, &waiting);
    static volatile std::sig_atomic_t stop = 0;
    struct sigaction action {};
    action.sa_handler = [](int) { stop = 1; };
    // The handler only sets stop; ppoll then fails with EINTR and the loop's condition sees the
    // flag.
    sigaction(SIGTERM, &action, nullptr);

    while (!stop) {
        const bool ready = sender.Ready();
        // POLLOUT is asked for only while an answer is due, since a master with room would
        // otherwise wake the loop over and over. A negative descriptor is ignored by ppoll, which
        // is how input watching is turned off.
        pollfd fds[2] = {{pty.master, static_cast<short>(POLLIN | (ready ? POLLOUT : 0)), 0},
                         {watchInput ? STDIN_FILENO : -1, POLLIN, 0}};
        // With nothing due, it sleeps until the next due time, or without limit when the queue is
        // empty. With something due, it waits for room on the line or for bytes.
        const int wait = ready ? -1 : sender.Timeout();
        timespec limit {wait / 1000, (wait % 1000) * 1000000L};
        if (ppoll(fds, 2, wait < 0 ? nullptr : &limit, &waiting) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (fds[1].revents) {
            char input[256];
            const ssize_t n = read(STDIN_FILENO, input, sizeof input);
            // End of a piped input ends the reader; with --scan it only stops watching.
            if (n == 0 && !options.scan)
                break; // the input ended
            if (n < 0 && (errno == EINTR || errno == EAGAIN))
                continue;
            if (n <= 0) {
                watchInput = false; // ended, or a background read refused: keep running
            } else if (options.scan) {
                typed.append(input, static_cast<std::size_t>(n));
                // Each newline ends one code; a partial line stays in typed for the next read.
                // Example: "AB\r\nC" sends "AB\r\n" and keeps "C".
                for (std::size_t end; (end = typed.find('\n')) != std::string::npos; typed.erase(0, end + 1)) {
                    std::string code = typed.substr(0, end);
                    if (!code.empty() && code.back() == '\r')
                        code.pop_back();
                    // An empty line still sends CR LF.
                    sender.AddBurst(code + "\r\n");
                }
            }
        }
        if (fds[0].revents & POLLIN) {
            char buffer[256];
            const ssize_t n = read(pty.master, buffer, sizeof buffer);
            if (n > 0) {
                if (log) {
                    std::fwrite(buffer, 1, static_cast<std::size_t>(n), log);
                    std::fflush(log);
                }
                // No host settings are passed, since the pseudo-terminal shows none: pending
                // settings are taken at the next bytes.
                for (const auto& output : reader.Receive(std::string_view(buffer, static_cast<std::size_t>(n))))
                    sender.Add(output);
                // The counter advances over every new line, recorded or not, so later reads do not
                // look at it again.
                for (; linesRecorded < reader.Lines().size(); ++linesRecorded) {
                    const std::string& line = reader.Lines()[linesRecorded];
                    if (record && line.starts_with("#+DStat")) {
                        std::fprintf(record, "%s\n", line.c_str());
                        std::fflush(record);
                    }
                }
            }
        }
        // Writes only when the line reported room, since the master is non-blocking.
        if (sender.Ready() && (fds[0].revents & POLLOUT))
            sender.WriteSome(pty.master);
    }
    if (log)
        std::fclose(log);
    if (record)
        std::fclose(record);
    close(pty.slave);
    close(pty.master);
    return 0;
}
