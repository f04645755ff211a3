#pragma once

#include "loader/engine/BootLoaderEngine.h"
#include "loader/engine/EngineTimers.h"
#include "ui/qt/TableDialog.h"

#include <memory>

namespace ui::qt {
class QtWindowTimer;
}

namespace Brenvik {

// The older loader's progress dialog, shown modally for each task: its timers run the
// boot protocol by the older loader's rules on the port the main form keeps open. It
// closes with IDOK for a completed task and IDABORT otherwise; ResultCode tells a user
// stop (1) from other failures.
class TForm2 : public ui::qt::TableDialog, public BootLoaderEngineNamespace::IBootLoaderEvents {
    Q_OBJECT
public:
    enum { IDD = 4102 };
    static constexpr int Memo1 = 4611;
    static constexpr int CGauge1 = 4612;
    static constexpr int CancelBtn = 4613;

    static const ui::DialogTemplate& Template();
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

    BootLoaderEngineNamespace::TBootLoaderEngine& Engine() { return engine_; }
    EngineTimers& Timers() { return *engineTimers_; }
    // Runs one task (the engine's CallType) modally; IDOK or IDABORT.
    int RunTask();
    int ResultCode() const { return engine_.getLastAbortCode(); }

    void OnTaskFinished(int abortType) override;
    void OnShowMessage(const std::string& msg, int msgType) override;
    void OnGaugeUpdate(int percentage) override;
    void OnDownloadStarted() override;
    void OnError(int code) override;
    bool OnQuestion(const std::string& text) override;

protected:
    void OnControlEvent(int id, ui::ControlEvent event) override;
    // Escape is Cancel too.
    void OnCancel() override;
    // The window manager's close: Cancel while Cancel is there; during the transfer it is
    // refused, and the reason told.
    void closeEvent(QCloseEvent* event) override;

private:
    BootLoaderEngineNamespace::TBootLoaderEngine engine_;
    ui::qt::QtWindowTimer* timer_;
    std::unique_ptr<EngineTimers> engineTimers_;
};

} // namespace Brenvik
