// The document's side of the peer link: requests from a peer and their answers, a peer's
// configuration answer made into the current model, listening, connection events, chat and
// files. Nothing from a peer reaches the reader or the disk before the local user agrees.
#include "model/document/TVCConfigDoc.h"

#include "link/ConfigTransfer.h"
#include "link/IdentifyReader.h"
#include "model/document/DocumentFrame.h"
#include "model/readers/DeviceDatabase.h"
#include "model/readers/ReaderFactory.h"
#include "model/readers/ReaderModel.h"
#include "model/readers/ReaderProtocol.h"
#include "model/xml/TextUtils.h"
#include "model/xml/XmlText.h"
#include "platform/AtomicFile.h"
#include "platform/Profile.h"
#include "remote/peer/HttpRemoteLink.h"
#include "remote/peer/PeerProtocol.h"
#include "remote/peer/RemoteLink.h"
#include "remote/peer/RemoteSocket.h"
#include "remote/peer/UploadProgress.h"
#include "remote/services/WebServiceClient.h"
#include "ui/MessageBox.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace {

std::string Element(const std::string& name, const std::string& text)
{
    return ExtractBetween("<" + name + ">", "</" + name + ">", text, true);
}

// A prompt's text holds a list of at most this many lines of at most this many characters;
// a longer one is under the box's details, whole.
constexpr std::size_t kLinesInText = 20;
constexpr std::size_t kLineWidthInText = 60;

// A refused reader command is logged with at most this many characters of it.
constexpr std::size_t kLoggedCommandChars = 200;

// Bytes from a peer as a box shows them, every one visible: CR and LF as "<CR>" and "<LF>",
// any other control or non-ASCII byte, and "<" itself, as "<XX>" in hexadecimal. Nothing is left
// out, and every "<" starts a name, so the text reads back to exactly these bytes.
std::string Shown(std::string_view bytes)
{
    std::string shown;
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\r')
            shown += "<CR>";
        else if (byte == '\n')
            shown += "<LF>";
        else if (byte < 0x20 || byte >= 0x7F || byte == '<') {
            char name[8];
            std::snprintf(name, sizeof name, "<%02X>", byte);
            shown += name;
        } else
            shown += c;
    }
    return shown;
}

// Bytes for the reader as a prompt lists them: one line per command as the reader takes it, up
// to and including its CR, so a lone CR is a line "<CR>" of its own.
std::vector<std::string> ShownCommands(std::string_view bytes)
{
    std::vector<std::string> lines;
    while (!bytes.empty()) {
        const std::size_t end = std::min(bytes.find(ReaderProtocol::kCommandEnd), bytes.size() - 1);
        lines.push_back(Shown(bytes.substr(0, end + 1)));
        bytes.remove_prefix(end + 1);
    }
    return lines;
}

// A peer's text in a box: quoted in its text when short, else named there and shown whole under
// the details.
std::string Quoted(const std::string& text, std::string& details)
{
    const std::string shown = Shown(text);
    if (shown.size() <= kLineWidthInText)
        return "\"" + shown + "\"";
    details += shown + "\n";
    return "of " + std::to_string(text.size()) + " bytes, shown under Show Details";
}

std::string Peer(const IRemoteSocket& socket)
{
    const std::string address = socket.PeerAddress();
    return address.empty() ? std::string("(unknown address)") : address;
}

// A refused reader command for the log: cut after kLoggedCommandChars characters, and said so
// with the count of the bytes it would have sent, as its prompt counts them.
std::string Logged(const std::string& command, std::size_t bytes)
{
    std::string shown = Shown(command);
    if (shown.size() <= kLoggedCommandChars)
        return shown;
    // Not inside a byte's name.
    std::size_t cut = kLoggedCommandChars;
    const std::size_t open = shown.rfind('<', cut - 1);
    if (open != std::string::npos && shown.find('>', open) >= cut)
        cut = open;
    shown.resize(cut);
    return shown + "... (cut; " + std::to_string(bytes) + " bytes in all)";
}

// How long a peer's request stands: while its peer stays (its answer goes back, or it is a
// file), or, once whole, unless this side cut its connection (chat, which wants no answer).
enum class Standing { WhilePeerStays, OnceWhole };

bool Stands(const IRemoteSocket& socket, Standing standing)
{
    return standing == Standing::WhilePeerStays ? socket.IsConnected() : !socket.IsCut();
}

// The local user's answer to a peer's request. Stop: no, and listening ends, so that a stream of
// callers cannot keep the user answering.
enum class Consent { Yes, No, Stop };

// Asks the local user about a peer's request: yes only when the user says so while the request
// stands. A box whose request falls meanwhile closes as a no; No is the default answer. offerStop
// adds the choice to refuse and stop listening.
Consent Asked(const std::string& text, const IRemoteSocket& socket, Standing standing, bool offerStop,
              const std::string& details = {})
{
    if (!Stands(socket, standing))
        return Consent::No;
    ui::MessageRequest box{text,    "Attention",
                           ui::MsgIcon::Question,
                           offerStop ? ui::MsgButtons::YesNoAbort : ui::MsgButtons::YesNo,
                           details, standing == Standing::WhilePeerStays ? socket.Gone() : socket.Cut(),
                           ui::IDNO};
    if (offerStop)
        box.labels = {{ui::IDABORT, "No, Stop Listening"}};
    const int answer = ui::ShowMessage(box);
    if (answer == ui::IDABORT)
        return Consent::Stop;
    return answer == ui::IDYES && Stands(socket, standing) ? Consent::Yes : Consent::No;
}

// The log line of a request the user refused, or dropped because it fell first.
std::string Refusal(const std::string& what, const IRemoteSocket& socket, Standing standing)
{
    if (Stands(socket, standing))
        return what + " refused";
    if (standing == Standing::OnceWhole)
        return what + " dropped: the connection of the remote installation " + Peer(socket) + " was closed";
    return what + " dropped: the remote installation " + Peer(socket) + " has gone";
}

// Asks about bytes that will reach the reader, every one of them shown: one command a line, in
// the box's text when the list fits, else all of it under the details.
Consent AgreedToCommands(const std::string& intro, const std::string& bytes, const std::string& question,
                         const IRemoteSocket& socket, Standing standing, bool offerStop)
{
    const std::vector<std::string> lines = ShownCommands(bytes);
    std::string list;
    bool fits = lines.size() <= kLinesInText;
    for (const std::string& line : lines) {
        list += line + "\n";
        fits = fits && line.size() <= kLineWidthInText;
    }
    // A request that wants nothing back is asked about also when its peer has left.
    const std::string left = socket.IsConnected() ? ""
                                                  : "The remote installation has disconnected since; nothing "
                                                    "goes back to it.\n\n";
    if (fits)
        return Asked(intro + ":\n\n" + list + "\n" + left + question, socket, standing, offerStop);
    const std::string count = lines.size() == 1 ? "1 command" : std::to_string(lines.size()) + " commands";
    return Asked(intro + ": " + count + ", " + std::to_string(bytes.size()) +
                     " bytes, listed whole under Show Details.\n\n" + left + question,
                 socket, standing, offerStop, list);
}

void SendAnswer(IRemoteSocket& socket, const std::string& answer)
{
    if (!socket.Send(answer))
        ui::MessageBox("Error Connecting to the server for answer", "Error", ui::MsgIcon::Error);
}

// The device type of a configuration answer: decimal 0 to 19, nothing else.
bool ParseDeviceType(const std::string& text, int& type)
{
    if (text.empty() || text.size() > 2 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    type = std::stoi(text);
    return type <= 19;
}

bool IsImageText(const std::string& text)
{
    return !text.empty() && text != "ERROR_GETTING_CONFIGURATION" && text != "ERROR_GETTING_GUN_CONFIGURATION" &&
           text != "COMMAND_NOT_SUPPORTED";
}

bool HasGunImage(int type)
{
    return type == 4 || type == 5 || type == 13;
}

} // namespace

// What reaches the reader when a peer's programming text is applied: the identification query,
// then the write sequence with the peer's commands inside.
std::vector<std::string> CTVCConfigDoc::RemoteProgrammingCommands(const std::string& value)
{
    std::string prefix(ReaderProtocol::kEnter);
    int pauseMs = 0;
    if (currentModel)
        currentModel->GetProgrammingPrefix(prefix, pauseMs);
    std::vector<std::string> commands{prefix + std::string(ReaderProtocol::kIdentityQuery) +
                                      ReaderProtocol::kCommandEnd};
    std::string transferLog;
    std::vector<std::string> sheet;
    CConfigTransfer preview(transferLog, sheet);
    for (std::string& command : preview.PreviewRemoteCommands(value))
        commands.push_back(std::move(command));
    return commands;
}

void CTVCConfigDoc::OnRemoteCommand(const std::string& request, IRemoteSocket& socket)
{
    const auto log = [this](const std::string& line) {
        if (frame)
            frame->AddRemoteLogLine(line);
    };
    const std::string command = Element("COMMAND", request);
    if (command.empty())
        return;

    if (command == peer::kProgrammingCommand) {
        const std::string value = Element("VALUE", request);
        log("Received Command: PROGRAMMING GUN");
        bool ok = false;
        if (serialPort.IsOpen() && currentModel) {
            std::string bytes;
            for (const std::string& sent : RemoteProgrammingCommands(value))
                bytes += sent;
            const Consent consent = AgreedToCommands("The remote installation " + Peer(socket) +
                                                         " asks to program the reader with these commands",
                                                     bytes, "Send them to the reader?", socket,
                                                     Standing::WhilePeerStays, OffersStop());
            if (consent != Consent::Yes) {
                log(Refusal("Programming", socket, Standing::WhilePeerStays));
                if (consent == Consent::Stop) {
                    if (socket.IsConnected())
                        SendAnswer(socket, peer::ProgrammingAnswer(false));
                    StopListeningAtPrompt();
                    return;
                }
            } else {
                std::string answer;
                if (IdentifyReader(answer, std::string(ReaderProtocol::kIdentityQuery) + ReaderProtocol::kCommandEnd) &&
                    answer == currentModel->identificationAnswer) {
                    std::string transferLog;
                    std::vector<std::string> sheet;
                    CConfigTransfer transfer(transferLog, sheet);
                    ok = transfer.ApplyRemoteCommands(value) == 1;
                    std::string shown = value;
                    std::erase(shown, '~');
                    log("Received Data: " + shown);
                }
            }
        }
        // Nothing goes to a peer that has gone.
        if (socket.IsConnected())
            SendAnswer(socket, peer::ProgrammingAnswer(ok));
        return;
    }

    if (command == peer::kConfigurationCommand) {
        log("Received Command: GET CONFIGURATION");
        const std::string from = Element("FROM", request);
        if (from.empty())
            return;
        std::string details;
        const std::string computer = Quoted(from, details);
        const Consent consent = Asked("The remote installation " + Peer(socket) + " (computer " + computer +
                                          ") asks for the configuration of the reader.\n\nRead it and send it?",
                                      socket, Standing::WhilePeerStays, OffersStop(), details);
        if (consent != Consent::Yes) {
            log(Refusal("Configuration request", socket, Standing::WhilePeerStays));
            if (socket.IsConnected())
                SendAnswer(socket, peer::RefusedConfigurationAnswer());
            if (consent == Consent::Stop)
                StopListeningAtPrompt();
            return;
        }
        std::string transferLog;
        std::vector<std::string> sheet;
        CConfigTransfer transfer(transferLog, sheet);
        std::string answer;
        const int result = transfer.GetConfigurationXml(serialPort, answer);
        log(result == 0 ? "Answer: CONFIGURATION SUCCESSFULLY READ"
            : result == 1 ? "Answer: ERROR READING CONFIGURATION"
                          : "Answer: ERROR READING GUN CONFIGURATION");
        if (socket.IsConnected())
            SendAnswer(socket, answer);
        return;
    }

    if (command == peer::kChatCommand) {
        const std::string type = Element("MESSAGE_TYPE", request);
        const std::string value = Element("MESSAGE_VALUE", request);
        if (type == "MESSAGE") {
            if (frame)
                frame->ShowChatMessage(value);
            return;
        }
        // No answer goes back: a command that came whole is asked about also when its peer
        // has left since.
        const std::string readerCommand = value.starts_with("$+") ? value : "$+" + value;
        const std::string bytes = CConfigTransfer::RawCommandBytes(readerCommand);
        const Consent consent =
            AgreedToCommands("The remote installation " + Peer(socket) + " asks to send this command to the reader",
                             bytes, "Send it?", socket, Standing::OnceWhole, OffersStop());
        if (consent != Consent::Yes) {
            log(Refusal("Remote command", socket, Standing::OnceWhole) + ": " + Logged(readerCommand, bytes.size()));
            if (consent == Consent::Stop)
                StopListeningAtPrompt();
            return;
        }
        if (frame)
            frame->RunRemoteCommand(readerCommand);
    }
}

int CTVCConfigDoc::ReadRemoteConfiguration(const std::string& answer)
{
    const auto field = [&answer](const char* name) { return XmlUnescape(Element(name, answer)); };
    int type = 0;
    const std::string typeText = field("READERTYPE");
    if (!ParseDeviceType(typeText, type)) {
        std::string details;
        const std::string quoted = Quoted(typeText, details);
        ui::ShowMessage({"The remote installation's answer names no device type (READERTYPE " + quoted +
                             ").\nThe current configuration is kept.",
                         "Error", ui::MsgIcon::Error, ui::MsgButtons::Ok, details, nullptr, 0});
        return 0;
    }
    const std::string name = field("READERNAME");
    const int character = GetDeviceType(name);
    const int pdf = name.empty() ? 0 : GetDevicePDF(name);
    const std::string identity = field("GUNANSWER");
    // Without the peer's identity no release is known: the type's first one.
    const int release = identity.empty() ? 0 : GetDeviceRelease(identity);
    const std::string gunIdentity = field("GUNANSWER_GUN");
    const int attachedRelease = gunIdentity.empty() ? release : GetDeviceRelease(gunIdentity);

    // Built before the current model goes, so an answer no model fits keeps it.
    std::unique_ptr<CReaderModel> model =
        CreateReaderModel(static_cast<unsigned>(type), pdf, release, attachedRelease, character);
    if (!model) {
        std::string why = DescribeMissingReaderModel(static_cast<unsigned>(type), character);
        std::string details;
        const std::string quoted = Quoted(name, details);
        ui::ShowMessage({"No reader model can be built for the remote reader " + quoted + ".\n" + why +
                             (why.empty() ? "" : "\n") + "The current configuration is kept.",
                         "Error", ui::MsgIcon::Error, ui::MsgButtons::Ok, details, nullptr, 0});
        return 0;
    }
    model->readerType = type;
    model->readerCharacter = character;
    model->identificationAnswer = identity;
    model->attachedAnswer = gunIdentity;
    SetMainModel(std::move(model));
    ClassifyRelease();

    const std::string image = Element("CONFIGURATION", answer);
    if (IsImageText(image))
        currentModel->ApplyConfigurationImage(image);
    const std::string gunImage = Element("CONFIGURATION_GUN", answer);
    if (HasGunImage(type) && IsImageText(gunImage)) {
        CReaderModel* main = currentModel;
        UseAttachedModel();
        main->ApplyGunConfigurationImage(gunImage);
        UseMainModel();
    }
    currentModel->OnConfigurationLoaded();
    return 1;
}

void CTVCConfigDoc::ClassifyRelease()
{
    CReaderModel* model = currentModel;
    if (!model)
        return;
    const std::string& identity = model->identificationAnswer;
    model->softwareReleaseText = GetDeviceReleaseText(identity);
    if (identity == "SOFTWARE RELEASE 4.00" || identity == "SOFTWARE RELEASE 3.00" ||
        identity == "SOFTWARE RELEASE 2.00" || identity == "SOFTWARE RELEASE 1.00")
        model->deviceName = "STANDARD READER";
    else
        model->deviceName = GetDeviceDisplayName(identity);
    model->softwareRelease = GetDeviceRelease(identity);
    // A device this database does not describe keeps the type the model was built for.
    if (!model->deviceName.empty() && platform::HasPrivateProfileSection(model->deviceName, devicesPath)) {
        model->readerTechnology = GetDeviceCCD(model->deviceName);
        model->readerType = GetDeviceKind(model->deviceName);
    }
    model->gunAnswerFlag = 0;
    if (!model->attachedAnswer.empty()) {
        model->gunAnswerFlag = 1;
        model->attachedName = GetDeviceDisplayName(model->attachedAnswer);
        model->attachedReleaseText = GetDeviceReleaseText(model->attachedAnswer);
    }
}

int CTVCConfigDoc::GetListenPort() const
{
    const int value = platform::GetPrivateProfileInt("REMOTING", "Port", CRemoteLink::kDefaultPort, remotingPath);
    return value >= 0 && value <= 65535 ? value : CRemoteLink::kDefaultPort;
}

int CTVCConfigDoc::StartListening()
{
    if (!remoteLink)
        return 0;
    remoteLink->SetListenPort(GetListenPort());
    return remoteLink->StartListening();
}

int CTVCConfigDoc::StopListening()
{
    if (!remoteLink)
        return 0;
    remoteLink->StopListening();
    listening = 0;
    peerConnected = 0;
    if (serviceState == 1) {
        CWebServiceClient client;
        if (client.IsEnabled() && !client.Unregister() && frame)
            frame->AddRemoteLogLine("Error UnRegistering Server, Error: " + client.GetErrorText());
    }
    return 1;
}

void CTVCConfigDoc::OnPeerConnection(IRemoteSocket& socket, int accepted)
{
    const std::string address = socket.PeerAddress();
    if (!accepted) {
        if (frame)
            frame->AddRemoteLogLine("An Icoming Connection request from " + address + " was discarded");
        return;
    }
    if (frame)
        frame->AddRemoteLogLine("Client " + address + " connection accepted...");
    peerConnected = 1;
    if (serviceState == 1) {
        CWebServiceClient client;
        if (client.IsEnabled())
            client.MarkState(1);
    }
}

void CTVCConfigDoc::OnPeerDisconnected(const std::string& reason)
{
    peerConnected = 0;
    if (frame) {
        if (!reason.empty())
            frame->AddRemoteLogLine(reason);
        frame->AddRemoteLogLine("Remote disconnected...");
    }
    if (serviceState == 1) {
        CWebServiceClient client;
        if (client.IsEnabled() && !client.MarkState(0) && frame)
            frame->AddRemoteLogLine("Error UnRegistering Server, Error: " + client.GetErrorText());
    }
}

void CTVCConfigDoc::OnRemoteConnectionLost(const std::string& reason)
{
    if (frame)
        frame->AddRemoteLogLine(reason);
}

void CTVCConfigDoc::OnLinkNotice(const std::string& text)
{
    if (frame)
        frame->AddRemoteLogLine(text);
}

bool CTVCConfigDoc::OffersStop() const
{
    return connectionMode != 4 && remoteLink && remoteLink->IsListening();
}

void CTVCConfigDoc::StopListeningAtPrompt()
{
    if (frame)
        frame->AddRemoteLogLine("Listening stopped by the local user; the requests that waited were dropped");
    StopListening();
    if (frame)
        frame->ListeningStopped();
}

int CTVCConfigDoc::SendChatMessage(const std::string& text)
{
    if (locationKind == 0)
        return remoteLink ? remoteLink->SendChatMessage(text) : 0;
    CHttpRemoteLink link(webServer, serverAddress);
    return link.SendChatMessage(text);
}

int CTVCConfigDoc::SendChatCommand(const std::string& text)
{
    const std::string command = text.starts_with("$+") ? text.substr(2) : text;
    if (locationKind == 0)
        return remoteLink ? remoteLink->SendChatCommand(command) : 0;
    CHttpRemoteLink link(webServer, serverAddress);
    return link.SendChatCommand(command);
}

int CTVCConfigDoc::SendFile(const std::string& path)
{
    return remoteLink ? remoteLink->SendFile(path) : 0;
}

void CTVCConfigDoc::OnSendFileStart(long size)
{
    if (uploadPage)
        uploadPage->SetUploadSize(size);
}

void CTVCConfigDoc::OnSendFileProgress(long sent)
{
    if (uploadPage)
        uploadPage->SetUploadPos(sent);
}

void CTVCConfigDoc::OnReceiveFileStart(long size, const std::string& path)
{
    if (frame)
        frame->BeginRemoteDownload(size, path);
}

void CTVCConfigDoc::OnReceiveFileProgress(long received)
{
    if (frame)
        frame->StepRemoteDownload(received);
}

void CTVCConfigDoc::OnReceiveFileEnd(const std::string& path, const std::string& data, IRemoteSocket& from)
{
    const auto log = [this](const std::string& line) {
        if (frame)
            frame->AddRemoteLogLine(line);
    };
    if (data.empty() || path.empty()) {
        log(data.empty() ? "An empty file from " + Peer(from) + " was dropped"
                         : "No private folder for the file from " + Peer(from) + "; it was dropped");
        return;
    }
    const std::size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const Consent consent = Asked("The remote installation " + Peer(from) + " sent a firmware file of " +
                                      std::to_string(data.size()) + " bytes.\n\nKeep it as \"" + name +
                                      "\" for the firmware download?",
                                  from, Standing::WhilePeerStays, OffersStop());
    if (consent != Consent::Yes) {
        log(from.IsConnected() ? "The file from " + Peer(from) + " was refused"
                               : "The file from " + Peer(from) + " was dropped: the remote installation has gone");
        if (consent == Consent::Stop)
            StopListeningAtPrompt();
        return;
    }
    if (!platform::WriteFileAtomically(path, data)) {
        ui::MessageBox("The received file could not be written to " + path + ".", "Error", ui::MsgIcon::Error);
        return;
    }
    receivedFilePath = path;
    if (frame)
        frame->EndRemoteDownload();
}
