/*
 * Wraps a dialog template holding a log list and a progress bar into a child pane that appends log
 * lines and shows the bar only between StartProgress and EndProgress. m_progressShown is switched
 * before each relayout, so Layout gives the bar its strip only while the flag is on, and
 * CanClosePane refuses to close during that span.
 */
#include "shell/panes/OutputPane.h"

#include <QProgressBar>

#include <algorithm>

namespace {

using Kind = ui::ControlKind;

constexpr ui::ControlSpec kControls[] = {
    {COutputPane::kLog, Kind::ListBox, "", 3, 3, 217, 44},
    {COutputPane::kProgress, Kind::Progress, "", 3, 51, 217, 12, ui::style::Hidden},
};

constexpr ui::DialogTemplate kTemplate{COutputPane::IDD, "", 223, 66, kControls};

} // namespace

const ui::DialogTemplate& COutputPane::Template()
{
    return kTemplate;
}

COutputPane::COutputPane(QWidget* parent) : CChildPane(kTemplate, parent)
{
}

bool COutputPane::OnInitDialog()
{
    Clear();
    Show(kProgress, false);
    return true;
}

void COutputPane::ClosePane()
{
    ClosePaneWithId();
}

bool COutputPane::CanClosePane()
{
    return !m_progressShown;
}

void COutputPane::AddLine(const std::string& text)
{
    AddString(kLog, text);
}

void COutputPane::Clear()
{
    ResetContent(kLog);
}

void COutputPane::StartProgress(unsigned totalBytes)
{
    m_progressShown = true;
    Show(kProgress, true);
    if (auto* bar = ControlAs<QProgressBar>(kProgress)) {
        // The bar's range is an int, so files of any size fit in kilobytes; a file below one
        // kilobyte still gets a range, not the bar's busy animation.
        bar->setRange(0, static_cast<int>(std::max(1u, totalBytes / 1000)));
        bar->setValue(0);
    }
    Layout(size());
}

void COutputPane::SetProgress(unsigned bytes)
{
    // Byte counts past the total given to StartProgress stop at the bar's maximum rather than
    // overrunning it.
    if (auto* bar = ControlAs<QProgressBar>(kProgress))
        bar->setValue(std::min(bar->maximum(), static_cast<int>(bytes / 1000)));
}

void COutputPane::EndProgress()
{
    m_progressShown = false;
    Show(kProgress, false);
    Layout(size());
}

void COutputPane::Layout(const QSize& size)
{
    QWidget* log = Control(kLog);
    QWidget* progress = Control(kProgress);
    if (!log || !progress)
        return;
    const int w = size.width();
    const int h = size.height();
    // Example with h = 200: the bar takes y 175 to 195 and the log 5 to 170, leaving a five-pixel
    // gap between them.
    if (m_progressShown) {
        progress->setGeometry(5, h - 25, w - 10, 20);
        log->setGeometry(5, 5, w - 10, h - 35);
    } else {
        log->setGeometry(5, 5, w - 10, h - 10);
    }
}
