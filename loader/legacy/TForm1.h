#pragma once

#include "loader/gui/TMainForm.h"

#include <memory>
#include <string>

class QToolBar;

namespace Brenvik {

class TForm2;

// The older loader's main window: serial only, the file, the target device and the status
// in three bars, "Program" and the menus. Each task is one modal run of the progress
// dialog on a port that stays open for the next task.
class TForm1 : public LoaderGui::TMainForm {
    Q_OBJECT
public:
    enum { IDD = 4101 };
    static constexpr int FileBar = 4711;
    static constexpr int DeviceBar = 4712;
    static constexpr int StatusBar = 4713;
    static constexpr const char* kTitle = "ORVANE Firmware Downloader 3.0";
    static constexpr int kLastPort = 5;

    static const ui::DialogTemplate& Template();

    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    void Button1Click() override;
    void CheckDeviceClick();
    void SettingsClick();

    TForm2& ProgressForm() { return *form2_; }
    // The COM number of the open port, 0 when none is open.
    int OpenPort() const;

protected:
    LoaderGui::TProgressForm& Progress() const override;
    void FileOpened(bool loaded) override;

private:
    void BuildMenu();
    void Refresh(const std::string& status);
    bool OpenSelectedPort();
    bool OpenOne(int number);

    QToolBar* tools_;
    std::unique_ptr<TForm2> form2_;
};

} // namespace Brenvik
