#pragma once

#include "link/WaitProgress.h"
#include "ui/qt/TableDialog.h"

#include <memory>
#include <string>

// The small modeless window shown while a configuration is read (kind 1) or written
// (kind 0): a text and a progress bar, topmost and centred.
class CWaitDlg : public ui::qt::TableDialog {
    Q_OBJECT
public:
    enum { IDD = 273 };
    // The table the dialog is built from (listed in the dialog registry).
    static const ui::DialogTemplate& Template();
    static constexpr int kProgress = 1728;
    static constexpr int kText = 2059;

    explicit CWaitDlg(int kind, QWidget* parent = nullptr);

    // Progress range low to high with that step, position low; the window repaints.
    void SetRange(int low, int high, int step);
    // One step on; the window repaints.
    void Step();

    int GetKind() const { return kind; }
    const std::string& GetWaitText() const { return text; }
    int GetPosition() const;

protected:
    bool OnInitDialog() override;

private:
    void ShowData();

    int kind;
    std::string text;
    int step = 1;
};

// The wait dialog as progress; a silent object when no application window can be made.
std::unique_ptr<IWaitProgress> CreateWaitDialogProgress(int kind);
