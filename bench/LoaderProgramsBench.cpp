// The serial upload as a user waits for it in each program: Loader's download (its main
// window, embedded progress form and window timers) and Brenvik's programming session
// (its modal progress dialog), from the press of the button to the end of the task,
// through a pseudo-terminal to the simulated device pacing every byte at the line rate.
// Argument: the line speed chosen in the settings dialog.
#include "loader/gui/TForm1.h"
#include "loader/gui/TForm2.h"
#include "loader/gui/TForm4.h"
#include "loader/legacy/TForm1.h"
#include "tests/support/PrivateDataFolders.h"
#include "tests/support/ReaderProcess.h"
#include "tests/support/ScopedPortMap.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestPaths.h"
#include "ui/MessageBox.h"
#include "ui/qt/QtUi.h"
#include "ui/qt/TableDialog.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <optional>

namespace {

int SpeedRow(int speed)
{
    return speed == 115200 ? 0 : speed == 57600 ? 1 : speed == 38400 ? 2 : speed == 19200 ? 3 : 4;
}

template <class Program>
void Session(benchmark::State& state, const char* file)
{
    const int speed = static_cast<int>(state.range(0));
    test::PrivateDataFolders folders("loader-bench");
    for (auto _ : state) {
        state.PauseTiming();
        test::ReaderProcess device({"--rate", "9600", "--pid", "4431"}, "bootdevice");
        test::ScopedPortMap map("COM1=" + device.Path() + "\n");
        Program form;
        form.ChooseFiles = [&](const std::string&) { return std::vector<std::string> {test::Fixture(file)}; };
        form.RunModal = [&](ui::qt::TableDialog& dialog) {
            dialog.SetCurSel(LoaderGui::TForm4::ComboBox1, 1);
            dialog.SetCurSel(LoaderGui::TForm4::ComboBox2, SpeedRow(speed));
            return ui::IDOK;
        };
        form.OpenClick();
        if constexpr (std::is_same_v<Program, LoaderGui::TForm1>)
            form.Modifycommunicationparameters1Click();
        else
            form.SettingsClick();
        state.ResumeTiming();
        form.Button1Click();
        if constexpr (std::is_same_v<Program, LoaderGui::TForm1>)
            while (form.ProgressEmbedded()) // blocks until the next event, as the program's loop does
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.PauseTiming();
        device.CloseInput();
        device.Wait();
        state.ResumeTiming();
    }
}

void LoaderDownload(benchmark::State& state)
{
    Session<LoaderGui::TForm1>(state, "loader/h30.hex");
}

void BrenvikProgram(benchmark::State& state)
{
    Session<Brenvik::TForm1>(state, "loader/legacy-h30.hex");
}

} // namespace

BENCHMARK(LoaderDownload)->Arg(38400)->Arg(115200)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BrenvikProgram)->Arg(38400)->Arg(115200)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::qt::InstallQtUi();
    ui::SetMessageHandler([](const ui::MessageRequest& box) { return ui::DefaultAnswer(box.buttons); });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
