#pragma once

#include "engines/downloader/Downloader.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test {

// A client of the library, its callbacks declared as the library's interface documents
// them (texts as char*): keeps every report in order ("message: ...", "error: ...",
// "range: 0 24", "step: 4", "end: 1", "aborted") with the thread it came on, and lets a
// test act on a report (abort, destroy the downloader) from inside the callback.
class DownloadClient : public IDownloaderNotify {
public:
    struct Report {
        std::string text;
        std::thread::id thread;
    };

    // Called with each report inside the callback, after it is recorded.
    std::function<void(const std::string&)> onReport;
    // The downloader under test, which a callback may destroy.
    std::unique_ptr<CDownloader> downloader;

    // The downloader goes first: its worker may still be inside a report.
    ~DownloadClient() { downloader.reset(); }

    // A mark of the test's own among the reports (no onReport call).
    void Note(const std::string& text)
    {
        {
            std::lock_guard lock(mutex_);
            reports_.push_back({text, std::this_thread::get_id()});
            // Under the lock: a waiter that wakes may destroy the client at once.
            changed_.notify_all();
        }
    }

    void NotifyError(char* text) override { Add(std::string("error: ") + text); }
    void NotifyMessage(char* text) override { Add(std::string("message: ") + text); }
    void SetRange(unsigned low, unsigned high) override
    {
        Add("range: " + std::to_string(low) + " " + std::to_string(high));
    }
    void StepIt(unsigned position) override { Add("step: " + std::to_string(position)); }
    void NotifyEndDownload(int success) override { Add("end: " + std::to_string(success)); }
    void NotifyAborted() override { Add("aborted"); }

    // Until a report that begins with prefix came, or ms passed.
    bool WaitFor(const std::string& prefix, int ms = 20000)
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::milliseconds(ms), [&] { return FindLocked(prefix) >= 0; });
    }
    bool WaitForEnd(int ms = 20000)
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::milliseconds(ms),
                                 [&] { return FindLocked("end: ") >= 0 || FindLocked("aborted") >= 0; });
    }
    std::vector<Report> Reports()
    {
        std::lock_guard lock(mutex_);
        return reports_;
    }
    std::vector<std::string> Texts(const std::string& prefix = "")
    {
        std::vector<std::string> texts;
        for (const Report& r : Reports())
            if (r.text.rfind(prefix, 0) == 0)
                texts.push_back(r.text);
        return texts;
    }
    int Count(const std::string& prefix) { return static_cast<int>(Texts(prefix).size()); }

private:
    void Add(const std::string& text)
    {
        {
            std::lock_guard lock(mutex_);
            reports_.push_back({text, std::this_thread::get_id()});
            // Under the lock: a waiter that wakes may destroy the client at once.
            changed_.notify_all();
        }
        if (onReport)
            onReport(text);
    }
    int FindLocked(const std::string& prefix) const
    {
        for (std::size_t i = 0; i < reports_.size(); ++i)
            if (reports_[i].text.rfind(prefix, 0) == 0)
                return static_cast<int>(i);
        return -1;
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Report> reports_;
};

} // namespace test
