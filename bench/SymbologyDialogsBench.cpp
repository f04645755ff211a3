// How long a user waits for the code selection dialog and the advanced formatting wizard: from
// the settings item's double-click (Edit, with its backup of the slot) or the wizard's creation
// to the first paint, offscreen, on an Advanced reader.
#include "model/document/TVCConfigDoc.h"
#include "model/readers/AdvancedReader.h"
#include "model/readers/ReaderSetup.h"
#include "symbology/advanced/AdvFormatWizard.h"
#include "symbology/advanced/MatchCodePage.h"
#include "symbology/dialogs/CodeSelectionDlg.h"
#include "symbology/dialogs/CodeSelectionItem.h"
#include "tests/support/FakeListRows.h"
#include "tests/support/PrivateDataFolders.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

QApplication& App()
{
    static int argc = 1;
    static char name[] = "bench_SymbologyDialogsBench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

// Notes the first paint of a widget of class T and closes the dialog that holds it.
template <class T>
class FirstPaint : public QObject {
public:
    std::chrono::steady_clock::time_point at;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !painted_ && qobject_cast<T*>(watched)) {
            painted_ = true;
            at = std::chrono::steady_clock::now();
            auto* dialog = qobject_cast<QDialog*>(static_cast<QWidget*>(watched)->window());
            QMetaObject::invokeMethod(dialog, [dialog] { dialog->done(ui::IDCANCEL); }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool painted_ = false;
};

// A document with an Advanced reader as its current model.
struct Document {
    Document()
    {
        doc.SetMainModel(
            std::make_unique<CAdvancedReader>(0, 206, 0, std::make_unique<CReaderSetup>(3, 0, 1, 0, 0, -1, 0)));
    }
    test::PrivateDataFolders folders{"symbench"};
    CTVCConfigDoc doc;
};

void BM_CodeSelectionEditToFirstPaint(benchmark::State& state)
{
    App();
    Document document;
    test::FakeListRows list({"Parameter", "Value"});
    CCodeSelectionItem item;
    item.m_slotNumber = 3;
    for (auto _ : state) {
        FirstPaint<CCodeSelectionDlg> probe;
        qApp->installEventFilter(&probe);
        const auto start = std::chrono::steady_clock::now();
        item.Edit(&list);
        qApp->removeEventFilter(&probe);
        state.SetIterationTime(std::chrono::duration<double>(probe.at - start).count());
    }
}
BENCHMARK(BM_CodeSelectionEditToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FormatWizardToFirstPage(benchmark::State& state)
{
    App();
    Document document;
    for (auto _ : state) {
        FirstPaint<CMatchCodePage> probe;
        qApp->installEventFilter(&probe);
        const auto start = std::chrono::steady_clock::now();
        EditAdvancedFormatting(1);
        qApp->removeEventFilter(&probe);
        state.SetIterationTime(std::chrono::duration<double>(probe.at - start).count());
    }
}
BENCHMARK(BM_FormatWizardToFirstPage)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
