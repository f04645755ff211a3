#pragma once

#include "ui/MessageBox.h"

#include <QMessageBox>

namespace ui::qt {

// Shows the box now; only on the GUI thread. Parentless boxes stay on top.
int ShowMessageBox(const MessageRequest& box, QWidget* parent = nullptr);

// The message handler of a Qt program: shows the box on the GUI thread and
// blocks a calling worker until it is answered. The GUI thread must keep its
// event loop running while a worker waits for an answer.
int QtMessageHandler(const MessageRequest& box);

// The Qt button that gives an answer (IDOK, IDYES, ...); NoButton for any other value.
QMessageBox::StandardButton ButtonForAnswer(int answer);

} // namespace ui::qt
