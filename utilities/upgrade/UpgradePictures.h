#pragma once

#include <QIcon>

// The on-line upgrade utility's icons, drawn at run time.
namespace upgradepictures {

QIcon ProgramIcon();
// The table's row images: 0 a newer version, 1 failed, 2 downloaded or installed, 3 current.
QIcon RowIcon(int image);

} // namespace upgradepictures
