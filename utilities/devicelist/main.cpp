// Lumbrel: teaches the device database "Devices.cfg" a new identity answer.
#include "ui/qt/QtUi.h"
#include "utilities/devicelist/DeviceListApp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication qtApp(argc, argv);
    ui::qt::InstallQtUi();
    CDeviceListApp app;
    app.InitInstance();
    return 0;
}
