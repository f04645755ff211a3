/*
 * Runs one delayed remote exchange. StartExchange arms a timer whose callback kills it before
 * calling RunExchange, so the exchange runs once. OnKillActive and OnCancel kill it too.
 */
#include "remote/pages/ExchangePage.h"

#include "ui/qt/QtWindowTimer.h"

#include <QProgressBar>

CExchangePage::CExchangePage(const ui::DialogTemplate& dialog)
    : CRemoteWizardPage(dialog), timers(new ui::qt::QtWindowTimer(this))
{
}

bool CExchangePage::IsAnimating() const
{
    // A range of 0..0 is Qt's busy mode, so a maximum of 0 means the bar is animating.
    const auto* bar = ControlAs<QProgressBar>(kAnimation);
    return bar && bar->maximum() == 0;
}

void CExchangePage::StartAnimation()
{
    // No range: the bar moves without end.
    if (auto* bar = ControlAs<QProgressBar>(kAnimation))
        bar->setRange(0, 0);
}

void CExchangePage::StopAnimation()
{
    if (auto* bar = ControlAs<QProgressBar>(kAnimation)) {
        bar->setRange(0, 1);
        bar->setValue(0);
    }
}

void CExchangePage::StartExchange(int ms)
{
    timers->Start(kExchangeTimer, ms, [this] {
        timers->Kill(kExchangeTimer);
        RunExchange();
    });
}

bool CExchangePage::OnKillActive()
{
    timers->Kill(kExchangeTimer);
    return true;
}

void CExchangePage::OnCancel()
{
    timers->Kill(kExchangeTimer);
}
