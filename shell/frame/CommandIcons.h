#pragma once

#include <QIcon>

// The pictures of the toolbar buttons and of the icon menu: the desktop's icon theme by the
// freedesktop standard name that says what the command does, or a picture of our own where
// no standard name fits. Null for a command without a picture.
QIcon CommandIcon(int command);

// The name CommandIcon looks up; null for a command without a picture.
const char* CommandIconName(int command);
