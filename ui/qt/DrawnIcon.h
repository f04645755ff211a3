#pragma once

#include <QIcon>

namespace ui::qt {

// Pictures of our own for what no freedesktop standard name shows, drawn at run time so no
// image file ships: "quendrix-memory" (a memory module), "quendrix-barcode" (a bar-code
// label), "quendrix-reading" (a bar code under the scan line), "quendrix-reader" (a hand-held
// reader), "quendrix-reader-station" (a reader in its base), "quendrix-rows-changed" and
// "quendrix-rows-default" (a list with a marked row), "quendrix-firmware-remote" (firmware
// with a network). Null for any other name.
QIcon DrawnIcon(const char* name);

} // namespace ui::qt
