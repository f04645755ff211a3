/*
 * A wizard page that lists the Devices.cfg answers sharing their first six characters with the
 * answer being placed, and adds that answer to the device in the chosen row. OnSetActive fills the
 * list and the rows vector in the same order, so a list row index is also an index into rows, and
 * OnWizardNext relies on this. The answer is the device's or the gun's, chosen from the wizard
 * status when the page becomes active. Next is enabled only while a row is selected. Both Next and
 * Back set a new status and return to the messages page.
 */
#include "utilities/devicelist/ChooseReaderPage.h"

#include "platform/SystemError.h"
#include "ui/MessageBox.h"
#include "ui/qt/ListView.h"
#include "utilities/devicelist/UpgradeWizard.h"
#include "utilities/devicelist/WizardFlow.h"


namespace {

using ui::ControlKind;
using ui::ControlSpec;

constexpr const char* kPressNext = "Press Next to add the compatible device connected ...";

// The hint under the list starts hidden. OnSetActive shows it either with the hint text or with a
// read error in its place.
constexpr ControlSpec kControls[] = {
    {CppChooseReader::kList, ControlKind::ListView, "", 7, 7, 303, 130},
    {CppChooseReader::kStatic, ControlKind::Static, kPressNext, 7, 142, 303, 18, ui::style::Hidden},
};

constexpr ui::DialogTemplate kTemplate{CppChooseReader::IDD, "OV Quendrix Device List Upgrade", 317, 168, kControls,
                                       ui::Units::DialogUnits, "MS Sans Serif", 8};

} // namespace

const ui::DialogTemplate& CppChooseReader::Template()
{
    return kTemplate;
}

CppChooseReader::CppChooseReader(QWidget* parent) : PropertyPage(kTemplate, parent)
{
    Connect(kList, ui::ControlEvent::SelChanged, [this] { UpdateButtons(); });
}

ui::qt::ListView& CppChooseReader::List() const
{
    return *ControlAs<ui::qt::ListView>(kList);
}

bool CppChooseReader::OnInitDialog()
{
    SetUpColumns(List());
    return true;
}

void CppChooseReader::SetUpColumns(ui::qt::ListView& list)
{
    // The columns share the inside of the frame, so no scroll bar is needed.
    list.InsertColumn(0, "Device", 0);
    list.InsertColumn(1, "Release", 0);
    list.InsertColumn(2, "Answer", 0);
    list.InsertColumn(3, "Device Type", 0);
    // The shares 4, 2, 11 and 3 add up to the 20, so for example the Answer column gets 11 of
    // every 20 parts of the width.
    list.KeepColumnShares({4, 2, 11, 3}, 20);
    list.setSelectionBehavior(QAbstractItemView::SelectRows);
    list.setSelectionMode(QAbstractItemView::SingleSelection);
    list.setRootIsDecorated(false);
}

void CppChooseReader::OnSetActive()
{
    CpsUpgradeWizard* wizard = UpgradeWizardOf(*this);
    if (!wizard)
        return;
    // Only Back is offered until a row is selected, at which point UpdateButtons adds Next.
    wizard->PostWizardButtons(ui::PSWIZB_BACK);
    Show(kStatic, false);
    List().DeleteAll();
    // rows is emptied together with the list so that the early returns below leave no stale row to
    // choose.
    rows.clear();
    // On an unknown status the answer is cleared as well, so AnswerToPlace returns an empty
    // string.
    if (!wizardflow::IsChooseStatus(wizard->status)) {
        answer.clear();
        ui::MessageBox("Compatible Device selection page internal error: Wizard Status unknown (" +
                       std::to_string(wizard->status) + ")", "Error", ui::MsgIcon::Error);
        return;
    }
    CDeviceIdentifier& id = wizard->identifier;
    answer = wizardflow::PlacesGun(wizard->status) ? id.GunAnswer() : id.DeviceAnswer();
    // LoadKnownAnswers also sets the path that Path returns, so it must run before the file is
    // read here.
    id.LoadKnownAnswers();
    const DeviceListFile file = DeviceListFile::Read(id.Path());
    if (!file.Readable()) {
        SetText(kStatic, "The device Database \"" + id.Path() + "\" cannot be read.");
        Show(kStatic, true);
        return;
    }
    // The list rows are inserted in the order of rows, which keeps index i the same in both.
    rows = file.CompatibleWith(answer);
    ui::qt::ListView& list = List();
    for (const DeviceListFile::Compatible& r : rows) {
        const int row = list.InsertRow(list.Count(), r.device);
        list.SetText(row, 1, r.release);
        list.SetText(row, 2, r.answer);
        list.SetText(row, 3, r.type);
    }
    // With no match, the list stays empty and the hint stays hidden, so Next can never become
    // enabled.
    if (!rows.empty()) {
        SetText(kStatic, kPressNext);
        Show(kStatic, true);
    }
}

void CppChooseReader::UpdateButtons()
{
    if (CpsUpgradeWizard* wizard = UpgradeWizardOf(*this))
        wizard->PostWizardButtons(List().Selected() >= 0 ? ui::PSWIZB_BACK | ui::PSWIZB_NEXT : ui::PSWIZB_BACK);
}

int CppChooseReader::OnWizardNext()
{
    CpsUpgradeWizard* wizard = UpgradeWizardOf(*this);
    const int selected = List().Selected();
    // Returning -1 keeps the wizard on this page.
    if (!wizard || selected < 0 || selected >= static_cast<int>(rows.size()))
        return -1;
    const DeviceListFile::Compatible& row = rows[static_cast<std::size_t>(selected)];
    int error = 0;
    const DeviceListFile::AddResult result =
        DeviceListFile::AddAnswer(wizard->identifier.Path(), row.device, answer, row.release, error);
    if (result == DeviceListFile::AddResult::Failed) {
        ui::MessageBox("The device Database \"" + wizard->identifier.Path() + "\" could not be written (" +
                           platform::ErrorDescription(error) + "). The device was NOT added.",
                       "Error", ui::MsgIcon::Error);
        return -1;
    }
    // Already listed (another run added it meanwhile): the database holds it as asked.
    ui::MessageBox("Device succesfully added to the device Database", "Message", ui::MsgIcon::Information);
    // ChooseNext derives the following status from the current one and the identifier, and the
    // messages page then shows it.
    wizard->status = wizardflow::ChooseNext(wizard->status, wizard->identifier);
    return wizardflow::kMessagesPage;
}

int CppChooseReader::OnWizardBack()
{
    CpsUpgradeWizard* wizard = UpgradeWizardOf(*this);
    if (!wizard)
        return -1;
    // Back only steps the status; the messages page shows whatever that status calls for.
    wizard->status = wizardflow::ChooseBack(wizard->status);
    return wizardflow::kMessagesPage;
}
