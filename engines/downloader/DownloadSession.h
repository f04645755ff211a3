#pragma once

#include "engines/downloader/FirmwareImage.h"
#include "loader/engine/BootLoaderEngine.h"
#include "loader/engine/EngineRunner.h"

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

class CDownloader;

// One task of the library: the loader's step machines with the library's profile, run on
// a worker thread of their own, their reports turned into the client's notifications.
// The base-link client is the loader's (MWClient), which clears stale input before it
// writes, so an early answer of the base is never thrown away.
class CDownloadSession : private BootLoaderEngineNamespace::IBootLoaderEvents {
public:
    CDownloadSession(CDownloader& owner, int comPort);
    ~CDownloadSession() override;
    CDownloadSession(const CDownloadSession&) = delete;
    CDownloadSession& operator=(const CDownloadSession&) = delete;

    CFirmwareImage& Image() { return image_; }

    // Opens the port and starts the worker; 1, or 0 when the port does not open.
    int Begin();
    // Stops the worker and waits for it (unless called on it), then NotifyAborted once:
    // at once, or on the worker as its last act when called from a notification.
    void Abort();

private:
    void Work();
    bool Silenced() const { return stopping_; }

    // The engine's events.
    void OnTaskFinished(int abortType) override { result_ = abortType; }
    void OnShowMessage(const std::string& msg, int msgType) override;
    void OnProgressRange(int low, int high) override;
    void OnProgress(int pagesDone) override;
    void OnError(int code) override;
    bool OnQuestion(const std::string& text) override;

    CDownloader& owner_;
    int comPort_;
    BootLoaderEngineNamespace::TBootLoaderEngine engine_;
    CFirmwareImage image_;
    EngineRunner runner_;
    std::thread worker_;
    int result_ = 0;
    bool starting_ = false;
    std::atomic<bool> stopping_ {false};
    std::atomic<bool> abortedSent_ {false};
    std::atomic<bool> abortOnWorker_ {false};
};
