/*
 * A docked chat console: a header-less list of time, kind and text; an edit line; and Clear and
 * two Send buttons shown as icons. The buttons send the edit's text through the owning frame as a
 * chat message or as a command, then log it as an outgoing line. Incoming lines arrive through
 * AddLine. Rows append at m_rows, which AddLine raises and Clear resets. Layout places the
 * controls in pixels from the pane's right and bottom edges, so the list takes up the room that is
 * left.
 */
#include "shell/panes/ConsolePane.h"

#include "shell/frame/FrameOps.h"
#include "ui/qt/ListView.h"

#include <QHeaderView>
#include <QPushButton>
#include <QStyle>

#include <cstdio>

namespace {

using Kind = ui::ControlKind;

constexpr ui::ControlSpec kControls[] = {
    {CConsolePane::kList, Kind::ListView, "", 3, 3, 245, 36},
    {CConsolePane::kEdit, Kind::Edit, "", 3, 43, 245, 14, ui::style::MultiLine},
    {CConsolePane::kClear, Kind::Button, "Clear", 251, 3, 25, 14},
    {CConsolePane::kSendCommand, Kind::Button, "Send", 251, 26, 25, 14},
    {CConsolePane::kSendMessage, Kind::Button, "Send", 251, 43, 25, 14},
};

constexpr ui::DialogTemplate kTemplate{CConsolePane::IDD, "", 279, 60, kControls};

// Item data per row: 0 for a line sent from here, 1 for one received.
constexpr int kOutgoing = 0;
constexpr int kIncoming = 1;

// localtime_r fills the caller's struct rather than the one that localtime shares.
std::tm LocalNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

} // namespace

const ui::DialogTemplate& CConsolePane::Template()
{
    return kTemplate;
}

CConsolePane::CConsolePane(QWidget* parent) : CChildPane(kTemplate, parent), m_clock(LocalNow)
{
    Connect(kClear, ui::ControlEvent::Clicked, [this] { Clear(); });
    // The lower Send button, beside the edit, sends a chat message; the upper one sends a command.
    Connect(kSendMessage, ui::ControlEvent::Clicked, [this] { Send(true); });
    Connect(kSendCommand, ui::ControlEvent::Clicked, [this] { Send(false); });
}

bool CConsolePane::OnInitDialog()
{
    SetText(kEdit, "");
    auto* list = ControlAs<ui::qt::ListView>(kList);
    if (!list)
        return true;
    list->header()->hide();
    list->InsertColumn(0, "Hour", 0);
    list->InsertColumn(1, "Type", 0);
    list->InsertColumn(2, "Message", 0);
    list->KeepColumnShares({6, 6, 19}, 32);
    const QStyle* look = style();
    struct IconButton {
        int id;
        QStyle::StandardPixmap pixmap;
        const char* tip;
    };
    const IconButton icons[] = {
        {kSendMessage, QStyle::SP_DialogApplyButton, "Send the text as a chat message"},
        {kSendCommand, QStyle::SP_CommandLink, "Send the text as a command for the remote reader"},
        {kClear, QStyle::SP_DialogResetButton, "Clear"},
    };
    // Icon buttons: the narrow column beside the list holds the icon alone (with its caption
    // the button would be cut off); the tool tip says what it does.
    for (const IconButton& icon : icons)
        if (auto* button = ControlAs<QPushButton>(icon.id)) {
            button->setIcon(look->standardIcon(icon.pixmap));
            button->setToolTip(QString::fromLatin1(icon.tip));
            button->setText(QString());
        }
    return true;
}

void CConsolePane::ClosePane()
{
    ClosePaneWithId();
}

void CConsolePane::Layout(const QSize& size)
{
    QWidget* list = Control(kList);
    QWidget* edit = Control(kEdit);
    QWidget* clear = Control(kClear);
    QWidget* message = Control(kSendMessage);
    QWidget* command = Control(kSendCommand);
    // All five controls must exist; otherwise nothing moves.
    if (!list || !edit || !clear || !message || !command)
        return;
    const int r = size.width();
    const int b = size.height();
    // The edit goes first, as the list's bottom hangs on it, and the message button goes before
    // the command button, which sits above it. At 400x200: edit (5,175)-(350,195), list
    // (5,5)-(350,170), Clear (355,5)-(395,30), message (355,170)-(395,195), command
    // (355,140)-(395,165).
    edit->setGeometry(QRect(QPoint(5, b - 25), QPoint(r - 50, b - 5)));
    list->setGeometry(QRect(QPoint(5, 5), QPoint(r - 50, edit->y() - 5)));
    clear->setGeometry(QRect(QPoint(list->geometry().right() + 5, 5), QPoint(r - 5, 30)));
    message->setGeometry(QRect(QPoint(edit->geometry().right() + 5, b - 30), QPoint(r - 5, b - 5)));
    command->setGeometry(QRect(QPoint(message->x(), message->y() - 30), QPoint(r - 5, message->y() - 5)));
}

std::string CConsolePane::FormatHour(const std::tm& time)
{
    char text[16];
    // Two digits per field, e.g. 9:05:03 gives "09:05:03"; eight characters and the terminator fit
    // in 16.
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", time.tm_hour, time.tm_min, time.tm_sec);
    return text;
}

void CConsolePane::AddLine(const std::string& text, bool isMessage, bool incoming)
{
    auto* list = ControlAs<ui::qt::ListView>(kList);
    if (!list)
        return;
    // Inserted at m_rows, the end of the list, with the time given by the clock at that moment.
    const int row = list->InsertRow(m_rows, FormatHour(m_clock()));
    const int image = incoming ? kIncoming : kOutgoing;
    list->SetItemData(row, image);
    list->SetText(row, 1, isMessage ? "Message" : "Command");
    list->SetText(row, 2, text);
    // A left arrow marks a received line and a right arrow a sent one; scrolling keeps the newest
    // row in view.
    if (QTreeWidgetItem* item = list->topLevelItem(row)) {
        item->setIcon(0, style()->standardIcon(incoming ? QStyle::SP_ArrowLeft : QStyle::SP_ArrowRight));
        list->scrollToItem(item);
    }
    list->Select(row);
    ++m_rows;
}

void CConsolePane::HideCommandButton(bool hide)
{
    Show(kSendCommand, !hide);
}

void CConsolePane::Clear()
{
    if (ui::IListRows* rows = ListRows(kList))
        rows->DeleteAll();
    // Reset even when the list is missing, so the next line goes in at row 0.
    m_rows = 0;
}

void CConsolePane::Send(bool message)
{
    const std::string text = GetText(kEdit);
    // With no owner or an empty edit, nothing is sent or logged.
    if (!m_owner || text.empty())
        return;
    // The line is added whatever the send gave; the edit keeps its text.
    if (message)
        m_owner->SendChatMessage(text);
    else
        m_owner->SendChatCommand(text);
    // Logged as outgoing, with the message flag choosing "Message" or "Command" for the Type
    // column.
    AddLine(text, message, false);
}
