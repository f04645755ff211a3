#include "remote/options/OptionsSheet.h"

#include <QShowEvent>

COptionsSheet::COptionsSheet(const std::string& caption, QWidget* parent, int firstPage)
    : PropertySheet(caption, parent, firstPage)
{
    AddPage(&gui);
    AddPage(&server);
}

void COptionsSheet::showEvent(QShowEvent* event)
{
    // The first page activates while the sheet shows, without the listening check.
    PropertySheet::showEvent(event);
    server.SetSheetReady();
}
