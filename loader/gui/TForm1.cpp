/*
 * Main window of the COM and USB loader. The user picks a firmware file, chooses the interface in
 * the Actions menu, and runs a download or device check through the engine of TForm2. A running
 * task embeds the progress form (TForm2) under the status bar and disables commands; the TaskEnd
 * callback reports the result, detaches the form and re-enables everything. USB scanning runs for
 * the window's life, DeviceChanged asks through TForm3 whether to use a locked device, and busy_
 * plus the notification timer cover the device's restart after a download.
 */
#include "loader/gui/TForm1.h"

#include "loader/engine/BootLoaderEngine.h"
#include "loader/gui/TAboutBox.h"
#include "loader/gui/TForm2.h"
#include "loader/gui/TForm3.h"
#include "loader/gui/TForm6.h"
#include "loader/hid/USBBootDevice.h"
#include "ui/MessageBox.h"
#include "ui/qt/ControlTable.h"
#include "ui/qt/QtWindowTimer.h"

#include <QAction>
#include <QActionGroup>
#include <QFrame>
#include <QMenu>
#include <QPushButton>
#include <QStyle>

namespace LoaderGui {
namespace {

using ui::ControlKind;
using namespace BootLoaderEngineNamespace;

constexpr ui::ControlSpec kControls[] = {
    {-1, ControlKind::Static, "Selected File:", 6, 6, 80, 9},
    {TForm1::FileBar, ControlKind::Edit, "", 6, 17, 206, 13, ui::style::ReadOnly | ui::style::Disabled},
    {TForm1::OpenBtn, ControlKind::Button, "...", 216, 17, 20, 13},
    {TForm1::DeviceBar, ControlKind::Static, "", 6, 38, 176, 11},
    {TForm1::Button1, ControlKind::Button, "Download", 186, 35, 50, 17, ui::style::Disabled},
};
constexpr ui::DialogTemplate kTemplate {TForm1::IDD, TForm1::kTitle, 242, 56, kControls};

// Ports go up to 8 with no auto entry, USB is on, and the boot area is not cleared at open;
// Button1Click clears it before each download.
constexpr TMainForm::Profile kProfile {
    .panel = kTemplate,
    .flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
             | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint,
    .lastPort = 8,
    .autoPortSelectable = false,
    .withUsb = true,
    .clearBootAreaAtOpen = false,
};

// Gap between the status bar and the embedded progress form, in pixels.
constexpr int kProgressGap = 5;

// Values 1 to 8 pass through. Any other value, such as kNoPort (-2), becomes COM_PORT_AUTO.
int PortOf(int index)
{
    return index >= 1 && index <= 8 ? index : COM_PORT_AUTO;
}

} // namespace

const ui::DialogTemplate& TForm1::Template()
{
    return kTemplate;
}

// A null timers gets a QtWindowTimer made on this window.
TForm1::TForm1(ui::IWindowTimer* timers, QWidget* parent)
    : TMainForm(kProfile, std::make_unique<TAboutBox>(), parent),
      timers_(timers ? timers : new ui::qt::QtWindowTimer(this))
{
    if (auto* open = table_->ControlAs<QPushButton>(OpenBtn))
        open->setToolTip("Select the .HEX file ");
    if (auto* button = table_->ControlAs<QPushButton>(Button1)) {
        button->setToolTip("Start firmware upload ");
        button->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    }
    if (QWidget* bar = table_->Control(DeviceBar)) {
        if (auto* label = qobject_cast<QFrame*>(bar))
            label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    }
    table_->Connect(OpenBtn, ui::ControlEvent::Clicked, [this] { OpenClick(); });

    // form6_ comes before form2_, which takes its pointer. usb_ comes before the engine is given
    // it, and both callbacks are hooked before scanning starts, so the first DeviceChanged finds
    // everything in place.
    form6_ = std::make_unique<TForm6>();
    form2_ = std::make_unique<TForm2>(form6_.get());
    form3_ = std::make_unique<TForm3>();
    usb_ = std::make_unique<USBBootDeviceNamespace::TUSBBootDevice>(*timers_);
    usb_->OnDeviceChanged = [this](bool connected) { DeviceChanged(connected); };
    form2_->Engine().USBBootDevice = usb_.get();
    form2_->OnTaskEnd = [this] { TaskEnd(); };

    BuildMenu();
    // The vendor filter is set before scanning starts, so the first scan already applies it.
    usb_->SetFilterVID(settings_.filterVid);
    busy_ = false;
    usb_->SetScanActive(true);
    Refresh();
}

// Timers are killed before scanning stops, so no timer fires on the window while it is being
// destroyed.
TForm1::~TForm1()
{
    timers_->Kill(kEnableNotificationTimer);
    form2_->Timers().KillAll();
    usb_->SetScanActive(false);
}

void TForm1::BuildMenu()
{
    fileMenu_ = AddMenu("File1", "&File");
    AddAction(fileMenu_, "option1", "&Open", [this] { OpenClick(); });
    AddAction(fileMenu_, "exit1", "&Exit", [this] { close(); });

    actionsMenu_ = AddMenu("option2", "&Actions");
    FollowButton1(actionsMenu_, "Programthedevice1");
    AddAction(actionsMenu_, "Programthedevice1", "&DownLoad ...", [this] { Button1Click(); });
    AddAction(actionsMenu_, "TestDevice1", "&Check Device", [this] { TestDevice1Click(); });
    actionsMenu_->addSeparator()->setObjectName("N1");
    auto* group = new QActionGroup(this);
    QAction* com = AddAction(actionsMenu_, "Modifycommunicationparameters1", "COM Interface",
                             [this] { Modifycommunicationparameters1Click(); });
    QAction* usb = AddAction(actionsMenu_, "USBInterface1", "&USB Interface", [this] { USBInterface1Click(); });
    // The group is exclusive, so checking one interface unchecks the other. COM starts checked,
    // and USB stays disabled until a locked device is accepted in DeviceChanged.
    for (QAction* item : {com, usb}) {
        item->setCheckable(true);
        group->addAction(item);
    }
    com->setChecked(true);
    usb->setEnabled(false);

    helpMenu_ = AddMenu("Help1", "&Help");
    AddAction(helpMenu_, "About1", "&About ...", [this] { ShowAbout(); });
    helpMenu_->addSeparator()->setObjectName("N2");
    AddAction(helpMenu_, "Help2", "&More info ...", [this] { ShowHelp(); });
}

TProgressForm& TForm1::Progress() const
{
    return *form2_;
}

// A task counts as running from Embed until Detach in TaskEnd, not just while the base class
// reports one.
bool TForm1::TaskRunning() const
{
    return TMainForm::TaskRunning() || embedded_;
}

// The status reads, for example, "Target device: X  -  Interface: USB", with the product taken
// from the loaded file.
void TForm1::Refresh()
{
    const bool loaded = !fileName_.empty();
    std::string status;
    table_->SetText(FileBar, fileName_);
    // While a task runs the button stays as the task left it.
    if (!embedded_)
        table_->Enable(Button1, loaded);
    status = loaded ? "Target device: " + form2_->Engine().GetFileProductName() : "Target device: None";
    status += Action("USBInterface1")->isChecked() ? "  -  Interface: USB" : "  -  Interface: COM";
    table_->SetText(DeviceBar, status);
    if (isVisible())
        repaint();
}

void TForm1::FileOpened(bool loaded)
{
    table_->Enable(Button1, loaded);
    Refresh();
}

// Refused on a page error or while a task runs. busy_ is raised and device locking is turned off
// until TaskEnd or the notification timer turns it back on. For COM, the stored port and speed go
// to the engine before the task starts.
void TForm1::Button1Click()
{
    TBootLoaderEngine& engine = form2_->Engine();
    if (engine.PageError() || TaskRunning())
        return;
    engine.ClearBootArea();
    engine.CallType = PROG_DEVICE;
    const bool usb = Action("USBInterface1")->isChecked();
    engine.InterfaceType = usb ? USB_INTERFACE : COM_INTERFACE;
    busy_ = true;
    if (usb_->ScanActive())
        usb_->SetLockDeviceEnabled(false);
    if (!usb) {
        SelectStoredSettings();
        KeepDialogSettings();
        engine.ComPortNumber = PortOf(settings_.comPort);
        engine.ComSpeed = LoaderSettings::ComSpeedCode(settings_.maxSpeed);
    }
    Embed();
    StartTask();
}

// A check always uses COM with the stored port and speed, and leaves busy_ and USB locking
// untouched.
void TForm1::TestDevice1Click()
{
    TBootLoaderEngine& engine = form2_->Engine();
    if (TaskRunning())
        return;
    engine.CallType = CHECK_DEVICE;
    engine.InterfaceType = COM_INTERFACE;
    engine.ComPortNumber = PortOf(settings_.comPort);
    engine.ComSpeed = LoaderSettings::ComSpeedCode(settings_.maxSpeed);
    Embed();
    StartTask();
}

void TForm1::StartTask()
{
    form2_->StartTask();
}

void TForm1::EnableCommands(bool on)
{
    table_->Enable(OpenBtn, on);
    for (QMenu* menu : {fileMenu_, actionsMenu_, helpMenu_})
        menu->menuAction()->setEnabled(on);
}

// Places the progress form kProgressGap (5) pixels under the status bar, as wide as from the bar's
// left edge to the Download button's right edge. Memo and gauge stretch to that width, Cancel is
// centred, and the panel grows by the gap plus the form height. savedPanelHeight_ is what Detach
// restores.
void TForm1::Embed()
{
    TForm2& form = *form2_;
    QWidget* bar = table_->Control(DeviceBar);
    QWidget* button = table_->Control(Button1);
    QWidget* cancel = form.Control(TForm2::CancelBtn);
    savedPanelHeight_ = panel_->height();
    const int formHeight = form.height();
    form.setParent(panel_, Qt::Widget);
    const int width = button->geometry().right() - bar->x() + 1;
    form.setGeometry(bar->x(), bar->geometry().bottom() + 1 + kProgressGap, width, formHeight);
    if (QWidget* memo = form.Control(TForm2::Memo1)) {
        QPalette palette = memo->palette();
        // The memo takes the panel's background colour so it blends into the window.
        palette.setColor(QPalette::Base, panel_->palette().color(QPalette::Window));
        memo->setPalette(palette);
        memo->setGeometry(0, memo->y(), width, memo->height());
    }
    if (QWidget* gauge = form.Control(TForm2::CGauge1))
        gauge->setGeometry(0, gauge->y(), width, gauge->height());
    cancel->move((width - cancel->width()) / 2, cancel->y());
    panel_->setFixedHeight(savedPanelHeight_ + kProgressGap + formHeight);
    embedded_ = true;
    table_->Enable(Button1, false);
    EnableCommands(false);
}

// The form is hidden before reparenting and becomes a separate dialog again, with the memo's
// default palette and the panel's old height restored.
void TForm1::Detach()
{
    TForm2& form = *form2_;
    form.hide();
    form.setParent(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    if (QWidget* memo = form.Control(TForm2::Memo1))
        memo->setPalette(QPalette());
    panel_->setFixedHeight(savedPanelHeight_);
    embedded_ = false;
}

void TForm1::TaskEnd()
{
    TBootLoaderEngine& engine = form2_->Engine();
    const bool check = engine.CallType == CHECK_DEVICE;
    const bool ok = form2_->ModalResultOfTask() == ui::IDOK;
    // The message depends on whether the task was a check or a download, and on the progress
    // form's result.
    if (!check)
        ui::MessageBox(ok ? "Download completed." : "Download not completed.", "Message",
                       ok ? ui::MsgIcon::Information : ui::MsgIcon::Warning);
    else
        ui::MessageBox(ok ? "Device detected." : "Device not detected.", "Message",
                       ok ? ui::MsgIcon::Information : ui::MsgIcon::Warning);
    // Only a download affects busy_. After success it stays up until the timer fires; after
    // failure it drops at once and locking returns.
    if (engine.CallType == PROG_DEVICE) {
        if (ok) {
            // The device restarts from its new firmware: neither taken again nor reported
            // as gone for a while.
            timers_->Start(kEnableNotificationTimer, kEnableNotificationMs, [this] { EnableNotificationTimerTimer(); });
        } else {
            busy_ = false;
            if (usb_->ScanActive())
                usb_->SetLockDeviceEnabled(true);
        }
    }
    engine.CallType = NO_TASK;
    Detach();
    // The Download button is enabled again only when a file is loaded.
    table_->Enable(Button1, !fileName_.empty());
    EnableCommands(true);
    Refresh();
}

// Fires once: it clears busy_, restores locking and kills its own timer.
void TForm1::EnableNotificationTimerTimer()
{
    busy_ = false;
    if (usb_->ScanActive())
        usb_->SetLockDeviceEnabled(true);
    timers_->Kill(kEnableNotificationTimer);
}

void TForm1::Modifycommunicationparameters1Click()
{
    EditSettings();
    Action("Modifycommunicationparameters1")->setChecked(true);
    Action("TestDevice1")->setEnabled(true);
    Refresh();
}

// IDOK selects USB; IDABORT releases the device and falls back to COM; any other result leaves the
// menu as it is.
void TForm1::USBInterface1Click()
{
    const int result = Modal(*form3_);
    if (result == ui::IDOK) {
        Action("USBInterface1")->setChecked(true);
        Action("TestDevice1")->setEnabled(false);
    } else if (result == ui::IDABORT) {
        if (usb_->ScanActive())
            usb_->unlockDevice();
        Action("Modifycommunicationparameters1")->setChecked(true);
        Action("USBInterface1")->setEnabled(false);
        Action("TestDevice1")->setEnabled(true);
    }
    Refresh();
}

void TForm1::DeviceChanged(bool connected)
{
    if (connected) {
        if (!usb_->ScanActive())
            return;
        // A boot info of "0" leaves the label's previous text. The question box is centred over
        // the window when the window is shown.
        if (usb_->IsDeviceLocked()) {
            form3_->SetText(TForm3::TypeLabel, TBootLoaderEngine::getPidString(usb_->getDeviceOVPid()));
            const std::string info = usb_->getDeviceBootInfo();
            if (info != "0")
                form3_->SetText(TForm3::InfoLabel, info);
            if (isVisible())
                form3_->move(geometry().center() - form3_->rect().center());
            // The device may have left while the question was open.
            if (Modal(*form3_) == ui::IDOK && usb_->IsDeviceLocked()) {
                Action("USBInterface1")->setEnabled(true);
                Action("USBInterface1")->setChecked(true);
                Action("TestDevice1")->setEnabled(false);
            } else {
                usb_->unlockDevice();
                Action("Modifycommunicationparameters1")->setChecked(true);
                Action("USBInterface1")->setEnabled(false);
                Action("TestDevice1")->setEnabled(true);
            }
        }
    } else {
        // The warning appears only when USB was selected and no download or restart holds busy_.
        // The menu falls back to COM in every case.
        if (Action("USBInterface1")->isChecked() && !busy_)
            ui::MessageBox("USB Device selected for firmware upgrade has been disconnected.", "Message",
                           ui::MsgIcon::Warning);
        Action("Modifycommunicationparameters1")->setChecked(true);
        Action("USBInterface1")->setEnabled(false);
        Action("TestDevice1")->setEnabled(true);
    }
    Refresh();
}

// Settings are written first. Scanning is stopped with the menu set back to COM, and the restart
// timer is killed.
void TForm1::Closing()
{
    settings_.Write();
    if (usb_->ScanActive()) {
        Action("USBInterface1")->setChecked(false);
        Action("Modifycommunicationparameters1")->setChecked(true);
        usb_->SetScanActive(false);
    }
    timers_->Kill(kEnableNotificationTimer);
}

} // namespace LoaderGui
