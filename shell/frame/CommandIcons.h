#pragma once

#include <QIcon>

// The icons of the toolbar buttons and of the icon menu: a coloured tile with a short mark,
// drawn at run time so no image file has to ship. A command without its own mark gets a
// plain tile.
QIcon CommandIcon(int command);
