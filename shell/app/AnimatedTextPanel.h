#pragma once

#include "ui/WindowTimer.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace ui::qt {
class QtWindowTimer;
}

// One line of the animated panel: its own font and colours.
struct CPanelTextLine {
    enum Layout { Spacer = 1, Left = 2, Centred = 4, Right = 8 };

    QFont font;
    int reveal = -1;     // leading characters fixed so far; -1 idle
    QString shown;       // what is painted now
    int layout = Left;
    QString text;
    bool animated = false;
    int height = 24;     // font height in pixels
    QString face = QStringLiteral("Verdana");
    QColor textColour = Qt::white;
    QColor shadowColour = Qt::white;

    void RecreateFont();
};

// A panel painting a horizontal colour gradient and, over it, a stack of text lines with a
// drop shadow. Animated lines are revealed with a scramble: each tick fixes one more
// leading character and shows the rest shuffled, until the whole text stands. A click
// runs the animation again.
class CAnimatedTextPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTimer = 2310;
    static constexpr int kBands = 100;

    explicit CAnimatedTextPanel(QWidget* parent = nullptr);

    // text and face are Windows-1252.
    void AddLine(const std::string& text, const std::string& face, int height, QColor textColour,
                 QColor shadowColour, bool animated, int layout);
    const std::vector<std::unique_ptr<CPanelTextLine>>& Lines() const { return lines; }

    void SetGradientStart(QColor colour) { gradientStart = colour; }
    QColor GetGradientStart() const { return gradientStart; }
    void SetGradientEnd(QColor colour) { gradientEnd = colour; }
    QColor GetGradientEnd() const { return gradientEnd; }
    void SetDuration(int ms) { duration = ms; }
    int GetDuration() const { return duration; }

    // Timers the panel runs on (a test's manual timers); its own by default.
    void SetTimer(ui::IWindowTimer& timer);

    // Restarts the animation from every line's full text.
    void Start();

    // Colour of gradient band i of kBands: the first is the start colour, the last the end.
    static QColor BandColour(QColor start, QColor end, int band);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void Tick();
    QString Scramble(const QString& text);

    QColor gradientStart{30, 20, 80};
    QColor gradientEnd{100, 185, 255};
    int duration = 1000;
    std::vector<std::unique_ptr<CPanelTextLine>> lines;
    ui::qt::QtWindowTimer* ownTimer;
    ui::IWindowTimer* timer;
    // The panel's own generator, seeded once: reseeding from the clock each call would
    // repeat the same shuffle within a second.
    std::mt19937 random;
};
