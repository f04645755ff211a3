#pragma once

// The downloader library's whole public face: a client creates a CDownloader with its
// firmware files and COM port, registers its IDownloaderNotify and calls Download; the
// work runs on the library's own thread and every report arrives through the interface.

#include <memory>

#define DOWNLOADER_API __attribute__((visibility("default")))

// What the library reports. The texts belong to the library and are valid only during
// the call (each call gets a copy of its own, so a client may even write into it). Every
// call but those made inside Download and Abort comes on the library's worker thread, so
// an implementation must be safe to call from any thread.
class DOWNLOADER_API IDownloaderNotify {
public:
    IDownloaderNotify();
    IDownloaderNotify(const IDownloaderNotify&);
    IDownloaderNotify& operator=(const IDownloaderNotify&);

    virtual void NotifyError(char* text) = 0;
    virtual void NotifyMessage(char* text) = 0;
    virtual void SetRange(unsigned low, unsigned high) = 0;
    virtual void StepIt(unsigned position) = 0;
    // The transfer ended: 1 success, 0 failure. The last report of a task that was not
    // aborted; the client may destroy the CDownloader inside it.
    virtual void NotifyEndDownload(int success) = 0;
    // After Abort, once; the client may destroy the CDownloader inside it.
    virtual void NotifyAborted() = 0;

protected:
    ~IDownloaderNotify() = default;
};

class CDownloadSession;
class CFirmwareImage;

// One firmware task. Not copyable: it owns its task, its image and its thread.
class DOWNLOADER_API CDownloader {
public:
    static constexpr int kMaxFiles = 10;
    static constexpr int kMaxName = 259;

    // files: names ended by an empty string (at most kMaxFiles of at most kMaxName
    // characters; a longer list is refused, and Download then reports a wrong file
    // format). comPort: COM1 to COM20 of the port map; not opened here.
    CDownloader(char** const files, int comPort);
    virtual ~CDownloader();
    CDownloader(const CDownloader&) = delete;
    CDownloader& operator=(const CDownloader&) = delete;

    // The one notification interface; the library never deletes it.
    void RegisterNotify(IDownloaderNotify* notify);
    void UnRegisterNotify();

    // Loads the files and starts the task; returns at once. 1 when the task started, 0
    // when it could not (bad files, a port that does not open), reported before the
    // return. Once per object.
    int Download();
    // Stops the task: no report after NotifyAborted, which comes once.
    void Abort();

    // The engine's reports, forwarded to the registered interface (none: nothing).
    void NotifyMessage(char* text);
    void SetRange(unsigned low, unsigned high);
    void StepIt(unsigned position);
    void NotifyEndDownload(int success);
    void NotifyError(char* text);
    void NotifyAborted();

private:
    struct Members;
    std::unique_ptr<Members> members_;
};
