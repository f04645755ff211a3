/*
 * Fills and refreshes the serial-port list on a ListView. SetUp makes the three columns and their
 * width shares. Fill rebuilds one checkable row per probe state, and Update repaints only the rows
 * whose state changed. ShowState sets a row's status text, icon and check box together, so a tick
 * always follows the state and the open port. The tick queries read column 0's check state in row
 * order.
 */
#include "ui/qt/PortList.h"

#include "ui/qt/ListView.h"

#include <QApplication>
#include <QStyle>

#include <algorithm>
#include <string>

namespace ui::qt::portlist {
namespace {

QIcon StateIcon(std::uint8_t state)
{
    const QStyle* style = QApplication::style();
    switch (state) {
    case kAvailable:
        return style->standardIcon(QStyle::SP_DialogApplyButton);
    case kNotPresent:
        return style->standardIcon(QStyle::SP_DialogCancelButton);
    // Busy and every failure code share the warning icon.
    default:
        return style->standardIcon(QStyle::SP_MessageBoxWarning);
    }
}

const char* StateText(std::uint8_t state, bool busyForAll)
{
    if (state == kAvailable)
        return "Available";
    // busyForAll turns every non-available state into "Busy", failure codes included.
    if (busyForAll)
        return "Busy";
    // Failure codes other than 1 and 2 get no status text, only the warning icon.
    return state == kNotPresent ? "Not present" : state == kBusy ? "Busy" : "";
}

// A row's status text, picture and tick for the port's state.
void ShowState(ListView& list, int row, std::uint8_t state, bool busyForAll, int openPort)
{
    const int n = row + 1;
    list.SetText(row, 1, StateText(state, busyForAll));
    QTreeWidgetItem* item = list.topLevelItem(row);
    item->setIcon(0, StateIcon(state));
    // For example, with openPort 2 only row 1 can be ticked, and only if port 2 is available; with
    // openPort 0, every available port is ticked.
    const bool ticked = state == kAvailable && (openPort == 0 || openPort == n);
    item->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
}

} // namespace

void SetUp(ListView& list, int settingsSixteenths)
{
    list.InsertColumn(0, "Serial Port", 0);
    list.InsertColumn(1, "Status", 0);
    list.InsertColumn(2, "Settings", 0);
    // With settingsSixteenths 6 the shares add up to 16/16 and fill the width exactly.
    list.KeepColumnShares({5, 5, settingsSixteenths}, 16);
    list.setSelectionBehavior(QAbstractItemView::SelectRows);
    list.setSelectionMode(QAbstractItemView::SingleSelection);
    list.setIconSize(QSize(16, 16));
}

void Fill(ListView& list, std::span<const std::uint8_t> states, bool busyForAll, int openPort)
{
    // DeleteAll is quiet, so rebuilding raises no userSelectionChanged.
    list.DeleteAll();
    for (std::size_t i = 0; i < states.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        const int row = list.InsertRow(n - 1, "COM " + std::to_string(n));
        list.SetText(row, 2, "9600, N, 8, 1");
        QTreeWidgetItem* item = list.topLevelItem(row);
        // Made checkable before ShowState gives it a check state.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        ShowState(list, row, states[i], busyForAll, openPort);
    }
}

void Update(ListView& list, std::span<const std::uint8_t> before, std::span<const std::uint8_t> now, bool busyForAll,
            int openPort)
{
    // Walks only as far as the shortest of the two state lists and the rows.
    const std::size_t rows = std::min({before.size(), now.size(), static_cast<std::size_t>(list.topLevelItemCount())});
    for (std::size_t i = 0; i < rows; ++i)
        if (before[i] != now[i])
            ShowState(list, static_cast<int>(i), now[i], busyForAll, openPort);
}

std::vector<bool> Ticked(const ListView& list)
{
    std::vector<bool> ticked(static_cast<std::size_t>(list.topLevelItemCount()));
    for (int row = 0; row < list.topLevelItemCount(); ++row)
        ticked[static_cast<std::size_t>(row)] = list.topLevelItem(row)->checkState(0) == Qt::Checked;
    return ticked;
}

void SetTicked(ListView& list, int row, bool ticked)
{
    // topLevelItem gives nullptr for an out-of-range row, which is skipped.
    if (QTreeWidgetItem* item = list.topLevelItem(row))
        item->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
}

bool AnyTicked(const ListView& list)
{
    return FirstTicked(list) >= 0;
}

int FirstTicked(const ListView& list)
{
    for (int row = 0; row < list.topLevelItemCount(); ++row)
        if (list.topLevelItem(row)->checkState(0) == Qt::Checked)
            return row;
    return -1;
}

} // namespace ui::qt::portlist
