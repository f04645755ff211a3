/*
 * The base of the docked panes: it turns the table dialog into a plain resizable child widget and
 * maps Qt's show, hide and resize events onto the OnShowChanged and Layout hooks. The m_shown flag
 * lets each hook fire once per real change. Layout runs only while shown, first right after
 * OnShowChanged(true), so a pane can fill itself before its controls are placed.
 */
#include "shell/panes/ChildPane.h"

#include "shell/frame/FrameOps.h"

#include <QResizeEvent>

CChildPane::CChildPane(const ui::DialogTemplate& dialog, QWidget* parent) : TableDialog(dialog, parent)
{
    // A pane takes the size its bar gives it; the table's size is where it starts.
    const QSize start = size();
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setWindowFlags(Qt::Widget);
    resize(start);
}

void CChildPane::Layout(const QSize& /*size*/)
{
}

void CChildPane::showEvent(QShowEvent* event)
{
    TableDialog::showEvent(event);
    // A repeated show without a hide in between calls no hook.
    if (!m_shown) {
        m_shown = true;
        OnShowChanged(true);
        Layout(size());
    }
}

void CChildPane::hideEvent(QHideEvent* event)
{
    TableDialog::hideEvent(event);
    if (m_shown) {
        m_shown = false;
        OnShowChanged(false);
    }
}

void CChildPane::resizeEvent(QResizeEvent* event)
{
    TableDialog::resizeEvent(event);
    if (m_shown)
        Layout(event->size());
}

void CChildPane::OnShowChanged(bool /*shown*/)
{
}

void CChildPane::ClosePaneWithId()
{
    // Without an owner, closing tells no one.
    if (m_owner)
        m_owner->OnPaneClosed(static_cast<unsigned>(DialogId()));
}
