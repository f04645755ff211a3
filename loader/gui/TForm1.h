#pragma once

#include "loader/gui/LoaderSettings.h"
#include "ui/DialogTemplate.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QVBoxLayout;

namespace ui {
class IWindowTimer;
}
namespace ui::qt {
class ControlTable;
class QtWindowTimer;
class TableDialog;
}
namespace USBBootDeviceNamespace {
class TUSBBootDevice;
}

namespace LoaderGui {

class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;
class TAboutBox;

// The loader's main window: the firmware file, the interface (COM or USB) and the
// commands; the progress form is embedded below while a task runs. It holds the USB boot
// device component, which tells it when a boot device arrives or leaves, and keeps the
// three settings across runs.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    enum { IDD = 4001 };
    static constexpr int FileBar = 4701;
    static constexpr int OpenBtn = 4702;
    static constexpr int DeviceBar = 4703;
    static constexpr int Button1 = 4704;
    static constexpr int kEnableNotificationTimer = 0x4E0;
    static constexpr int kEnableNotificationMs = 4000;
    static constexpr const char* kTitle = "ORVANE - MRD Firmware Downloader";

    static const ui::DialogTemplate& Template();

    // timers: the window's own timers (the re-enable timer, the USB download's steps);
    // null makes Qt timers of the window.
    explicit TForm1(ui::IWindowTimer* timers = nullptr, QWidget* parent = nullptr);
    ~TForm1() override;

    // Seams for tests: the file picker (the chosen names; none when cancelled) and the
    // modal run of a dialog (its result).
    std::function<std::vector<std::string>(const std::string& startDir)> ChooseFiles;
    std::function<int(ui::qt::TableDialog&)> RunModal;

    // Commands, as the menu and buttons run them.
    void OpenClick();
    void Button1Click();
    void TestDevice1Click();
    void Modifycommunicationparameters1Click();
    void USBInterface1Click();
    void ShowAbout();
    void ShowHelp();

    // For tests and the screens.
    ui::qt::ControlTable& Controls() { return *table_; }
    QAction* Action(const char* name) const;
    TForm2& ProgressForm() { return *form2_; }
    TForm4& SettingsForm() { return *form4_; }
    TForm3& UsbForm() { return *form3_; }
    TForm6& DebugForm() { return *form6_; }
    USBBootDeviceNamespace::TUSBBootDevice& USBBootDevice1() { return *usb_; }
    const LoaderSettings& Settings() const { return settings_; }
    const std::string& LoadedFile() const { return fileName_; }
    bool Busy() const { return busy_; }
    bool TaskRunning() const;
    bool ProgressEmbedded() const { return embedded_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenu();
    void Refresh();
    void StartTask();
    void TaskEnd();
    void Embed();
    void Detach();
    void EnableCommands(bool on);
    void PassThroughSettings();
    void DeviceChanged(bool connected);
    void EnableNotificationTimerTimer();
    int Modal(ui::qt::TableDialog& dialog);

    LoaderSettings settings_;
    std::string fileName_;
    bool busy_ = false;
    bool embedded_ = false;
    int savedPanelHeight_ = 0;

    QVBoxLayout* layout_;
    QMenuBar* menu_;
    QWidget* panel_;
    std::unique_ptr<ui::qt::ControlTable> table_;
    ui::IWindowTimer* timers_;
    QMenu* fileMenu_ = nullptr;
    QMenu* actionsMenu_ = nullptr;
    QMenu* helpMenu_ = nullptr;

    // Created in the order the program creates its forms.
    std::unique_ptr<TForm2> form2_;
    std::unique_ptr<TForm4> form4_;
    std::unique_ptr<TAboutBox> about_;
    std::unique_ptr<TForm5> form5_;
    std::unique_ptr<TForm3> form3_;
    std::unique_ptr<TForm6> form6_;
    std::unique_ptr<USBBootDeviceNamespace::TUSBBootDevice> usb_;
};

} // namespace LoaderGui
