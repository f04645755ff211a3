/*
 * A docked pane with one list of the global document's changes in three columns: Description, Old
 * value and New value. The list is rebuilt from the document each time the pane is shown or
 * hidden, with rows appended in change order at m_rows. The list keeps the margins it had against
 * the pane at start, so it grows and shrinks with the pane. A right click on a selected row opens
 * a menu whose commands go to the owning frame's OnUndo and ShowTarget.
 */
#include "shell/panes/ChangesPane.h"

#include "model/document/TVCConfigDoc.h"
#include "shell/frame/FrameOps.h"
#include "ui/qt/ListView.h"
#include "ui/qt/TextCodec.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>

namespace {

using Kind = ui::ControlKind;

constexpr ui::ControlSpec kControls[] = {
    {CChangesPane::kList, Kind::ListView, "", 3, 3, 281, 78},
};

constexpr ui::DialogTemplate kTemplate{CChangesPane::IDD, "", 287, 84, kControls};

} // namespace

const ui::DialogTemplate& CChangesPane::Template()
{
    return kTemplate;
}

CChangesPane::CChangesPane(QWidget* parent) : CChildPane(kTemplate, parent)
{
    // The list's right-click signal gives a point in list coordinates; it is mapped to the screen
    // for QMenu::exec.
    if (QWidget* list = Control(kList)) {
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(list, &QWidget::customContextMenuRequested, this,
                [this, list](const QPoint& at) { ShowContextMenu(list->mapToGlobal(at)); });
    }
}

bool CChangesPane::OnInitDialog()
{
    auto* list = ControlAs<ui::qt::ListView>(kList);
    if (!list)
        return true;
    list->InsertColumn(0, "Description", 0);
    list->InsertColumn(1, "Old value", 0);
    list->InsertColumn(2, "New value", 0);
    // Shares of the list's width; the list follows the pane, the columns follow the list.
    list->KeepColumnShares({15, 8, 8}, 32);
    // The gap between pane and list at start. Layout subtracts it from every new size, so a pane
    // of 300x100 with a list of 280x80 keeps a 20x20 margin: at 500x200 the list becomes 480x180.
    m_margin = QSize(size().width() - list->width(), size().height() - list->height());
    return true;
}

void CChangesPane::ClosePane()
{
    ClosePaneWithId();
}

void CChangesPane::Layout(const QSize& size)
{
    if (QWidget* list = Control(kList))
        list->resize(size - m_margin);
}

void CChangesPane::OnShowChanged(bool /*shown*/)
{
    // Runs on show and on hide alike, so the list is rebuilt from the document on both.
    Refill();
}

void CChangesPane::Refill()
{
    ui::IListRows* rows = ListRows(kList);
    if (!rows)
        return;
    // Nothing between here and the restore returns, so the wait cursor is always removed.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    rows->DeleteAll();
    // m_rows is the insert position, so it must return to 0 with the rows for new rows to append
    // from the top.
    m_rows = 0;
    // With no document the list stays empty.
    if (const CTVCConfigDoc* doc = g_pDocument) {
        for (int i = 0; i < doc->GetChangeCount(); ++i) {
            std::string description;
            std::string device;
            std::string current;
            doc->GetChangeText(i, description, device, current);
            // The second and third strings fill the Old value and New value columns.
            AddRow(description, device, current);
        }
    }
    QApplication::restoreOverrideCursor();
}

void CChangesPane::AddRow(const std::string& description, const std::string& oldValue, const std::string& newValue)
{
    ui::IListRows* rows = ListRows(kList);
    if (!rows)
        return;
    // The row index InsertRow returns is used for the other two cells.
    const int row = rows->InsertRow(m_rows, description);
    rows->SetText(row, 1, oldValue);
    rows->SetText(row, 2, newValue);
    ++m_rows;
}

int CChangesPane::GetSelectedRow() const
{
    auto* rows = ControlAs<ui::qt::ListView>(kList);
    // Without the list, reports no selection.
    return rows ? rows->Selected() : -1;
}

std::vector<CChangesPane::MenuEntry> CChangesPane::ContextMenu() const
{
    if (GetSelectedRow() < 0)
        return {};
    // The entry with null text becomes a separator in ShowContextMenu.
    return {{"Undo change", kUndoCommand}, {nullptr, 0}, {"Show target", kShowTargetCommand}};
}

void CChangesPane::OnCommand(int command)
{
    // Without an owner frame, menu commands are dropped.
    if (!m_owner)
        return;
    if (command == kUndoCommand)
        m_owner->OnUndo();
    else if (command == kShowTargetCommand)
        m_owner->ShowTarget();
}

void CChangesPane::ShowContextMenu(const QPoint& at)
{
    const std::vector<MenuEntry> entries = ContextMenu();
    if (entries.empty())
        return;
    QMenu menu(this);
    for (const MenuEntry& entry : entries) {
        if (!entry.text) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(ui::qt::ToQString(entry.text));
        // The command id rides in the action's data and is read back with toInt once chosen.
        action->setData(entry.command);
    }
    // exec blocks until an entry is chosen or the menu is dismissed; a dismissed menu gives null
    // and runs nothing.
    if (QAction* chosen = menu.exec(at))
        OnCommand(chosen->data().toInt());
}
