#include "engines/downloader/DownloadSession.h"

#include "engines/downloader/Downloader.h"
#include "engines/downloader/DownloaderProfile.h"

using namespace BootLoaderEngineNamespace;

namespace {
// Longest wait of the worker between two looks at the stop request.
constexpr int kWaitSliceMs = 20;
// COM1 to COM20: every name of the port map, USB adapters included.
constexpr int kLastPort = 20;
} // namespace

CDownloadSession::CDownloadSession(CDownloader& owner, int comPort)
    : owner_(owner), comPort_(comPort), image_(engine_.Image()), runner_(engine_)
{
    engine_.SetProfile(DownloaderProfile());
    engine_.SetEvents(this);
    engine_.CallType = PROG_DEVICE;
    engine_.InterfaceType = COM_INTERFACE;
    runner_.SetWaitSlice(kWaitSliceMs);
}

CDownloadSession::~CDownloadSession()
{
    stopping_ = true;
    runner_.Abandon();
    if (worker_.joinable()) {
        // Destroyed from the worker's own notification: the worker touches nothing of
        // the session after it, so it may simply run out.
        if (worker_.get_id() == std::this_thread::get_id())
            worker_.detach();
        else
            worker_.join();
    }
}

int CDownloadSession::Begin()
{
    if (comPort_ < 1 || comPort_ > kLastPort)
        return 0;
    engine_.ComPortNumber = comPort_;
    // The engine's own box for a port that does not open is the caller's report here.
    starting_ = true;
    const bool started = engine_.StartTask();
    starting_ = false;
    if (!started)
        return 0;
    worker_ = std::thread([this] { Work(); });
    return 1;
}

void CDownloadSession::Work()
{
    runner_.Run();
    if (stopping_) {
        // Abort was called inside a notification of this thread: its report comes now,
        // when no step runs any more.
        if (abortOnWorker_ && !abortedSent_.exchange(true))
            owner_.NotifyAborted();
        return;
    }
    // The last act: the client may destroy everything inside it.
    owner_.NotifyEndDownload(result_ == ABORT_NONE ? 1 : 0);
}

void CDownloadSession::Abort()
{
    if (stopping_.exchange(true))
        return; // aborted (or being destroyed) already
    runner_.Abandon();
    if (worker_.joinable() && worker_.get_id() == std::this_thread::get_id()) {
        abortOnWorker_ = true;
        return;
    }
    if (worker_.joinable())
        worker_.join();
    if (!abortedSent_.exchange(true))
        owner_.NotifyAborted();
}

void CDownloadSession::OnShowMessage(const std::string& msg, int msgType)
{
    if (msgType == MSG_STATUS && !Silenced())
        owner_.NotifyMessage(std::string(msg).data());
}

void CDownloadSession::OnProgressRange(int low, int high)
{
    if (!Silenced())
        owner_.SetRange(static_cast<unsigned>(low), static_cast<unsigned>(high));
}

void CDownloadSession::OnProgress(int pagesDone)
{
    if (!Silenced())
        owner_.StepIt(static_cast<unsigned>(pagesDone < 0 ? 0 : pagesDone));
}

void CDownloadSession::OnError(int code)
{
    if (starting_ || Silenced())
        return;
    std::string report = DownloaderErrorReport(code, engine_.ErrorDescription());
    // A refusal in the handshake is news for the status line; a failure of the transfer
    // is an error.
    if (engine_.LastErrorInHandshake())
        owner_.NotifyMessage(report.data());
    else
        owner_.NotifyError(report.data());
}

bool CDownloadSession::OnQuestion(const std::string& text)
{
    // No one to ask: the text is told and the answer is no.
    if (!Silenced())
        owner_.NotifyMessage(std::string(text).data());
    return false;
}
