#include "ui/qt/PortList.h"

#include "ui/qt/ListView.h"

#include <QApplication>
#include <QStyle>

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
    default:
        return style->standardIcon(QStyle::SP_MessageBoxWarning);
    }
}

const char* StateText(std::uint8_t state, bool busyForAll)
{
    if (state == kAvailable)
        return "Available";
    if (busyForAll)
        return "Busy";
    return state == kNotPresent ? "Not present" : state == kBusy ? "Busy" : "";
}

} // namespace

void SetUp(ListView& list, int settingsSixteenths)
{
    list.InsertColumn(0, "Serial Port", 0);
    list.InsertColumn(1, "Status", 0);
    list.InsertColumn(2, "Settings", 0);
    list.KeepColumnShares({5, 5, settingsSixteenths}, 16);
    list.setSelectionBehavior(QAbstractItemView::SelectRows);
    list.setSelectionMode(QAbstractItemView::SingleSelection);
    list.setIconSize(QSize(16, 16));
}

void Fill(ListView& list, std::span<const std::uint8_t> states, bool busyForAll, int openPort)
{
    list.DeleteAll();
    for (std::size_t i = 0; i < states.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        const std::uint8_t state = states[i];
        const int row = list.InsertRow(n - 1, "COM " + std::to_string(n));
        list.SetText(row, 1, StateText(state, busyForAll));
        list.SetText(row, 2, "9600, N, 8, 1");
        QTreeWidgetItem* item = list.topLevelItem(row);
        item->setIcon(0, StateIcon(state));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        const bool ticked = state == kAvailable && (openPort == 0 || openPort == n);
        item->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
    }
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
