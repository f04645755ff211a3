#include "loader/gui/TForm2.h"

#include "loader/engine/LoaderErrors.h"
#include "loader/gui/TForm6.h"
#include "ui/MessageBox.h"
#include "ui/UiThread.h"
#include "ui/qt/QtWindowTimer.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QProgressBar>

namespace LoaderGui {
namespace {

using ui::ControlKind;
using namespace BootLoaderEngineNamespace;

constexpr ui::ControlSpec kControls[] = {
    {TForm2::Memo1, ControlKind::Edit, "", 0, 0, 230, 58, ui::style::ReadOnly | ui::style::MultiLine},
    {TForm2::CGauge1, ControlKind::Progress, "", 0, 62, 230, 13},
    {TForm2::CancelBtn, ControlKind::Button, "Cancel", 88, 61, 54, 15},
};
constexpr ui::SharedPlace kShared[] = {{TForm2::CGauge1, TForm2::CancelBtn}};
constexpr ui::DialogTemplate kTemplate {TForm2::IDD, "Device check", 230, 76, kControls, ui::Units::DialogUnits,
                                        "Verdana", 8, kShared};

} // namespace

const ui::DialogTemplate& TForm2::Template()
{
    return kTemplate;
}

TForm2::TForm2(TForm6* log, QWidget* parent)
    : TableDialog(kTemplate, parent), log_(log), timer_(new ui::qt::QtWindowTimer(this))
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    engineTimers_ = std::make_unique<EngineTimers>(engine_, *timer_);
    engine_.SetEvents(this);
    if (auto* gauge = ControlAs<QProgressBar>(CGauge1)) {
        gauge->setRange(0, 100);
        gauge->setStyleSheet("QProgressBar::chunk { background: blue; }");
    }
    // Embedded in the main window the form is no dialog of its own: Escape goes to Cancel
    // wherever the focus is in that window, and only while Cancel is there to press.
    if (auto* cancel = ControlAs<QAbstractButton>(CancelBtn))
        cancel->setShortcut(QKeySequence(Qt::Key_Escape));
}

TForm2::~TForm2()
{
    engine_.SetEvents(nullptr);
}

void TForm2::showEvent(QShowEvent* event)
{
    Show(CGauge1, false);
    Show(CancelBtn, true);
    TableDialog::showEvent(event);
}

void TForm2::StartTask()
{
    show();
    Show(CGauge1, false);
    Show(CancelBtn, true);
    result_ = ui::IDABORT;
    const bool started = engine_.StartTask();
    engineTimers_->Sync();
    if (!started)
        EndTask();
}

void TForm2::OnControlEvent(int id, ui::ControlEvent event)
{
    if (id == CancelBtn && event == ui::ControlEvent::Clicked) {
        engine_.StopTask();
        return;
    }
    TableDialog::OnControlEvent(id, event);
}

void TForm2::EndTask()
{
    ui::PostToUi([this] {
        if (OnTaskEnd)
            OnTaskEnd();
    });
}

void TForm2::OnTaskFinished(int abortType)
{
    result_ = abortType == ABORT_NONE ? ui::IDOK : ui::IDABORT;
    engineTimers_->KillAll();
    EndTask();
}

void TForm2::OnShowMessage(const std::string& msg, int msgType)
{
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

void TForm2::OnGaugeUpdate(int percentage)
{
    if (auto* gauge = ControlAs<QProgressBar>(CGauge1)) {
        gauge->setValue(percentage);
        if (gauge->isVisible())
            gauge->repaint();
    }
}

void TForm2::OnDownloadStarted()
{
    Show(CancelBtn, false);
    Show(CGauge1, true);
    if (QWidget* gauge = Control(CGauge1); gauge && gauge->isVisible())
        gauge->repaint();
}

void TForm2::OnError(int code)
{
    ShowErrorBox(code, engine_.ErrorDescription());
}

bool TForm2::OnQuestion(const std::string& text)
{
    return ui::MessageBox(text, "Warning", ui::MsgIcon::Warning, ui::MsgButtons::YesNo) == ui::IDYES;
}

} // namespace LoaderGui
