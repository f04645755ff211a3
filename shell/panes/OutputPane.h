#pragma once

#include "shell/panes/ChildPane.h"

#include <string>

// The remote log: one line per event, with a progress bar while a file comes in. Busy (it
// refuses to close) from StartProgress to EndProgress.
class COutputPane : public CChildPane {
    Q_OBJECT
public:
    enum { IDD = 310 };
    static constexpr int kLog = 2087;
    static constexpr int kProgress = 1728;

    static const ui::DialogTemplate& Template();

    explicit COutputPane(QWidget* parent = nullptr);

    void ClosePane() override;
    bool CanClosePane() override;

    void AddLine(const std::string& text);
    void Clear();
    // The bar counts kilobytes (1000 bytes).
    void StartProgress(unsigned totalBytes);
    void SetProgress(unsigned bytes);
    void EndProgress();
    bool IsProgressShown() const { return m_progressShown; }

protected:
    bool OnInitDialog() override;
    void Layout(const QSize& size) override;

private:
    bool m_progressShown = false;
};
