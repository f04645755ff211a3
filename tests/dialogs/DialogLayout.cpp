/*
 * Test helpers that build a registered dialog or page, show it offscreen, and then report layout
 * faults as readable sentences, hand the built controls to a check, or render it to an image. Both
 * LayoutFaults overloads end in TableFaults, which walks the template's controls and
 * ControlTable::Widgets() by the same index, so the two must be in the same order and Widgets()
 * must be at least as long. Faults are collected and never thrown, so an empty vector means the
 * layout passed. Showing comes before measuring because lists lay out their columns only once
 * shown.
 */
#include "tests/dialogs/DialogLayout.h"

#include "tests/dialogs/SampleWorld.h"
#include "tests/support/ItemViewText.h"

#include "loader/gui/TMainForm.h"

#include "ui/qt/ControlTable.h"
#include "ui/qt/PropertyPage.h"
#include "ui/qt/PropertySheet.h"
#include "ui/qt/TableDialog.h"
#include "ui/qt/TextCodec.h"

#include "ui/qt/ListView.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>

#include <climits>
#include <memory>
#include <sstream>

namespace test {

namespace {

using ui::ControlKind;
using ui::ControlSpec;

// Id -1 reads as "label"; the text is appended in quotes only when it is non-empty. For example,
// id 1001 with text "OK" gives control 1001 "OK".
std::string Name(const ControlSpec& spec)
{
    std::ostringstream out;
    out << (spec.id == -1 ? std::string("label") : "control " + std::to_string(spec.id));
    if (spec.text && *spec.text)
        out << " \"" << spec.text << "\"";
    return out.str();
}

// For example, a control at 10,20 of 80 by 14 gives "(10,20 80x14 px)".
std::string Describe(const QRect& r)
{
    std::ostringstream out;
    out << "(" << r.x() << "," << r.y() << " " << r.width() << "x" << r.height() << " px)";
    return out.str();
}

// A container may fully hold other controls without that counting as an overlap.
bool IsContainer(const ControlSpec& spec)
{
    return spec.kind == ControlKind::GroupBox || (spec.flags & ui::style::Backdrop);
}

// The pair matches in either order; alternatives are controls that share one place.
bool AreAlternatives(const ui::DialogTemplate& dialog, const ControlSpec& a, const ControlSpec& b)
{
    for (const ui::SharedPlace& place : dialog.alternatives)
        if ((place.first == a.id && place.second == b.id) || (place.first == b.id && place.second == a.id))
            return true;
    return false;
}

// The room a text needs inside its control, beyond the text itself.
int TextRoom(const ControlSpec& spec, const QWidget& widget)
{
    // A button needs its margin on both sides, a check box or radio button needs its indicator
    // plus the label spacing, and a group box needs two average characters for its title inset.
    QStyle* style = widget.style();
    switch (spec.kind) {
    case ControlKind::Button:
        return 2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &widget);
    case ControlKind::Check:
        return style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &widget)
               + style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &widget);
    case ControlKind::Radio:
        return style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, &widget)
               + style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, &widget);
    case ControlKind::GroupBox:
        return 2 * QFontMetrics(widget.font()).averageCharWidth();
    default:
        return 0;
    }
}

// Whether the control's text shows whole at the control's font.
bool TextFits(const ControlSpec& spec, const QWidget& widget)
{
    // A null text counts as empty, and a text of blanks only always fits.
    const QString text = ui::qt::ToQString(spec.text ? spec.text : "");
    if (text.trimmed().isEmpty())
        return true;
    const QFontMetrics metrics(widget.font());
    const QRect place = widget.geometry();
    switch (spec.kind) {
    case ControlKind::Static: {
        // A label one line high holds its text on that line; a taller one wraps at word
        // boundaries, as the window system's labels do, and holds the wrapped text.
        if (place.height() < 2 * metrics.lineSpacing()) {
            int widest = 0;
            for (const QString& line : text.split(QLatin1Char('\n')))
                widest = std::max(widest, metrics.horizontalAdvance(line));
            return widest <= place.width() && metrics.height() <= place.height();
        }
        // The INT_MAX height leaves the width as the only limit on wrapping; the wrapped height is
        // then compared with the label.
        const QRect needed =
            metrics.boundingRect(QRect(0, 0, place.width(), INT_MAX), Qt::AlignLeft | Qt::TextWordWrap, text);
        return needed.width() <= place.width() && needed.height() <= place.height();
    }
    case ControlKind::Button:
    case ControlKind::Check:
    case ControlKind::Radio:
    case ControlKind::GroupBox: {
        // The widest explicit line plus the room the control keeps around its text must fit the
        // width.
        int widest = 0;
        for (const QString& line : text.split(QLatin1Char('\n')))
            widest = std::max(widest, metrics.horizontalAdvance(line));
        return widest + TextRoom(spec, widget) <= place.width() && metrics.height() <= place.height();
    }
    default:
        // Other kinds of control are not judged by their text here.
        return true;
    }
}

// The columns of a list: each title fits its column, and the columns end within the list.
void ListFaults(const ControlSpec& spec, ui::qt::ListView& list, std::vector<std::string>& faults)
{
    // The room for a title is the header margin on both sides. Hidden columns are skipped.
    QHeaderView* header = list.header();
    const int visible = list.viewport()->width();
    const QFontMetrics metrics(header->font());
    const int room = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int column = 0; column < list.columnCount(); ++column) {
        if (list.isColumnHidden(column))
            continue;
        const QString title = list.headerItem()->text(column);
        const int width = list.columnWidth(column);
        const std::string name = Name(spec) + " column \"" + title.toStdString() + "\"";
        if (metrics.horizontalAdvance(title) + room > width)
            faults.push_back(name + " (" + std::to_string(width) + " px): its title does not fit");
        const int right = header->sectionPosition(column) + width;
        // With a stretched last section, the header fits the columns to the list, so running past
        // the list is not reported. For example, a 300 px viewport with a column at 250 that is 80
        // px wide ends at 330 and is reported.
        if (right > visible && !header->stretchLastSection())
            faults.push_back(name + " ends at " + std::to_string(right) + " px, beyond the list's "
                             + std::to_string(visible) + " px");
    }
}

// Every entry of a combo box shows whole in its text field when chosen.
void ComboFaults(const ControlSpec& spec, QComboBox& combo, std::vector<std::string>& faults)
{
    // The style gives the edit field's rectangle, so the arrow and the frame are not counted as
    // room. Each entry is measured on its own, since only the chosen one shows.
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = combo.isEditable();
    const QRect field =
        combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
    const QFontMetrics metrics(combo.font());
    for (int i = 0; i < combo.count(); ++i) {
        const QString entry = combo.itemText(i);
        const int needed = metrics.horizontalAdvance(entry);
        if (needed > field.width())
            faults.push_back(Name(spec) + " " + Describe(combo.geometry()) + ": its entry \"" + entry.toStdString()
                             + "\" (" + std::to_string(needed) + " px) is wider than its text field ("
                             + std::to_string(field.width()) + " px)");
    }
}

// Only push buttons and labels can count as showing nothing; any other widget answers false.
bool ShowsNothing(const QWidget& widget)
{
    if (const auto* button = qobject_cast<const QPushButton*>(&widget))
        return button->text().trimmed().isEmpty() && button->icon().isNull();
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        return label->text().trimmed().isEmpty() && label->pixmap().isNull();
    return false;
}

// The dialogs keep their content a margin from the left edge; a control much further in
// stands beside a blank strip.
constexpr int kFarFromEdgeDlu = 14;

// Checks each control in turn: that it lies inside the client rectangle, that its text fits, its
// list columns, cut item texts and combo entries. It then checks each later control for an
// overlap, so each pair is tested once, and finally checks the leftmost margin.
std::vector<std::string> TableFaults(const ui::DialogTemplate& dialog, const ui::qt::ControlTable& table,
                                     QSize size)
{
    const std::vector<QWidget*>& widgets = table.Widgets();
    const QRect client(QPoint(0, 0), size);

    std::vector<std::string> faults;
    const auto count = dialog.controls.size();
    // INT_MAX stands for "no control counted yet", so that the margin check can be skipped.
    int leftmost = INT_MAX;
    for (std::size_t i = 0; i < count; ++i) {
        const ControlSpec& spec = dialog.controls[i];
        QWidget& widget = *widgets[i];
        const QRect place = widget.geometry();
        if (!client.contains(place))
            faults.push_back(Name(spec) + " " + Describe(place) + " lies outside the dialog " + Describe(client));
        if (!TextFits(spec, widget))
            faults.push_back(Name(spec) + " " + Describe(place) + ": its text does not fit at the font \""
                             + widget.fontInfo().family().toStdString() + "\" "
                             + std::to_string(widget.fontInfo().pointSize()) + " pt");
        if (auto* list = qobject_cast<ui::qt::ListView*>(&widget))
            ListFaults(spec, *list, faults);
        if (auto* view = qobject_cast<QAbstractItemView*>(&widget))
            for (const CutText& cut : CutTexts(*view))
                faults.push_back(Name(spec) + " " + Describe(cut) + ": the item's text is cut");
        if (auto* combo = qobject_cast<QComboBox*>(&widget))
            ComboFaults(spec, *combo, faults);
        // Uses isHidden rather than isVisible, so only a control hidden explicitly is left out.
        const bool seen = !widget.isHidden();
        if (seen && spec.kind == ControlKind::Button && ShowsNothing(widget))
            faults.push_back(Name(spec) + " " + Describe(place) + ": a push button showing neither text nor picture");
        // An empty picture does not count toward the leftmost edge.
        if (seen && !(spec.kind == ControlKind::Picture && ShowsNothing(widget)))
            leftmost = std::min(leftmost, place.left());
        for (std::size_t j = i + 1; j < count; ++j) {
            const ControlSpec& other = dialog.controls[j];
            // A control hidden now is no overlap a person sees.
            if (!seen || widgets[j]->isHidden())
                continue;
            const QRect otherPlace = widgets[j]->geometry();
            if (!place.intersects(otherPlace))
                continue;
            // A container that fully holds the other control is layout, not a collision.
            const bool held = (IsContainer(spec) && place.contains(otherPlace))
                              || (IsContainer(other) && otherPlace.contains(place));
            if (!held && !AreAlternatives(dialog, spec, other))
                faults.push_back(Name(spec) + " " + Describe(place) + " overlaps " + Name(other) + " "
                                 + Describe(otherPlace));
        }
    }
    // Converts the margin from dialog units to pixels through the table's own conversion, so it
    // follows the dialog font.
    const int far = table.ToPixels(kFarFromEdgeDlu, 0, 0, 0).x();
    // Skipped when no shown control was counted.
    if (leftmost != INT_MAX && leftmost > far)
        faults.push_back("the leftmost control starts " + std::to_string(leftmost)
                         + " px from the dialog's left edge, beside a blank strip");
    return faults;
}

} // namespace

// The host lives on the stack, so the table and its widgets exist only for this call. The dress
// callback, when given, fills the controls before the host is shown.
std::vector<std::string> LayoutFaults(const ui::DialogTemplate& dialog, void (*dress)(ui::IDialogControls&))
{
    QWidget host;
    ui::qt::ControlTable table(&host);
    table.Build(dialog);
    if (dress)
        dress(table);
    // Shown offscreen, so the lists lay out their columns.
    host.setAttribute(Qt::WA_DontShowOnScreen);
    host.show();
    return TableFaults(dialog, table, host.size());
}

namespace {

// A registered dialog or page built by its class and dressed as the screens show it, shown
// offscreen so its lists lay out their columns; the owner holds what was made.
struct Shown {
    // Owns whatever make() built. widget and table point into it, so they stay valid when Shown is
    // moved, but not after it is destroyed.
    std::unique_ptr<QWidget> owner;
    QWidget* widget = nullptr;
    ui::qt::ControlTable* table = nullptr;
    // True only for a dialog surface; it decides whether RenderDialog adds a caption.
    bool dialog = false;
    std::vector<std::string> messages; // message boxes its start-up opened
};

// Three passes let calls posted while handling the earlier passes run as well.
void Settle()
{
    // Posted calls (a wizard's buttons, a list's delayed layout) run before the picture.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

Shown Build(const RegisteredDialog& entry)
{
    const ui::DialogTemplate& table = entry.table();
    // Messages left from earlier work are discarded, so that only this start-up's message boxes
    // are reported.
    SampleWorld* world = SampleWorld::Current();
    if (world)
        world->TakeMessages();
    Shown shown;
    shown.owner.reset(entry.make());
    shown.dialog = entry.surface == Surface::Dialog;
    // A page is measured inside the sheet that activates it, so that its initialisation and
    // activation both run.
    if (auto* sheet = qobject_cast<ui::qt::PropertySheet*>(shown.owner.get()); sheet && !shown.dialog) {
        // The page activated as the sheet activates it: initialisation, then activation.
        const int index = sheet->PageIndexById(table.id);
        sheet->SetActivePage(index);
        ui::qt::PropertyPage* page = sheet->Page(index);
        shown.widget = page;
        shown.table = page;
    } else if (auto* dialog = qobject_cast<ui::qt::TableDialog*>(shown.owner.get())) {
        shown.widget = dialog;
        shown.table = dialog;
    } else if (auto* form = qobject_cast<LoaderGui::TMainForm*>(shown.owner.get())) {
        // A loader's main window: its menu bar over the panel of its controls.
        shown.widget = form;
        shown.table = &form->Controls();
    }
    // Nothing is shown or dressed when the made object is none of the known kinds; the callers
    // check table or widget and stop.
    if (!shown.table)
        return shown;
    shown.owner->setAttribute(Qt::WA_DontShowOnScreen);
    shown.owner->show();
    Settle();
    // Dressing comes after the first settle, so posted start-up calls cannot overwrite what the
    // dress sets.
    if (entry.dress) {
        entry.dress(*shown.table);
        Settle();
    }
    if (world)
        shown.messages = world->TakeMessages();
    return shown;
}

// Draws the caption as a plain title strip above the client area.
QImage WithCaption(const QImage& client, const QString& caption)
{
    // Adds a 1 px border on every side and a strip one font height plus 8 px high. With a font
    // height of 16, a 400x300 client becomes 402x325.
    const QFont font = QApplication::font();
    const int strip = QFontMetrics(font).height() + 8;
    QImage framed(client.width() + 2, client.height() + strip + 1, QImage::Format_ARGB32);
    framed.fill(QColor(60, 60, 60));
    QPainter painter(&framed);
    painter.fillRect(QRect(1, 1, client.width(), strip - 1), QColor(0, 84, 147));
    painter.setPen(Qt::white);
    painter.setFont(font);
    painter.drawText(QRect(8, 1, client.width() - 8, strip - 1), Qt::AlignVCenter | Qt::AlignLeft, caption);
    painter.drawImage(1, strip, client);
    return framed;
}

} // namespace

std::vector<std::string> LayoutFaults(const RegisteredDialog& entry)
{
    const Shown shown = Build(entry);
    if (!shown.table)
        return {std::string("its make function built neither a dialog nor a sheet holding the page")};
    // The controls lie in their table's host: the dialog or page, or a main window's panel.
    const std::vector<QWidget*>& widgets = shown.table->Widgets();
    // The controls' parent is the panel for a main window, so its size, not the window's, bounds
    // the controls. With no controls, the widget's own size is used.
    const QSize host = widgets.empty() ? shown.widget->size() : widgets.front()->parentWidget()->size();
    std::vector<std::string> faults = TableFaults(entry.table(), *shown.table, host);
    for (const std::string& message : shown.messages)
        faults.push_back("a message box opened as it started: \"" + message + "\"");
    return faults;
}

// The check runs only when a control table was built, and while the Shown is still alive.
void WithBuilt(const RegisteredDialog& entry, const std::function<void(ui::qt::ControlTable&)>& check)
{
    const Shown shown = Build(entry);
    if (shown.table)
        check(*shown.table);
}

// Gives an empty image when nothing was built. Pages come back without a caption.
QImage RenderDialog(const RegisteredDialog& entry)
{
    const Shown shown = Build(entry);
    if (!shown.widget)
        return {};
    const QImage client = shown.widget->grab().toImage();
    return shown.dialog ? WithCaption(client, shown.widget->windowTitle()) : client;
}

} // namespace test
