/*
 * Prepares the older loader's progress dialog and its engine: legacy protocol profile, a port kept
 * open between tasks, and image pages checked against the legacy product table. RunTask clears the
 * gauge, starts the engine's task and then runs modally. OnTaskFinished stops the timers and ends
 * the dialog with IDOK or IDABORT, and OnError turns an engine error code into a message box.
 */
#include "loader/legacy/TForm2.h"

#include "loader/gui/RefuseCloseDuringTask.h"
#include "loader/legacy/LegacyProducts.h"
#include "ui/MessageBox.h"

#include <QCloseEvent>
#include <QProgressBar>

namespace Brenvik {
namespace {

using namespace BootLoaderEngineNamespace;
using LoaderGui::TProgressForm;

constexpr auto kControls = TProgressForm::Controls(6, 52, 64);
constexpr ui::DialogTemplate kTemplate {TForm2::IDD, "Device check", TProgressForm::kWidth, 84, kControls,
                                        ui::Units::DialogUnits, "Verdana", 8, TProgressForm::kGaugeOrCancel};

} // namespace

const ui::DialogTemplate& TForm2::Template()
{
    return kTemplate;
}

TForm2::TForm2(QWidget* parent) : TProgressForm(kTemplate, "navy", nullptr, parent)
{
    Engine().SetProfile(EngineProfile::Legacy());
    Engine().KeepPortOpen = true;
    Engine().Image().SetRules(PageClass::Window(LegacyProducts()));
}

int TForm2::RunTask(QWidget& mainWindow)
{
    ShowCancel();
    if (auto* gauge = ControlAs<QProgressBar>(CGauge1))
        gauge->setValue(0);
    // When the engine refuses to start, the dialog is never shown and the caller gets IDABORT.
    if (!Engine().StartTask())
        return ui::IDABORT;
    Timers().Sync();
    // The main window hears its close during the task and says to wait.
    return DoModalOver(mainWindow);
}

void TForm2::closeEvent(QCloseEvent* event)
{
    // The dialog closes itself when the task ends.
    if (Engine().TaskRunning()) {
        event->ignore();
        if (IsVisible(CancelBtn))
            CancelTask();
        else
            LoaderGui::RefuseCloseDuringTask(true);
        return;
    }
    TProgressForm::closeEvent(event);
}

void TForm2::OnTaskFinished(int abortType)
{
    Timers().KillAll();
    EndDialog(abortType == ABORT_NONE ? ui::IDOK : ui::IDABORT);
}

void TForm2::OnError(int code)
{
    const std::string text = LegacyErrorText(code, Engine().ErrorDescription());
    // Codes outside 1 to 11 give an empty text, so no box appears for them.
    if (!text.empty())
        ui::MessageBox(text, "Error", ui::MsgIcon::Error);
}

} // namespace Brenvik
