// How long a user waits for the value editor: from DoModal to its first paint, offscreen.
#include "model/items/ParamItem.h"
#include "shell/dialogs/ValueEditorDlg.h"

#include <QApplication>
#include <QEvent>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

// The function-local static creates one application shared by both benchmarks; argc and argv are
// static too, because the application keeps references to them for as long as it lives.
QApplication& App()
{
    static int argc = 1;
    static char name[] = "bench_ValueEditorBench";
    static char* argv[] = {name, nullptr};
    // The platform has to be chosen before the application is constructed; a platform already set
    // in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

// Notes the first paint of the dialog and closes it.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(CValueEditorDlg& dlg) : dlg_(dlg) {}
    std::chrono::steady_clock::time_point at;

protected:
    // Returning the base class's answer lets the paint go ahead, so the measured paint is a real
    // one.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            at = std::chrono::steady_clock::now();
            // Queued, so done runs after this paint has been delivered, and DoModal returns from
            // its own event loop.
            QMetaObject::invokeMethod(&dlg_, [this] { dlg_.done(ui::IDCANCEL); }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    CValueEditorDlg& dlg_;
    bool painted_ = false;
};

// The item is built once, outside the timing loop, and each dialog in both benchmarks reuses it.
void ItemWithLabels(CParamItem& item)
{
    item.SetName("Baud Rate");
    item.SetPageId(17);
    item.SetControl(ControlKind::Combo, 1878);
    for (const char* label : {"150", "300", "600", "1200", "2400", "4800", "9600", "19200", "38400", "57600"})
        item.AddChoice(label, "CD");
    item.InitValue(6);
}

void BM_ValueEditorDoModalToFirstPaint(benchmark::State& state)
{
    App();
    CParamItem item;
    ItemWithLabels(item);
    for (auto _ : state) {
        CValueEditorDlg dlg;
        dlg.SetItem(&item);
        FirstPaint probe(dlg);
        dlg.installEventFilter(&probe);
        // Taken after construction and SetItem, so only DoModal up to the first paint counts; the
        // second benchmark takes it before construction.
        const auto start = std::chrono::steady_clock::now();
        dlg.DoModal();
        // With manual time, the closing that follows the paint is left out of the measurement.
        state.SetIterationTime(std::chrono::duration<double>(probe.at - start).count());
    }
}
BENCHMARK(BM_ValueEditorDoModalToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same with the dialog's construction from its table: what a double-click costs.
void BM_ValueEditorConstructToFirstPaint(benchmark::State& state)
{
    App();
    CParamItem item;
    ItemWithLabels(item);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        CValueEditorDlg dlg;
        dlg.SetItem(&item);
        FirstPaint probe(dlg);
        dlg.installEventFilter(&probe);
        dlg.DoModal();
        state.SetIterationTime(std::chrono::duration<double>(probe.at - start).count());
    }
}
BENCHMARK(BM_ValueEditorConstructToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
