#include "tests/dialogs/DialogLayout.h"

#include "ui/qt/ControlTable.h"
#include "ui/qt/PropertyPage.h"
#include "ui/qt/TableDialog.h"
#include "ui/qt/TextCodec.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QPainter>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <climits>
#include <memory>
#include <sstream>

namespace test {

namespace {

using ui::ControlKind;
using ui::ControlSpec;

std::string Name(const ControlSpec& spec)
{
    std::ostringstream out;
    out << (spec.id == -1 ? std::string("label") : "control " + std::to_string(spec.id));
    if (spec.text && *spec.text)
        out << " \"" << spec.text << "\"";
    return out.str();
}

std::string Describe(const QRect& r)
{
    std::ostringstream out;
    out << "(" << r.x() << "," << r.y() << " " << r.width() << "x" << r.height() << " px)";
    return out.str();
}

bool IsContainer(const ControlSpec& spec)
{
    return spec.kind == ControlKind::GroupBox || (spec.flags & ui::style::Backdrop);
}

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
    const QString text = ui::qt::ToQString(spec.text ? spec.text : "");
    if (text.trimmed().isEmpty())
        return true;
    const QFontMetrics metrics(widget.font());
    const QRect place = widget.geometry();
    switch (spec.kind) {
    case ControlKind::Static: {
        // Labels wrap at word boundaries, as the window system's do.
        const QRect needed =
            metrics.boundingRect(QRect(0, 0, place.width(), INT_MAX), Qt::AlignLeft | Qt::TextWordWrap, text);
        return needed.width() <= place.width() && needed.height() <= place.height();
    }
    case ControlKind::Button:
    case ControlKind::Check:
    case ControlKind::Radio:
    case ControlKind::GroupBox: {
        int widest = 0;
        for (const QString& line : text.split(QLatin1Char('\n')))
            widest = std::max(widest, metrics.horizontalAdvance(line));
        return widest + TextRoom(spec, widget) <= place.width() && metrics.height() <= place.height();
    }
    default:
        return true;
    }
}

} // namespace

std::vector<std::string> LayoutFaults(const ui::DialogTemplate& dialog)
{
    QWidget host;
    ui::qt::ControlTable table(&host);
    table.Build(dialog);
    const std::vector<QWidget*>& widgets = table.Widgets();
    const QRect client(QPoint(0, 0), host.size());

    std::vector<std::string> faults;
    const auto count = dialog.controls.size();
    for (std::size_t i = 0; i < count; ++i) {
        const ControlSpec& spec = dialog.controls[i];
        const QRect place = widgets[i]->geometry();
        if (!client.contains(place))
            faults.push_back(Name(spec) + " " + Describe(place) + " lies outside the dialog " + Describe(client));
        if (!TextFits(spec, *widgets[i]))
            faults.push_back(Name(spec) + " " + Describe(place) + ": its text does not fit at the font \""
                             + widgets[i]->fontInfo().family().toStdString() + "\" "
                             + std::to_string(widgets[i]->fontInfo().pointSize()) + " pt");
        for (std::size_t j = i + 1; j < count; ++j) {
            const ControlSpec& other = dialog.controls[j];
            const QRect otherPlace = widgets[j]->geometry();
            if (!place.intersects(otherPlace))
                continue;
            const bool held = (IsContainer(spec) && place.contains(otherPlace))
                              || (IsContainer(other) && otherPlace.contains(place));
            if (!held && !AreAlternatives(dialog, spec, other))
                faults.push_back(Name(spec) + " " + Describe(place) + " overlaps " + Name(other) + " "
                                 + Describe(otherPlace));
        }
    }
    return faults;
}

namespace {

// Draws the caption as a plain title strip above the client area.
QImage WithCaption(const QImage& client, const QString& caption)
{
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

QImage RenderDialog(const RegisteredDialog& entry)
{
    const ui::DialogTemplate& table = entry.table();
    if (entry.surface == Surface::Page) {
        ui::qt::PropertyPage page(table);
        if (entry.dress)
            entry.dress(page);
        page.setAttribute(Qt::WA_DontShowOnScreen);
        page.show();
        return page.grab().toImage();
    }
    std::unique_ptr<ui::qt::TableDialog> made(entry.make ? entry.make() : new ui::qt::TableDialog(table));
    ui::qt::TableDialog& dlg = *made;
    dlg.EnsureInitialised();
    if (entry.dress)
        entry.dress(dlg);
    dlg.setAttribute(Qt::WA_DontShowOnScreen);
    dlg.show();
    QApplication::processEvents();
    const QImage client = dlg.grab().toImage();
    dlg.hide();
    return WithCaption(client, dlg.windowTitle());
}

} // namespace test
