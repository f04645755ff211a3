#pragma once

#include "platform/HttpGet.h"
#include "ui/qt/TableDialog.h"
#include "utilities/upgrade/UpgradeConfig.h"
#include "utilities/upgrade/UpgradeRun.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace ui::qt {
class ListView;
class QtWindowTimer;
} // namespace ui::qt

// "Quendrix On Line Upgrade": Check asks the server for the newest versions and shows them,
// Update downloads the newer files and installs them after a backup, Restore puts the
// backup back. One worker at a time does the waiting; it touches no window. While it runs
// only Abort (of an update) and Details are live, and a close request is refused with a word.
class CUpgradeDlg : public ui::qt::TableDialog, private IUpgradeProgress {
    Q_OBJECT
public:
    enum { IDD = 102 };
    static constexpr int kCheck = 1;
    static constexpr int kCancel = 2;
    static constexpr int kUpdate = 3;
    static constexpr int kRestore = 4;
    static constexpr int kList = 1000;
    static constexpr int kAnimation = 1001;
    static constexpr int kStatus = 1003;
    static constexpr int kDetails = 1004;
    static constexpr int kCheckTimer = 1;
    static constexpr int kUpdateTimer = 2;
    static constexpr int kTimerMs = 500;

    static const ui::DialogTemplate& Template();

    explicit CUpgradeDlg(QWidget* parent = nullptr);
    ~CUpgradeDlg() override;

    void Check();
    void Update();
    void Restore();
    void ToggleDetails();
    void ShowAbout();

    bool IsWorking() const { return worker.joinable(); }
    bool IsAborting() const { return abortFlag != 0; }
    bool IsBusy() const { return busy; }
    bool DetailsShown() const { return details; }
    const std::vector<UpgradeConfig::Row>& Rows() const { return rows; }
    ui::qt::ListView& List() const;
    ui::qt::QtWindowTimer& Timers() const { return *timers; }
    // The row's image (0 to 3), -1 for none.
    int RowImageOf(int row) const;

    // Bounds of the requests (tests shorten them).
    platform::HttpLimits limits;

protected:
    bool OnInitDialog() override;
    void OnOK() override { Check(); }
    void OnCancel() override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // IUpgradeProgress, from the update worker: handed to the GUI thread.
    void Status(const std::string& text) override;
    void RowImage(int row, int image) override;

    bool StartWorker(void (CUpgradeDlg::*body)());
    void Join();
    void CheckThread();
    void UpdateThread();
    void OnCheckTimer();
    void OnUpdateTimer();
    void CompareVersions();
    void ShowComparison(const UpgradeConfig::Comparison& c);
    // Check, Update, Restore and Cancel as the work now running allows.
    void EnableButtons();
    void AddRow(const UpgradeConfig::Row& row);
    void SetRowImage(int row, int image);
    void ShowAnimation(bool show);

    std::string folder;
    ui::qt::QtWindowTimer* timers;
    std::thread worker;
    std::atomic<int> abortFlag{0};
    bool busy = false;
    bool details = false;
    int collapsedBy = 0; // pixels the hidden table takes

    // The check worker's result, read by the GUI thread once the worker has ended.
    int checkCode = 1;
    std::string answerPath;
    std::string checkError;

    std::vector<UpgradeConfig::Row> rows;
    std::unique_ptr<UpgradeRun> run;
    UpgradeRun::Outcome outcome;
};
