// Simulated boot-mode device on a pseudo-terminal: the loaders open the printed terminal
// path as if a reader in boot mode (or a base of the radio line) were plugged there.
#include "BootDeviceCore.h"

#include <algorithm>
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
#include <termios.h>
#include <unistd.h>

namespace {

// Printed for --help and after a bad option. Its Rules section is where the header's comment
// points for the device's behaviour.
constexpr const char* kUsage =
    "usage: bootdevice [options]\n"
    "\n"
    "Simulated device for the firmware loaders on a pseudo-terminal. Prints the terminal's\n"
    "path on the first line of its output; map a COM port to it (QUENDRIX_PORT_MAP). Runs\n"
    "until its standard input closes or SIGTERM, then writes --dump and --stats.\n"
    "\n"
    "The device:\n"
    "  --rate N             rate its application answers the search at (9600)\n"
    "  --boot               start in boot mode (no search, no \"#+PROG\")\n"
    "  --pid HEX            PID of the echo answer (4431)\n"
    "  --no-pid             echo answer \"L\" \"A\" CR (a boot loader without PID)\n"
    "  --join ANSWER        answer to JOIN: ack nack lowbatt sgn1 sgn2 none (ack)\n"
    "  --max-rate N         SPEED to a higher rate is refused (115200)\n"
    "  --base               play a base of the radio line (unit 0) instead\n"
    "  --base-pid HEX       its PID (4F01); --base-placeholder: identity \"______?\"\n"
    "  --reader-pid HEX     a radio reader behind it as unit 1 (none)\n"
    "  --reader-placeholder its identity is \"___gun?\"\n"
    "Faults:\n"
    "  --silent             answer nothing\n"
    "  --garble             change one byte of every answer\n"
    "  --refuse-speed       NACK every SPEED (as --speed nack)\n"
    "  --speed ANSWER       answer to SPEED: ack nack garble none (ack); garble: \"L\" 06h 06h\n"
    "  --echo-split MS      before the speed change, answer ECHO in two parts: \"L\" and its\n"
    "                       code at once, the rest MS later; the ECHO that comes meanwhile is\n"
    "                       not heard (a device that does not listen while it answers)\n"
    "  --nack-from N        ETX then NACK every DATA frame from the N-th on\n"
    "  --garble-from N      answer \"L\" 03h 03h to every DATA frame from the N-th on\n"
    "  --mute-from N        answer no DATA frame from the N-th on (the line stays up)\n"
    "  --ack-delay MS       a block's ACK comes MS after its ETX (flash write time)\n"
    "  --drop-after N       after N blocks the device is unplugged (the terminal closes)\n"
    "  --refuse CODE@N[xK]  base: the N-th data request (and K-1 more) answered \"n\" CODE\n"
    "Line:\n"
    "  --no-pace            answer at once (default: bytes take their time on the line)\n"
    "  --dump FILE          at the end: the memory written, FFh between the blocks (boot\n"
    "                       mode), or FILE.NAME for each unit sent through the base\n"
    "  --stats FILE         at the end: counters as key=value lines\n"
    "  --help               this text\n"
    "\n"
    "Rules:\n"
    "  - Application mode listens at --rate, 8N1: \"\\r#+ABD\\r\" is answered 06h; \"#+PROG\\r\"\n"
    "    enters boot mode at 9600 8N1 (with --base: the base link at 38400 mark 8 2).\n"
    "    Bytes sent at any other settings (read from the terminal) are garbled: dropped.\n"
    "    A pseudo-terminal shows no parity: the rate and the stop bits decide here.\n"
    "  - Boot mode: ECHO \"Ei\\r\" -> \"LB\" PID CR; SPEED \"Ej\" code CR -> ACK at the old rate,\n"
    "    then the new rate (67h 9600, 33h 19200, 19h 38400, 10h 57600, 08h 115200); JOIN\n"
    "    -> --join; DATA \"Ek\" length address data checksum CR -> ETX, then ACK once the\n"
    "    block is stored; a frame with a wrong length, checksum or end gets nothing;\n"
    "    END \"El\\r\" -> ACK.\n"
    "  - Base link frames \"-\" LEN \"S\" source payload checksum CR (arguments stuffed after\n"
    "    \"+\" with 00h): \"c\" -> \"a0\" (value 16 begins a unit by name), \"p\" -> \"d\"\n"
    "    identity and the sequence character, \"d\" -> \"a\" and its sequence character\n"
    "    (a repeated one is stored once). Unit 1 answers only with --reader-pid.\n"
    "  - Counters: payload bytes stored, bytes on the line both ways, and idle line time\n"
    "    of the host: from the end of the device's last answer (or the host's last bytes)\n"
    "    to the host's next bytes, by phase (search, handshake, data); DATA frames stored,\n"
    "    the largest of their blocks, SPEED changes, JOIN and END frames heard.\n";

// Only the profile reaches the core; pacing and the output paths are used by main alone.
struct Options {
    sim::BootProfile profile;
    bool pace = true;
    std::string dumpPath;
    std::string statsPath;
};

// Flags without values are matched first. Any other argument takes the next one as its value, so
// an unknown or value-less final option fails here. An unknown option followed by any argument
// fails at the last else. A false return makes main exit with 2; --help exits 0 at once.
bool ParseOptions(int argc, char** argv, Options& o)
{
    auto& p = o.profile;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc)
                return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--help") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        } else if (arg == "--boot") {
            p.startInBoot = true;
        } else if (arg == "--no-pid") {
            p.echoWithoutPid = true;
        } else if (arg == "--base") {
            p.base = true;
        } else if (arg == "--base-placeholder") {
            p.basePlaceholder = true;
        } else if (arg == "--reader-placeholder") {
            p.readerPlaceholder = true;
        } else if (arg == "--silent") {
            p.silent = true;
        } else if (arg == "--garble") {
            p.garble = true;
        } else if (arg == "--refuse-speed") {
            p.refuseSpeed = true;
        } else if (arg == "--no-pace") {
            o.pace = false;
        } else if (!value(v)) {
            std::fprintf(stderr, "bootdevice: unknown or incomplete option '%s'\n%s", arg.c_str(), kUsage);
            return false;
        } else if (arg == "--rate") {
            // atoi gives 0 for text that is not a number; for the fault counts, 0 means never.
            p.rate = std::atoi(v.c_str());
        } else if (arg == "--pid") {
            // The PID is read as hex without a prefix and truncated to 16 bits.
            p.pid = static_cast<std::uint16_t>(std::strtoul(v.c_str(), nullptr, 16));
        } else if (arg == "--join") {
            p.joinAnswer = v;
        } else if (arg == "--max-rate") {
            p.maxRate = std::atoi(v.c_str());
        } else if (arg == "--base-pid") {
            p.basePid = static_cast<std::uint16_t>(std::strtoul(v.c_str(), nullptr, 16));
        } else if (arg == "--reader-pid") {
            p.readerPid = static_cast<std::uint16_t>(std::strtoul(v.c_str(), nullptr, 16));
        } else if (arg == "--speed") {
            if (v != "ack" && v != "nack" && v != "garble" && v != "none") {
                std::fprintf(stderr, "bootdevice: --speed ack|nack|garble|none\n");
                return false;
            }
            p.speedAnswer = v;
        } else if (arg == "--echo-split") {
            p.echoSplitMs = std::atoi(v.c_str());
        } else if (arg == "--garble-from") {
            p.garbleFrom = std::atoi(v.c_str());
        } else if (arg == "--mute-from") {
            p.muteFrom = std::atoi(v.c_str());
        } else if (arg == "--nack-from") {
            p.nackFrom = std::atoi(v.c_str());
        } else if (arg == "--ack-delay") {
            p.ackDelayMs = std::atoi(v.c_str());
        } else if (arg == "--drop-after") {
            p.dropAfter = std::atoi(v.c_str());
        } else if (arg == "--refuse") {
            // At least CODE and N must parse. Without "xK", refuseCount keeps its default of 1, so
            // "5@3" refuses only the third request.
            if (std::sscanf(v.c_str(), "%d@%dx%d", &p.refuseCode, &p.refuseAt, &p.refuseCount) < 2) {
                std::fprintf(stderr, "bootdevice: --refuse CODE@N[xK]\n");
                return false;
            }
        } else if (arg == "--dump") {
            o.dumpPath = v;
        } else if (arg == "--stats") {
            o.statsPath = v;
        } else {
            std::fprintf(stderr, "bootdevice: unknown option '%s'\n%s", arg.c_str(), kUsage);
            return false;
        }
    }
    return true;
}

double NowMs()
{
    using namespace std::chrono;
    // Monotonic milliseconds, used for pacing and all stats times.
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// Set by SIGTERM and checked at the top of each loop pass. A poll interrupted by the signal fails
// with EINTR, so the loop sees the flag without delay.
volatile std::sig_atomic_t g_stop = 0;

void OnSignal(int)
{
    g_stop = 1;
}

// The line settings the program applied to its end of the terminal.
sim::BootLine HostLine(int master, int& bitsPerChar)
{
    termios t {};
    sim::BootLine line;
    // If the settings cannot be read, the defaults are 9600 baud and 10 bits per character: start,
    // 8 data, stop.
    bitsPerChar = 10;
    if (tcgetattr(master, &t) != 0)
        return line;
    constexpr std::pair<speed_t, int> kRates[] = {{B600, 600},     {B1200, 1200},   {B2400, 2400},
                                                  {B4800, 4800},   {B9600, 9600},   {B19200, 19200},
                                                  {B38400, 38400}, {B57600, 57600}, {B115200, 115200}};
    const speed_t speed = cfgetospeed(&t);
    // A rate not in the table leaves the default 9600.
    for (const auto& [code, rate] : kRates)
        if (code == speed)
            line.baud = rate;
    // A pseudo-terminal clears the parity bit the program set: parity is unknown here,
    // and the line time counts a parity bit with two stop bits (the base link's 8-M-2).
    line.parity = -1;
    line.stopBits = (t.c_cflag & CSTOPB) ? 2 : 0;
    // Two stop bits give 1 + 8 + 3 = 12 bits; at 38400 that is 0.3125 ms per character.
    bitsPerChar = 1 + 8 + (line.stopBits ? 3 : 1);
    return line;
}

// Answer bytes written once `due` has passed; `due` is when the answer's last byte would be off
// the line.
struct Pending {
    double due;
    std::string bytes;
};

// Line time and counters, by phase.
struct Meter {
    double hostFree = 0;     // host's last bytes off the line
    double deviceFree = 0;   // device's last answer off the line
    double idle[4] {};       // by BootDeviceCore::Phase
    long wire[4] {};
    // Both stay -1 until the data phase begins or the phase becomes Done.
    double dataStart = -1;
    double dataEnd = -1;
};

void WriteStats(const Options& o, const sim::BootDeviceCore& core, const Meter& m, double start)
{
    // Nothing is written without a path, or if the file cannot be opened.
    if (o.statsPath.empty())
        return;
    FILE* f = std::fopen(o.statsPath.c_str(), "w");
    if (!f)
        return;
    // The index is 2. Only the search, handshake and data counters are written.
    const int data = static_cast<int>(sim::BootDeviceCore::Phase::Data);
    std::fprintf(f, "payload=%ld\n", core.PayloadBytes());
    std::fprintf(f, "data_frames=%d\nbad_frames=%d\nend_frames=%d\nspeed_changes=%d\n", core.DataFrames(),
                 core.BadFrames(), core.EndFrames(), core.SpeedChanges());
    std::fprintf(f, "join_frames=%d\nlargest_block=%d\n", core.JoinFrames(), core.LargestBlock());
    std::fprintf(f, "wire_search=%ld\nwire_handshake=%ld\nwire_data=%ld\n", m.wire[0], m.wire[1], m.wire[data]);
    std::fprintf(f, "idle_search_ms=%.1f\nidle_handshake_ms=%.1f\nidle_data_ms=%.1f\n", m.idle[0], m.idle[1],
                 m.idle[data]);
    // data_ms is 0 if the data phase never began.
    std::fprintf(f, "data_ms=%.1f\ntotal_ms=%.1f\n", m.dataStart >= 0 ? m.dataEnd - m.dataStart : 0.0,
                 NowMs() - start);
    std::fprintf(f, "phase=%d\n", static_cast<int>(core.CurrentPhase()));
    std::fclose(f);
}

void WriteDump(const Options& o, const sim::BootDeviceCore& core)
{
    if (o.dumpPath.empty())
        return;
    // Boot memory is written as one span from the lowest to the highest address, with FFh in the
    // gaps. For example, blocks at 100h-1FFh and 300h-30Fh give 210h bytes, with 200h-2FFh all
    // FFh.
    if (!core.Memory().empty()) {
        const std::uint32_t first = core.Memory().begin()->first;
        const std::uint32_t last = core.Memory().rbegin()->first;
        std::string bytes(last - first + 1, '\xFF');
        for (const auto& [address, byte] : core.Memory())
            bytes[address - first] = static_cast<char>(byte);
        if (FILE* f = std::fopen(o.dumpPath.c_str(), "wb")) {
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
    }
    // Each unit received through the base goes to its own file, named FILE.NAME.
    for (const auto& [name, bytes] : core.Units()) {
        if (FILE* f = std::fopen((o.dumpPath + "." + name).c_str(), "wb")) {
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options))
        return 2;
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGPIPE, SIG_IGN);

    // The master is this program's end; the loader opens the path printed below.
    int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0 || !ptsname(master)) {
        std::fprintf(stderr, "bootdevice: no pseudo-terminal: %s\n", std::strerror(errno));
        return 1;
    }
    const std::string path = ptsname(master);
    // Held open so the line stays up while no program has the port open.
    int slave = open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios raw {};
    if (slave >= 0 && tcgetattr(slave, &raw) == 0) {
        // Raw mode stops echo and line editing from changing bytes until the loader applies its
        // own settings.
        cfmakeraw(&raw);
        tcsetattr(slave, TCSANOW, &raw);
    }
    // Non-blocking, so a full or empty terminal never stalls the loop.
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    // The path is the first output line and is flushed at once, so a caller can read it before any
    // traffic.
    std::printf("%s\n", path.c_str());
    std::fflush(stdout);

    sim::BootDeviceCore core(options.profile);
    Meter meter;
    std::deque<Pending> pending;
    const double start = NowMs();
    bool open = true;
    while (!g_stop) {
        // Waits with no timeout while nothing is pending. Otherwise it waits until the first
        // answer is due; the +1 ms keeps poll from waking just before the due time.
        int timeout = -1;
        if (!pending.empty())
            timeout = std::max(0, static_cast<int>(pending.front().due - NowMs()) + 1);
        // After the terminal closes, fd -1 makes poll ignore it; the program then waits only on
        // stdin and pending answers.
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {open ? master : -1, POLLIN, 0}};
        if (poll(fds, 2, timeout) < 0 && errno != EINTR)
            break;
        // End of file or an error on stdin ends the run. Any byte read from it is ignored.
        if (fds[0].revents & (POLLIN | POLLHUP)) {
            char c;
            if (read(STDIN_FILENO, &c, 1) <= 0)
                break;
        }
        const double now = NowMs();
        // Sends every answer now due. An error other than EAGAIN marks the terminal closed; an
        // answer that hits EAGAIN is removed without being sent.
        while (!pending.empty() && pending.front().due <= NowMs()) {
            if (open && write(master, pending.front().bytes.data(), pending.front().bytes.size()) < 0 && errno != EAGAIN)
                open = false;
            pending.pop_front();
        }
        if (!open || !(fds[1].revents & POLLIN))
            continue;
        char buffer[4096];
        const ssize_t n = read(master, buffer, sizeof buffer);
        // A failed or empty read is skipped until the next poll.
        if (n <= 0)
            continue;
        int bits = 10;
        // The settings are read again for each chunk, so a rate the loader has just set applies to
        // the bytes that follow.
        const sim::BootLine host = HostLine(master, bits);
        // At 9600 with 10 bits per character this is about 1.04 ms per byte; --no-pace makes every
        // byte take no time.
        const double msPerChar = options.pace ? 1000.0 * bits / host.baud : 0.0;
        const int phase = static_cast<int>(core.CurrentPhase());
        // Idle of the host: the line was free and the device had said all it had to say.
        const double freeSince = std::max({meter.hostFree, meter.deviceFree, pending.empty() ? 0.0 : pending.back().due});
        // Idle time is counted only after the host's first bytes, so time before the first search
        // is not counted.
        if (meter.hostFree > 0 && now > freeSince)
            meter.idle[phase] += now - freeSince;
        // A chunk starts only when the host's previous bytes are off the line; e.g. 100 bytes at
        // 9600 8N1 take about 104 ms.
        const double begin = std::max(now, meter.hostFree);
        meter.hostFree = begin + msPerChar * static_cast<double>(n);
        const auto answers = core.Receive(std::string_view(buffer, static_cast<std::size_t>(n)), host);
        const int after = static_cast<int>(core.CurrentPhase());
        // The bytes that began the data phase (or ended it) belong to it.
        meter.wire[after == 3 ? 2 : std::max(phase, after)] += n;
        // The data phase's start is the arrival of the chunk that began it.
        if (after == static_cast<int>(sim::BootDeviceCore::Phase::Data) && meter.dataStart < 0)
            meter.dataStart = now;
        for (const auto& a : answers) {
            // An answer starts after the host's chunk plus its delay, and not before the previous
            // answer ends. For example, hostFree 50 with a 20 ms delay and deviceFree 60 starts at
            // 70; 3 bytes at 1 ms per byte are then due at 73.
            const double from = std::max(meter.hostFree + a.delayMs, meter.deviceFree);
            meter.deviceFree = from + msPerChar * static_cast<double>(a.bytes.size());
            // Answers made in the Done phase count as data-phase bytes.
            meter.wire[after == 3 ? 2 : after] += static_cast<long>(a.bytes.size());
            pending.push_back({meter.deviceFree, a.bytes});
        }
        // The data phase ends when the answer that moved the phase to Done leaves the line.
        if (after == static_cast<int>(sim::BootDeviceCore::Phase::Done) && meter.dataEnd < 0)
            meter.dataEnd = meter.deviceFree;
        if (core.Gone()) {
            // Unplugged: the program's next read or write fails.
            close(master);
            if (slave >= 0)
                close(slave);
            slave = -1;
            open = false;
            pending.clear();
        }
    }
    // The dump and stats are written after any ending, including a dropped device.
    WriteDump(options, core);
    WriteStats(options, core, meter, start);
    return 0;
}
