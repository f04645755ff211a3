#pragma once

#include "remote/pages/RemoteWizardPage.h"

namespace ui {
class IWindowTimer;
}

// A wizard page that runs one remote exchange from a window timer once it is shown, while a
// busy bar plays and the status line says what happens.
class CExchangePage : public CRemoteWizardPage {
    Q_OBJECT
public:
    static constexpr int kAnimation = 1000;
    static constexpr int kStatus = 1001;
    static constexpr int kExchangeTimer = 1;

    explicit CExchangePage(const ui::DialogTemplate& dialog);

    // The page's window timers by default; a test gives manual ones.
    void SetTimer(ui::IWindowTimer& timer) { timers = &timer; }
    ui::IWindowTimer& Timers() const { return *timers; }
    bool IsAnimating() const;

protected:
    void StartAnimation();
    void StopAnimation();
    // The exchange, once, ms after the page became active.
    void StartExchange(int ms);
    virtual void RunExchange() = 0;

    // A page left or a wizard cancelled before its timer fired runs no exchange.
    bool OnKillActive() override;
    void OnCancel() override;

private:
    ui::IWindowTimer* timers;
};
