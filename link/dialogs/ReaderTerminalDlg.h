#pragma once

#include "ui/qt/TableDialog.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class CSerialPort;

namespace ui {
class IWindowTimer;
}

// "Reader Terminal": every byte the reader sends, one row per burst (bytes less than 100 ms
// apart), read by a worker that posts each byte to the dialog. For the USS scanner (reader
// type 8) it switches the reader's test mode, and ends it on closing.
class CReaderTerminalDlg : public ui::qt::TableDialog {
    Q_OBJECT
public:
    enum { IDD = 222 };
    static constexpr int kClear = 2058;
    static constexpr int kClose = 1;
    static constexpr int kStatus = 2105;
    static constexpr int kBitmap = 2164;
    static constexpr int kList = 2161;
    static constexpr int kTestMode = 2203;
    static constexpr int kBurstTimer = 1;
    static constexpr int kBurstMs = 100;
    // A reader that never pauses still gets rows: a row ends after this many bytes.
    static constexpr int kMaxRowBytes = 1024;
    static constexpr int kTestModeType = 8;

    // Gives the list of received bytes a fixed-pitch font (the rest of the dialog keeps the
    // dialogs' font).
    static void UseTerminalFont(ui::qt::ControlTable& dialog);

    static const ui::DialogTemplate& Template();

    explicit CReaderTerminalDlg(QWidget* parent = nullptr);
    ~CReaderTerminalDlg() override;

    // The timers the burst timer runs on (tests give manual ones); before the dialog shows.
    void SetTimers(ui::IWindowTimer& timers) { m_timers = &timers; }
    // The byte handed over by the worker: its name goes on the current row.
    void OnByte(std::uint8_t byte);
    // Timer 1: the burst ends as a row.
    void OnBurstEnd();
    // The check box: the reader command goes out before the worker's next read.
    void OnTestMode();
    // Close (or Escape): stops and joins the worker, then ends the test mode.
    void OnClose();

    bool IsWorkerRunning() const { return m_worker.joinable(); }
    const std::string& CurrentLine() const { return m_line; }
    int LastByte() const { return m_lastByte; }

    static std::string StatusText(const CSerialPort& port);

protected:
    bool OnInitDialog() override;
    void OnOK() override { OnClose(); }
    void OnCancel() override { OnClose(); }
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ReaderThread();
    void StopWorker();
    void Layout();
    // Waits until stop or ms pass; never spins.
    void WaitForStop(int ms);

    std::thread m_worker;
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::string m_pendingText; // guarded by m_mutex
    std::atomic<bool> m_pending{false};
    // Lives as long as the dialog: posted bytes that arrive later find it gone.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);

    ui::IWindowTimer* m_timers = nullptr;
    std::unique_ptr<ui::IWindowTimer> m_ownTimers;
    bool m_shown = false;
    int m_lastByte = 255;
    int m_lineBytes = 0;
    std::string m_line;
    int m_rows = 0;
};
