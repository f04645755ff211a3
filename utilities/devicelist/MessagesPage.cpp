/*
 * A wizard page that shows the message for the current status: a title, a text, an optional
 * check-box question, two pictures and a column of small icons. wizardflow::Messages turns the
 * status and both answers into content, and Present lays that content out. OnSetActive goes
 * through ShowStatus, and so does any Next or Back that stays on this page. Next reads the check
 * box and moves the status on through wizardflow, running the gun query through the wizard when
 * the flow calls for it. Finish is accepted only in a final-report status.
 */
#include "utilities/devicelist/MessagesPage.h"

#include "ui/MessageBox.h"
#include "utilities/devicelist/UpgradeWizard.h"
#include "utilities/devicelist/WizardFlow.h"
#include "utilities/devicelist/WizardPictures.h"

#include <QApplication>
#include <QLabel>
#include <QStyle>

#include <algorithm>
#include <utility>

namespace {

using ui::ControlKind;
using ui::ControlSpec;

// Pictures on the left; the icons of the text's lines in a column before the text.
constexpr ControlSpec kControls[] = {
    {CppMessagesDlg::kUpperPicture, ControlKind::Picture, "", 7, 7, 70, 70},
    {CppMessagesDlg::kLowerPicture, ControlKind::Picture, "", 7, 82, 70, 70},
    {CppMessagesDlg::kTitle, ControlKind::Static, "", 86, 7, 224, 10},
    {CppMessagesDlg::kDeviceIcon, ControlKind::Picture, "", 86, 21, 14, 14},
    {CppMessagesDlg::kWarningIcon, ControlKind::Picture, "", 86, 40, 14, 14},
    {CppMessagesDlg::kGunIcon, ControlKind::Picture, "", 86, 80, 14, 14},
    {CppMessagesDlg::kInformationIcon, ControlKind::Picture, "", 86, 94, 14, 14},
    {CppMessagesDlg::kText, ControlKind::Static, "", 106, 20, 204, 122},
    {CppMessagesDlg::kQuestionIcon, ControlKind::Picture, "", 86, 146, 14, 14},
    {CppMessagesDlg::kQuestion, ControlKind::Check, "", 106, 148, 204, 10},
    {CppMessagesDlg::kHidden, ControlKind::Static, "", 7, 156, 70, 8, ui::style::Hidden},
};

constexpr ui::DialogTemplate kTemplate{CppMessagesDlg::IDD, "OV Quendrix Device List Upgrade", 317, 168, kControls,
                                       ui::Units::DialogUnits, "MS Sans Serif", 8};

// Edge length in pixels of the standard message icons and the held icons.
constexpr int kIconPixels = 20;

QPixmap StandardIcon(QStyle::StandardPixmap which)
{
    return QApplication::style()->standardIcon(which).pixmap(kIconPixels, kIconPixels);
}

} // namespace

const ui::DialogTemplate& CppMessagesDlg::Template()
{
    return kTemplate;
}

CppMessagesDlg::CppMessagesDlg(QWidget* parent) : PropertyPage(kTemplate, parent)
{
    // The title and text are adjusted only when their controls exist as QLabels.
    if (auto* title = ControlAs<QLabel>(kTitle)) {
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
    }
    if (auto* text = ControlAs<QLabel>(kText)) {
        text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        text->setWordWrap(true);
    }
}

void CppMessagesDlg::OnSetActive()
{
    ShowStatus();
}

void CppMessagesDlg::ShowStatus()
{
    CpsUpgradeWizard* wizard = UpgradeWizardOf(*this);
    if (!wizard)
        return;
    const CDeviceIdentifier& id = wizard->identifier;
    const wizardflow::MessageContent c = wizardflow::Messages(wizard->status, id.DeviceAnswer(), id.GunAnswer());
    // On an unknown status, the buttons and controls keep whatever they showed before.
    if (!c.known) {
        ui::MessageBox("Message Page Internal error: Wizard Status unknown (" + std::to_string(wizard->status) + ")",
                       "Error", ui::MsgIcon::Error);
        return;
    }
    wizard->PostWizardButtons(c.buttons);
    Present(*this, c);
}

void CppMessagesDlg::Present(ui::qt::ControlTable& page, const wizardflow::MessageContent& c)
{
    const auto setPicture = [&page](int id, const QPixmap& pixmap) {
        if (auto* label = page.ControlAs<QLabel>(id))
            label->setPixmap(pixmap);
    };
    // The check box is ticked again every time content is presented, so the question starts
    // answered yes.
    page.SetCheck(kQuestion, 1);
    page.SetText(kQuestion, c.question);
    page.Show(kQuestion, !c.question.empty());
    page.Show(kQuestionIcon, !c.question.empty());
    page.SetText(kTitle, c.title);
    page.SetText(kText, c.text);

    setPicture(kWarningIcon, StandardIcon(QStyle::SP_MessageBoxWarning));
    setPicture(kQuestionIcon, StandardIcon(QStyle::SP_MessageBoxQuestion));
    setPicture(kInformationIcon, StandardIcon(QStyle::SP_MessageBoxInformation));
    for (const auto& [id, picture] : {std::pair{kUpperPicture, c.upper}, std::pair{kLowerPicture, c.lower}}) {
        QWidget* control = page.Control(id);
        // Pictures are square, sized to the shorter side of their control, or 96 pixels when the
        // control is absent.
        const int size = control ? std::min(control->width(), control->height()) : 96;
        setPicture(id, wizardpictures::Picture(picture, size));
        if (auto* label = page.ControlAs<QLabel>(id))
            label->setAlignment(Qt::AlignCenter);
        // A picture of None only hides the control; its pixmap is still set.
        page.Show(id, picture != wizardflow::Picture::None);
    }
    page.Show(kWarningIcon, c.warning);
    page.Show(kInformationIcon, c.information);
    for (const auto& [id, state] : {std::pair{kDeviceIcon, c.device}, std::pair{kGunIcon, c.gun}}) {
        // Held::None hides the icon and leaves its old pixmap. Yes and No choose between the held
        // and not-held drawings.
        if (state != wizardflow::Held::None)
            setPicture(id, wizardpictures::HeldIcon(state == wizardflow::Held::Yes, kIconPixels));
        page.Show(id, state != wizardflow::Held::None);
    }
}

int CppMessagesDlg::OnWizardNext()
{
    CpsUpgradeWizard* wizard = UpgradeWizardOf(*this);
    if (!wizard)
        return -1;
    const int status = wizard->status;
    // Status and check state are taken once and captured by value in the query lambda, so the wait
    // text and the disabled box do not affect them.
    const bool question = GetCheck(kQuestion) == 1;
    if (wizardflow::NextReadsGun(status, question)) {
        // The gun's query takes seconds: the page says what it waits for.
        SetText(kText, "\n\n\nReading the gun connected to the device, please wait ...");
        Enable(kQuestion, false);
        // RunQuery runs the flow step, and its result becomes the new status.
        wizard->status = wizard->RunQuery(
            [wizard, status, question] { return wizardflow::MessagesNext(status, question, wizard->identifier); });
        Enable(kQuestion, true);
    } else {
        wizard->status = wizardflow::MessagesNext(status, question, wizard->identifier);
    }
    // PageOf maps the status to a page id, and any id other than this page's is returned so the
    // wizard moves there.
    const int page = wizardflow::PageOf(wizard->status);
    if (page != IDD)
        return page;
    // The page stays: it shows the new status in place.
    ShowStatus();
    return -1;
}

int CppMessagesDlg::OnWizardBack()
{
    CpsUpgradeWizard* wizard = UpgradeWizardOf(*this);
    if (!wizard)
        return -1;
    // Back follows the same rule as Next: leave for another page, or show the new status here.
    wizard->status = wizardflow::MessagesBack(wizard->status);
    const int page = wizardflow::PageOf(wizard->status);
    if (page != IDD)
        return page;
    ShowStatus();
    return -1;
}

bool CppMessagesDlg::OnWizardFinish()
{
    const CpsUpgradeWizard* wizard = UpgradeWizardOf(*this);
    // Finish is refused when there is no wizard or the status is not a final report.
    return wizard && wizardflow::IsFinalReport(wizard->status);
}
