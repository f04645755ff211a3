/*
 * Shows a modal Qt open dialog for several existing firmware files and returns their full names as
 * std::string, or an empty list when cancelled.
 */
#include "loader/gui/FirmwareFilePicker.h"

#include "ui/qt/TextCodec.h"

#include <QFileDialog>

namespace LoaderGui {

std::vector<std::string> PickFirmwareFiles(QWidget* parent, const std::string& startDir)
{
    QFileDialog dialog(parent);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    // The part files have upper-case names ("OVLF.BIN"): both cases are offered.
    dialog.setNameFilter("Hex or binary files(*.hex)(*.bin) (*.hex *.bin *.HEX *.BIN)");
    // With an empty startDir, the dialog opens in Qt's own choice of folder.
    if (!startDir.empty())
        dialog.setDirectory(ui::qt::ToQString(startDir));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    std::vector<std::string> names;
    for (const QString& name : dialog.selectedFiles())
        names.push_back(name.toStdString());
    return names;
}

} // namespace LoaderGui
