#pragma once

#include "ui/IpAddress.h"

#include <QFrame>

#include <array>

class QLineEdit;

namespace ui::qt {

// An IP-address control: four number fields of 0 to 255 between dots, in one frame.
// Typing three digits or a dot moves on to the next field; Backspace in an empty field
// goes back. A field the user leaves empty stays blank.
class IpAddressEdit : public QFrame {
    Q_OBJECT
public:
    explicit IpAddressEdit(QWidget* parent = nullptr);

    IpFields Fields() const;
    void SetFields(const IpFields& fields);
    // The text the controls seam speaks: "a.b.c.d", "" when blank.
    std::string Text() const { return IpAddressText(Fields()); }
    void SetText(const std::string& text) { SetFields(ParseIpAddress(text)); }
    QLineEdit* Field(int index) const { return fields_[static_cast<std::size_t>(index)]; }

signals:
    // A field changed other than by SetFields, which stays quiet.
    void userChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void LayOut();

    std::array<QLineEdit*, 4> fields_{};
    int quiet_ = 0;
};

} // namespace ui::qt
