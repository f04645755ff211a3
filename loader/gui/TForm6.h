#pragma once

#include "ui/qt/TableDialog.h"

#include <deque>
#include <string>

namespace LoaderGui {

// "Debug Window - DEVELOPER VERSION ONLY": the engine's state transitions (left) and
// protocol messages (right), newest on top. No command shows it.
class TForm6 : public ui::qt::TableDialog {
    Q_OBJECT
public:
    enum { IDD = 4006 };
    static constexpr int LeftMemo = 4501;
    static constexpr int RightMemo = 4502;
    // Entries kept in each memo; older ones fall off the bottom.
    static constexpr int kMaxLines = 2000;

    static const ui::DialogTemplate& Template();
    explicit TForm6(QWidget* parent = nullptr);

    void AddState(const std::string& text) { Add(LeftMemo, text); }
    void AddProtocol(const std::string& text) { Add(RightMemo, text); }
    int Count() const { return counter_; }
    // A memo's text as it shows: the newest entry first.
    std::string Text(int memo) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Add(int memo, const std::string& text);
    int counter_ = 0;
    // Kept apart from the memos and shown when the window is: thousands of entries come
    // during an upload, and nothing shows them as they come.
    std::deque<std::string> left_, right_;
};

} // namespace LoaderGui
