/*
 * Builds the communication settings dialog. The port list always starts with "AUTO" at row 0,
 * followed by COM1 to COM<lastPort>, so a port row index equals its COM number. The speed list
 * follows kSpeeds in order, so a speed row indexes kSpeeds directly.
 */
#include "loader/gui/TForm4.h"

#include <string>

namespace LoaderGui {
namespace {

using ui::ControlKind;

constexpr ui::ControlSpec kControls[] = {
    {-1, ControlKind::Static, "Com Number", 10, 8, 80, 9},
    {TForm4::ComboBox1, ControlKind::ComboList, "", 10, 19, 80, 120},
    {-1, ControlKind::Static, "Baud Rate", 10, 38, 80, 9},
    {TForm4::ComboBox2, ControlKind::ComboList, "", 10, 49, 80, 90},
    {TForm4::Button1, ControlKind::Button, "OK", 24, 72, 52, 15, ui::style::Default},
};
constexpr ui::DialogTemplate kTemplate {TForm4::IDD, "Communication Settings", 100, 96, kControls};

constexpr ui::ControlSpec kLegacyControls[] = {
    {-1, ControlKind::Static, "PORT", 10, 8, 80, 9},
    {TForm4::ComboBox1, ControlKind::ComboList, "", 10, 19, 80, 90},
    {-1, ControlKind::Static, "SPEED", 10, 38, 80, 9},
    {TForm4::ComboBox2, ControlKind::ComboList, "", 10, 49, 80, 90},
    {TForm4::Button1, ControlKind::Button, "OK", 24, 72, 52, 15, ui::style::Default},
};
constexpr ui::DialogTemplate kLegacyTemplate {TForm4::IDD + 100, "Communication Settings", 100, 96, kLegacyControls};

} // namespace

const ui::DialogTemplate& TForm4::Template()
{
    return kTemplate;
}

const ui::DialogTemplate& TForm4::LegacyTemplate()
{
    return kLegacyTemplate;
}

// A lastPort above 5 takes the "Com Number" layout with the taller drop list; 5 or fewer takes the
// "PORT"/"SPEED" one. For example, lastPort 8 gives nine port rows: AUTO, then COM1 to COM8.
TForm4::TForm4(int lastPort, QWidget* parent) : TableDialog(lastPort > 5 ? kTemplate : kLegacyTemplate, parent)
{
    AddString(ComboBox1, "AUTO");
    for (int i = 1; i <= lastPort; ++i)
        AddString(ComboBox1, "COM" + std::to_string(i));
    SetCurSel(ComboBox1, 0);
    for (int speed : kSpeeds)
        AddString(ComboBox2, std::to_string(speed));
    // Row 2 of kSpeeds, 38400, is the speed selected until SelectSpeed picks another.
    SetCurSel(ComboBox2, 2);
}

void TForm4::SelectPort(int index, bool autoToo)
{
    // With lastPort 8 the accepted range is 1 to 8, or 0 to 8 with autoToo; anything outside keeps
    // the current row.
    if (index >= (autoToo ? 0 : 1) && index < GetCount(ComboBox1))
        SetCurSel(ComboBox1, index);
}

void TForm4::SelectSpeed(int speed)
{
    // There is no break, but the speeds in kSpeeds are distinct, so at most one row matches.
    for (int i = 0; i < static_cast<int>(std::size(kSpeeds)); ++i)
        if (kSpeeds[i] == speed)
            SetCurSel(ComboBox2, i);
}

int TForm4::PortIndex() const
{
    return GetCurSel(ComboBox1);
}

int TForm4::Speed() const
{
    const int row = GetCurSel(ComboBox2);
    // No selection (-1) or a row past the table reads as 9600.
    return row >= 0 && row < static_cast<int>(std::size(kSpeeds)) ? kSpeeds[row] : 9600;
}

} // namespace LoaderGui
