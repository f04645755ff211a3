#pragma once

#include <QLineEdit>

namespace ui::qt {

// The edit field of a drop-down combo box. When editing ends (Return, or the focus leaves) the
// toolkit selects the entry whose text equals the field's: that follows the typing, it is no
// selection the user made in the list, so the controls do not report it as one.
class ComboEditField final : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

    // Within the end of an edit, where the toolkit may select the matching entry.
    bool IsEndingEdit() const { return ending_ > 0; }

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int ending_ = 0;
};

} // namespace ui::qt
