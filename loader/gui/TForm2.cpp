#include "loader/gui/TForm2.h"

#include "ui/UiThread.h"

#include <QAbstractButton>
#include <QKeySequence>

namespace LoaderGui {
namespace {

using namespace BootLoaderEngineNamespace;

constexpr auto kControls = TProgressForm::Controls(0, 58, 62);
constexpr ui::DialogTemplate kTemplate {TForm2::IDD, "Device check", TProgressForm::kWidth, 76, kControls,
                                        ui::Units::DialogUnits, "Verdana", 8, TProgressForm::kGaugeOrCancel};

} // namespace

const ui::DialogTemplate& TForm2::Template()
{
    return kTemplate;
}

TForm2::TForm2(TForm6* log, QWidget* parent) : TProgressForm(kTemplate, "blue", log, parent)
{
    // Embedded in the main window the form is no dialog of its own: Escape goes to Cancel
    // wherever the focus is in that window, and only while Cancel is there to press.
    if (auto* cancel = ControlAs<QAbstractButton>(CancelBtn))
        cancel->setShortcut(QKeySequence(Qt::Key_Escape));
}

void TForm2::showEvent(QShowEvent* event)
{
    ShowCancel();
    TProgressForm::showEvent(event);
}

void TForm2::StartTask()
{
    show();
    ShowCancel();
    result_ = ui::IDABORT;
    const bool started = Engine().StartTask();
    Timers().Sync();
    if (!started)
        EndTask();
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
    Timers().KillAll();
    EndTask();
}

} // namespace LoaderGui
