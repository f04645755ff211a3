/*
 * Builds a dialog's controls from a template and gives the program one id-based interface over
 * them: text, checks, list and combo entries, selection, item data, enabling and visibility. Build
 * creates each widget, sizes it from dialog units, records the first control of each id, wires its
 * signals and adds hover frames or hint labels; radio buttons are then joined into exclusive
 * groups. Toolkit signals reach Fire, which runs the handler Connect stored for that id and event,
 * or else OnControlEvent. The setters that change text, checks, entries or selection hold a Quiet
 * guard, so changes the program makes report no events.
 */
#include "ui/qt/ControlTable.h"

#include "ui/qt/ComboEditField.h"
#include "ui/qt/HintLabel.h"
#include "ui/qt/HoverFrame.h"
#include "ui/qt/IpAddressEdit.h"
#include "ui/qt/ListView.h"
#include "ui/qt/TextCodec.h"
#include "ui/qt/ThemeIcon.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include <algorithm>
#include <atomic>

namespace ui::qt {

namespace {

// Process-wide default for the flat look, atomic so that any thread may set it.
std::atomic<bool> flatDefault{true};

// Role that holds each entry's item data. InsertString sets it to 0, so fresh entries read 0.
constexpr int DataRole = Qt::UserRole;

// Multi-line edits speak "\r\n" to the program, Qt "\n".
QString FromProgramLines(const std::string& text)
{
    return ToQString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

std::string ToProgramLines(const QString& text)
{
    // Every bare newline becomes CRLF, so text set with plain newlines reads back with CRLF.
    return FromQString(QString(text).replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
}

bool IsCombo(ControlKind k) { return k == ControlKind::ComboList || k == ControlKind::ComboEdit; }

// Where a sorted box puts a new entry: before the first greater one.
template <class TextAt>
int SortedPlace(int count, const QString& text, TextAt textAt)
{
    // The comparison ignores case, and an equal entry does not stop the scan, so a new entry goes
    // after its equals. For example, with entries apple and Cherry, banana goes to place 1.
    for (int i = 0; i < count; ++i)
        if (QString::compare(textAt(i), text, Qt::CaseInsensitive) > 0)
            return i;
    return count;
}

// The largest of the sizes icon themes draw that fits the room.
int IconSide(int room)
{
    // Stays 8 when even 16 does not fit; a room of 30 gives 24.
    int side = 8;
    for (const int size : {16, 22, 24, 32, 48})
        if (size <= room)
            side = size;
    return side;
}

// A button's picture leaves room for its frame; a picture control is all picture.
void ShowPicture(QWidget* widget, const char* iconName)
{
    const QIcon icon = ui::qt::ThemeIcon(iconName);
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
        button->setIcon(icon);
        // Eight pixels are left for the frame: a 32 by 30 button has room 22, so the icon is 22
        // pixels.
        const int side = IconSide(std::min(button->width(), button->height()) - 8);
        button->setIconSize(QSize(side, side));
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        const int side = IconSide(std::min(label->width(), label->height()));
        label->setAlignment(Qt::AlignCenter);
        // A missing icon clears the picture.
        label->setPixmap(icon.isNull() ? QPixmap() : icon.pixmap(side, side));
    }
}

} // namespace

// Counts the setter calls running on the table. While quiet_ is above zero, the wired signal
// handlers report nothing; because it is a count, nested setters stay quiet until the outermost
// one ends.
class ControlTable::Quiet {
public:
    explicit Quiet(ControlTable& table) : count_(table.quiet_) { ++count_; }
    ~Quiet() { --count_; }
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;

private:
    int& count_;
};

ControlTable::ControlTable(QWidget* host) : host_(host) {}

ControlTable::~ControlTable() = default;

// Read by each later Build; tables already built keep their look until SetFlat is called on them.
void ControlTable::SetFlatDefault(bool flat) { flatDefault = flat; }

bool ControlTable::FlatDefault() { return flatDefault; }

QRect ControlTable::ToPixels(int x, int y, int width, int height) const
{
    if (units_ == Units::Pixels)
        return QRect(x, y, width, height);
    // A horizontal dialog unit is a quarter of unitX_ and a vertical one an eighth of unitY_. With
    // unitX_ 6 and unitY_ 13, x 10 gives 15 and y 16 gives 26.
    auto sx = [this](int v) { return qRound(v * unitX_ / 4.0); };
    auto sy = [this](int v) { return qRound(v * unitY_ / 8.0); };
    return QRect(sx(x), sy(y), sx(width), sy(height));
}

void ControlTable::Build(const DialogTemplate& dialog)
{
    units_ = dialog.units;
    // A null or empty font name keeps the host's font.
    if (dialog.font && *dialog.font)
        host_->setFont(QFont(QString::fromLatin1(dialog.font), dialog.pointSize));
    // The dialog base units of the font, measured as the window system does.
    const QFontMetrics metrics(host_->font());
    const int width = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The average width of the 52 letters, rounded: a width of 338 gives 338 / 26 = 13, then (13 +
    // 1) / 2 = 7.
    unitX_ = (width / 26 + 1) / 2;
    unitY_ = metrics.height();

    // units_, unitX_ and unitY_ must be set before this line and before every Create, since both
    // size through ToPixels.
    host_->setFixedSize(ToPixels(0, 0, dialog.width, dialog.height).size());
    for (const ControlSpec& spec : dialog.controls) {
        QWidget* widget = Create(spec);
        // Every widget is kept, even one with id -1 or a repeated id. Only the first control with
        // an id is reachable by it, wired and given hover extras.
        built_.push_back(widget);
        if (spec.id == -1 || controls_.count(spec.id))
            continue;
        AddControl(spec.id, spec.kind, widget, spec.flags);
        AddHover(spec, widget);
    }
    // Each id list becomes one exclusive button group. An id that ControlAs does not resolve to a
    // radio button is skipped, and radioGroups_ remembers each button's group so that SetCheck can
    // uncheck it.
    for (const std::vector<int>& ids : RadioGroups(dialog.controls)) {
        auto* group = new QButtonGroup(host_);
        group->setExclusive(true);
        for (int id : ids)
            if (auto* radio = ControlAs<QRadioButton>(id)) {
                group->addButton(radio);
                radioGroups_[id] = group;
            }
    }
    // Runs after all controls and hover frames exist, so each of them gets the default.
    SetFlat(FlatDefault());
}

void ControlTable::AddHover(const ControlSpec& spec, QWidget* widget)
{
    switch (spec.kind) {
    case ControlKind::Button:
    case ControlKind::Check:
        hoverFrames_[spec.id] = new CHoverButton(widget);
        break;
    case ControlKind::Edit:
        hoverFrames_[spec.id] = new CHoverEdit(widget);
        break;
    case ControlKind::Static:
        // Only statics with the Notify flag get a hint label.
        if (spec.flags & style::Notify)
            hintLabels_[spec.id] = new CHintLabel(static_cast<QLabel*>(widget));
        break;
    default:
        break;
    }
}

HoverFrame* ControlTable::HoverFrameOf(int id) const
{
    auto it = hoverFrames_.find(id);
    return it == hoverFrames_.end() ? nullptr : it->second;
}

CHintLabel* ControlTable::HintLabel(int id) const
{
    auto it = hintLabels_.find(id);
    return it == hintLabels_.end() ? nullptr : it->second;
}

QWidget* ControlTable::Create(const ControlSpec& spec)
{
    // A null text gives empty text.
    const QString text = spec.text ? ToQString(spec.text) : QString();
    QWidget* widget = nullptr;
    switch (spec.kind) {
    case ControlKind::Edit:
        if (spec.flags & style::MultiLine) {
            auto* edit = new QPlainTextEdit(host_);
            edit->setPlainText(text);
            edit->setReadOnly(spec.flags & style::ReadOnly);
            widget = edit;
        } else {
            auto* edit = new QLineEdit(text, host_);
            edit->setReadOnly(spec.flags & style::ReadOnly);
            if (spec.flags & style::Password)
                edit->setEchoMode(QLineEdit::Password);
            widget = edit;
        }
        break;
    case ControlKind::Static: {
        auto* label = new QLabel(text, host_);
        // Plain text, so markup characters in the program's strings show as written.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        widget = label;
        break;
    }
    case ControlKind::Button: {
        auto* button = new QPushButton(text, host_);
        button->setDefault(spec.flags & style::Default);
        widget = button;
        break;
    }
    case ControlKind::Check: {
        auto* check = new QCheckBox(text, host_);
        check->setTristate(spec.flags & style::Tristate);
        widget = check;
        break;
    }
    case ControlKind::Radio: {
        auto* radio = new QRadioButton(text, host_);
        radio->setAutoExclusive(false); // the group's button group decides
        widget = radio;
        break;
    }
    case ControlKind::ComboList:
    case ControlKind::ComboEdit: {
        auto* combo = new QComboBox(host_);
        if (spec.kind == ControlKind::ComboEdit) {
            combo->setEditable(true);
            // The custom field lets the selection handler tell edit endings from picks. NoInsert
            // keeps typed text out of the list.
            combo->setLineEdit(new ComboEditField(combo));
            combo->setInsertPolicy(QComboBox::NoInsert);
        }
        widget = combo;
        break;
    }
    case ControlKind::ListBox: {
        auto* list = new QListWidget(host_);
        list->setSelectionMode((spec.flags & style::MultiSel) ? QAbstractItemView::MultiSelection
                                                              : QAbstractItemView::SingleSelection);
        widget = list;
        break;
    }
    case ControlKind::GroupBox:
        widget = new QGroupBox(text, host_);
        break;
    case ControlKind::ListView:
        widget = new ListView(host_);
        break;
    case ControlKind::Picture:
        widget = new QLabel(text, host_);
        break;
    case ControlKind::Line: {
        auto* line = new QFrame(host_);
        // Wider than tall, or square, is horizontal.
        line->setFrameShape(spec.width >= spec.height ? QFrame::HLine : QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        widget = line;
        break;
    }
    case ControlKind::Progress: {
        auto* bar = new QProgressBar(host_);
        bar->setRange(0, 100);
        bar->setValue(0);
        bar->setTextVisible(false);
        widget = bar;
        break;
    }
    case ControlKind::IpAddress:
        widget = new IpAddressEdit(host_);
        break;
    }
    QRect place = ToPixels(spec.x, spec.y, spec.width, spec.height);
    // A combo box's table height includes its drop-down list.
    if (IsCombo(spec.kind))
        place.setHeight(widget->sizeHint().height());
    widget->setGeometry(place);
    if (spec.icon)
        ShowPicture(widget, spec.icon);
    widget->setEnabled(!(spec.flags & style::Disabled));
    widget->setVisible(!(spec.flags & style::Hidden));
    if (spec.kind == ControlKind::GroupBox)
        widget->lower();
    return widget;
}

void ControlTable::AddControl(int id, ControlKind kind, QWidget* widget, unsigned flags)
{
    Entry entry{kind, flags, widget};
    controls_[id] = entry;
    // Wired before ApplyFlat; both read the stored entry's kind and widget.
    Wire(id, entry);
    ApplyFlat(entry);
}

void ControlTable::Wire(int id, const Entry& entry)
{
    QWidget* w = entry.widget;
    auto fire = [this, id](ControlEvent event) {
        // Every signal passes this check, so events raised inside a Quiet setter are dropped, not
        // queued.
        if (quiet_ == 0)
            Fire(id, event);
    };
    // Tested before the generic cases, so that its userChanged signal is used.
    if (auto* address = qobject_cast<IpAddressEdit*>(w)) {
        // The widget is the context object, so the connection goes away when the widget is
        // destroyed.
        QObject::connect(address, &IpAddressEdit::userChanged, w, [fire] { fire(ControlEvent::TextChanged); });
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        QObject::connect(edit, &QLineEdit::textChanged, w, [fire] { fire(ControlEvent::TextChanged); });
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(w)) {
        QObject::connect(text, &QPlainTextEdit::textChanged, w, [fire] { fire(ControlEvent::TextChanged); });
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        QObject::connect(button, &QAbstractButton::clicked, w, [fire] { fire(ControlEvent::Clicked); });
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        QObject::connect(combo, &QComboBox::currentIndexChanged, w, [fire, combo] {
            // The entry the toolkit selects as an edit ends is no pick of the user's.
            const auto* field = dynamic_cast<const ComboEditField*>(combo->lineEdit());
            // A list-only combo has no line edit, so each of its index changes reports.
            if (!field || !field->IsEndingEdit())
                fire(ControlEvent::SelChanged);
        });
        QObject::connect(combo, &QComboBox::editTextChanged, w, [fire, combo](const QString& now) {
            // A new selection also rewrites the edit field; that is no typing.
            const int current = combo->currentIndex();
            // Text equal to the current entry is taken as coming from selecting it; with no entry
            // (-1), every change counts as typing.
            if (current < 0 || combo->itemText(current) != now)
                fire(ControlEvent::TextChanged);
        });
    } else if (auto* view = qobject_cast<ListView*>(w)) {
        QObject::connect(view, &ListView::userSelectionChanged, w, [fire] { fire(ControlEvent::SelChanged); });
        QObject::connect(view, &ListView::rowDoubleClicked, w, [fire] { fire(ControlEvent::DoubleClicked); });
    } else if (auto* list = qobject_cast<QListWidget*>(w)) {
        QObject::connect(list, &QListWidget::itemSelectionChanged, w, [fire] { fire(ControlEvent::SelChanged); });
        QObject::connect(list, &QListWidget::itemDoubleClicked, w, [fire] { fire(ControlEvent::DoubleClicked); });
    }
}

void ControlTable::Fire(int id, ControlEvent event)
{
    auto it = handlers_.find({id, event});
    if (it == handlers_.end()) {
        // With no connected handler, the virtual fallback (empty here) receives the event.
        OnControlEvent(id, event);
        return;
    }
    // A copy: the handler may replace itself.
    std::function<void()> handler = it->second;
    handler();
}

void ControlTable::OnControlEvent(int, ControlEvent) {}

void ControlTable::Connect(int id, ControlEvent event, std::function<void()> handler)
{
    // An empty function disconnects. There is one handler per id and event, and a new one replaces
    // the old.
    if (handler)
        handlers_[{id, event}] = std::move(handler);
    else
        handlers_.erase({id, event});
}

void ControlTable::SetFlat(bool flat)
{
    flat_ = flat;
    for (const auto& [id, entry] : controls_)
        ApplyFlat(entry);
    for (const auto& [id, frame] : hoverFrames_)
        frame->SetFlat(flat);
}

void ControlTable::ApplyFlat(const Entry& entry)
{
    // Buttons take the flat look from their hover frames: QPushButton's own
    // "flat" property would strip them to bare text.
    const bool styled = entry.kind == ControlKind::Edit || IsCombo(entry.kind);
    if (!styled)
        return;
    // Style sheets read the property.
    entry.widget->setProperty("flat", flat_);
    // Unpolish followed by polish makes the style read the property again; setting it alone leaves
    // the look as it was.
    entry.widget->style()->unpolish(entry.widget);
    entry.widget->style()->polish(entry.widget);
}

const ControlTable::Entry* ControlTable::Find(int id) const
{
    auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : &it->second;
}

QWidget* ControlTable::Control(int id) const
{
    const Entry* e = Find(id);
    return e ? e->widget : nullptr;
}

void ControlTable::SetPicture(int id, const char* iconName)
{
    ShowPicture(Control(id), iconName);
}

bool ControlTable::Press(int id)
{
    auto* button = ControlAs<QAbstractButton>(id);
    // A disabled or hidden button is not clicked. Otherwise click() emits clicked, which reaches
    // Fire unless a Quiet guard is active.
    if (!button || !button->isEnabled() || button->isHidden())
        return false;
    button->click();
    return true;
}

bool ControlTable::Has(int id) const
{
    return Find(id) != nullptr;
}

std::string ControlTable::GetText(int id) const
{
    QWidget* w = Control(id);
    // Each kind gives its own text: a combo gives its current text, a group box its title, and any
    // other control empty.
    if (auto* address = qobject_cast<IpAddressEdit*>(w))
        return address->Text();
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return FromQString(edit->text());
    if (auto* text = qobject_cast<QPlainTextEdit*>(w))
        return ToProgramLines(text->toPlainText());
    if (auto* label = qobject_cast<QLabel*>(w))
        return FromQString(label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return FromQString(button->text());
    if (auto* box = qobject_cast<QGroupBox*>(w))
        return FromQString(box->title());
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return FromQString(combo->currentText());
    return {};
}

void ControlTable::SetText(int id, const std::string& text)
{
    // The whole change is quiet, so the text-changed signal it raises reports nothing.
    Quiet quiet(*this);
    QWidget* w = Control(id);
    if (auto* address = qobject_cast<IpAddressEdit*>(w))
        address->SetText(text);
    else if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->setText(ToQString(text));
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        plain->setPlainText(FromProgramLines(text));
    else if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(ToQString(text));
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
        button->setText(ToQString(text));
    else if (auto* box = qobject_cast<QGroupBox*>(w))
        box->setTitle(ToQString(text));
    else if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->isEditable())
        combo->setEditText(ToQString(text));
}

int ControlTable::GetCheck(int id) const
{
    QWidget* w = Control(id);
    if (auto* check = qobject_cast<QCheckBox*>(w))
        return check->checkState() == Qt::PartiallyChecked ? 2 : check->checkState() == Qt::Checked ? 1 : 0;
    if (auto* radio = qobject_cast<QRadioButton*>(w))
        return radio->isChecked() ? 1 : 0;
    return 0;
}

void ControlTable::SetCheck(int id, int state)
{
    Quiet quiet(*this);
    QWidget* w = Control(id);
    if (auto* check = qobject_cast<QCheckBox*>(w)) {
        // Any non-zero state other than 2 checks the box.
        check->setCheckState(state == 2 ? Qt::PartiallyChecked : state ? Qt::Checked : Qt::Unchecked);
    } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
        auto group = radioGroups_.find(id);
        // An exclusive group refuses to uncheck its checked button.
        const bool release = state == 0 && group != radioGroups_.end() && radio->isChecked();
        if (release)
            group->second->setExclusive(false);
        radio->setChecked(state != 0);
        if (release)
            group->second->setExclusive(true);
    }
}

void ControlTable::ResetContent(int id)
{
    Quiet quiet(*this);
    QWidget* w = Control(id);
    if (auto* combo = qobject_cast<QComboBox*>(w))
        combo->clear();
    else if (auto* list = qobject_cast<QListWidget*>(w))
        list->clear();
}

int ControlTable::AddString(int id, const std::string& text)
{
    const Entry* e = Find(id);
    if (!e)
        return -1;
    // Unsorted boxes append, through index -1.
    if (!(e->flags & style::Sorted))
        return InsertString(id, -1, text);
    const QString t = ToQString(text);
    if (auto* combo = qobject_cast<QComboBox*>(e->widget))
        return InsertString(id, SortedPlace(combo->count(), t, [combo](int i) { return combo->itemText(i); }), text);
    if (auto* list = qobject_cast<QListWidget*>(e->widget))
        return InsertString(id, SortedPlace(list->count(), t, [list](int i) { return list->item(i)->text(); }),
                            text);
    return -1;
}

int ControlTable::InsertString(int id, int index, const std::string& text)
{
    Quiet quiet(*this);
    QWidget* w = Control(id);
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        const int count = combo->count();
        // An index past the end fails and any negative index appends. With count 3, index 3
        // inserts at the end and 4 gives -1.
        if (index > count)
            return -1;
        if (index < 0)
            index = count;
        // Read before inserting, because insertItem into an empty combo makes the new entry
        // current.
        const int selected = combo->currentIndex();
        const QString typed = combo->currentText();
        combo->insertItem(index, ToQString(text));
        combo->setItemData(index, QVariant::fromValue<qlonglong>(0), DataRole);
        // A new entry selects nothing and leaves the edit field alone (Qt
        // selects the first entry of an empty box).
        if (selected < 0) {
            combo->setCurrentIndex(-1);
            if (combo->isEditable())
                combo->setEditText(typed);
        }
        return index;
    }
    if (auto* list = qobject_cast<QListWidget*>(w)) {
        const int count = list->count();
        if (index > count)
            return -1;
        if (index < 0)
            index = count;
        auto* item = new QListWidgetItem(ToQString(text));
        item->setData(DataRole, QVariant::fromValue<qlonglong>(0));
        list->insertItem(index, item);
        return index;
    }
    return -1;
}

int ControlTable::DeleteString(int id, int index)
{
    Quiet quiet(*this);
    QWidget* w = Control(id);
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        if (index < 0 || index >= combo->count())
            return -1;
        // When the current entry is removed, the box is left with no selection rather than
        // whatever entry Qt makes current.
        const bool wasSelected = combo->currentIndex() == index;
        combo->removeItem(index);
        if (wasSelected)
            combo->setCurrentIndex(-1);
        // The number of entries left, or -1 for a bad index or an unknown kind.
        return combo->count();
    }
    if (auto* list = qobject_cast<QListWidget*>(w)) {
        if (index < 0 || index >= list->count())
            return -1;
        delete list->takeItem(index);
        return list->count();
    }
    return -1;
}

int ControlTable::GetCount(int id) const
{
    QWidget* w = Control(id);
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->count();
    if (auto* list = qobject_cast<QListWidget*>(w))
        return list->count();
    return 0;
}

std::string ControlTable::GetItemText(int id, int index) const
{
    QWidget* w = Control(id);
    if (auto* combo = qobject_cast<QComboBox*>(w); combo && index >= 0 && index < combo->count())
        return FromQString(combo->itemText(index));
    if (auto* list = qobject_cast<QListWidget*>(w); list && index >= 0 && index < list->count())
        return FromQString(list->item(index)->text());
    return {};
}

int ControlTable::GetCurSel(int id) const
{
    const Entry* e = Find(id);
    if (!e)
        return -1;
    if (auto* combo = qobject_cast<QComboBox*>(e->widget))
        return combo->currentIndex();
    if (auto* list = qobject_cast<QListWidget*>(e->widget)) {
        // A multi-selection box reports its current row, which need not be selected; a
        // single-selection box reports its selected row.
        if (e->flags & style::MultiSel)
            return list->currentRow();
        const QList<QListWidgetItem*> selected = list->selectedItems();
        return selected.isEmpty() ? -1 : list->row(selected.first());
    }
    return -1;
}

int ControlTable::SetCurSel(int id, int index)
{
    Quiet quiet(*this);
    QWidget* w = Control(id);
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        const bool valid = index >= 0 && index < combo->count();
        // An index out of range clears the selection and returns -1.
        combo->setCurrentIndex(valid ? index : -1);
        return valid ? index : -1;
    }
    if (auto* list = qobject_cast<QListWidget*>(w)) {
        if (index >= 0 && index < list->count()) {
            // ClearAndSelect leaves that row as the only selection.
            list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
            return index;
        }
        list->clearSelection();
        return -1;
    }
    return -1;
}

ItemData ControlTable::GetItemData(int id, int index) const
{
    QWidget* w = Control(id);
    if (auto* combo = qobject_cast<QComboBox*>(w); combo && index >= 0 && index < combo->count())
        return static_cast<ItemData>(combo->itemData(index, DataRole).toLongLong());
    if (auto* list = qobject_cast<QListWidget*>(w); list && index >= 0 && index < list->count())
        return static_cast<ItemData>(list->item(index)->data(DataRole).toLongLong());
    return 0;
}

void ControlTable::SetItemData(int id, int index, ItemData data)
{
    QWidget* w = Control(id);
    // An index out of range or a control of another kind changes nothing.
    if (auto* combo = qobject_cast<QComboBox*>(w); combo && index >= 0 && index < combo->count())
        combo->setItemData(index, QVariant::fromValue<qlonglong>(data), DataRole);
    else if (auto* list = qobject_cast<QListWidget*>(w); list && index >= 0 && index < list->count())
        list->item(index)->setData(DataRole, QVariant::fromValue<qlonglong>(data));
}

bool ControlTable::GetSel(int id, int index) const
{
    auto* list = ControlAs<QListWidget>(id);
    return list && index >= 0 && index < list->count() && list->item(index)->isSelected();
}

void ControlTable::SetSel(int id, int index, bool selected)
{
    Quiet quiet(*this);
    const Entry* e = Find(id);
    auto* list = e ? qobject_cast<QListWidget*>(e->widget) : nullptr;
    if (!list)
        return;
    if (!(e->flags & style::MultiSel)) {
        // A single-selection box keeps one selected entry.
        if (index >= 0 && index < list->count() && selected)
            list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
        else if (index >= 0 && index < list->count())
            list->item(index)->setSelected(false);
        return;
    }
    // -1 selects or clears every entry of a multi-selection box; any other bad index does nothing.
    if (index == -1) {
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setSelected(selected);
    } else if (index >= 0 && index < list->count()) {
        list->item(index)->setSelected(selected);
    }
}

void ControlTable::Enable(int id, bool enable)
{
    if (QWidget* w = Control(id))
        w->setEnabled(enable);
}

bool ControlTable::IsEnabled(int id) const
{
    QWidget* w = Control(id);
    // Enabled relative to the host: a disabled parent between the control and the host makes this
    // false, even if the control's own flag is set.
    return w && w->isEnabledTo(host_);
}

void ControlTable::Show(int id, bool show)
{
    if (QWidget* w = Control(id))
        w->setVisible(show);
}

bool ControlTable::IsVisible(int id) const
{
    QWidget* w = Control(id);
    // Reads the control's own hidden flag, so a control in a hidden dialog still reads as visible.
    return w && !w->isHidden();
}

IListRows* ControlTable::ListRows(int id)
{
    return ControlAs<ListView>(id);
}

} // namespace ui::qt
