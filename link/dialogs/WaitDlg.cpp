/*
 * Runs the small modeless wait window for a configuration read or write, and wraps it as
 * IWaitProgress for the transfer engine. WaitDialogProgress shows the window on construction and
 * closes it by destroying it. SetRange and Step move the progress bar and repaint at once, because
 * the caller keeps the event loop busy. CreateWaitDialogProgress falls back to an object that does
 * nothing when no QApplication is running.
 */
#include "link/dialogs/WaitDlg.h"

#include "link/WaitProgress.h"

#include <QApplication>
#include <QProgressBar>
#include <QScreen>

namespace {

using ui::ControlKind;
using ui::ControlSpec;

constexpr ControlSpec kControls[] = {
    {CWaitDlg::kText, ControlKind::Static, "", 10, 8, 200, 10},
    {CWaitDlg::kProgress, ControlKind::Progress, "", 10, 24, 200, 10},
};

constexpr ui::DialogTemplate kTemplate{CWaitDlg::IDD, "", 220, 42, kControls};

// The window is shown and painted in the constructor so it is visible before the caller starts its
// blocking work; it goes away when this object is destroyed.
class WaitDialogProgress final : public IWaitProgress {
public:
    explicit WaitDialogProgress(int kind) : dialog(kind)
    {
        dialog.show();
        dialog.repaint();
    }
    void SetRange(int low, int high, int step) override { dialog.SetRange(low, high, step); }
    void Step() override { dialog.Step(); }

private:
    CWaitDlg dialog;
};

class SilentProgress final : public IWaitProgress {
public:
    void SetRange(int, int, int) override {}
    void Step() override {}
};

} // namespace

const ui::DialogTemplate& CWaitDlg::Template()
{
    return kTemplate;
}

// Any kind other than kWaitReading gets the writing text.
CWaitDlg::CWaitDlg(int kind, QWidget* parent)
    : TableDialog(kTemplate, parent),
      kind(kind),
      text(kind == kWaitReading ? "Reading configuration. Please wait ......"
                                : "Writing configuration. Please wait ......")
{
    // Modeless, so the caller can go on working while it is shown; topmost, so other windows do
    // not cover it.
    setModal(false);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

bool CWaitDlg::OnInitDialog()
{
    SetCaption(kind == kWaitReading ? "Read Configuration" : "Send Configuration");
    // Centred on the primary screen's available area; without a screen it stays where it was
    // placed.
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    ShowData();
    return true;
}

void CWaitDlg::ShowData()
{
    SetText(kText, text);
    // The caller blocks the event loop while it reads: paint now, without dispatching
    // events that could run other handlers in the middle of the read.
    if (isVisible())
        repaint();
}

// The step is kept for later Step calls; the bar restarts at low.
void CWaitDlg::SetRange(int low, int high, int newStep)
{
    if (auto* bar = ControlAs<QProgressBar>(kProgress)) {
        bar->setRange(low, high);
        bar->setValue(low);
    }
    step = newStep;
    ShowData();
}

// Example: range 0 to 100, step 30, value 90 gives 120, which exceeds 100, so the bar wraps to 0 +
// 20 = 20.
void CWaitDlg::Step()
{
    if (auto* bar = ControlAs<QProgressBar>(kProgress)) {
        int next = bar->value() + step;
        // Past the end the bar starts over, as a stepped progress control does.
        if (next > bar->maximum())
            next = bar->minimum() + (next - bar->maximum());
        bar->setValue(next);
    }
    ShowData();
}

// Returns 0 when the dialog has no progress control.
int CWaitDlg::GetPosition() const
{
    const auto* bar = ControlAs<QProgressBar>(kProgress);
    return bar ? bar->value() : 0;
}

std::unique_ptr<IWaitProgress> CreateWaitDialogProgress(int kind)
{
    // Without an application (a tool without windows) there is nothing to show.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return std::make_unique<SilentProgress>();
    return std::make_unique<WaitDialogProgress>(kind);
}
