#pragma once

#include "link/PortScan.h"
#include "ui/qt/TableDialog.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace ui::qt {
class ListView;
class QtWindowTimer;
} // namespace ui::qt

// "Synchronize ...": finds the reader again on the ticked ports after its serial settings
// changed, on a worker thread that touches no widget, and takes it over when it is the
// current model's device.
class CSyncDeviceDlg : public ui::qt::TableDialog, private IScanObserver {
    Q_OBJECT
public:
    enum { IDD = 407 };
    // The table the dialog is built from (listed in the dialog registry).
    static const ui::DialogTemplate& Template();
    static constexpr int kPortList = 2046;
    static constexpr int kStartStop = 2168;
    static constexpr int kExit = 1;
    static constexpr int kProgress = 1728;
    static constexpr int kStatus = 1001;
    static constexpr int kResultIcon = 2169;
    static constexpr int kResultText = 2170;
    static constexpr int kScanTimer = 1;

    explicit CSyncDeviceDlg(QWidget* parent = nullptr);
    ~CSyncDeviceDlg() override;

    // Button 2168: starts a scan, or asks the running one to stop.
    void OnStartStop();
    // Timer 1: collects the worker and shows the result.
    void OnScanFinished();

    int IsScanning() const { return scanning; }
    int IsDetected() const { return detected; }
    const std::string& GetAnswer() const { return answer; }
    ui::qt::ListView& PortList() const;
    // Which result icon shows: 512 the device was detected, 513 another device.
    int GetResultIconId() const { return resultIcon; }

protected:
    bool OnInitDialog() override;
    // Button 1: applies the detection to the model and closes.
    void OnOK() override;
    // Escape: closes with Cancel, but not while a scan runs.
    void OnCancel() override;

private:
    void OnTrial(const SerialSettings& settings) override;
    int ScanThread();
    void ShowScanning();

    int scanning = 0;
    CScanThread worker;
    int detected = 0;
    std::atomic<int> abortFlag{0};
    std::string answer;
    std::array<std::uint8_t, CSerialPort::kPortCount> portStates;
    ScanOptions scanOptions;
    ScanFindings findings;
    int resultIcon = 0;
    ui::qt::QtWindowTimer* timers;
};
