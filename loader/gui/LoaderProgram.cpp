/*
 * Starts a loader program. When help is asked for, it is printed and the program exits with 0;
 * otherwise the Qt application gets its name, UI hooks and icon, and the form from makeMainForm is
 * shown and runs until the message loop ends.
 */
#include "loader/gui/LoaderProgram.h"

#include "platform/ProgramHelp.h"
#include "ui/MessageBox.h"
#include "ui/qt/ProgramIcon.h"
#include "ui/qt/QtUi.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <exception>

namespace LoaderGui {

int LoaderProgram::Run(int argc, char** argv, const std::function<std::unique_ptr<QWidget>()>& makeMainForm) const
{
    if (platform::PrintHelpIfAsked(argc, argv, help, false))
        return 0;
    QApplication app(argc, argv);
    QApplication::setApplicationName(title);
    ui::qt::InstallQtUi();
    ui::qt::UseProgramIcon(icon);
    // Exceptions from building the form or from the loop are shown in a box, and the exit code is
    // still 0.
    try {
        const std::unique_ptr<QWidget> form = makeMainForm();
        form->show();
        // Centring happens after show, once the form has a screen: the form's centre is moved onto
        // the centre of the screen's available area.
        if (QScreen* screen = form->screen(); screen && centred)
            form->move(screen->availableGeometry().center() - form->rect().center());
        return app.exec();
    } catch (const std::exception& e) {
        ui::MessageBox(e.what(), title, ui::MsgIcon::Error);
        return 0;
    }
}

} // namespace LoaderGui
