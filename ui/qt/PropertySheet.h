#pragma once

#include "ui/DialogResult.h"

#include <QDialog>
#include <QPointer>

#include <string>
#include <vector>

class QIcon;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTabBar;

namespace ui::qt {

class PropertyPage;

// A property sheet (tabs, OK and Cancel) or, in wizard mode, a wizard (Back,
// Next, Finish, Cancel). Pages are added in order; a wizard moves between
// them by the dialog ids its pages return from Next and Back.
class PropertySheet : public QDialog {
    Q_OBJECT
public:
    explicit PropertySheet(const std::string& caption, QWidget* parent = nullptr, int startPage = 0);
    ~PropertySheet() override;

    // Shows the page in the sheet. The sheet does not own it: the owner
    // keeps pages as members or locals and may end them before or after
    // the sheet.
    void AddPage(PropertyPage* page);
    void SetWizardMode();
    // A tab's text and icon (the page's title and none until set).
    void SetTabText(int index, const std::string& text);
    std::string TabText(int index) const;
    void SetTabIcon(int index, const QIcon& icon);
    bool HasTabIcon(int index) const;
    bool IsWizard() const { return wizard_; }

    // Modal run: ID_WIZFINISH (wizard Finish), IDOK (sheet OK) or IDCANCEL.
    int DoModal();
    void EndDialog(int result);

    int PageCount() const { return static_cast<int>(pages_.size()); }
    PropertyPage* Page(int index) const;
    int PageIndex(const PropertyPage* page) const;
    // Index of the page with that dialog id; -1 when none.
    int PageIndexById(int dialogId) const;
    int ActiveIndex() const { return active_; }
    PropertyPage* ActivePage() const { return Page(active_); }
    // Makes the page active (after the active page's OnKillActive agrees).
    bool SetActivePage(int index);
    bool SetActivePage(PropertyPage* page) { return SetActivePage(PageIndex(page)); }

    // Back (PSWIZB_BACK), Next (PSWIZB_NEXT), Finish (PSWIZB_FINISH, shown in
    // place of Next; PSWIZB_DISABLEDFINISH shows it disabled).
    void SetWizardButtons(int flags);
    // The same, after the handler now running has returned.
    void PostWizardButtons(int flags);
    int WizardButtons() const { return buttons_; }

    // The buttons as the user presses them; false when the button is not
    // shown or disabled.
    bool PressBack() { return Press(backButton_); }
    bool PressNext() { return Press(nextButton_); }
    bool PressFinish() { return Press(finishButton_); }
    bool PressOk() { return Press(okButton_); }
    bool PressCancel() { return Press(cancelButton_); }
    // ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH, IDOK or IDCANCEL.
    QPushButton* Button(int id) const;

    // Escape and the close box: as Cancel.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool Press(QPushButton* button);
    void Finish();
    void Ok();
    void Cancel();
    void Step(bool forward);
    void LayOut();

    std::vector<QPointer<PropertyPage>> pages_;
    int start_;
    int active_ = -1;
    int buttons_ = PSWIZB_BACK | PSWIZB_NEXT;
    bool wizard_ = false;
    int tabQuiet_ = 0;
    QStackedWidget* stack_;
    QTabBar* tabs_;
    QLabel* title_;
    QPushButton* backButton_;
    QPushButton* nextButton_;
    QPushButton* finishButton_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
};

} // namespace ui::qt
