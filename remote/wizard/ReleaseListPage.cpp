/*
 * Lists the identity answers for the wizard's chosen device, each row holding its release text,
 * the answer, and the numeric release as item data. Entering the page rebuilds the rows. Next
 * copies the selected row into the wizard and opens the release information page. Back returns to
 * the reader choice.
 */
#include "remote/wizard/ReleaseListPage.h"

#include "model/readers/DeviceDatabase.h"
#include "remote/wizard/ChooseReader.h"
#include "remote/wizard/DeviceLists.h"
#include "remote/wizard/InfoRelease.h"
#include "remote/wizard/InitWizard.h"
#include "ui/qt/ListView.h"

namespace {

using ui::ControlKind;
using ui::ControlSpec;

constexpr ControlSpec kControls[] = {
    {CReleaseListPage::kReleaseList, ControlKind::ListView, "", 7, 7, 300, 162},
};

constexpr ui::DialogTemplate kTemplate{CReleaseListPage::IDD, "Select software release", 314, 176, kControls,
                                       ui::Units::DialogUnits, "MS Sans Serif", 8};

} // namespace

const ui::DialogTemplate& CReleaseListPage::Template()
{
    return kTemplate;
}

CReleaseListPage::CReleaseListPage() : CInitWizardPage(kTemplate) {}

ui::qt::ListView& CReleaseListPage::List() const
{
    return *ControlAs<ui::qt::ListView>(kReleaseList);
}

bool CReleaseListPage::OnInitDialog()
{
    ui::qt::ListView& list = List();
    // Both columns start at width 0. The shares set next size them, with Release getting 1 of 8
    // parts and Answer 7.
    list.InsertColumn(0, "Release", 0);
    list.InsertColumn(1, "Answer", 0);
    // The answer takes the rest of the width: a column as wide as the whole list would
    // always need a horizontal scroll bar.
    list.KeepColumnShares({1, 7}, 8);
    list.setSelectionBehavior(QAbstractItemView::SelectRows);
    list.setSelectionMode(QAbstractItemView::SingleSelection);
    list.setRootIsDecorated(false);
    return true;
}

void CReleaseListPage::OnSetActive()
{
    CInitWizard* wizard = Wizard();
    if (!wizard)
        return;
    // Cleared on entry, so an earlier pick's text is gone until Next sets it again.
    wizard->releaseListText.clear();
    ui::qt::ListView& list = List();
    // Signals stay blocked while the rows are deleted and rebuilt, until the blocker leaves scope
    // at the method's end.
    const QSignalBlocker quiet(&list);
    list.DeleteAll();
    for (const std::string& answer : devicelists::Answers(wizard->deviceName)) {
        const int row = list.InsertRow(list.Count(), GetDeviceReleaseText(answer));
        list.SetText(row, 1, answer);
        // The release number rides along as item data and is read back by OnWizardNext.
        list.SetItemData(row, static_cast<ui::ItemData>(GetDeviceRelease(answer)));
    }
}

int CReleaseListPage::OnWizardNext()
{
    CInitWizard* wizard = Wizard();
    const int row = List().Selected();
    // Without a selected row, Next gives -1 instead of a page's IDD and leaves the wizard's fields
    // as they were.
    if (!wizard || row < 0)
        return -1;
    wizard->softwareRelease = static_cast<int>(List().GetItemData(row));
    wizard->identityAnswer = List().Text(row, 1);
    wizard->softwareReleaseText = List().Text(row, 0);
    wizard->releaseListText = "Software Release: " + wizard->softwareReleaseText;
    wizard->returnPage = IDD;
    PostButtons(ui::PSWIZB_BACK | ui::PSWIZB_FINISH);
    return CInfoRelease::IDD;
}

int CReleaseListPage::OnWizardBack()
{
    PostButtons(ui::PSWIZB_BACK | ui::PSWIZB_NEXT);
    return CChooseReader::IDD;
}
