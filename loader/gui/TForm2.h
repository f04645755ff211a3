#pragma once

#include "loader/engine/BootLoaderEngine.h"
#include "loader/engine/EngineTimers.h"
#include "ui/qt/TableDialog.h"

#include <functional>
#include <memory>

namespace ui::qt {
class QtWindowTimer;
}

namespace LoaderGui {

class TForm6;

// The progress form: the engine (BootLoaderEngine1) reports into it while a task runs.
// Its memo shows the status, the gauge the percentage; Cancel asks the engine to stop
// until the data transfer starts, when the gauge takes its place.
class TForm2 : public ui::qt::TableDialog, public BootLoaderEngineNamespace::IBootLoaderEvents {
    Q_OBJECT
public:
    enum { IDD = 4002 };
    static constexpr int Memo1 = 4601;
    static constexpr int CGauge1 = 4602;
    static constexpr int CancelBtn = 4603;

    static const ui::DialogTemplate& Template();
    // log: the developer log that gets the traces (may be null).
    explicit TForm2(TForm6* log, QWidget* parent = nullptr);
    ~TForm2() override;

    BootLoaderEngineNamespace::TBootLoaderEngine& Engine() { return engine_; }
    EngineTimers& Timers() { return *engineTimers_; }
    // Shows the form and starts the task; on a refused start the task end runs at once.
    void StartTask();
    // IDOK for a completed task, IDABORT otherwise.
    int ModalResultOfTask() const { return result_; }
    // Runs after each task has ended (after OnTaskFinished, or a refused start), from the
    // UI thread's queue, when the engine's call has returned.
    std::function<void()> OnTaskEnd;

    // The engine's events.
    void OnTaskFinished(int abortType) override;
    void OnShowMessage(const std::string& msg, int msgType) override;
    void OnGaugeUpdate(int percentage) override;
    void OnDownloadStarted() override;
    void OnError(int code) override;
    bool OnQuestion(const std::string& text) override;

protected:
    void OnControlEvent(int id, ui::ControlEvent event) override;
    void OnCancel() override {} // no border icons: only the Cancel button stops
    void showEvent(QShowEvent* event) override;

private:
    void EndTask();

    TForm6* log_;
    BootLoaderEngineNamespace::TBootLoaderEngine engine_;
    ui::qt::QtWindowTimer* timer_;
    std::unique_ptr<EngineTimers> engineTimers_;
    int result_ = ui::IDABORT;
};

} // namespace LoaderGui
