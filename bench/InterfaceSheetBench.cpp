// How long a user waits for a radio modem's interface sheet: from the double-click (the sheet
// built, both pages loaded from the model) to its first paint, offscreen.
#include "model/document/TVCConfigDoc.h"
#include "model/readers/ReaderSetup.h"
#include "readers/VeyraModem.h"
#include "shell/dialogs/DeviceInterfaceSheet.h"
#include "tests/support/PrivateDataFolders.h"

#include <QApplication>
#include <QEvent>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

// Builds the process's single QApplication on the first call and returns it afterwards. argc and
// argv are static because QApplication keeps using them for its whole lifetime. The offscreen
// platform is chosen only when QT_QPA_PLATFORM is not already set.
QApplication& App()
{
    static int argc = 1;
    static char name[] = "bench_InterfaceSheetBench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

// Notes the sheet's first paint and closes it.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QDialog& sheet) : sheet_(sheet) {}
    std::chrono::steady_clock::time_point at;

protected:
    // Only the first Paint records the time. The close is queued, so it runs after this paint
    // returns, inside the event loop of DoModal, and that ends DoModal. The base result is
    // returned, so the paint event still reaches the sheet.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            at = std::chrono::steady_clock::now();
            QMetaObject::invokeMethod(&sheet_, [this] { sheet_.done(ui::IDCANCEL); }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QDialog& sheet_;
    bool painted_ = false;
};

void BM_ModemInterfaceSheetOpen(benchmark::State& state)
{
    App();
    test::PrivateDataFolders folders("sheetbench");
    CTVCConfigDoc doc;
    // The model is set once, outside the loop, so each iteration measures only building a new
    // sheet and loading its pages from the same model.
    doc.SetMainModel(std::make_unique<CVeyraModem>(0, 103, 7, std::make_unique<CReaderSetup>(3, 0, 1, 0, 0, -1, 0), 0));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::unique_ptr<CDeviceInterfaceSheet> sheet = CDeviceInterfaceSheet::MakeSettingsSheet();
        FirstPaint probe(*sheet);
        sheet->installEventFilter(&probe);
        sheet->DoModal();
        // The manual time runs from before the sheet is built up to its first paint. The queued
        // close and the destruction of the sheet are not counted.
        state.SetIterationTime(std::chrono::duration<double>(probe.at - start).count());
    }
}
BENCHMARK(BM_ModemInterfaceSheetOpen)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
