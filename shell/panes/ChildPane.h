#pragma once

#include "ui/qt/TableDialog.h"

class IFrameOps;

// A modeless dialog that lives in a docking pane bar. The bar asks it whether it may close
// (its close box) and the pane then tells the frame it closes. Enter and Escape never end a
// pane; its shown flag follows the window's show and hide.
class CChildPane : public ui::qt::TableDialog {
    Q_OBJECT
public:
    explicit CChildPane(const ui::DialogTemplate& dialog, QWidget* parent = nullptr);

    // Tells the owning frame that the pane closes (OnPaneClosed with the pane's id).
    virtual void ClosePane() = 0;
    // Whether the bar's close box may close the pane.
    virtual bool CanClosePane() = 0;

    void SetOwner(IFrameOps* owner) { m_owner = owner; }
    IFrameOps* Owner() const { return m_owner; }
    bool IsShown() const { return m_shown; }

protected:
    void OnOK() override {}
    void OnCancel() override {}
    // Lays the controls out for a client area of size; called on resizing while shown.
    virtual void Layout(const QSize& size);

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The show/hide notification, after the shown flag changed.
    virtual void OnShowChanged(bool shown);

    // Asks the frame to hide this pane's bar, when a frame is set.
    void ClosePaneWithId();

    IFrameOps* m_owner = nullptr;
    bool m_shown = false;
};
