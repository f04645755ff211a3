// Loader: uploads firmware into readers, cradles and radio devices over a serial port or USB.
#include "loader/gui/TForm1.h"
#include "platform/ProgramHelp.h"
#include "ui/MessageBox.h"
#include "ui/qt/ProgramIcon.h"
#include "ui/qt/QtUi.h"

#include <QApplication>
#include <QScreen>

#include <exception>

namespace {

constexpr const char* kHelp =
    "usage: Loader [Qt options]\n"
    "\n"
    "Uploads firmware (an Intel HEX file, or the part files of a radio device) into a reader in boot\n"
    "mode over a COM port or USB.\n";

} // namespace

int main(int argc, char** argv)
{
    if (platform::PrintHelpIfAsked(argc, argv, kHelp, false))
        return 0;
    QApplication app(argc, argv);
    QApplication::setApplicationName(LoaderGui::TForm1::kTitle);
    ui::qt::InstallQtUi();
    ui::qt::UseProgramIcon("quendrix-loader");
    try {
        LoaderGui::TForm1 form;
        form.show();
        if (QScreen* screen = form.screen())
            form.move(screen->availableGeometry().center() - form.rect().center());
        return app.exec();
    } catch (const std::exception& e) {
        ui::MessageBox(e.what(), LoaderGui::TForm1::kTitle, ui::MsgIcon::Error);
        return 0;
    }
}
