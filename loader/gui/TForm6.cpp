/*
 * Keeps the debug window's two logs in deques, newest entry first, with at most kMaxLines entries
 * each. A memo's text is written only while the window is visible, or when it is about to show. A
 * single counter numbers the entries of both logs, so the numbers show their order across the two
 * columns.
 */
#include "loader/gui/TForm6.h"


namespace LoaderGui {
namespace {

using ui::ControlKind;

constexpr ui::ControlSpec kControls[] = {
    {-1, ControlKind::Static, "State transictions", 6, 4, 150, 9},
    {TForm6::LeftMemo, ControlKind::Edit, "", 6, 15, 150, 200, ui::style::ReadOnly | ui::style::MultiLine},
    {-1, ControlKind::Static, "Protocol messages", 162, 4, 150, 9},
    {TForm6::RightMemo, ControlKind::Edit, "", 162, 15, 150, 200, ui::style::ReadOnly | ui::style::MultiLine},
};
constexpr ui::DialogTemplate kTemplate {TForm6::IDD, "Debug Window - DEVELOPER VERSION ONLY", 318, 221, kControls};

} // namespace

const ui::DialogTemplate& TForm6::Template()
{
    return kTemplate;
}

TForm6::TForm6(QWidget* parent) : TableDialog(kTemplate, parent) {}

void TForm6::Add(int memo, const std::string& text)
{
    // The counter is shared: for example left, right, left gives left entries 1 and 3 and right
    // entry 2.
    ++counter_;
    std::deque<std::string>& lines = memo == LeftMemo ? left_ : right_;
    lines.push_front(std::to_string(counter_) + " " + text);
    // After the push the deque holds at most kMaxLines + 1 entries, so one pop_back brings it back
    // to 2000 by dropping the oldest.
    if (lines.size() > kMaxLines)
        lines.pop_back();
    // While the window is hidden the memo keeps its old text; showEvent rewrites both memos.
    if (isVisible())
        SetText(memo, Text(memo));
}

std::string TForm6::Text(int memo) const
{
    std::string all;
    // Any id other than LeftMemo reads the right log.
    for (const std::string& line : memo == LeftMemo ? left_ : right_)
        all += line + "\r\n";
    return all;
}

void TForm6::showEvent(QShowEvent* event)
{
    SetText(LeftMemo, Text(LeftMemo));
    SetText(RightMemo, Text(RightMemo));
    TableDialog::showEvent(event);
}

} // namespace LoaderGui
