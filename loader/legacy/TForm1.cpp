#include "loader/legacy/TForm1.h"

#include "loader/engine/BootLoaderEngine.h"
#include "loader/gui/FirmwareFilePicker.h"
#include "loader/gui/RefuseCloseDuringTask.h"
#include "loader/gui/TForm4.h"
#include "loader/gui/TForm5.h"
#include "loader/legacy/LegacyProducts.h"
#include "loader/legacy/TAboutBox.h"
#include "loader/legacy/TForm2.h"
#include "ui/MessageBox.h"
#include "ui/qt/ControlTable.h"
#include "ui/qt/TableDialog.h"
#include "ui/qt/TextCodec.h"

#include <QCloseEvent>
#include <QFrame>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace Brenvik {
namespace {

using ui::ControlKind;
using namespace BootLoaderEngineNamespace;

constexpr ui::ControlSpec kControls[] = {
    {TForm1::FileBar, ControlKind::Static, "", 6, 6, 230, 11},
    {TForm1::DeviceBar, ControlKind::Static, "", 6, 20, 230, 11},
    {TForm1::StatusBar, ControlKind::Static, "", 6, 34, 230, 11},
    {TForm1::Button1, ControlKind::Button, "Program", 96, 52, 50, 16, ui::style::Disabled},
};
constexpr ui::DialogTemplate kTemplate {TForm1::IDD, TForm1::kTitle, 242, 74, kControls};

constexpr const char* kNoFile = "No file open. Open a file and then program the device.";
constexpr const char* kReady = "Ready to start programming session";

} // namespace

const ui::DialogTemplate& TForm1::Template()
{
    return kTemplate;
}

TForm1::TForm1(QWidget* parent)
    : QWidget(parent, Qt::Window), menu_(new QMenuBar(this)), tools_(new QToolBar(this)), panel_(new QWidget(this)),
      table_(std::make_unique<ui::qt::ControlTable>(panel_))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setMenuBar(menu_);
    layout->addWidget(tools_);
    layout->addWidget(panel_);
    table_->Build(kTemplate);
    for (int bar : {FileBar, DeviceBar, StatusBar})
        if (auto* frame = qobject_cast<QFrame*>(table_->Control(bar)))
            frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    if (auto* button = table_->ControlAs<QPushButton>(Button1)) {
        QFont bold = button->font();
        bold.setBold(true);
        button->setFont(bold);
    }
    table_->Connect(Button1, ui::ControlEvent::Clicked, [this] { Button1Click(); });
    QAction* open = tools_->addAction(style()->standardIcon(QStyle::SP_DialogOpenButton), "Open");
    open->setObjectName("OpenBtn");
    open->setToolTip("Open a file");
    connect(open, &QAction::triggered, this, [this] { OpenClick(); });

    form2_ = std::make_unique<TForm2>();
    form4_ = std::make_unique<LoaderGui::TForm4>(kLastPort);
    about_ = std::make_unique<TAboutBox>();
    form5_ = std::make_unique<LoaderGui::TForm5>(false);

    BuildMenu();
    settings_ = LoaderSettings::Read();
    Action("AdvancedProgram1")->setVisible(false);
    setWindowTitle(kTitle);
    Refresh(kNoFile);
}

TForm1::~TForm1()
{
    settings_.Write();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    if (LoaderGui::RefuseCloseDuringTask(form2_->Engine().TaskRunning())) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void TForm1::BuildMenu()
{
    auto add = [this](QMenu* menu, const char* name, const char* text, std::function<void()> handler) {
        QAction* action = menu->addAction(QString::fromLatin1(text));
        action->setObjectName(name);
        if (handler)
            connect(action, &QAction::triggered, this, [handler] { handler(); });
        return action;
    };
    QMenu* file = menu_->addMenu("&File");
    add(file, "Open1", "&Open", [this] { OpenClick(); });
    add(file, "Exit1", "&Exit", [this] { close(); });
    QMenu* actions = menu_->addMenu("&Actions");
    connect(actions, &QMenu::aboutToShow, this,
            [this] { Action("ProgramDevice1")->setEnabled(table_->IsEnabled(Button1)); });
    add(actions, "CommunicationSettings1", "Communication &Settings", [this] { SettingsClick(); });
    add(actions, "CheckDevice1", "&Check Device", [this] { CheckDeviceClick(); });
    add(actions, "ProgramDevice1", "&Program Device", [this] { Button1Click(); });
    add(actions, "AdvancedProgram1", "&Advanced Program (Boot and User area) ", nullptr);
    QMenu* help = menu_->addMenu("&Help");
    add(help, "Help2", "&Help", [this] { Modal(*form5_); });
    add(help, "About1", "&About", [this] { Modal(*about_); });
}

QAction* TForm1::Action(const char* name) const
{
    return findChild<QAction*>(QString::fromLatin1(name));
}

int TForm1::Modal(ui::qt::TableDialog& dialog)
{
    return RunModal ? RunModal(dialog) : dialog.DoModal();
}

void TForm1::Refresh(const std::string& status)
{
    if (fileText_.empty()) {
        table_->SetText(FileBar, "File: none");
        table_->Enable(Button1, false);
    } else {
        table_->SetText(FileBar, "File: " + fileText_);
        table_->Enable(Button1, true);
    }
    table_->SetText(DeviceBar, "Target device: " + form2_->Engine().GetFileProductName());
    if (!status.empty())
        table_->SetText(StatusBar, "Status: " + status);
    if (isVisible())
        repaint();
}

void TForm1::OpenClick()
{
    const std::vector<std::string> names =
        ChooseFiles ? ChooseFiles(settings_.startDir) : LoaderGui::PickFirmwareFiles(this, settings_.startDir);
    if (names.empty())
        return;
    settings_.startDir = LoaderSettings::FolderOf(names.front());
    TBootLoaderEngine& engine = form2_->Engine();
    int code = engine.InitializeFile(names);
    // The boot area goes at once; an image left without pages is no image.
    if (code == 0 && (!engine.ClearBootArea() || engine.PageError()))
        code = 1;
    if (code != 0) {
        fileText_.clear();
        form2_->OnError(code);
        Refresh(kNoFile);
        table_->Enable(Button1, false);
        return;
    }
    fileText_ = engine.GetFileName();
    Refresh(kReady);
}

int TForm1::OpenPort() const
{
    LoaderPort& port = form2_->Engine().Port();
    if (!port.IsOpen())
        return 0;
    return std::stoi(port.Name().substr(3));
}

bool TForm1::OpenOne(int number)
{
    return form2_->Engine().Port().Open(number);
}

bool TForm1::OpenSelectedPort()
{
    const int index = form4_->PortIndex();
    bool ok = false;
    if (index == 0) {
        ok = OpenPort() != 0;
        for (int n = 1; !ok && n <= kLastPort; ++n)
            ok = OpenOne(n);
    } else if (index >= 1 && index <= kLastPort) {
        ok = OpenPort() == index || OpenOne(index);
    }
    if (!ok) {
        form2_->Engine().Port().Close();
        form2_->OnError(5);
    }
    return ok;
}

void TForm1::Button1Click()
{
    TBootLoaderEngine& engine = form2_->Engine();
    if (engine.PageError())
        return;
    form4_->SelectPort(settings_.comPort, true);
    form4_->SelectSpeed(settings_.maxSpeed);
    if (!OpenSelectedPort())
        return;
    settings_.comPort = form4_->PortIndex();
    settings_.maxSpeed = form4_->Speed();
    engine.CallType = PROG_DEVICE;
    engine.ComSpeed = LoaderSettings::ComSpeedCode(settings_.maxSpeed);
    const int result = form2_->RunTask();
    engine.CallType = NO_TASK;
    if (result == ui::IDOK)
        Refresh("Device upgraded. Ready for a new programming session.");
    else if (form2_->ResultCode() == ABORT_USER)
        Refresh("Session aborted. Ready for a new programming session");
    else
        Refresh(kReady);
}

void TForm1::CheckDeviceClick()
{
    if (!OpenSelectedPort())
        return;
    TBootLoaderEngine& engine = form2_->Engine();
    engine.CallType = CHECK_DEVICE;
    engine.ComSpeed = LoaderSettings::ComSpeedCode(settings_.maxSpeed);
    const int result = form2_->RunTask();
    engine.CallType = NO_TASK;
    if (result == ui::IDOK)
        ui::MessageBox("Device detected.", "", ui::MsgIcon::None, ui::MsgButtons::Ok);
    else
        ui::MessageBox("Device not detected.", "Warning", ui::MsgIcon::Warning);
}

void TForm1::SettingsClick()
{
    form4_->SelectPort(settings_.comPort, true);
    form4_->SelectSpeed(settings_.maxSpeed);
    Modal(*form4_);
    settings_.comPort = form4_->PortIndex();
    settings_.maxSpeed = form4_->Speed();
}

} // namespace Brenvik
