/*
 * Runs the modal dialog that edits a port's baud rate, data bits, stop bits and parity, each as a
 * drop-down list built from a fixed table of text and value pairs. The constructor turns the four
 * given values into table indexes. OnInitDialog fills the boxes and preselects those indexes. OnOK
 * reads the selections back into the indexes, and the static *OfIndex helpers map an index back to
 * its value through the same tables. A box's index and its value are linked only by their position
 * in the table, so changing the order of entries changes which value each index stands for.
 */
#include "link/dialogs/SerialSettingsDlg.h"

#include <QLabel>
#include <QStyle>

#include <span>

namespace {

using ui::ControlKind;
using ui::ControlSpec;

// Entries of the four boxes: the text shown and the setting it stands for.
struct Choice {
    const char* text;
    int value;
};

// A port's baud rate must appear here exactly to be preselected; for example 9600 is found at
// index 6, and a rate not in the table leaves the box without a selection.
constexpr Choice kBauds[] = {
    {"150", 150},     {"300", 300},     {"600", 600},     {"1200", 1200},   {"2400", 2400},
    {"4800", 4800},   {"9600", 9600},   {"19200", 19200}, {"38400", 38400}, {"57600", 57600},
};
constexpr Choice kDataBits[] = {{"7", 7}, {"8", 8}};
// Only the codes 0 and 2 are listed, so a stop-bits code of 1 or any other value finds no entry
// and leaves the box unselected.
constexpr Choice kStopBits[] = {{"1", 0}, {"2", 2}};
// The order of the list differs from the order of the codes: "Odd" is at index 2 but code 1, so
// ParityOfIndex(1) returns 2 and ParityOfIndex(2) returns 1.
constexpr Choice kParities[] = {{"None", 0}, {"Even", 2}, {"Odd", 1}};

constexpr ControlSpec kControls[] = {
    {1733, ControlKind::GroupBox, " SERIAL SETTINGS ", 7, 4, 166, 84},
    {-1, ControlKind::Static, "Baud Rate", 16, 20, 56, 8},
    {CSerialSettingsDlg::kBaudCombo, ControlKind::ComboList, "", 80, 18, 84, 100},
    {-1, ControlKind::Static, "Data Bits", 16, 36, 56, 8},
    {CSerialSettingsDlg::kDataBitsCombo, ControlKind::ComboList, "", 80, 34, 84, 60},
    {-1, ControlKind::Static, "Stop Bits", 16, 52, 56, 8},
    {CSerialSettingsDlg::kStopBitsCombo, ControlKind::ComboList, "", 80, 50, 84, 60},
    {-1, ControlKind::Static, "Parity", 16, 68, 56, 8},
    {CSerialSettingsDlg::kParityCombo, ControlKind::ComboList, "", 80, 66, 84, 60},
    {ui::IDOK, ControlKind::Button, "OK", 66, 96, 50, 14, ui::style::Default},
    {ui::IDCANCEL, ControlKind::Button, "Cancel", 122, 96, 50, 14},
};

constexpr ui::DialogTemplate kTemplate{CSerialSettingsDlg::IDD, "Serial Settings", 180, 118, kControls};

// "150" is never preselected: a port at 150 baud shows no baud selection, like one at 110.
constexpr int kFirstPreselectedBaud = 1;

// Linear search from first; returns the first matching index, or -1 when nothing matches at or
// after first.
int IndexOf(std::span<const Choice> choices, int value, int first = 0)
{
    for (std::size_t i = static_cast<std::size_t>(first); i < choices.size(); ++i) {
        if (choices[i].value == value)
            return static_cast<int>(i);
    }
    return -1;
}

// Reverse of IndexOf; a negative index (a box without selection) or one past the end gives -1.
int ValueAt(std::span<const Choice> choices, int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < choices.size() ? choices[static_cast<std::size_t>(index)].value
                                                                         : -1;
}

// The box is emptied first so that a second call does not append duplicate entries.
void Fill(ui::IDialogControls& dlg, int id, std::span<const Choice> choices, int selected)
{
    dlg.ResetContent(id);
    for (const Choice& choice : choices)
        dlg.AddString(id, choice.text);
    dlg.SetCurSel(id, selected);
}

} // namespace

const ui::DialogTemplate& CSerialSettingsDlg::Template()
{
    return kTemplate;
}

// The baud search starts at index 1, so a baud of 150 gives -1 even though the table lists it.
CSerialSettingsDlg::CSerialSettingsDlg(int baud, int dataBits, int stopBits, int parity, QWidget* parent)
    : TableDialog(kTemplate, parent),
      baudIndex(IndexOf(kBauds, baud, kFirstPreselectedBaud)),
      dataBitsIndex(IndexOf(kDataBits, dataBits)),
      stopBitsIndex(IndexOf(kStopBits, stopBits)),
      parityIndex(IndexOf(kParities, parity))
{
    auto* icon = new QLabel(this);
    const QRect place = ToPixels(10, 94, 20, 20);
    icon->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(place.size()));
    icon->setGeometry(place);
}

bool CSerialSettingsDlg::OnInitDialog()
{
    Fill(*this, kBaudCombo, kBauds, baudIndex);
    Fill(*this, kDataBitsCombo, kDataBits, dataBitsIndex);
    Fill(*this, kStopBitsCombo, kStopBits, stopBitsIndex);
    Fill(*this, kParityCombo, kParities, parityIndex);
    return true;
}

// Every box is read, including unselected ones, which give -1; the caller maps these indexes
// through the *OfIndex helpers.
void CSerialSettingsDlg::OnOK()
{
    baudIndex = GetCurSel(kBaudCombo);
    dataBitsIndex = GetCurSel(kDataBitsCombo);
    stopBitsIndex = GetCurSel(kStopBitsCombo);
    parityIndex = GetCurSel(kParityCombo);
    EndDialog(ui::IDOK);
}

int CSerialSettingsDlg::BaudOfIndex(int index)
{
    return ValueAt(kBauds, index);
}

int CSerialSettingsDlg::DataBitsOfIndex(int index)
{
    return ValueAt(kDataBits, index);
}

int CSerialSettingsDlg::StopBitsOfIndex(int index)
{
    return ValueAt(kStopBits, index);
}

int CSerialSettingsDlg::ParityOfIndex(int index)
{
    return ValueAt(kParities, index);
}
