/*
 * Shows the boot loader engine's events while a task runs: the form owns the engine and is its
 * event sink, putting status text in the memo, percentages on the gauge, errors in an error box
 * and questions in a Yes/No box, and sending state and protocol traces to the log form when one is
 * given. The gauge and Cancel share one place, and the visible one decides whether a task can be
 * stopped.
 */
#include "loader/gui/TProgressForm.h"

#include "loader/engine/LoaderErrors.h"
#include "loader/gui/TForm6.h"
#include "ui/MessageBox.h"
#include "ui/qt/QtWindowTimer.h"

#include <QProgressBar>

namespace LoaderGui {

using namespace BootLoaderEngineNamespace;

TProgressForm::TProgressForm(const ui::DialogTemplate& dialog, const char* gaugeColour, TForm6* log, QWidget* parent)
    : TableDialog(dialog, parent), log_(log), timer_(new ui::qt::QtWindowTimer(this))
{
    // With CustomizeWindowHint only the hints listed are shown, so the title bar has no close
    // button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    engineTimers_ = std::make_unique<EngineTimers>(engine_, *timer_);
    engine_.SetEvents(this);
    if (auto* gauge = ControlAs<QProgressBar>(CGauge1)) {
        gauge->setRange(0, 100);
        gauge->setStyleSheet(QString("QProgressBar::chunk { background: %1; }").arg(gaugeColour));
    }
}

TProgressForm::~TProgressForm()
{
    // Unregisters before the members are destroyed, so the engine makes no calls into a form that
    // is going away.
    engine_.SetEvents(nullptr);
}

void TProgressForm::ShowCancel()
{
    Show(CGauge1, false);
    Show(CancelBtn, true);
}

void TProgressForm::CancelTask()
{
    // A press counts only while Cancel is showing; once the download starts, the gauge replaces it
    // and the task can no longer be stopped from here.
    if (IsVisible(CancelBtn))
        engine_.StopTask();
}

void TProgressForm::OnControlEvent(int id, ui::ControlEvent event)
{
    if (id == CancelBtn && event == ui::ControlEvent::Clicked) {
        CancelTask();
        return;
    }
    TableDialog::OnControlEvent(id, event);
}

void TProgressForm::OnShowMessage(const std::string& msg, int msgType)
{
    // Memo and caption changes fall through to the repaint below; log traces and unknown types
    // return early, since they leave this dialog unchanged.
    switch (msgType) {
    case MSG_STATUS: SetText(Memo1, msg); break;
    case MSG_APPEND: SetText(Memo1, GetText(Memo1) + "\r\n" + msg); break;
    case MSG_CAPTION: SetCaption(msg); break;
    case MSG_STATE:
        if (log_)
            log_->AddState(msg);
        return;
    case MSG_PROTOCOL:
        if (log_)
            log_->AddProtocol(msg);
        return;
    default: return;
    }
    // Messages come during long engine work: paint now, not when the loop turns.
    if (isVisible())
        repaint();
}

void TProgressForm::OnGaugeUpdate(int percentage)
{
    if (auto* gauge = ControlAs<QProgressBar>(CGauge1)) {
        gauge->setValue(percentage);
        if (gauge->isVisible())
            gauge->repaint();
    }
}

void TProgressForm::OnDownloadStarted()
{
    Show(CancelBtn, false);
    Show(CGauge1, true);
    if (QWidget* gauge = Control(CGauge1); gauge && gauge->isVisible())
        gauge->repaint();
}

void TProgressForm::OnError(int code)
{
    ShowErrorBox(code, engine_.ErrorDescription());
}

bool TProgressForm::OnQuestion(const std::string& text)
{
    return ui::MessageBox(text, "Warning", ui::MsgIcon::Warning, ui::MsgButtons::YesNo) == ui::IDYES;
}

} // namespace LoaderGui
