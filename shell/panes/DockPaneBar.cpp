#include "shell/panes/DockPaneBar.h"

#include "shell/panes/ChildPane.h"

#include <QCloseEvent>
#include <QMainWindow>

CDockPaneBar::CDockPaneBar(QWidget* parent) : QDockWidget(parent)
{
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);
    setAllowedAreas(Qt::BottomDockWidgetArea);
    setMinimumSize(kMinimumSize, kMinimumSize);
}

bool CDockPaneBar::Create(QMainWindow* frame, CChildPane* pane, const QString& title, unsigned paneDialogId)
{
    if (!frame || !pane || static_cast<unsigned>(pane->DialogId()) != paneDialogId)
        return false;
    setWindowTitle(title);
    setObjectName(QStringLiteral("pane%1").arg(paneDialogId));
    m_pane = pane;
    m_floatingSize = pane->size();
    setWidget(pane);
    // Each bar docks in a row of its own, full width, as docking bars stack at the bottom;
    // side by side the later ones would be squeezed to a sliver.
    frame->addDockWidget(Qt::BottomDockWidgetArea, this, Qt::Vertical);
    resize(m_floatingSize.width(), DockedHeight());
    frame->resizeDocks({this}, {DockedHeight()}, Qt::Vertical);
    return true;
}

void CDockPaneBar::PressCloseBox()
{
    if (m_pane && m_pane->CanClosePane())
        m_pane->ClosePane();
}

void CDockPaneBar::ToggleDocking()
{
    setFloating(!isFloating());
}

void CDockPaneBar::closeEvent(QCloseEvent* event)
{
    // The frame hides the bar when the pane agrees; the close itself never does.
    event->ignore();
    PressCloseBox();
}
