/*
 * Hosts added pages in a stacked widget, moving between them by tab bar in sheet mode or by Back,
 * Next and Finish in wizard mode. SetActivePage is the one path that changes the active page: it
 * asks the current page's OnKillActive, then updates the stack, tab and title and activates the
 * new page. tabQuiet_ counts tab changes made by the code, so the tab bar's signal does not
 * re-enter SetActivePage. OK and Cancel visit every initialised page before closing. Pages are
 * held through QPointer and handed back to their owner when the sheet ends.
 */
#include "ui/qt/PropertySheet.h"

#include "ui/qt/ModalScope.h"
#include "ui/qt/PropertyPage.h"
#include "ui/qt/TextCodec.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>

namespace ui::qt {

PropertySheet::PropertySheet(const std::string& caption, QWidget* parent, int startPage)
    : QDialog(parent), start_(startPage), stack_(new QStackedWidget(this)), tabs_(new QTabBar(this)),
      title_(new QLabel(this)), backButton_(new QPushButton(tr("< &Back"), this)),
      nextButton_(new QPushButton(tr("&Next >"), this)), finishButton_(new QPushButton(tr("Finish"), this)),
      okButton_(new QPushButton(tr("OK"), this)), cancelButton_(new QPushButton(tr("Cancel"), this))
{
    setWindowTitle(ToQString(caption));
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {backButton_, nextButton_, finishButton_, okButton_, cancelButton_}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(title_);
    layout->addWidget(stack_);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(backButton_, &QPushButton::clicked, this, [this] { Step(false); });
    connect(nextButton_, &QPushButton::clicked, this, [this] { Step(true); });
    connect(finishButton_, &QPushButton::clicked, this, [this] { Finish(); });
    connect(okButton_, &QPushButton::clicked, this, [this] { Ok(); });
    connect(cancelButton_, &QPushButton::clicked, this, [this] { Cancel(); });
    // A user's tab click goes through SetActivePage. If the current page refuses to leave, the tab
    // is set back to active_ with tabQuiet_ raised, so this handler ignores that change.
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
        if (tabQuiet_ == 0 && !SetActivePage(index)) {
            ++tabQuiet_;
            tabs_->setCurrentIndex(active_);
            --tabQuiet_;
        }
    });
    LayOut();
}

PropertySheet::~PropertySheet()
{
    // Pages belong to their owner, not to the sheet's widget tree.
    for (const QPointer<PropertyPage>& page : pages_)
        if (page) {
            page->hide();
            // Unparenting keeps the dialog's child deletion from destroying pages that their owner
            // still holds.
            page->setParent(nullptr);
            page->sheet_ = nullptr;
        }
}

void PropertySheet::AddPage(PropertyPage* page)
{
    page->sheet_ = this;
    stack_->addWidget(page);
    // Adding the first tab makes it current and emits currentChanged; the quiet count keeps that
    // from activating a page before the sheet is shown.
    ++tabQuiet_;
    tabs_->addTab(page->Title());
    --tabQuiet_;
    pages_.emplace_back(page);
}

void PropertySheet::SetWizardMode()
{
    wizard_ = true;
    LayOut();
}

void PropertySheet::LayOut()
{
    tabs_->setVisible(!wizard_);
    title_->setVisible(wizard_);
    okButton_->setVisible(!wizard_);
    okButton_->setDefault(!wizard_);
    if (wizard_) {
        // Reapplies the stored flags now that wizard_ is set, since SetWizardButtons only records
        // them outside wizard mode.
        SetWizardButtons(buttons_);
    } else {
        for (QPushButton* b : {backButton_, nextButton_, finishButton_})
            b->setVisible(false);
    }
}

int PropertySheet::DoModal()
{
    ModalScope modal;
    return exec();
}

void PropertySheet::EndDialog(int result)
{
    done(result);
}

PropertyPage* PropertySheet::Page(int index) const
{
    return index >= 0 && index < PageCount() ? pages_[static_cast<size_t>(index)].data() : nullptr;
}

int PropertySheet::PageIndex(const PropertyPage* page) const
{
    for (int i = 0; i < PageCount(); ++i)
        if (pages_[static_cast<size_t>(i)] == page)
            return i;
    return -1;
}

int PropertySheet::PageIndexById(int dialogId) const
{
    for (int i = 0; i < PageCount(); ++i)
        if (pages_[static_cast<size_t>(i)] && pages_[static_cast<size_t>(i)]->DialogId() == dialogId)
            return i;
    return -1;
}

bool PropertySheet::SetActivePage(int index)
{
    PropertyPage* page = Page(index);
    if (!page)
        return false;
    // Reselecting the active page runs no handlers.
    if (index == active_)
        return true;
    if (PropertyPage* current = ActivePage(); current && !current->OnKillActive())
        return false;
    active_ = index;
    stack_->setCurrentWidget(page);
    ++tabQuiet_;
    tabs_->setCurrentIndex(index);
    --tabQuiet_;
    title_->setText(page->Title());
    // Runs OnInitDialog on the first activation, then OnSetActive.
    page->Activate();
    return true;
}

void PropertySheet::SetWizardButtons(int flags)
{
    buttons_ = flags;
    if (!wizard_)
        return;
    // Either finish flag puts Finish in place of Next and makes it the default. For example,
    // PSWIZB_BACK | PSWIZB_DISABLEDFINISH shows Back enabled, Finish disabled and Next hidden.
    const bool finishShown = flags & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH);
    backButton_->setVisible(true);
    backButton_->setEnabled(flags & PSWIZB_BACK);
    nextButton_->setVisible(!finishShown);
    nextButton_->setEnabled(flags & PSWIZB_NEXT);
    nextButton_->setDefault(!finishShown);
    finishButton_->setVisible(finishShown);
    finishButton_->setEnabled(flags & PSWIZB_FINISH);
    finishButton_->setDefault(finishShown);
}

void PropertySheet::PostWizardButtons(int flags)
{
    // Queued on this object, so the flags apply on a later turn of the event loop.
    QMetaObject::invokeMethod(this, [this, flags] { SetWizardButtons(flags); }, Qt::QueuedConnection);
}

QPushButton* PropertySheet::Button(int id) const
{
    switch (id) {
    case ID_WIZBACK:
        return backButton_;
    case ID_WIZNEXT:
        return nextButton_;
    case ID_WIZFINISH:
        return finishButton_;
    case IDOK:
        return okButton_;
    case IDCANCEL:
        return cancelButton_;
    default:
        return nullptr;
    }
}

bool PropertySheet::Press(QPushButton* button)
{
    // A hidden or disabled button gives false without clicking, as a user could not press it.
    if (button->isHidden() || !button->isEnabled())
        return false;
    button->click();
    return true;
}

void PropertySheet::Step(bool forward)
{
    PropertyPage* page = ActivePage();
    if (!page)
        return;
    const int from = active_;
    // -1 stays on this page, 0 moves one step in the pressed direction, and any other value is a
    // dialog id. For example, from index 2, Back returning 0 goes to 1; an unknown id gives -1 and
    // nothing moves.
    const int answer = forward ? page->OnWizardNext() : page->OnWizardBack();
    if (answer == -1)
        return;
    const int target = answer == 0 ? from + (forward ? 1 : -1) : PageIndexById(answer);
    if (target >= 0 && target < PageCount())
        SetActivePage(target);
}

void PropertySheet::Finish()
{
    PropertyPage* page = ActivePage();
    if (!page || page->OnWizardFinish())
        done(ID_WIZFINISH);
}

void PropertySheet::Ok()
{
    if (PropertyPage* current = ActivePage(); current && !current->OnKillActive())
        return;
    for (int i = 0; i < PageCount(); ++i) {
        PropertyPage* page = Page(i);
        if (page && page->IsInitialised() && !page->OnApply()) {
            // The refusing page is shown; the active one already agreed to leave.
            active_ = -1;
            SetActivePage(i);
            return;
        }
    }
    done(IDOK);
}

void PropertySheet::Cancel()
{
    // Only the active page is asked. When it agrees, every initialised page, the active one
    // included, hears OnCancel.
    if (PropertyPage* current = ActivePage(); current && !current->OnQueryCancel())
        return;
    for (const QPointer<PropertyPage>& page : pages_)
        if (page && page->IsInitialised())
            page->OnCancel();
    done(IDCANCEL);
}

void PropertySheet::reject()
{
    // Routing through Cancel lets OnQueryCancel veto Escape and the close box, which QDialog's own
    // reject would simply close.
    Cancel();
}

void PropertySheet::SetTabText(int index, const std::string& text)
{
    tabs_->setTabText(index, ToQString(text));
}

std::string PropertySheet::TabText(int index) const
{
    return FromQString(tabs_->tabText(index));
}

void PropertySheet::SetTabIcon(int index, const QIcon& icon)
{
    tabs_->setTabIcon(index, icon);
}

bool PropertySheet::HasTabIcon(int index) const
{
    return !tabs_->tabIcon(index).isNull();
}

void PropertySheet::showEvent(QShowEvent* event)
{
    // The first show activates the start page, clamped into range. With 3 pages, a startPage of 7
    // opens index 2 and -1 opens index 0; later shows keep the active page.
    if (active_ < 0 && !pages_.empty())
        SetActivePage(std::clamp(start_, 0, PageCount() - 1));
    QDialog::showEvent(event);
}

} // namespace ui::qt
