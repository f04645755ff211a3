#pragma once

class QFont;
class QWidget;

namespace ui::qt {

// Lays a dialog or page out again at another font: measures the window's
// font and the new one (average character width; height with the leading),
// resizes the window by those ratios (mode 0 keeping its centre, mode 1 its
// top-left corner; mode 2, and any other, leaves its rectangle), then gives
// the window and each child control the new font and scales each child's
// rectangle by the same ratios. A combo box keeps the height its font gives
// it, as the window system keeps a closed combo box's height.
void ScaleDialogFont(QWidget* window, const QFont& font, int mode);

} // namespace ui::qt
