#pragma once

#include "engines/downloader/Downloader.h"
#include "shell/panes/ChildPane.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>

// The docked pane that loads a firmware file into the reader on the document's port through
// the downloader library. The library reports on its own threads; every report is handed to
// the UI thread, where the controls change, the boxes show and the engine is given up (its
// workers joined) before the document's port is opened again.
class CFirmwareDownloadDlg : public CChildPane, public IDownloaderNotify {
    Q_OBJECT
public:
    enum { IDD = 362 };
    static constexpr int kBrowse = 2106;
    static constexpr int kPath = 2107;
    static constexpr int kProgress = 2108;
    static constexpr int kStatus = 2109;
    static constexpr int kStartAbort = 2110;
    // The two faces of the start/abort button.
    static constexpr int kIconAbort = 365;
    static constexpr int kIconStart = 366;

    static const ui::DialogTemplate& Template();

    explicit CFirmwareDownloadDlg(QWidget* parent = nullptr);
    ~CFirmwareDownloadDlg() override;

    // A file that came from a remote installation: it is shown in the path edit and loaded
    // only when the user agrees. 1 when the download started, 0 when the user declined or a
    // download is already under way.
    int StartDownload(const std::string& path);

    void ClosePane() override;
    // Only while idle: the engine lives in the pane.
    bool CanClosePane() override { return !m_engine; }

    bool HasEngine() const { return m_engine != nullptr; }
    bool IsRunning() const { return m_running; }
    int ButtonIcon() const { return m_icon; }
    std::string StatusText() const { return m_status; }

    // The file-open dialog of the browse button: the chosen path, or "" when cancelled.
    using FileChooser = std::function<std::string(QWidget* parent)>;
    void SetFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }

    // The library's reports, on any thread.
    void NotifyError(char* text) override;
    void NotifyMessage(char* text) override;
    void SetRange(unsigned low, unsigned high) override;
    void StepIt(unsigned position) override;
    void NotifyEndDownload(int success) override;
    void NotifyAborted() override;

protected:
    bool OnInitDialog() override;
    void Layout(const QSize& size) override;

private:
    void OnBrowse();
    void OnPathChanged();
    void OnStartAbort();
    void Start();
    // Back to idle: the engine given up, the controls reset, the document's port reopened.
    void EndTask();
    void SetIcon(int icon);
    void SetStatus(const std::string& text);
    // Runs call on the UI thread, unless the pane or the task that posted it is gone by then.
    // A call for the current task on the UI thread; one that opens a box waits for no other
    // box or dialog to be open, so it never opens inside another's loop.
    void PostForTask(std::function<void()> call, bool opensBox = false);

    std::unique_ptr<CDownloader> m_engine;
    // Which task reports belong to; changes whenever an engine is given up.
    std::atomic<unsigned> m_task {0};
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    bool m_running = false;
    int m_icon = kIconStart;
    std::string m_status;
    FileChooser m_chooseFile;
};
