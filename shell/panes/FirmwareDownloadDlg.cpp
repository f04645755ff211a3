/*
 * A docked pane that picks a HEX file and flashes it through a CDownloader engine on the
 * document's serial port, with one start/abort button whose icon follows the state. Start builds
 * the engine from the path, closes the document's port, registers the pane for reports and begins.
 * The engine's reports come on other threads, and PostForTask wraps each so it runs on the UI
 * thread only while the pane lives and the task counter still matches. EndTask raises the counter,
 * destroys the engine and resets the controls, and the end and abort reports then reopen the port.
 * m_running turns true with the first SetRange report and decides whether an abort asks first.
 */
#include "shell/panes/FirmwareDownloadDlg.h"

#include "model/document/TVCConfigDoc.h"
#include "ui/MessageBox.h"
#include "ui/UiThread.h"

#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>

#include <algorithm>
#include <array>

namespace {

using Kind = ui::ControlKind;

// Pixels, as the pane lays itself out on every size change.
constexpr ui::ControlSpec kControls[] = {
    {CFirmwareDownloadDlg::kPath, Kind::Edit, "", 5, 5, 345, 25},
    {CFirmwareDownloadDlg::kBrowse, Kind::Button, " ... ", 355, 5, 40, 25},
    {CFirmwareDownloadDlg::kProgress, Kind::Progress, "", 5, 35, 345, 20},
    {CFirmwareDownloadDlg::kStartAbort, Kind::Button, "", 355, 35, 40, 25, 0, "system-software-update"},
    {CFirmwareDownloadDlg::kStatus, Kind::Static, "", 5, 60, 345, 20},
};

constexpr ui::DialogTemplate kTemplate{CFirmwareDownloadDlg::IDD, "", 400, 85, kControls, ui::Units::Pixels};

std::string ChooseHexFile(QWidget* parent)
{
    QFileDialog dialog(parent, QString(), QString(), "HEX Files (*.hex)");
    dialog.setDefaultSuffix("hex");
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Cancelling, or choosing no file, gives "", which OnBrowse treats as no choice.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return QFile::encodeName(dialog.selectedFiles().first()).toStdString();
}

// The progress bar takes the classic 16-bit range.
int Clamp16(unsigned value)
{
    // Values above 0xFFFF are capped, e.g. 70000 shows as 65535 while 1000 passes unchanged.
    return static_cast<int>(std::min(value, 0xFFFFu));
}

} // namespace

const ui::DialogTemplate& CFirmwareDownloadDlg::Template()
{
    return kTemplate;
}

CFirmwareDownloadDlg::CFirmwareDownloadDlg(QWidget* parent)
    : CChildPane(kTemplate, parent), m_chooseFile(ChooseHexFile)
{
    Connect(kBrowse, ui::ControlEvent::Clicked, [this] { OnBrowse(); });
    Connect(kPath, ui::ControlEvent::TextChanged, [this] { OnPathChanged(); });
    Connect(kStartAbort, ui::ControlEvent::Clicked, [this] { OnStartAbort(); });
}

CFirmwareDownloadDlg::~CFirmwareDownloadDlg()
{
    // The engine's destruction stops and joins its workers; what they queued is dropped.
    if (m_engine) {
        // Unregistered first, so the engine's shutdown reports nothing to this pane.
        m_engine->UnRegisterNotify();
        m_engine.reset();
    }
    // Expires the weak pointers held by posted calls, so any still queued do nothing.
    m_alive.reset();
}

bool CFirmwareDownloadDlg::OnInitDialog()
{
    if (auto* path = ControlAs<QLineEdit>(kPath))
        path->clear();
    // Start stays disabled until the path edit holds text.
    Enable(kStartAbort, false);
    SetIcon(kIconStart);
    return true;
}

void CFirmwareDownloadDlg::ClosePane()
{
    ClosePaneWithId();
}

void CFirmwareDownloadDlg::Layout(const QSize& size)
{
    const int r = size.width();
    const std::array<std::pair<int, QRect>, 5> places {{
        {kPath, QRect(QPoint(5, 5), QPoint(r - 50, 30))},
        {kBrowse, QRect(QPoint(r - 45, 5), QPoint(r - 5, 30))},
        {kProgress, QRect(QPoint(5, 35), QPoint(r - 50, 55))},
        {kStartAbort, QRect(QPoint(r - 45, 35), QPoint(r - 5, 60))},
        {kStatus, QRect(QPoint(5, 60), QPoint(r - 50, 80))},
    }};
    // At width 400 this reproduces the template: path 5..350, buttons 355..395; wider panes
    // stretch the path, progress and status.
    for (const auto& [id, place] : places)
        if (QWidget* control = Control(id))
            control->setGeometry(place);
}

int CFirmwareDownloadDlg::StartDownload(const std::string& path)
{
    EnsureInitialised();
    // A download already under way leaves everything as it is and reports 0.
    if (m_engine)
        return 0;
    if (auto* edit = ControlAs<QLineEdit>(kPath))
        edit->setText(QFile::decodeName(QByteArray::fromStdString(path)));
    Enable(kBrowse, false);
    // A file sent by another installation is never flashed unasked.
    const std::string question = "A firmware file was received from the remote installation:\n" + path
                                 + "\n\nProgram it into the device now?";
    // Any answer but Yes declines.
    if (ui::ShowMessage({question, "Attention", ui::MsgIcon::Question, ui::MsgButtons::YesNo, {}, nullptr, ui::IDNO}) !=
        ui::IDYES) {
        Enable(kBrowse, true);
        // Declining restores browse and sets the start button from the path now shown.
        OnPathChanged();
        return 0;
    }
    OnStartAbort();
    // Start can return without an engine, e.g. for an empty path, so the result comes from
    // m_engine.
    return m_engine ? 1 : 0;
}

void CFirmwareDownloadDlg::OnBrowse()
{
    const std::string chosen = m_chooseFile ? m_chooseFile(this) : std::string();
    if (chosen.empty())
        return;
    if (auto* edit = ControlAs<QLineEdit>(kPath))
        edit->setText(QFile::decodeName(QByteArray::fromStdString(chosen)));
    Enable(kStartAbort, true);
}

void CFirmwareDownloadDlg::OnPathChanged()
{
    const auto* edit = ControlAs<QLineEdit>(kPath);
    Enable(kStartAbort, edit && !edit->text().isEmpty());
}

void CFirmwareDownloadDlg::OnStartAbort()
{
    if (!m_engine) {
        Start();
        return;
    }
    // The question is asked only once reports have begun; before the first SetRange an abort goes
    // through at once.
    if (m_running
        && ui::MessageBox("Are you sure to abort downaloding", "Attention", ui::MsgIcon::Warning,
                          ui::MsgButtons::OkCancel)
               != ui::IDOK)
        return;
    // The task may have ended while the box was up; its end is then on its way.
    if (m_engine)
        m_engine->Abort();
}

void CFirmwareDownloadDlg::Start()
{
    const auto* edit = ControlAs<QLineEdit>(kPath);
    const QByteArray name = edit ? QFile::encodeName(edit->text()) : QByteArray();
    if (name.isEmpty())
        return;
    // The path and the empty name that ends the list. A path longer than the library takes
    // goes whole, so that the library refuses it rather than loading a cut name.
    std::string path = name.toStdString();
    std::string end;
    std::array<char*, 2> list {path.data(), end.data()};

    CSerialPort* port = g_pDocument ? &g_pDocument->serialPort : nullptr;
    // Raised before the engine exists, so reports still queued from an earlier engine no longer
    // match.
    ++m_task;
    // Port number 0 when there is no document.
    m_engine = std::make_unique<CDownloader>(list.data(), port ? port->GetPortNumber() : 0);
    // The engine opens the port itself.
    if (port)
        port->Close();
    // Registered before Download, so the first reports reach the pane.
    m_engine->RegisterNotify(this);
    m_engine->Download();
    // The start/abort button stays enabled and now shows the abort face.
    Enable(kPath, false);
    Enable(kBrowse, false);
    SetIcon(kIconAbort);
}

void CFirmwareDownloadDlg::EndTask()
{
    // Reports still queued for this engine are dropped from now on.
    ++m_task;
    m_engine.reset();
    // The next abort no longer asks first.
    m_running = false;
    if (auto* bar = ControlAs<QProgressBar>(kProgress))
        bar->reset();
    Enable(kPath, true);
    Enable(kBrowse, true);
    SetIcon(kIconStart);
}

void CFirmwareDownloadDlg::SetIcon(int icon)
{
    m_icon = icon;
    SetPicture(kStartAbort, icon == kIconAbort ? "process-stop" : "system-software-update");
}

void CFirmwareDownloadDlg::SetStatus(const std::string& text)
{
    m_status = text;
    SetText(kStatus, text);
}

void CFirmwareDownloadDlg::PostForTask(std::function<void()> call, bool opensBox)
{
    // The pane's life and the task number are captured at post time and checked at run time: a
    // call posted for task 3 is dropped once EndTask has raised the counter to 4, and this is used
    // only while alive still locks.
    auto forTask = [alive = std::weak_ptr<bool>(m_alive), task = m_task.load(), this, call = std::move(call)] {
        if (alive.lock() && task == m_task)
            call();
    };
    if (opensBox)
        ui::PostOutsideModal(std::move(forTask));
    else
        ui::PostToUi(std::move(forTask));
}

void CFirmwareDownloadDlg::NotifyError(char* text)
{
    // The task stays: the user ends it with the button.
    PostForTask([this, shown = std::string(text)] { SetStatus(shown); });
}

void CFirmwareDownloadDlg::NotifyMessage(char* text)
{
    PostForTask([this, shown = std::string(text)] { SetStatus(shown); });
}

void CFirmwareDownloadDlg::SetRange(unsigned low, unsigned high)
{
    PostForTask([this, low, high] {
        if (auto* bar = ControlAs<QProgressBar>(kProgress)) {
            bar->setRange(Clamp16(low), Clamp16(high));
            bar->setValue(Clamp16(low));
        }
        // The first range report marks the task running, which turns on the abort question.
        m_running = true;
    });
}

void CFirmwareDownloadDlg::StepIt(unsigned position)
{
    PostForTask([this, position] {
        if (auto* bar = ControlAs<QProgressBar>(kProgress))
            bar->setValue(Clamp16(position));
    });
}

void CFirmwareDownloadDlg::NotifyEndDownload(int success)
{
    // Posted as opening a box, so it waits until no other box or dialog is open.
    PostForTask([this, success] {
        // Given up before the box, so that nothing of the task is left while it shows.
        EndTask();
        if (success)
            ui::MessageBox("Device successfully programmed ...\nNow Reset the Device, Please", "Message",
                           ui::MsgIcon::Warning);
        else
            ui::MessageBox("Error programming Device ...", "Error", ui::MsgIcon::Error);
        // The port is reopened with its own settings only after the box has closed.
        if (g_pDocument)
            g_pDocument->serialPort.Reopen(g_pDocument->serialPort.GetSettings());
    }, true);
}

void CFirmwareDownloadDlg::NotifyAborted()
{
    PostForTask([this] {
        // Set before EndTask, which leaves the status text and resets only the progress bar and
        // buttons.
        SetStatus("Operation aborted by the user....");
        EndTask();
        if (g_pDocument)
            g_pDocument->serialPort.Reopen(g_pDocument->serialPort.GetSettings());
    });
}
