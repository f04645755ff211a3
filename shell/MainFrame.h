#pragma once

#include <QMainWindow>

class CTVCConfigDoc;
class QLabel;
class QSplitter;

namespace ui::qt {
class ListView;
class TreeView;
}

// The main window: the group tree on the left, the parameter list on the right, a status
// bar with the serial link. Commands, bars and panes arrive with the shell's own work.
class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(CTVCConfigDoc& document, QWidget* parent = nullptr);

    ui::qt::TreeView& GetTree() { return *tree_; }
    ui::qt::ListView& GetList() { return *list_; }

    // Title, status text: refreshed from the document's connection state.
    void UpdateConnectionState();

private:
    CTVCConfigDoc& document_;
    QSplitter* splitter_ = nullptr;
    ui::qt::TreeView* tree_ = nullptr;
    ui::qt::ListView* list_ = nullptr;
    QLabel* serialStatus_ = nullptr;
};
