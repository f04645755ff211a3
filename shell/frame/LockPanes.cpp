/*
 * Keeps three status bar labels showing the Caps, Num and Scroll Lock states read from an
 * ILockKeySource. The constructor builds the labels hidden and installs the display's source.
 * Refresh, which its owner calls again and again, reads the source and shows or hides all three
 * labels together.
 */
#include "shell/frame/LockPanes.h"

#include <QGuiApplication>
#include <QLabel>
#include <QStatusBar>

namespace {

constexpr const char* kTexts[] = {"CAP", "NUM", "SCRL"};

// Only an X11 session has a keyboard extension to ask; elsewhere the panes stay hidden.
std::unique_ptr<ui::ILockKeySource> DisplaySource()
{
    // Any platform other than xcb gives no source, so the first Refresh hides the panes for good.
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        return nullptr;
    return ui::OpenX11LockKeys();
}

} // namespace

CLockPanes::CLockPanes(QStatusBar& bar)
{
    for (std::size_t i = 0; i < panes_.size(); ++i) {
        auto* pane = new QLabel(&bar);
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        pane->setAlignment(Qt::AlignCenter);
        // An off lock leaves its pane blank at the width of its text.
        pane->setText(QString::fromLatin1(kTexts[i]));
        // The width is measured with the text set and the text is then cleared, so a lock turning
        // on does not resize the status bar.
        pane->setMinimumWidth(pane->sizeHint().width());
        pane->clear();
        pane->hide();
        bar.addPermanentWidget(pane);
        panes_[i] = pane;
    }
    SetSource(DisplaySource());
}

CLockPanes::~CLockPanes() = default;

void CLockPanes::SetSource(std::unique_ptr<ui::ILockKeySource> source)
{
    source_ = std::move(source);
    Refresh();
}

void CLockPanes::Refresh()
{
    std::optional<ui::LockStates> states;
    if (source_)
        states = source_->Read();
    // If there is no source, or the read gives nothing, the source is dropped for good, and the
    // panes stay hidden until SetSource supplies another.
    if (!states) {
        source_.reset();
        for (QLabel* pane : panes_)
            pane->hide();
        return;
    }
    const bool on[] = {states->caps, states->num, states->scroll};
    for (std::size_t i = 0; i < panes_.size(); ++i) {
        const QString text = on[i] ? QString::fromLatin1(kTexts[i]) : QString();
        if (panes_[i]->text() != text)
            panes_[i]->setText(text);
        panes_[i]->show();
    }
}

QString CLockPanes::Text(int pane) const
{
    // An index outside 0 to 2 gives an empty string rather than touching the array.
    return pane >= 0 && pane < static_cast<int>(panes_.size()) ? panes_[static_cast<std::size_t>(pane)]->text()
                                                                 : QString();
}

bool CLockPanes::IsShown() const
{
    // The panes are always shown or hidden together, so the first one stands for all three.
    return !panes_[0]->isHidden();
}
