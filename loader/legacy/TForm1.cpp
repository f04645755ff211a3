/*
 * Builds the older loader's main window from a four-control template, with a toolbar and menus
 * added on top, and runs each task through the TForm2 progress dialog, which owns the boot-loader
 * engine and its serial port. A click opens a COM port chosen by the stored port index, sets the
 * engine's CallType and speed code, and runs the dialog modally. It then puts CallType back to
 * NO_TASK and writes the outcome to the status bar. Refresh keeps the file bar, the device bar and
 * the Program button in step with the opened file. The settings are written back when the window
 * is destroyed.
 */
#include "loader/legacy/TForm1.h"

#include "loader/engine/BootLoaderEngine.h"
#include "loader/gui/TForm4.h"
#include "loader/legacy/TAboutBox.h"
#include "loader/legacy/TForm2.h"
#include "ui/MessageBox.h"
#include "ui/qt/ControlTable.h"

#include <QAction>
#include <QFrame>
#include <QMenu>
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

// lastPort is the same bound OpenSelectedPort uses, so the ports tried run from COM1 to COM5.
constexpr LoaderGui::TMainForm::Profile kProfile {
    .panel = kTemplate,
    .flags = Qt::Window,
    .lastPort = TForm1::kLastPort,
    .autoPortSelectable = true,
    .withUsb = false,
    .clearBootAreaAtOpen = true,
};

constexpr const char* kNoFile = "No file open. Open a file and then program the device.";
constexpr const char* kReady = "Ready to start programming session";

} // namespace

const ui::DialogTemplate& TForm1::Template()
{
    return kTemplate;
}

TForm1::TForm1(QWidget* parent)
    : TMainForm(kProfile, std::make_unique<TAboutBox>(), parent), tools_(new QToolBar(this))
{
    // Index 0 puts the toolbar above the panel built from kTemplate.
    layout_->insertWidget(0, tools_);
    for (int bar : {FileBar, DeviceBar, StatusBar})
        if (auto* frame = qobject_cast<QFrame*>(table_->Control(bar)))
            frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    QAction* open = tools_->addAction(style()->standardIcon(QStyle::SP_DialogOpenButton), "Open");
    open->setObjectName("OpenBtn");
    open->setToolTip("Open a file");
    connect(open, &QAction::triggered, this, [this] { OpenClick(); });

    // form2_ must exist before Refresh below, because Refresh reads the target product name from
    // form2_'s engine.
    form2_ = std::make_unique<TForm2>();

    BuildMenu();
    // The advanced entry is added with no handler and stays hidden.
    Action("AdvancedProgram1")->setVisible(false);
    Refresh(kNoFile);
}

TForm1::~TForm1()
{
    // The settings are saved only here, so changes made during the session persist when the window
    // is destroyed.
    settings_.Write();
}

void TForm1::BuildMenu()
{
    QMenu* file = AddMenu("File1", "&File");
    AddAction(file, "Open1", "&Open", [this] { OpenClick(); });
    AddAction(file, "Exit1", "&Exit", [this] { close(); });
    QMenu* actions = AddMenu("Actions1", "&Actions");
    FollowButton1(actions, "ProgramDevice1");
    AddAction(actions, "CommunicationSettings1", "Communication &Settings", [this] { SettingsClick(); });
    AddAction(actions, "CheckDevice1", "&Check Device", [this] { CheckDeviceClick(); });
    AddAction(actions, "ProgramDevice1", "&Program Device", [this] { Button1Click(); });
    AddAction(actions, "AdvancedProgram1", "&Advanced Program (Boot and User area) ", nullptr);
    QMenu* help = AddMenu("Help1", "&Help");
    AddAction(help, "Help2", "&Help", [this] { ShowHelp(); });
    AddAction(help, "About1", "&About", [this] { ShowAbout(); });
}

LoaderGui::TProgressForm& TForm1::Progress() const
{
    return *form2_;
}

// With no file, the file bar shows "none" and Program is disabled. An empty status leaves the
// status bar as it was. The window repaints only when visible, so the call made during
// construction paints nothing.
void TForm1::Refresh(const std::string& status)
{
    if (fileName_.empty()) {
        table_->SetText(FileBar, "File: none");
        table_->Enable(Button1, false);
    } else {
        table_->SetText(FileBar, "File: " + fileName_);
        table_->Enable(Button1, true);
    }
    table_->SetText(DeviceBar, "Target device: " + form2_->Engine().GetFileProductName());
    if (!status.empty())
        table_->SetText(StatusBar, "Status: " + status);
    if (isVisible())
        repaint();
}

void TForm1::FileOpened(bool loaded)
{
    Refresh(loaded ? kReady : kNoFile);
}

// The number follows the first three characters of the port name, so "COM4" gives 4.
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

// Index 0 means any port: an open port is kept, otherwise COM1 to COM5 are tried in turn until one
// opens. For example, with nothing open and COM1 and COM2 failing, the loop stops after COM3
// opens. Index 1 to 5 keeps or opens that one port, and any other index fails. On failure the port
// is closed and error 5 is reported through the progress form.
bool TForm1::OpenSelectedPort()
{
    const int index = SettingsForm().PortIndex();
    bool ok = false;
    if (index == 0) {
        ok = OpenPort() != 0;
        for (int n = 1; !ok && n <= kLastPort; ++n)
            ok = OpenOne(n);
    } else if (index >= 1 && index <= kLastPort) {
        // The || short-circuits, so OpenOne is skipped when that port is already the open one.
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
    // A page error in the loaded image stops the run before any port is touched.
    if (engine.PageError())
        return;
    SelectStoredSettings();
    if (!OpenSelectedPort())
        return;
    // The dialog settings are kept only after a port has opened.
    KeepDialogSettings();
    // The progress dialog runs the task that CallType names. The task is set just before the run
    // and cleared afterwards, so a later run never inherits it.
    engine.CallType = PROG_DEVICE;
    engine.ComSpeed = LoaderSettings::ComSpeedCode(settings_.maxSpeed);
    const int result = form2_->RunTask(*this);
    engine.CallType = NO_TASK;
    // Only IDOK counts as success. Among failures, ResultCode separates a user abort from the
    // other failures.
    if (result == ui::IDOK)
        Refresh("Device upgraded. Ready for a new programming session.");
    else if (form2_->ResultCode() == ABORT_USER)
        Refresh("Session aborted. Ready for a new programming session");
    else
        Refresh(kReady);
}

// Unlike Program, this does not reselect the stored settings or check for page errors; it uses the
// settings as they stand.
void TForm1::CheckDeviceClick()
{
    if (!OpenSelectedPort())
        return;
    TBootLoaderEngine& engine = form2_->Engine();
    engine.CallType = CHECK_DEVICE;
    engine.ComSpeed = LoaderSettings::ComSpeedCode(settings_.maxSpeed);
    const int result = form2_->RunTask(*this);
    engine.CallType = NO_TASK;
    if (result == ui::IDOK)
        ui::MessageBox("Device detected.", "", ui::MsgIcon::None, ui::MsgButtons::Ok);
    else
        ui::MessageBox("Device not detected.", "Warning", ui::MsgIcon::Warning);
}

void TForm1::SettingsClick()
{
    EditSettings();
}

} // namespace Brenvik
