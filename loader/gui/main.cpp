// Loader: uploads firmware into readers, cradles and radio devices over a serial port or USB.
#include "loader/gui/TForm1.h"
#include "ui/MessageBox.h"
#include "ui/qt/QtUi.h"

#include <QApplication>
#include <QScreen>

#include <exception>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(LoaderGui::TForm1::kTitle);
    ui::qt::InstallQtUi();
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
