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

namespace ui::qt {
class ControlTable;
class TableDialog;
}

namespace LoaderGui {

class TAboutBox;
class TForm4;
class TForm5;
class TProgressForm;

// What the main windows of both loaders share: the menu bar over the panel of the
// program's controls, the firmware file and its opening, the three settings and the
// settings dialog, the help and the about box, and no closing while a task runs. Each
// program adds its menus, its bars and how it runs a task.
class TMainForm : public QWidget {
    Q_OBJECT
public:
    // The command that programs the device, in every program's panel.
    static constexpr int Button1 = 4704;

    // What sets one program's main window apart, beside its menus.
    struct Profile {
        const ui::DialogTemplate& panel; // the controls; its caption is the window's
        Qt::WindowFlags flags;
        int lastPort;             // the settings dialog lists COM1 to COM<lastPort>
        bool autoPortSelectable;  // a stored "AUTO" (index 0) is selected in the dialog too
        bool withUsb;             // the help gives the USB procedures
        bool clearBootAreaAtOpen; // the boot area goes as soon as a file is read
    };

    ~TMainForm() override;

    // Seams for tests: the file picker (the chosen names; none when cancelled) and the
    // modal run of a dialog (its result).
    std::function<std::vector<std::string>(const std::string& startDir)> ChooseFiles;
    std::function<int(ui::qt::TableDialog&)> RunModal;

    // Commands both programs have.
    void OpenClick();
    virtual void Button1Click() = 0;
    void ShowAbout();
    void ShowHelp();

    ui::qt::ControlTable& Controls() { return *table_; }
    QAction* Action(const char* name) const;
    TForm4& SettingsForm() { return *form4_; }
    const LoaderSettings& Settings() const { return settings_; }
    // The loaded file as the engine names it; empty while none is loaded.
    const std::string& LoadedFile() const { return fileName_; }
    // While a task runs the window does not close.
    virtual bool TaskRunning() const;

protected:
    // about: the program's about box. The settings are read here.
    TMainForm(const Profile& profile, std::unique_ptr<TAboutBox> about, QWidget* parent);

    // The progress form whose engine runs the tasks and holds the image.
    virtual TProgressForm& Progress() const = 0;
    // After an open: the file is the image now, or it was refused and its error box shown.
    virtual void FileOpened(bool loaded) = 0;
    // The window closes (no task runs).
    virtual void Closing() {}

    QMenu* AddMenu(const char* name, const char* text);
    QAction* AddAction(QMenu* menu, const char* name, const char* text, std::function<void()> handler);
    // Opening the menu enables the action exactly when Button1 is enabled.
    void FollowButton1(QMenu* menu, const char* action);
    int Modal(ui::qt::TableDialog& dialog);

    // The stored port index and speed selected in the settings dialog where it lists them.
    void SelectStoredSettings();
    // The dialog's port index and speed stored.
    void KeepDialogSettings();
    // The settings dialog shown with the stored values, which then take its own, however it
    // was closed.
    void EditSettings();

    void closeEvent(QCloseEvent* event) override;

    QVBoxLayout* layout_;
    QMenuBar* menu_;
    QWidget* panel_;
    std::unique_ptr<ui::qt::ControlTable> table_;
    LoaderSettings settings_;
    std::string fileName_;

private:
    Profile profile_;
    std::unique_ptr<TForm4> form4_;
    std::unique_ptr<TAboutBox> about_;
    std::unique_ptr<TForm5> form5_;
};

} // namespace LoaderGui
