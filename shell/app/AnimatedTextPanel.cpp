/*
 * Paints a horizontal gradient of kBands bands and stacks shadowed text lines over it. Start
 * resets every line and starts the timer. Each Tick fixes one more leading character of every
 * animated line and shuffles the rest, and the timer stops once no line is still scrambled.
 */
#include "shell/app/AnimatedTextPanel.h"

#include "ui/qt/QtWindowTimer.h"
#include "ui/qt/TextCodec.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr int kSwaps = 30;
constexpr int kLeft = 8;
constexpr int kTop = 4;
constexpr int kShadowOffset = 4;
constexpr int kLineGap = 4;

// A linear step from from to to over kBands - 1 steps, rounded to nearest: from 30 to 100, band 50
// gives 30 + (3500 + 49) / 99 = 65, and band 99 gives 100.
int Channel(int from, int to, int band)
{
    // Rounded, so the last band is exactly the end colour.
    const int span = (to - from) * band;
    const int steps = CAnimatedTextPanel::kBands - 1;
    return from + (span >= 0 ? (span + steps / 2) / steps : -((-span + steps / 2) / steps));
}

Qt::Alignment AlignmentOf(int layout)
{
    switch (layout) {
    case CPanelTextLine::Centred:
        return Qt::AlignHCenter;
    case CPanelTextLine::Right:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

} // namespace

void CPanelTextLine::RecreateFont()
{
    font = QFont(face);
    // The height is the font's cell; its characters are about five sixths of it.
    font.setPixelSize(std::max(1, height * 5 / 6));
}

CAnimatedTextPanel::CAnimatedTextPanel(QWidget* parent)
    : QWidget(parent), ownTimer(new ui::qt::QtWindowTimer(this)), timer(ownTimer), random(std::random_device{}())
{
}

void CAnimatedTextPanel::AddLine(const std::string& text, const std::string& face, int height, QColor textColour,
                                 QColor shadowColour, bool animated, int layout)
{
    auto line = std::make_unique<CPanelTextLine>();
    line->text = ui::qt::ToQString(text);
    line->shown = line->text;
    line->face = ui::qt::ToQString(face);
    line->height = height;
    line->textColour = textColour;
    line->shadowColour = shadowColour;
    line->animated = animated;
    line->layout = layout;
    line->RecreateFont();
    lines.push_back(std::move(line));
}

void CAnimatedTextPanel::SetTimer(ui::IWindowTimer& newTimer)
{
    // Stopped on the old timer first so it cannot keep calling Tick after the switch.
    timer->Kill(kTimer);
    timer = &newTimer;
}

void CAnimatedTextPanel::Start()
{
    qsizetype longest = 0;
    for (const auto& line : lines) {
        line->reveal = -1;
        line->shown = line->text;
        longest = std::max(longest, line->text.size());
    }
    timer->Kill(kTimer);
    if (longest > 0) {
        // At least a millisecond: a line longer than the duration still animates.
        const int interval = std::max(1, duration / static_cast<int>(longest));
        timer->Start(kTimer, interval, [this] { Tick(); });
    }
    update();
}

void CAnimatedTextPanel::Tick()
{
    bool scrambled = false;
    for (const auto& line : lines) {
        if (!line->animated || (line->layout & CPanelTextLine::Spacer))
            continue;
        ++line->reveal;
        // For a 5-character text, reveals 0 to 3 still scramble and reveal 4 shows the whole text,
        // so it stands on the fifth tick; texts of 0 or 1 character stand on the first.
        if (line->reveal + 1 >= line->text.size()) {
            line->shown = line->text;
            continue;
        }
        scrambled = true;
        // At reveal 0 the whole current text is shuffled; from 1 on, the first reveal characters
        // come from the text itself.
        if (line->reveal < 1)
            line->shown = Scramble(line->shown);
        else
            line->shown = line->text.left(line->reveal) + Scramble(line->text.mid(line->reveal));
    }
    update();
    if (!scrambled)
        timer->Kill(kTimer);
}

QString CAnimatedTextPanel::Scramble(const QString& text)
{
    QString out = text;
    // Texts under two characters come back as they are; a swap may pick one index twice and change
    // nothing.
    if (out.size() < 2)
        return out;
    std::uniform_int_distribution<qsizetype> pick(0, out.size() - 1);
    for (int i = 0; i < kSwaps; ++i)
        std::swap(out[pick(random)], out[pick(random)]);
    return out;
}

QColor CAnimatedTextPanel::BandColour(QColor start, QColor end, int band)
{
    return QColor(Channel(start.red(), end.red(), band), Channel(start.green(), end.green(), band),
                  Channel(start.blue(), end.blue(), band));
}

void CAnimatedTextPanel::paintEvent(QPaintEvent*)
{
    // Qt paints widgets double-buffered already.
    QPainter painter(this);
    const QRect client = rect();
    painter.fillRect(client, palette().color(QPalette::Highlight));

    // Integer division leaves a remainder, which the last band takes up to the right edge; under
    // 100 pixels wide, the last band covers everything.
    const int bandWidth = client.width() / kBands;
    for (int band = 0; band < kBands; ++band) {
        const int left = client.left() + band * bandWidth;
        const int right = band == kBands - 1 ? client.left() + client.width() : left + bandWidth;
        painter.fillRect(QRect(left, client.top(), right - left, client.height()),
                         BandColour(gradientStart, gradientEnd, band));
    }

    int y = client.top() + kTop;
    const int x = client.left() + kLeft;
    for (const auto& line : lines) {
        if (line->layout & CPanelTextLine::Spacer) {
            // Spacers only move y by their height, without the line gap.
            y += line->height;
            continue;
        }
        painter.setFont(line->font);
        const int align = static_cast<int>(AlignmentOf(line->layout) | Qt::AlignTop) | Qt::TextSingleLine
                          | Qt::TextDontClip;
        const QRect place(x, y, client.right() - x, client.bottom() - y);
        // The shadow is drawn at the line's place and the text 4 pixels up and left of it, so the
        // shadow shows below and to the right.
        painter.setPen(line->shadowColour);
        painter.drawText(place, align, line->shown);
        painter.setPen(line->textColour);
        painter.drawText(place.translated(-kShadowOffset, -kShadowOffset), align, line->shown);
        y += line->height + kLineGap;
    }
}

void CAnimatedTextPanel::mousePressEvent(QMouseEvent* event)
{
    Start();
    QWidget::mousePressEvent(event);
}
