#include "engines/downloader/Downloader.h"

#include "engines/downloader/DownloadSession.h"
#include "engines/downloader/DownloaderProfile.h"

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

IDownloaderNotify::IDownloaderNotify() = default;
IDownloaderNotify::IDownloaderNotify(const IDownloaderNotify&) = default;
IDownloaderNotify& IDownloaderNotify::operator=(const IDownloaderNotify&) = default;

struct CDownloader::Members {
    std::vector<std::string> names;
    bool listRefused = false;
    std::atomic<IDownloaderNotify*> notify {nullptr};
    bool downloadCalled = false;
    // Last: destroyed first, so that its worker has ended before the rest goes.
    std::unique_ptr<CDownloadSession> session;
};

CDownloader::CDownloader(char** const files, int comPort) : members_(std::make_unique<Members>())
{
    for (int i = 0; files && files[i] && files[i][0] != '\0'; ++i) {
        if (i == kMaxFiles || std::strlen(files[i]) > static_cast<std::size_t>(kMaxName)) {
            members_->listRefused = true;
            break;
        }
        members_->names.emplace_back(files[i]);
    }
    members_->session = std::make_unique<CDownloadSession>(*this, comPort);
}

CDownloader::~CDownloader() = default;

void CDownloader::RegisterNotify(IDownloaderNotify* notify)
{
    members_->notify = notify;
}

void CDownloader::UnRegisterNotify()
{
    members_->notify = nullptr;
}

int CDownloader::Download()
{
    Members& m = *members_;
    if (m.downloadCalled)
        return 0; // one task per object
    m.downloadCalled = true;
    CFirmwareImage& image = m.session->Image();
    // A list that holds nothing to send starts no task: there is nothing to find a device for.
    if (m.listRefused || !image.LoadFiles(m.names) || !image.Prepare()) {
        NotifyMessage(std::string("No file open. Open a file and then program the device.").data());
        NotifyError(DownloaderErrorReport(1).data());
        return 0;
    }
    NotifyMessage(std::string("Ready to start programming session").data());
    if (!m.session->Begin()) {
        NotifyError(DownloaderErrorReport(5).data());
        return 0;
    }
    return 1;
}

void CDownloader::Abort()
{
    // The session's last act may be NotifyAborted, inside which the client may destroy
    // this object: nothing of it is used after the call.
    members_->session->Abort();
}

void CDownloader::NotifyMessage(char* text)
{
    if (IDownloaderNotify* n = members_->notify)
        n->NotifyMessage(text);
}

void CDownloader::SetRange(unsigned low, unsigned high)
{
    if (IDownloaderNotify* n = members_->notify)
        n->SetRange(low, high);
}

void CDownloader::StepIt(unsigned position)
{
    if (IDownloaderNotify* n = members_->notify)
        n->StepIt(position);
}

void CDownloader::NotifyEndDownload(int success)
{
    if (IDownloaderNotify* n = members_->notify)
        n->NotifyEndDownload(success);
}

void CDownloader::NotifyError(char* text)
{
    if (IDownloaderNotify* n = members_->notify)
        n->NotifyError(text);
}

void CDownloader::NotifyAborted()
{
    if (IDownloaderNotify* n = members_->notify)
        n->NotifyAborted();
}
