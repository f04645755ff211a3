#pragma once

#include "loader/engine/BootLoaderEngine.h"
#include "loader/engine/EngineTimers.h"
#include "ui/qt/TableDialog.h"

#include <array>
#include <memory>

namespace ui::qt {
class QtWindowTimer;
}

namespace LoaderGui {

class TForm6;

// The progress form of both loaders: it holds the engine (BootLoaderEngine1), whose
// events it shows while a task runs. Its memo shows the status, the gauge the percentage;
// Cancel asks the engine to stop until the data transfer starts, when the gauge takes its
// place. How a task is started and ended is each program's own.
class TProgressForm : public ui::qt::TableDialog, public BootLoaderEngineNamespace::IBootLoaderEvents {
    Q_OBJECT
public:
    static constexpr int Memo1 = 4601;
    static constexpr int CGauge1 = 4602;
    static constexpr int CancelBtn = 4603;
    static constexpr int kWidth = 230;
    static constexpr ui::SharedPlace kGaugeOrCancel[] = {{CGauge1, CancelBtn}};

    // The controls, in dialog units: the memo at the margin, the gauge gaugeY down and
    // Cancel centred over it.
    static constexpr std::array<ui::ControlSpec, 3> Controls(int margin, int memoHeight, int gaugeY)
    {
        using ui::ControlKind;
        const int width = kWidth - 2 * margin;
        return {{{Memo1, ControlKind::Edit, "", margin, margin, width, memoHeight,
                  ui::style::ReadOnly | ui::style::MultiLine},
                 {CGauge1, ControlKind::Progress, "", margin, gaugeY, width, 13},
                 {CancelBtn, ControlKind::Button, "Cancel", (kWidth - 54) / 2, gaugeY - 1, 54, 15}}};
    }

    ~TProgressForm() override;

    BootLoaderEngineNamespace::TBootLoaderEngine& Engine() { return engine_; }
    const BootLoaderEngineNamespace::TBootLoaderEngine& Engine() const { return engine_; }
    EngineTimers& Timers() { return *engineTimers_; }

    void OnShowMessage(const std::string& msg, int msgType) override;
    void OnGaugeUpdate(int percentage) override;
    void OnDownloadStarted() override;
    // The loader's error box; the older loader has texts of its own.
    void OnError(int code) override;
    bool OnQuestion(const std::string& text) override;

protected:
    // gaugeColour: a style-sheet colour; log: the developer log that gets the traces (may
    // be null).
    TProgressForm(const ui::DialogTemplate& dialog, const char* gaugeColour, TForm6* log, QWidget* parent);

    // Before a task: Cancel in the gauge's place.
    void ShowCancel();
    // Cancel: the engine stops, while Cancel is there to press.
    void CancelTask();
    void OnControlEvent(int id, ui::ControlEvent event) override;

private:
    TForm6* log_;
    BootLoaderEngineNamespace::TBootLoaderEngine engine_;
    ui::qt::QtWindowTimer* timer_;
    std::unique_ptr<EngineTimers> engineTimers_;
};

} // namespace LoaderGui
