#pragma once

#include "utilities/devicelist/WizardFlow.h"

#include <QIcon>
#include <QPixmap>

// The device-list wizard's pictures, drawn at run time: the welcome picture, a cradle or
// charger, a gun, a hand-held reader, and the icons of a device the database holds or not.
namespace wizardpictures {

QPixmap Picture(wizardflow::Picture picture, int size);
QPixmap HeldIcon(bool held, int size);
QIcon ProgramIcon();

} // namespace wizardpictures
