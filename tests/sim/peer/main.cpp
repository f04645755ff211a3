// A listening installation without windows: the real document and peer link, with the reader
// on a COM port of the port map (the simulated reader on a pseudo-terminal, as a rule).
#include "Caller.h"
#include "link/ConfigTransfer.h"
#include "link/IdentifyReader.h"
#include "model/document/DocumentFrame.h"
#include "model/document/TVCConfigDoc.h"
#include "model/readers/DeviceDatabase.h"
#include "model/readers/FoundDevice.h"
#include "model/readers/ReaderModel.h"
#include "platform/Clock.h"
#include "readers/ReaderCatalogue.h"
#include "remote/peer/RemoteLink.h"
#include "ui/ManualUiThread.h"
#include "ui/MessageBox.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <poll.h>
#include <string>
#include <unistd.h>

namespace {

constexpr const char* kUsage =
    "usage: peer [options]\n"
    "       peer --call ADDRESS [calling options]\n"
    "\n"
    "A listening installation of the main program without windows: the real document and\n"
    "peer link, answering a remote installation over TCP. Prints the port it listens on as\n"
    "the first line of its output, then one line per event. Runs until its standard input\n"
    "closes or SIGTERM.\n"
    "\n"
    "With --call it is a plain caller instead, as honest or hostile as its options make it:\n"
    "it connects to the listening installation at ADDRESS (\"host\" or \"host:port\", port\n"
    "4250 by default), prints \"connected\" as its first line, sends what the options ask\n"
    "and then stays connected, saying what arrives, until the other side closes, its input\n"
    "closes or SIGTERM. Sending nothing at all makes it an idle caller.\n"
    "\n"
    "Options:\n"
    "  --port N          port to listen on (default: [REMOTING] Port of Remoting.cfg, 4250;\n"
    "                    0 takes a free one)\n"
    "  --bind ADDRESS    address to listen on (default 127.0.0.1; \"any\" for every one)\n"
    "  --data DIR        data folder (Devices.cfg, Remoting.cfg); sets QUENDRIX_DATA_DIR\n"
    "  --config DIR      settings folder; sets QUENDRIX_CONFIG_DIR\n"
    "  --com N           COM port of the reader in the port map (default 1; 0: no reader)\n"
    "  --consent POLICY  accept or refuse: the answer to every question the document asks\n"
    "                    (programming, configuration, reader command, file); default refuse\n"
    "  --model-xml FILE  after reading the reader, write its configuration file to FILE\n"
    "  --log FILE        append every event line to FILE too\n"
    "  --echo-chat       answer every chat message with \"ECHO \" and the message\n"
    "  --zero-pauses     the protocol's pauses take no time (for tests)\n"
    "  --flood-commands N  send N reader commands (chat requests of type COMMAND) in one go:\n"
    "                    listening, to each peer right after it is accepted; calling, once\n"
    "                    connected\n"
    "  --command TEXT    the reader command of the flood (default RX1)\n"
    "  --help            this text\n"
    "\n"
    "Calling options:\n"
    "  --call ADDRESS    call the listening installation at ADDRESS instead of listening\n"
    "  --programming TEXT  send one programming request (commands separated by \"~\")\n"
    "  --close-after-send  close the connection as soon as everything is sent\n"
    "                    (--flood-commands 1 --command TEXT --close-after-send: one reader\n"
    "                    command from a caller that leaves at once, as a relay sends it)\n"
    "\n"
    "Rules:\n"
    "  - At start the reader on the COM port is identified with \"$!\" against Devices.cfg,\n"
    "    its model built and its configuration read, as listening mode does.\n"
    "  - Output lines: \"box: TEXT\" for every message box (and the answer given), after\n"
    "    \"box-details: DETAILS\" when the box has details; \"log: \" for the remote log,\n"
    "    \"chat: \" for chat, \"command: \" for a reader command run, \"handled: \" with it\n"
    "    once its request is done (the peer's place is free again then), \"file-begin: SIZE\n"
    "    PATH\", \"file-end: PATH\" for a kept file. Line breaks show as \"|\".\n"
    "  - A consent prompt lists every byte that would reach the reader, one command a line\n"
    "    (CR as <CR>, LF as <LF>, other control and non-ASCII bytes as <XX>), in its text or,\n"
    "    when long, whole in its details. A reader command (chat) that came whole is asked\n"
    "    about and sent also when its peer has closed the connection since.\n"
    "  - One peer at a time; a second caller while the peer is connected is reported and\n"
    "    dropped. A caller once the peer has gone is the new peer, also while requests of the\n"
    "    one before still wait (16 at most in all for peers that have gone).\n"
    "  - Flood lines: \"flood: sent K of N\" (K < N when the other side closed the connection).\n"
    "  - Calling lines: \"connected\", \"received: MESSAGE\" for each whole message that arrives,\n"
    "    \"closed\" or \"closed by the listening installation\" at the end.\n";

// Set only by the signal handler, hence sig_atomic_t; read by the main loop and the caller's stop
// check.
volatile std::sig_atomic_t g_stop = 0;
// Event lines go to standard error until the port is announced on standard output, so the
// port is the first line; with --log they also go to that file.
bool g_announced = false;
// Opened in append mode by --log; every line Say writes is flushed to it at once.
std::FILE* g_log = nullptr;

void OnSignal(int)
{
    g_stop = 1;
}

// Each event becomes exactly one output line: CR and LF both turn into '|', so "a\r\nb" is printed
// as "a||b". Flushing each line lets a process reading the pipe see it at once.
void Say(const std::string& line)
{
    std::string flat = line;
    for (char& c : flat)
        if (c == '\n' || c == '\r')
            c = '|';
    std::fprintf(g_announced ? stdout : stderr, "%s\n", flat.c_str());
    std::fflush(g_announced ? stdout : stderr);
    if (g_log) {
        std::fprintf(g_log, "%s\n", flat.c_str());
        std::fflush(g_log);
    }
}

// Real time, but the protocol's pauses pass at once.
class ZeroPauseClock final : public platform::IClock {
public:
    void SleepMs(int) override {}
    std::int64_t NowMs() override
    {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
};

// Document frame without windows: it turns the document's remote events into output lines and
// ignores the rest.
class HostFrame final : public IDocumentFrame {
public:
    explicit HostFrame(CTVCConfigDoc& d, bool echo) : doc(d), echoChat(echo) {}
    void UpdateConnectionState() override {}
    void ReadConfiguration() override {}
    void AddRemoteLogLine(const std::string& text) override { Say("log: " + text); }
    void OfferIpAddressMail(const std::string&) override {}
    void BeginRemoteDownload(long size, const std::string& path) override
    {
        Say("file-begin: " + std::to_string(size) + " " + path);
    }
    void StepRemoteDownload(long) override {}
    // The path comes from the document rather than the call, so it is the file the document kept.
    void EndRemoteDownload() override { Say("file-end: " + doc.receivedFilePath); }
    void ShowChatMessage(const std::string& text) override
    {
        Say("chat: " + text);
        // The echo goes back through the document, as a chat message to the peer.
        if (echoChat)
            doc.SendChatMessage("ECHO " + text);
    }
    void ListeningStopped() override { Say("listening stopped"); }
    void RunRemoteCommand(const std::string& command) override
    {
        Say("command: " + command);
        // Kept until the main loop says "handled:", which happens only after the call that passed
        // the request to the document has returned.
        handled.push_back(command);
        // With no reader port open the command is only reported, not sent.
        if (doc.serialPort.IsOpen()) {
            std::string log;
            std::vector<std::string> sheet;
            CConfigTransfer transfer(log, sheet);
            transfer.SendRawCommand(command);
        }
    }

    // Reader commands run whose requests the link has not yet seen done.
    std::vector<std::string> handled;

private:
    CTVCConfigDoc& doc;
    bool echoChat;
};

// Whoever started this program closed its input: time to end.
bool InputClosed()
{
    pollfd p{STDIN_FILENO, POLLIN, 0};
    char c;
    return poll(&p, 1, 0) > 0 && read(STDIN_FILENO, &c, 1) <= 0;
}

// Exits with status 2, separate from 1 for a failed listen or call.
[[noreturn]] void Usage(const std::string& problem)
{
    std::fprintf(stderr, "peer: %s\n%s", problem.c_str(), kUsage);
    std::exit(2);
}

// The reader on the port as the connection wizard's detection finds it: identified, its model
// built from the device database and its configuration read.
bool ConnectReader(CTVCConfigDoc& doc, int com)
{
    if (doc.serialPort.Open(com, 9600, 0, 8, 0, 2000) != CSerialPort::kOpened) {
        Say("log: the reader's port COM" + std::to_string(com) + " does not open");
        return false;
    }
    std::string answer;
    if (!IdentifyReader(answer, "$!\r")) {
        Say("log: no known reader answers on COM" + std::to_string(com) + " (\"" + answer + "\")");
        return false;
    }
    FoundDevice found;
    // The reader's identify answer selects the device and its display name.
    found.Find(answer, "", GetDeviceDisplayName(answer));
    auto model = CreateFoundDeviceModel(found, 0, 0);
    if (!model) {
        Say("log: no model for " + found.deviceName);
        return false;
    }
    doc.SetMainModel(std::move(model));
    std::string log;
    std::vector<std::string> sheet;
    CConfigTransfer transfer(log, sheet);
    // The number said is ReadConfiguration's result, printed as it is returned.
    Say("log: reader " + found.deviceName + " read: " + std::to_string(transfer.ReadConfiguration(doc.serialPort, 0)));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // -1 means no --port was given, so the document's own listen port is used.
    int port = -1;
    int com = 1;
    std::string bind = "127.0.0.1";
    std::string consent = "refuse";
    std::string modelXml;
    bool echo = false;
    bool zeroPauses = false;
    std::string call;
    sim::CallPlan plan;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        // These three options take no value; every other option consumes the next argument.
        if (arg == "--echo-chat") {
            echo = true;
            continue;
        }
        if (arg == "--zero-pauses") {
            zeroPauses = true;
            continue;
        }
        if (arg == "--close-after-send") {
            plan.closeAfterSend = true;
            continue;
        }
        // Any other option given last, or an unknown word given last, ends here.
        if (i + 1 >= argc)
            Usage("unknown or incomplete option '" + arg + "'");
        const std::string value = argv[++i];
        if (arg == "--port")
            port = std::atoi(value.c_str());
        else if (arg == "--bind")
            bind = value == "any" ? "" : value;
        else if (arg == "--data")
            setenv("QUENDRIX_DATA_DIR", value.c_str(), 1);
        else if (arg == "--config")
            setenv("QUENDRIX_CONFIG_DIR", value.c_str(), 1);
        else if (arg == "--com")
            com = std::atoi(value.c_str());
        else if (arg == "--consent" && (value == "accept" || value == "refuse"))
            consent = value;
        else if (arg == "--model-xml")
            modelXml = value;
        else if (arg == "--call")
            call = value;
        else if (arg == "--flood-commands")
            plan.floodCommands = std::atoi(value.c_str());
        else if (arg == "--command")
            plan.command = value;
        else if (arg == "--programming")
            plan.programming = value;
        else if (arg == "--log") {
            g_log = std::fopen(value.c_str(), "a");
            if (!g_log)
                Usage("cannot open the log " + value);
        }
        else
            Usage("unknown option '" + arg + "'");
    }

    // The handler only sets g_stop; the loops notice it within one 50 ms slice.
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    // Whoever started this program may stop reading its output.
    std::signal(SIGPIPE, SIG_IGN);
    if (!call.empty()) {
        // Calling mode has no port to announce, so "connected" goes straight to standard output as
        // the first line.
        g_announced = true;
        return sim::Call(call, plan, Say, [] { return g_stop != 0 || InputClosed(); });
    }

    // Lives until the end of main; the clock is reset to nullptr before it goes out of scope.
    ZeroPauseClock zeroClock;
    if (zeroPauses)
        platform::SetClock(&zeroClock);
    // UI work queued by the document runs only inside RunUntil in the main loop, on this thread.
    ui::ManualUiThread uiThread;
    ui::SetUiThread(&uiThread);
    ui::SetMessageHandler([&consent](const ui::MessageRequest& box) {
        int answer = ui::DefaultAnswer(box.buttons);
        // Only yes/no boxes take the consent policy; every other box gets its default answer and
        // is printed as "ok".
        if (box.buttons == ui::MsgButtons::YesNo || box.buttons == ui::MsgButtons::YesNoAbort)
            answer = consent == "accept" ? ui::IDYES : ui::IDNO;
        if (!box.details.empty())
            Say("box-details: " + box.details);
        Say("box: " + box.text + " -> " + (answer == ui::IDYES ? "yes" : answer == ui::IDNO ? "no" : "ok"));
        return answer;
    });
    InstallReaderCatalogue();

    auto doc = std::make_unique<CTVCConfigDoc>();
    HostFrame frame(*doc, echo);
    doc->frame = &frame;
    doc->connectionMode = 3;
    // The configuration file is written only when a reader was found and read.
    if (com > 0 && ConnectReader(*doc, com) && !modelXml.empty()) {
        std::string log;
        std::vector<std::string> sheet;
        CConfigTransfer transfer(log, sheet);
        if (!transfer.SaveToFile(modelXml))
            Say("log: the configuration file was not written");
    }
    if (port >= 0) {
        doc->remoteLink->SetListenPort(port);
    } else {
        doc->remoteLink->SetListenPort(doc->GetListenPort());
    }
    doc->remoteLink->SetListenAddress(bind);
    // The message shows the port as given, which is -1 when it came from the document.
    if (!doc->remoteLink->StartListening()) {
        std::fprintf(stderr, "peer: cannot listen on port %d\n", port);
        return 1;
    }
    doc->listening = 1;
    // From here on lines go to standard output, and the port comes first. With --port 0 the link
    // reports the free port it took.
    g_announced = true;
    Say(std::to_string(doc->remoteLink->GetListenPort()));

    bool hadPeer = false;
    while (!g_stop) {
        // Runs queued UI work for up to 50 ms, or until a signal sets g_stop.
        uiThread.RunUntil([] { return g_stop != 0; }, std::chrono::milliseconds(50));
        // Said only now: a request is done once the call that handed it to the document returned.
        for (const std::string& command : frame.handled)
            Say("handled: " + command);
        frame.handled.clear();
        if (InputClosed())
            break;
        // A new peer gets the flood at once.
        const bool hasPeer = doc->remoteLink->HasPeer();
        // Flooding happens on the edge from no peer to a peer, so each newly accepted peer is
        // flooded once.
        if (hasPeer && !hadPeer && plan.floodCommands > 0) {
            int sent = 0;
            // Stops at the first command the link refuses; K < N in the flood line shows that.
            while (sent < plan.floodCommands && doc->remoteLink->SendChatCommand(plan.command))
                ++sent;
            Say("flood: sent " + std::to_string(sent) + " of " + std::to_string(plan.floodCommands));
        }
        hadPeer = hasPeer;
    }
    // Teardown runs in a fixed order: the frame is unhooked and listening stopped before the
    // document is destroyed, then the UI thread and clock are restored.
    doc->frame = nullptr;
    doc->remoteLink->StopListening();
    doc.reset();
    ui::SetUiThread(nullptr);
    platform::SetClock(nullptr);
    return 0;
}
