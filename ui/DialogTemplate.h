#pragma once

#include <span>
#include <vector>

namespace ui {

// Kinds of the controls a dialog is built from.
enum class ControlKind {
    Edit,
    Static,
    Button,     // push button
    Check,      // check box
    Radio,      // radio button; consecutive radios form a group
    ComboList,  // drop-down list (no typing)
    ComboEdit,  // drop-down with an edit field
    ListBox,
    GroupBox,
    ListView,   // report list with columns (IListRows)
    Picture,    // icon or bitmap
    Progress,
    Line,       // etched line: horizontal when wider than high
    IpAddress,  // four fields of an IPv4 address; text "a.b.c.d", "" when blank
};

// Style flags of a control.
namespace style {
inline constexpr unsigned Default = 1u << 0;   // default push button (Enter)
inline constexpr unsigned Group = 1u << 1;     // a radio starting a new group
inline constexpr unsigned Disabled = 1u << 2;
inline constexpr unsigned Hidden = 1u << 3;
inline constexpr unsigned ReadOnly = 1u << 4;  // edit
inline constexpr unsigned MultiLine = 1u << 5; // edit; text lines end with "\r\n"
inline constexpr unsigned Sorted = 1u << 6;    // combo, list box: AddString keeps order
inline constexpr unsigned MultiSel = 1u << 7;  // list box: several rows selected
inline constexpr unsigned Tristate = 1u << 8;  // check box with a third state
inline constexpr unsigned Password = 1u << 9;  // edit
// A control others are laid over (a painted panel behind the whole dialog):
// like a group box, it may hold controls that lie wholly inside it.
inline constexpr unsigned Backdrop = 1u << 10;
// A label that takes the mouse: it becomes a hint label (underline on hover,
// a balloon of help lines).
inline constexpr unsigned Notify = 1u << 11;
} // namespace style

// One control of a dialog table. Text is Windows-1252; id -1 is a control
// the program never addresses (a label). A push button or picture may name its
// picture: a freedesktop standard icon name ("list-add"), or one of the window
// layer's own ("quendrix-barcode").
struct ControlSpec {
    int id;
    ControlKind kind;
    const char* text;
    int x, y, width, height;
    unsigned flags = 0;
    const char* icon = nullptr;
};

enum class Units { DialogUnits, Pixels };

// Two controls laid out in one place, of which the dialog shows one at a time
// (an edit box or a drop-down list, as the value needs).
struct SharedPlace {
    int first, second;
};

// A dialog (or property page) built from a table of controls.
struct DialogTemplate {
    int id;              // the dialog id that names it (wizard pages are found by it)
    const char* caption; // Windows-1252
    int width, height;
    std::span<const ControlSpec> controls;
    Units units = Units::DialogUnits;
    const char* font = "Verdana";
    int pointSize = 8;
    std::span<const SharedPlace> alternatives = {};
};

// The radio groups of a table: runs of consecutive radio buttons, a new run
// starting at a radio with style::Group. Each group lists its ids in order.
std::vector<std::vector<int>> RadioGroups(std::span<const ControlSpec> controls);

} // namespace ui
