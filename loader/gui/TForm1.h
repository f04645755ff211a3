#pragma once

#include "loader/gui/TMainForm.h"

#include <memory>

namespace ui {
class IWindowTimer;
}
namespace USBBootDeviceNamespace {
class TUSBBootDevice;
}

namespace LoaderGui {

class TForm2;
class TForm3;
class TForm6;

// The loader's main window: the firmware file, the interface (COM or USB) and the
// commands; the progress form is embedded below while a task runs. It holds the USB boot
// device component, which tells it when a boot device arrives or leaves, and keeps the
// three settings across runs.
class TForm1 : public TMainForm {
    Q_OBJECT
public:
    enum { IDD = 4001 };
    static constexpr int FileBar = 4701;
    static constexpr int OpenBtn = 4702;
    static constexpr int DeviceBar = 4703;
    static constexpr int kEnableNotificationTimer = 0x4E0;
    static constexpr int kEnableNotificationMs = 4000;
    static constexpr const char* kTitle = "ORVANE - MRD Firmware Downloader";

    static const ui::DialogTemplate& Template();

    // timers: the window's own timers (the re-enable timer, the USB download's steps);
    // null makes Qt timers of the window.
    explicit TForm1(ui::IWindowTimer* timers = nullptr, QWidget* parent = nullptr);
    ~TForm1() override;

    // Commands, as the menu and buttons run them.
    void Button1Click() override;
    void TestDevice1Click();
    void Modifycommunicationparameters1Click();
    void USBInterface1Click();

    // For tests and the screens.
    TForm2& ProgressForm() { return *form2_; }
    TForm3& UsbForm() { return *form3_; }
    TForm6& DebugForm() { return *form6_; }
    USBBootDeviceNamespace::TUSBBootDevice& USBBootDevice1() { return *usb_; }
    bool Busy() const { return busy_; }
    bool TaskRunning() const override;
    bool ProgressEmbedded() const { return embedded_; }

protected:
    TProgressForm& Progress() const override;
    void FileOpened(bool loaded) override;
    void Closing() override;

private:
    void BuildMenu();
    void Refresh();
    void StartTask();
    void TaskEnd();
    void Embed();
    void Detach();
    void EnableCommands(bool on);
    void DeviceChanged(bool connected);
    void EnableNotificationTimerTimer();

    bool busy_ = false;
    bool embedded_ = false;
    int savedPanelHeight_ = 0;

    ui::IWindowTimer* timers_;
    QMenu* fileMenu_ = nullptr;
    QMenu* actionsMenu_ = nullptr;
    QMenu* helpMenu_ = nullptr;

    std::unique_ptr<TForm6> form6_;
    std::unique_ptr<TForm2> form2_;
    std::unique_ptr<TForm3> form3_;
    std::unique_ptr<USBBootDeviceNamespace::TUSBBootDevice> usb_;
};

} // namespace LoaderGui
