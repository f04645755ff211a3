#pragma once

#include "ui/qt/TableDialog.h"

#include <span>

namespace LoaderGui {

// "Communication Settings": the port ("AUTO", "COM1" ...) and the highest line speed. The
// port list is the program's: COM1 to COM8 for the loader, COM1 to COM5 for the older one.
class TForm4 : public ui::qt::TableDialog {
    Q_OBJECT
public:
    enum { IDD = 4004 };
    static constexpr int ComboBox1 = 4101; // port
    static constexpr int ComboBox2 = 4102; // speed
    static constexpr int Button1 = ui::IDOK;

    static const ui::DialogTemplate& Template();
    static const ui::DialogTemplate& LegacyTemplate();
    static constexpr int kSpeeds[] = {115200, 57600, 38400, 19200, 9600};

    // lastPort: the highest COM number of the list.
    explicit TForm4(int lastPort = 8, QWidget* parent = nullptr);

    // Selects COM1 to COM<lastPort> (index 1 up) or "AUTO" (index 0, only where the
    // program takes it); any other index leaves the selection.
    void SelectPort(int index, bool autoToo = false);
    // Selects a listed speed; any other leaves the selection.
    void SelectSpeed(int speed);
    int PortIndex() const;
    // The speed of the selected row.
    int Speed() const;

protected:
    void OnCancel() override { EndDialog(ui::IDCANCEL); }
};

} // namespace LoaderGui
