#include "loader/legacy/TForm2.h"

#include "loader/gui/RefuseCloseDuringTask.h"
#include "loader/legacy/LegacyProducts.h"
#include "ui/MessageBox.h"
#include "ui/qt/QtWindowTimer.h"

#include <QCloseEvent>
#include <QProgressBar>

namespace Brenvik {
namespace {

using ui::ControlKind;
using namespace BootLoaderEngineNamespace;

constexpr ui::ControlSpec kControls[] = {
    {TForm2::Memo1, ControlKind::Edit, "", 6, 6, 218, 52, ui::style::ReadOnly | ui::style::MultiLine},
    {TForm2::CGauge1, ControlKind::Progress, "", 6, 64, 218, 13},
    {TForm2::CancelBtn, ControlKind::Button, "Cancel", 88, 63, 54, 15},
};
constexpr ui::SharedPlace kShared[] = {{TForm2::CGauge1, TForm2::CancelBtn}};
constexpr ui::DialogTemplate kTemplate {TForm2::IDD, "Device check", 230, 84, kControls, ui::Units::DialogUnits,
                                        "Verdana", 8, kShared};

} // namespace

const ui::DialogTemplate& TForm2::Template()
{
    return kTemplate;
}

TForm2::TForm2(QWidget* parent) : TableDialog(kTemplate, parent), timer_(new ui::qt::QtWindowTimer(this))
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    engine_.SetProfile(EngineProfile::Legacy());
    engine_.KeepPortOpen = true;
    engine_.Image().SetRules(PageClass::Window(LegacyProducts()));
    engine_.SetEvents(this);
    engineTimers_ = std::make_unique<EngineTimers>(engine_, *timer_);
    if (auto* gauge = ControlAs<QProgressBar>(CGauge1)) {
        gauge->setRange(0, 100);
        gauge->setStyleSheet("QProgressBar::chunk { background: navy; }");
    }
}

TForm2::~TForm2()
{
    engine_.SetEvents(nullptr);
}

int TForm2::RunTask()
{
    Show(CGauge1, false);
    Show(CancelBtn, true);
    if (auto* gauge = ControlAs<QProgressBar>(CGauge1))
        gauge->setValue(0);
    if (!engine_.StartTask())
        return ui::IDABORT;
    engineTimers_->Sync();
    return DoModal();
}

void TForm2::OnControlEvent(int id, ui::ControlEvent event)
{
    if (id == CancelBtn && event == ui::ControlEvent::Clicked) {
        OnCancel();
        return;
    }
    TableDialog::OnControlEvent(id, event);
}

void TForm2::OnCancel()
{
    if (IsVisible(CancelBtn))
        engine_.StopTask();
}

void TForm2::closeEvent(QCloseEvent* event)
{
    // The dialog closes itself when the task ends.
    if (engine_.TaskRunning()) {
        event->ignore();
        if (IsVisible(CancelBtn))
            OnCancel();
        else
            LoaderGui::RefuseCloseDuringTask(true);
        return;
    }
    TableDialog::closeEvent(event);
}

void TForm2::OnTaskFinished(int abortType)
{
    engineTimers_->KillAll();
    EndDialog(abortType == ABORT_NONE ? ui::IDOK : ui::IDABORT);
}

void TForm2::OnShowMessage(const std::string& msg, int msgType)
{
    if (msgType == MSG_STATUS)
        SetText(Memo1, msg);
    else if (msgType == MSG_APPEND)
        SetText(Memo1, GetText(Memo1) + "\r\n" + msg);
    else if (msgType == MSG_CAPTION)
        SetCaption(msg);
    else
        return;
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
}

void TForm2::OnError(int code)
{
    const std::string text = LegacyErrorText(code, engine_.ErrorDescription());
    if (!text.empty())
        ui::MessageBox(text, "Error", ui::MsgIcon::Error);
}

bool TForm2::OnQuestion(const std::string& text)
{
    return ui::MessageBox(text, "Warning", ui::MsgIcon::Warning, ui::MsgButtons::YesNo) == ui::IDYES;
}

} // namespace Brenvik
