// Brenvik: the older firmware loader, serial only.
#include "loader/legacy/TForm1.h"
#include "ui/MessageBox.h"
#include "ui/qt/QtUi.h"

#include <QApplication>

#include <exception>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(Brenvik::TForm1::kTitle);
    ui::qt::InstallQtUi();
    try {
        Brenvik::TForm1 form;
        form.show();
        return app.exec();
    } catch (const std::exception& e) {
        ui::MessageBox(e.what(), Brenvik::TForm1::kTitle, ui::MsgIcon::Error);
        return 0;
    }
}
