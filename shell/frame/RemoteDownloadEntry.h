#pragma once

class QWidget;

// "Download Remote Firmware": sends a firmware file to the connected remote installation
// through the remote download wizard.
void RunRemoteDownloadWizard(QWidget* parent);
