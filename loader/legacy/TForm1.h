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
class QToolBar;

namespace ui::qt {
class ControlTable;
class TableDialog;
}
namespace LoaderGui {
class TForm4;
class TForm5;
}

namespace Brenvik {

class TForm2;
class TAboutBox;

// The older loader's main window: serial only, the file, the target device and the status
// in three bars, "Program" and the menus. Each task is one modal run of the progress
// dialog on a port that stays open for the next task.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    enum { IDD = 4101 };
    static constexpr int FileBar = 4711;
    static constexpr int DeviceBar = 4712;
    static constexpr int StatusBar = 4713;
    static constexpr int Button1 = 4714;
    static constexpr const char* kTitle = "ORVANE Firmware Downloader 3.0";
    static constexpr int kLastPort = 5;

    static const ui::DialogTemplate& Template();

    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Seams for tests: the file picker and the modal run of a dialog.
    std::function<std::vector<std::string>(const std::string& startDir)> ChooseFiles;
    std::function<int(ui::qt::TableDialog&)> RunModal;

    void OpenClick();
    void Button1Click();
    void CheckDeviceClick();
    void SettingsClick();

    ui::qt::ControlTable& Controls() { return *table_; }
    QAction* Action(const char* name) const;
    TForm2& ProgressForm() { return *form2_; }
    LoaderGui::TForm4& SettingsForm() { return *form4_; }
    const LoaderSettings& Settings() const { return settings_; }
    // The COM number of the open port, 0 when none is open.
    int OpenPort() const;

protected:
    // Not while a task runs: the reason is told.
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenu();
    void Refresh(const std::string& status);
    bool OpenSelectedPort();
    bool OpenOne(int number);
    int Modal(ui::qt::TableDialog& dialog);

    LoaderSettings settings_;
    std::string fileText_;
    QMenuBar* menu_;
    QToolBar* tools_;
    QWidget* panel_;
    std::unique_ptr<ui::qt::ControlTable> table_;
    std::unique_ptr<TForm2> form2_;
    std::unique_ptr<LoaderGui::TForm4> form4_;
    std::unique_ptr<TAboutBox> about_;
    std::unique_ptr<LoaderGui::TForm5> form5_;
};

} // namespace Brenvik
