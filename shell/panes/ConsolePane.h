#pragma once

#include "shell/panes/ChildPane.h"

#include <ctime>
#include <functional>
#include <string>

// Chat and remote commands between two installations: one row per line sent or received, with
// its time, its kind and the text.
class CConsolePane : public CChildPane {
    Q_OBJECT
public:
    enum { IDD = 340 };
    static constexpr int kList = 2097;
    static constexpr int kEdit = 2093;
    static constexpr int kSendMessage = 2096;
    static constexpr int kClear = 2098;
    static constexpr int kSendCommand = 2099;

    static const ui::DialogTemplate& Template();

    explicit CConsolePane(QWidget* parent = nullptr);

    void ClosePane() override;
    bool CanClosePane() override { return true; }

    void AddLine(const std::string& text, bool isMessage, bool incoming);
    void HideCommandButton(bool hide);
    void Clear();

    // The time the Hour column shows; the local time unless a test sets another.
    void SetClock(std::function<std::tm()> clock) { m_clock = std::move(clock); }
    static std::string FormatHour(const std::tm& time);

protected:
    bool OnInitDialog() override;
    void Layout(const QSize& size) override;

private:
    void Send(bool message);

    int m_rows = 0;
    std::function<std::tm()> m_clock;
};
