/*
 * A terminal that shows what the reader sends on the document's serial port. A worker thread polls
 * the port in 50 ms slices, writes any command the Test Mode box queued, and posts each received
 * byte to the user-interface thread. There, OnByte builds the current line, which becomes a list
 * row when it reaches kMaxRowBytes or when the burst timer runs out. The stop flag, the mutex and
 * m_wake let StopWorker wake and join the worker; closing joins it before the last write to the
 * port.
 */
#include "link/dialogs/ReaderTerminalDlg.h"

#include "link/SerialSettings.h"
#include "model/document/TVCConfigDoc.h"
#include "model/items/CharNames.h"
#include "model/readers/ReaderModel.h"
#include "platform/SerialDevice.h"
#include "ui/MessageBox.h"
#include "ui/qt/ListView.h"
#include "ui/qt/QtWindowTimer.h"
#include "ui/UiThread.h"

#include <QFont>
#include <QLabel>
#include <QStyle>

#include <chrono>
#include <cstdio>

namespace {

using Kind = ui::ControlKind;

// Laid out as Layout places the controls at this size. The labels and buttons take the
// dialogs' usual font; only the bytes the reader sends show in a fixed-pitch font, whose
// columns line up (TerminalFont).
constexpr ui::ControlSpec kControls[] = {
    {CReaderTerminalDlg::kBitmap, Kind::Picture, "", 7, 6, 40, 40, 0, "utilities-terminal"},
    {CReaderTerminalDlg::kList, Kind::ListView, "", 57, 6, 278, 177},
    {CReaderTerminalDlg::kStatus, Kind::Static, "", 57, 188, 278, 11},
    {CReaderTerminalDlg::kTestMode, Kind::Check, "Test Mode ON", 57, 205, 113, 11},
    {CReaderTerminalDlg::kClear, Kind::Button, "Clear", 233, 205, 51, 14, ui::style::Default},
    {CReaderTerminalDlg::kClose, Kind::Button, "Close", 290, 205, 45, 14},
};

constexpr ui::DialogTemplate kTemplate{CReaderTerminalDlg::IDD, "Reader Terminal", 341, 225, kControls};

// How long the worker waits for bytes before it looks at the stop flag again.
constexpr int kReadSliceMs = 50;
// How long it rests while the port is closed or failed.
constexpr int kIdleMs = 200;

// Null without a document, so both helpers work before a document exists.
const CReaderModel* CurrentModel()
{
    return g_pDocument ? g_pDocument->currentModel : nullptr;
}

bool IsTestModeReader()
{
    const CReaderModel* model = CurrentModel();
    return model && model->readerType == CReaderTerminalDlg::kTestModeType;
}

} // namespace

const ui::DialogTemplate& CReaderTerminalDlg::Template()
{
    return kTemplate;
}

// The TypeWriter hint and fixed pitch let a fixed-pitch substitute be used where Courier is
// missing.
void CReaderTerminalDlg::UseTerminalFont(ui::qt::ControlTable& dialog)
{
    if (QWidget* list = dialog.Control(kList)) {
        QFont font(QStringLiteral("Courier"), 10);
        font.setStyleHint(QFont::TypeWriter);
        font.setFixedPitch(true);
        list->setFont(font);
    }
}

CReaderTerminalDlg::CReaderTerminalDlg(QWidget* parent) : TableDialog(kTemplate, parent)
{
    UseTerminalFont(*this);
    // The dialog sizes freely; its controls follow the size (Layout).
    const QSize start = size();
    // The template's size becomes the minimum; the maximum is lifted so the dialog can grow.
    setMinimumSize(start);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    Connect(kClear, ui::ControlEvent::Clicked, [this] {
        if (ui::IListRows* rows = ListRows(kList))
            rows->DeleteAll();
        // The row counter restarts, so the next row is inserted at the top.
        m_rows = 0;
    });
    Connect(kTestMode, ui::ControlEvent::Clicked, [this] { OnTestMode(); });
}

CReaderTerminalDlg::~CReaderTerminalDlg()
{
    StopWorker();
}

std::string CReaderTerminalDlg::StatusText(const CSerialPort& port)
{
    char text[128];
    std::snprintf(text, sizeof text, "COM: %d,%ld,%s,%d,%s,%d", port.GetPortNumber(),
                  static_cast<long>(port.GetBaud()), ParityLetter(port.GetParity()), port.GetDataBits(),
                  StopBitsText(port.GetStopBits()), port.GetTimeout());
    return text;
}

bool CReaderTerminalDlg::OnInitDialog()
{
    // A timer set before this call is used as it is; only otherwise does the dialog create and own
    // one.
    if (!m_timers) {
        m_ownTimers = std::make_unique<ui::qt::QtWindowTimer>(this);
        m_timers = m_ownTimers.get();
    }
    if (g_pDocument)
        SetText(kStatus, StatusText(g_pDocument->serialPort));
    if (auto* list = ControlAs<ui::qt::ListView>(kList)) {
        list->InsertColumn(0, "Code", 0);
        list->InsertColumn(1, "", 0);
        // The columns keep 4 and 1 shares of 5 as the list resizes.
        list->KeepColumnShares({4, 1}, 5);
        // White on black, the rows on the list's own background.
        list->SetListColours(0xFFFFFF, 0x000000);
    }
    {
        std::lock_guard lock(m_mutex);
        m_pendingText.clear();
    }
    // Cleared before the worker starts, so no earlier command is sent.
    m_pending = false;
    m_stop = false;
    m_worker = std::thread([this] { ReaderThread(); });
    return true;
}

void CReaderTerminalDlg::ReaderThread()
{
    // A weak copy taken on the worker; a posted byte is dropped once m_alive has gone with the
    // dialog.
    std::weak_ptr<int> alive = m_alive;
    bool failed = false;
    while (!m_stop) {
        CSerialPort* port = g_pDocument ? &g_pDocument->serialPort : nullptr;
        // Once a read fails, the loop only rests until the stop flag is set.
        if (!port || !port->IsOpen() || failed) {
            WaitForStop(kIdleMs);
            continue;
        }
        // The exchange clears the flag as it reads it, so each queued command is written once; two
        // clicks before a write send only the later text.
        if (m_pending.exchange(false)) {
            std::string command;
            {
                std::lock_guard lock(m_mutex);
                command = m_pendingText;
            }
            port->Write(command);
        }
        // Returning to the top every 50 ms keeps the stop flag and pending commands checked while
        // the reader is silent.
        if (!port->WaitForInput(kReadSliceMs))
            continue;
        std::uint8_t byte = 0;
        const int got = port->TryReadByte(byte);
        if (got < 0) {
            // An unplugged reader fails every read: say so once, then rest until closed.
            failed = true;
            ui::MessageBox(std::string(platform::kReadFailureText), "Error", ui::MsgIcon::Error);
            continue;
        }
        // A read that gave no byte and the byte 0xFF are dropped.
        if (got == 0 || byte == 0xFF)
            continue;
        ui::PostToUi([this, alive, byte] {
            if (alive.lock())
                OnByte(byte);
        });
    }
}

void CReaderTerminalDlg::WaitForStop(int ms)
{
    std::unique_lock lock(m_mutex);
    // The predicate returns at once if the stop flag is already set; StopWorker sets it under the
    // same mutex, so its notify cannot be missed.
    m_wake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_stop.load(); });
}

void CReaderTerminalDlg::StopWorker()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    // Called from both OnClose and the destructor; the second call, or a dialog never initialised,
    // finds nothing to join.
    if (m_worker.joinable())
        m_worker.join();
}

void CReaderTerminalDlg::OnByte(std::uint8_t byte)
{
    // Bytes 33..126 show as their name and all others in brackets; for example, a carriage return
    // shows as "[", its name, "]".
    if (byte >= 33 && byte <= 126)
        m_line += GetCharName(byte);
    else {
        m_line += '[';
        m_line += GetCharName(byte);
        m_line += ']';
    }
    m_lastByte = byte;
    // A full row ends at once; otherwise each byte restarts the burst timer, so a row closes
    // kBurstMs after the last byte.
    if (++m_lineBytes >= kMaxRowBytes) {
        OnBurstEnd();
        return;
    }
    if (m_timers)
        m_timers->Start(kBurstTimer, kBurstMs, [this] { OnBurstEnd(); });
}

void CReaderTerminalDlg::OnBurstEnd()
{
    if (m_timers)
        m_timers->Kill(kBurstTimer);
    auto* list = ControlAs<ui::qt::ListView>(kList);
    if (list)
        list->SetFocusRow(list->InsertRow(m_rows, m_line));
    // The counter advances even without a list, keeping the insert position in step.
    ++m_rows;
    m_line.clear();
    m_lineBytes = 0;
}

void CReaderTerminalDlg::OnTestMode()
{
    {
        std::lock_guard lock(m_mutex);
        // The command follows the box's state after the click; the worker writes it.
        m_pendingText = GetCheck(kTestMode) ? "#+DStat1\r" : "#+DStat0\r";
    }
    m_pending = true;
}

void CReaderTerminalDlg::OnClose()
{
    // The worker ends before anyone else writes: the closing write never meets its read.
    StopWorker();
    // With the worker stopped, a test-mode reader is switched out of test mode before the dialog
    // ends.
    if (IsTestModeReader() && g_pDocument)
        g_pDocument->serialPort.Write("#+DStat0\r");
    EndDialog(ui::IDOK);
}

void CReaderTerminalDlg::showEvent(QShowEvent* event)
{
    TableDialog::showEvent(event);
    m_shown = true;
    // The Test Mode box is shown only for a reader of the test-mode type.
    Show(kTestMode, IsTestModeReader());
    Layout();
}

void CReaderTerminalDlg::resizeEvent(QResizeEvent* event)
{
    TableDialog::resizeEvent(event);
    // Layout is skipped before the first show; showEvent does the first layout.
    if (m_shown)
        Layout();
}

// Places controls in pixels from the right and bottom edges; for example, at 500x300 the list
// spans (100,10)-(490,225) and Close spans (410,265)-(490,290).
void CReaderTerminalDlg::Layout()
{
    const int r = width();
    const int b = height();
    const struct {
        int id;
        QRect place;
    } places[] = {
        {kList, QRect(QPoint(100, 10), QPoint(r - 10, b - 75))},
        {kStatus, QRect(QPoint(100, b - 65), QPoint(r - 10, b - 45))},
        {kClose, QRect(QPoint(r - 90, b - 35), QPoint(r - 10, b - 10))},
        {kClear, QRect(QPoint(r - 190, b - 35), QPoint(r - 100, b - 10))},
        {kTestMode, QRect(QPoint(100, b - 35), QPoint(300, b - 15))},
    };
    for (const auto& [id, place] : places)
        if (QWidget* control = Control(id))
            control->setGeometry(place);
}
