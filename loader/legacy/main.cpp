// Brenvik: the older firmware loader, serial only.
#include "loader/legacy/TForm1.h"
#include "platform/ProgramHelp.h"
#include "ui/MessageBox.h"
#include "ui/qt/ProgramIcon.h"
#include "ui/qt/QtUi.h"

#include <QApplication>

#include <exception>

namespace {

constexpr const char* kHelp =
    "usage: Brenvik [Qt options]\n"
    "\n"
    "The older firmware loader: uploads an Intel HEX file into a reader in boot mode over COM1 to COM5.\n";

} // namespace

int main(int argc, char** argv)
{
    if (platform::PrintHelpIfAsked(argc, argv, kHelp, false))
        return 0;
    QApplication app(argc, argv);
    QApplication::setApplicationName(Brenvik::TForm1::kTitle);
    ui::qt::InstallQtUi();
    ui::qt::UseProgramIcon("quendrix-brenvik");
    try {
        Brenvik::TForm1 form;
        form.show();
        return app.exec();
    } catch (const std::exception& e) {
        ui::MessageBox(e.what(), Brenvik::TForm1::kTitle, ui::MsgIcon::Error);
        return 0;
    }
}
