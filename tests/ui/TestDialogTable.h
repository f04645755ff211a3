/*
 * Declares a shared test dialog: ids for its controls, one control row of each kind, and a
 * template that puts the rows under dialog id 361 and the title "Serial Settings".
 */
#pragma once

#include "ui/DialogTemplate.h"

// A dialog with one control of each kind, shared by the fake and Qt tests.
namespace testdlg {

using ui::ControlKind;
namespace st = ui::style;

// Missing appears in no row of kControls, so a lookup by it stands for an id the dialog lacks.
enum Id {
    Ok = 1,
    Cancel = 2,
    Edit = 100,
    Label = 101,
    Check = 102,
    Tristate = 103,
    RadioA = 110,
    RadioB = 111,
    RadioC = 112,
    RadioD = 113, // a group of its own
    Combo = 120,
    ComboEdit = 121,
    List = 122,
    MultiList = 123,
    SortedList = 124,
    Group = 130,
    Rows = 140,
    Memo = 150,
    Address = 160,
    Missing = 999,
};

// The row with id -1 has no enum name, so no test can reach that label by id; the style in the
// last field, such as st::Group on RadioD or st::MultiSel, marks the one variant each row
// exercises.
inline constexpr ui::ControlSpec kControls[] = {
    {Group, ControlKind::GroupBox, " SETTINGS ", 4, 4, 250, 150},
    {Edit, ControlKind::Edit, "", 10, 14, 60, 12},
    {Label, ControlKind::Static, "Delay", 80, 16, 60, 8},
    {Check, ControlKind::Check, "Enable", 10, 30, 60, 10},
    {Tristate, ControlKind::Check, "Mixed", 80, 30, 60, 10, st::Tristate},
    {RadioA, ControlKind::Radio, "A", 10, 44, 30, 10},
    {RadioB, ControlKind::Radio, "B", 40, 44, 30, 10},
    {RadioC, ControlKind::Radio, "C", 70, 44, 30, 10},
    {RadioD, ControlKind::Radio, "D", 100, 44, 30, 10, st::Group},
    {Combo, ControlKind::ComboList, "", 10, 58, 60, 80},
    {ComboEdit, ControlKind::ComboEdit, "", 80, 58, 60, 80},
    {List, ControlKind::ListBox, "", 10, 74, 50, 40},
    {MultiList, ControlKind::ListBox, "", 64, 74, 50, 40, st::MultiSel},
    {SortedList, ControlKind::ListBox, "", 118, 74, 50, 40, st::Sorted},
    {Rows, ControlKind::ListView, "", 172, 74, 80, 40},
    {Memo, ControlKind::Edit, "", 10, 118, 120, 30, st::MultiLine},
    {-1, ControlKind::Static, "unnamed", 140, 118, 40, 8},
    {Address, ControlKind::IpAddress, "", 140, 132, 100, 12},
    {Ok, ControlKind::Button, "OK", 140, 160, 50, 14, st::Default},
    {Cancel, ControlKind::Button, "Cancel", 200, 160, 50, 14},
};

// kControls is passed by name, so the template and any test reading the array see the same rows.
inline constexpr ui::DialogTemplate kDialog{361, "Serial Settings", 260, 180, kControls};

} // namespace testdlg
