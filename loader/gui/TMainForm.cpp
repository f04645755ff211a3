/*
 * Builds the window shared by both loaders: a fixed-size vertical layout, the menu bar, and below
 * it a panel built from the profile's template. It owns the settings, help and about dialogs.
 * Dialogs run through Modal, which tests can replace through RunModal, and files are chosen
 * through ChooseFiles or the real picker. The subclass supplies Progress, whose engine loads the
 * file and runs tasks, and learns each open's outcome through FileOpened. Settings are read once,
 * here, into settings_.
 */
#include "loader/gui/TMainForm.h"

#include "loader/engine/BootLoaderEngine.h"
#include "loader/gui/FirmwareFilePicker.h"
#include "loader/gui/RefuseCloseDuringTask.h"
#include "loader/gui/TAboutBox.h"
#include "loader/gui/TForm4.h"
#include "loader/gui/TForm5.h"
#include "loader/gui/TProgressForm.h"
#include "ui/qt/ControlTable.h"
#include "ui/qt/TableDialog.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace LoaderGui {

TMainForm::TMainForm(const Profile& profile, std::unique_ptr<TAboutBox> about, QWidget* parent)
    : QWidget(parent, profile.flags), layout_(new QVBoxLayout(this)), menu_(new QMenuBar(this)),
      panel_(new QWidget(this)), table_(std::make_unique<ui::qt::ControlTable>(panel_)), profile_(profile),
      form4_(std::make_unique<TForm4>(profile.lastPort)), about_(std::move(about)),
      form5_(std::make_unique<TForm5>(profile.withUsb))
{
    setWindowTitle(QString::fromLatin1(profile.panel.caption));
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    // SetFixedSize fixes the window at its layout's size hint, so the user cannot resize it.
    layout_->setSizeConstraint(QLayout::SetFixedSize);
    layout_->setMenuBar(menu_);
    layout_->addWidget(panel_);
    table_->Build(profile.panel);
    // Button1 is made bold only when the table built it as a QPushButton.
    if (auto* button = table_->ControlAs<QPushButton>(Button1)) {
        QFont bold = button->font();
        bold.setBold(true);
        button->setFont(bold);
    }
    table_->Connect(Button1, ui::ControlEvent::Clicked, [this] { Button1Click(); });
    settings_ = LoaderSettings::Read();
}

TMainForm::~TMainForm() = default;

QMenu* TMainForm::AddMenu(const char* name, const char* text)
{
    QMenu* menu = menu_->addMenu(QString::fromLatin1(text));
    menu->menuAction()->setObjectName(name);
    return menu;
}

QAction* TMainForm::AddAction(QMenu* menu, const char* name, const char* text, std::function<void()> handler)
{
    QAction* action = menu->addAction(QString::fromLatin1(text));
    action->setObjectName(name);
    // An empty handler leaves the action unconnected, for the caller to wire.
    if (handler)
        connect(action, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
    return action;
}

void TMainForm::FollowButton1(QMenu* menu, const char* action)
{
    // The enabled state is copied from Button1 only when the menu is about to show. The lambda
    // keeps the name pointer itself, so that pointer must stay valid as long as the menu exists.
    connect(menu, &QMenu::aboutToShow, this,
            [this, action] { Action(action)->setEnabled(table_->IsEnabled(Button1)); });
}

QAction* TMainForm::Action(const char* name) const
{
    // Returns null when no child action has this name.
    return findChild<QAction*>(QString::fromLatin1(name));
}

bool TMainForm::TaskRunning() const
{
    return Progress().Engine().TaskRunning();
}

int TMainForm::Modal(ui::qt::TableDialog& dialog)
{
    return RunModal ? RunModal(dialog) : dialog.DoModal();
}

void TMainForm::OpenClick()
{
    const std::vector<std::string> names =
        ChooseFiles ? ChooseFiles(settings_.startDir) : PickFirmwareFiles(this, settings_.startDir);
    if (names.empty())
        return;
    // The next open starts in the folder of the first chosen file, even when this open then fails.
    settings_.startDir = LoaderSettings::FolderOf(names.front());
    BootLoaderEngineNamespace::TBootLoaderEngine& engine = Progress().Engine();
    int code = engine.InitializeFile(names);
    // An image left without pages is no image.
    if (code == 0 && ((profile_.clearBootAreaAtOpen && !engine.ClearBootArea()) || engine.PageError()))
        code = 1;
    if (code != 0) {
        fileName_.clear();
        engine.ShowFileError(code);
    } else {
        fileName_ = engine.GetFileName();
    }
    // FileOpened runs after fileName_ is updated, so the subclass sees the new name or an empty
    // one.
    FileOpened(code == 0);
}

void TMainForm::SelectStoredSettings()
{
    // Both select calls ignore values the dialog does not list. A stored port past lastPort, or a
    // stored "AUTO" where the profile does not allow it, leaves the dialog's current row.
    form4_->SelectPort(settings_.comPort, profile_.autoPortSelectable);
    form4_->SelectSpeed(settings_.maxSpeed);
}

void TMainForm::KeepDialogSettings()
{
    settings_.comPort = form4_->PortIndex();
    settings_.maxSpeed = form4_->Speed();
}

void TMainForm::EditSettings()
{
    SelectStoredSettings();
    // The result is ignored: the dialog's values are stored even after Cancel.
    Modal(*form4_);
    KeepDialogSettings();
}

void TMainForm::ShowAbout()
{
    Modal(*about_);
}

void TMainForm::ShowHelp()
{
    Modal(*form5_);
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    // A true answer keeps the window open, and Closing does not run.
    if (RefuseCloseDuringTask(TaskRunning())) {
        event->ignore();
        return;
    }
    Closing();
    event->accept();
}

} // namespace LoaderGui
