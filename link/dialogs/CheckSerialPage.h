#pragma once

#include "link/PortScan.h"
#include "ui/qt/PropertyPage.h"

#include <QPointer>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QTreeWidget;

namespace ui::qt {
class ListView;
class QtWindowTimer;
} // namespace ui::qt

// What the serial page reads and writes of the connection wizard it belongs to (the wizard
// implements it; the write wizard does not).
class IDetectionWizard {
public:
    virtual ~IDetectionWizard() = default;
    virtual int GetConnectionMode() const = 0;
    virtual void SetModeText(const std::string& text) = 0;
    virtual void SetCradleFlag(int cradle) = 0;
    virtual void SetChargerFlag(int charger) = 0;
    // Device and gun names, release texts and the found-device summary.
    virtual void ClearFoundTexts() = 0;
    virtual void EmptySummary() = 0;
    virtual void SetDeviceName(const std::string& name) = 0;
    virtual void SetReturnPage(int dialogId) = 0;
    virtual void SetFoundDevice(const std::string& answer, const std::string& gunAnswer,
                                const std::string& deviceName) = 0;
    // Makes the trigger page (index 5) the active page.
    virtual void ShowTriggerPage() = 0;
};

// The port list (ui/qt/PortList.h) of the ports COM1..COM20 as the serial page and the
// synchronize dialog show it, ticked by the document's port.
namespace portlist {
void SetUp(ui::qt::ListView& list, int settingsSixteenths);
// One row per port from the probe states; "Not present" shown as "Busy" when busyForAll.
// A row is ticked when its port is available and the document's port is closed or is it.
void Fill(ui::qt::ListView& list, const std::array<std::uint8_t, CSerialPort::kPortCount>& states,
          bool busyForAll);
// The rows of the ports whose state changed from before to now, by Fill's rules.
void Update(ui::qt::ListView& list, const std::array<std::uint8_t, CSerialPort::kPortCount>& before,
            const std::array<std::uint8_t, CSerialPort::kPortCount>& now, bool busyForAll);
std::array<bool, CSerialPort::kPortCount> Ticked(const ui::qt::ListView& list);
void SetTicked(ui::qt::ListView& list, int row, bool ticked);
bool AnyTicked(const ui::qt::ListView& list);
} // namespace portlist

// "Check serial port connection": the page that finds the reader on a worker thread in the
// connection wizard, and the first page of the write wizard, where Next starts the write.
class CCheckSerialPage : public ui::qt::PropertyPage, private IScanObserver {
    Q_OBJECT
public:
    enum { IDD = 219 };
    // The table the dialog is built from (listed in the dialog registry).
    static const ui::DialogTemplate& Template();
    static constexpr int kPortList = 2046;
    static constexpr int kAbortButton = 2104;
    static constexpr int kProgress = 1728;
    static constexpr int kStatus = 2103;
    static constexpr int kScanTimer = 1;
    static constexpr int kWriteTimer = 2;

    explicit CCheckSerialPage(QWidget* parent = nullptr);
    ~CCheckSerialPage() override;

    // 1 in the connection wizard (the default), 0 in the write wizard.
    int wizardMode = 1;

    // Starts the scan worker with the command; interactive shows progress and status and
    // scans only the ticked rows. 1 when the worker was created.
    int BeginScan(const std::string& command, int interactive);
    // Timer 1: collects the worker; in the connection wizard hands the device over.
    void OnScanFinished();
    // The serial settings dialog for the document's port; the row shows them. Nothing while
    // a scan runs.
    void EditPortSettings();
    // The abort button.
    void Abort() { abortFlag = 1; }

    // The write wizard's step, run by timer 2 after Next (the page stays in place).
    void SetWriteStep(std::function<void(CCheckSerialPage&)> step) { writeStep = std::move(step); }

    bool IsScanning() const { return worker.IsStarted(); }
    const std::string& GetAnswer() const { return answer; }
    const std::string& GetGunAnswer() const { return gunAnswer; }
    // What the last scan met that was not the reader (replies no known answer equals, ports it
    // could not open).
    const ScanFindings& GetFindings() const { return findings; }
    const std::array<std::uint8_t, CSerialPort::kPortCount>& GetPortStates() const { return portStates; }
    // Settings chosen in the serial settings dialog for the next quick try; unset until then.
    const std::optional<SerialSettings>& GetEditedSettings() const { return editedSettings; }
    ui::qt::ListView& PortList() const;
    ui::qt::QtWindowTimer& Timers() const { return *timers; }

protected:
    bool OnInitDialog() override;
    void OnSetActive() override;
    int OnWizardNext() override;
    // Escape and the close box are refused while the worker scans: closing would wait for a
    // worker that may itself be waiting for the GUI thread to show one of the port's boxes.
    bool OnQueryCancel() override;

private:
    void OnTrial(const SerialSettings& settings) override;
    int ScanThread();
    // Probes the ports again and shows those whose state changed since the last probe.
    void CheckPorts();
    void UpdateButtons();
    IDetectionWizard* Wizard() const;

    int interactive = 0;
    std::atomic<int> abortFlag{0};
    std::string answer;
    std::string command;
    std::array<std::uint8_t, CSerialPort::kPortCount> portStates;
    // The ports were probed for the list just drawn: the first activation needs no probe of its own.
    bool portsJustProbed = false;
    CScanThread worker;
    ScanOptions scanOptions;
    ScanFindings findings;
    std::vector<int> scannedPorts;
    int connectionMode = 0;
    std::string gunAnswer;
    std::optional<SerialSettings> editedSettings;
    ui::qt::QtWindowTimer* timers;
    std::function<void(CCheckSerialPage&)> writeStep;
};
