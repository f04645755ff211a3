#pragma once

#include <QDockWidget>
#include <QString>

class CChildPane;
class QMainWindow;

// A bar that hosts one pane dialog, docked at the bottom of the main frame or floating on its
// own. Its close box asks the pane first: a pane that refuses (busy) stays; one that agrees
// tells the frame, which hides the bar. The title bar floats and docks it (button or
// double-click); the splitter above it sizes it, never below the minimum size.
class CDockPaneBar : public QDockWidget {
    Q_OBJECT
public:
    static constexpr int kMinimumSize = 32;
    // The sizing strip and border the docked height adds to the pane's own.
    static constexpr int kEdgeWidth = 6;
    static constexpr int kBorderWidth = 3;

    explicit CDockPaneBar(QWidget* parent = nullptr);

    // Hosts pane (not owned) under title in the frame's bottom dock area; false when there is
    // no pane or its dialog is not paneDialogId.
    bool Create(QMainWindow* frame, CChildPane* pane, const QString& title, unsigned paneDialogId);

    CChildPane* Pane() const { return m_pane; }
    // The pane's size when the bar was created: the floating size.
    QSize FloatingSize() const { return m_floatingSize; }
    // The docked height: the pane's height with the strip and border.
    int DockedHeight() const { return m_floatingSize.height() + kEdgeWidth + kBorderWidth; }
    // The close box: closes the pane only when it agrees.
    void PressCloseBox();
    // The float / dock toggle.
    void ToggleDocking();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CChildPane* m_pane = nullptr;
    QSize m_floatingSize{200, 200};
};
