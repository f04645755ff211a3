/*
 * A page for picking a reader by hand: an icon-mode list of the document's device sections, each
 * with its picture, plus a trigger checkbox. OnInitDialog fills the list, fits the cells to the
 * names and restores the wizard's remembered row, kind, character and trigger. OnSelectionChanged
 * sets the checkbox from the device's trigger value and enables Next only while a row is selected.
 * OnWizardNext rejects unsupported kinds and copies the device's properties into the wizard. It
 * also clears the gun identification fields and moves on to the release list page.
 */
#include "remote/wizard/ChooseReader.h"

#include "link/ScanReport.h"
#include "model/document/TVCConfigDoc.h"
#include "model/readers/DeviceDatabase.h"
#include "remote/wizard/ChooseMode.h"
#include "remote/wizard/DevicePicture.h"
#include "remote/wizard/InitWizard.h"
#include "remote/wizard/ReleaseListPage.h"
#include "ui/MessageBox.h"
#include "ui/qt/TextCodec.h"

#include <QListWidget>
#include <QStyle>

#include <algorithm>

#include <vector>

namespace {

using ui::ControlKind;
using ui::ControlSpec;

constexpr ControlSpec kControls[] = {
    {CChooseReader::kReaderList, ControlKind::ListBox, "", 7, 7, 300, 144},
    {CChooseReader::kTriggerCheck, ControlKind::Check, "With Button Trigger", 7, 158, 120, 10},
};

constexpr ui::DialogTemplate kTemplate{CChooseReader::IDD, "Select Reader ...", 314, 176, kControls,
                                       ui::Units::DialogUnits, "MS Sans Serif", 8};

} // namespace

const ui::DialogTemplate& CChooseReader::Template()
{
    return kTemplate;
}

CChooseReader::CChooseReader() : CInitWizardPage(kTemplate)
{
    QListWidget& list = List();
    list.setViewMode(QListView::IconMode);
    list.setIconSize(QSize(kPictureSide, kPictureSide));
    list.setResizeMode(QListView::Adjust);
    list.setMovement(QListView::Static);
    list.setWordWrap(true);
    // This first grid size is only a guess; FitNames replaces it once the items exist.
    list.setGridSize(QSize(kPictureSide * 2 + 10, kPictureSide + 2 * fontMetrics().height() + 12));
    Connect(kReaderList, ui::ControlEvent::SelChanged, [this] { OnSelectionChanged(); });
}

QListWidget& CChooseReader::List() const
{
    return *ControlAs<QListWidget>(kReaderList);
}

bool CChooseReader::OnInitDialog()
{
    std::vector<std::string> names;
    // Without a document the list stays empty, and OnSetActive then reports the problem.
    if (g_pDocument)
        g_pDocument->GetDeviceSections(names);
    QListWidget& list = List();
    // Signals stay blocked while the items are inserted, so OnSelectionChanged does not run for
    // each one.
    const QSignalBlocker quiet(&list);
    // Each row takes the picture of its own device, so a device without one shifts no other.
    for (const std::string& name : names) {
        auto* item = new QListWidgetItem(QIcon(devicepicture::ForList(name, kPictureSide)), ui::qt::ToQString(name), &list);
        item->setToolTip(item->text());
    }
    FitNames();
    if (CInitWizard* wizard = Wizard()) {
        // The remembered row is used only while it is in range, so a shorter device list leaves
        // nothing selected.
        if (wizard->manualListIndex >= 0 && wizard->manualListIndex < list.count())
            list.setCurrentRow(wizard->manualListIndex);
        deviceKind = wizard->deviceKind;
        readerCharacter = wizard->readerCharacter;
        triggerChoice = wizard->triggerPresent;
    }
    return true;
}

// Cells wide enough for two pictures side by side or the longest word of a name, whichever is
// wider (no wider than the list), and tall enough for the picture and every line of the name
// that wraps to the most: no name is cut.
void CChooseReader::FitNames()
{
    QListWidget& list = List();
    const QFontMetrics metrics(list.font());
    // The text margin is the focus frame margin plus one, counted on both sides: a margin of 2
    // gives 2*(2+1) = 6.
    const int textMargin = 2 * (list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1);
    // The floor is two pictures plus 10: were kPictureSide 32, the cell is at least 74 wide.
    int width = kPictureSide * 2 + 10;
    // Names are split on blanks with empty parts skipped, and each word needs its advance plus the
    // margin and the gap.
    for (int row = 0; row < list.count(); ++row)
        for (const QString& word : list.item(row)->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
            width = std::max(width, metrics.horizontalAdvance(word) + textMargin + kCellGap);
    // The scrollbar's extent is subtracted so cells still fit once a scrollbar appears.
    const int room = list.viewport()->width() - list.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &list);
    // The width is capped by the room but never falls below one picture, even while the viewport
    // is still narrow.
    width = std::min(width, std::max(room, kPictureSide));
    // The items' heights at that width, as the list lays them out in its cells.
    list.setGridSize(QSize(width, QWIDGETSIZE_MAX));
    // The height starts from the picture and two text lines, and grows to the tallest item hint at
    // the chosen width.
    int height = kPictureSide + 2 * metrics.height();
    for (int row = 0; row < list.count(); ++row)
        height = std::max(height, list.sizeHintForIndex(list.model()->index(row, 0)).height());
    // The same gap that pads the width pads the height.
    list.setGridSize(QSize(width, height + kCellGap));
}

void CChooseReader::ScrollToRemembered()
{
    // Nothing scrolls when no row is current.
    if (QListWidgetItem* item = List().currentItem())
        List().scrollToItem(item);
}

void CChooseReader::OnSetActive()
{
    if (CInitWizard* wizard = Wizard()) {
        deviceKind = wizard->deviceKind;
        readerCharacter = wizard->readerCharacter;
        // manualText is cleared here and rebuilt by OnWizardNext.
        wizard->manualText.clear();
    }
    // The trigger is reset to checked on every activation, replacing the value restored at init;
    // OnSelectionChanged then adjusts it for the selected device.
    triggerChoice = 1;
    SetCheck(kTriggerCheck, 1);
    ScrollToRemembered();
    OnSelectionChanged();
    // An empty list is no choice at all: say which file should have filled it.
    if (List().count() == 0 && g_pDocument)
        ui::MessageBox(DeviceDatabaseProblem(g_pDocument->devicesPath, 0), "Error", ui::MsgIcon::Error);
}

void CChooseReader::OnSelectionChanged()
{
    const int row = GetCurSel(kReaderList);
    // With no selection only Back is offered.
    if (row < 0) {
        PostButtons(ui::PSWIZB_BACK);
        return;
    }
    // The trigger value drives the checkbox: 0 unchecked and locked; 1, 3 and 4 checked and
    // locked; 2 checked and left to the user; any other value leaves it as it was.
    switch (GetDeviceTrigger(GetItemText(kReaderList, row))) {
    case 0:
        SetCheck(kTriggerCheck, 0);
        Enable(kTriggerCheck, false);
        break;
    case 1:
    case 3:
    case 4:
        SetCheck(kTriggerCheck, 1);
        Enable(kTriggerCheck, false);
        break;
    case 2:
        SetCheck(kTriggerCheck, 1);
        Enable(kTriggerCheck, true);
        break;
    default:
        break;
    }
    PostButtons(ui::PSWIZB_BACK | ui::PSWIZB_NEXT);
}

int CChooseReader::OnWizardNext()
{
    CInitWizard* wizard = Wizard();
    const int row = GetCurSel(kReaderList);
    if (!wizard || row < 0)
        return -1;
    const std::string name = GetItemText(kReaderList, row);
    const int kind = GetDeviceKind(name);
    // A kind outside 0..kLastDeviceKind is refused, and the message names the device and the kind
    // read.
    if (kind < 0 || kind > kLastDeviceKind) {
        // Said before anything is taken, so the wizard keeps what it had.
        ui::MessageBox("The device \"" + name + "\" has the kind " + std::to_string(kind) +
                           " in Devices.cfg, which this program cannot configure.",
                       "Error", ui::MsgIcon::Error);
        return -1;
    }
    wizard->deviceName = name;
    // The page's copies are updated along with the wizard's, so they match what was handed over.
    wizard->deviceKind = deviceKind = kind;
    wizard->readerCharacter = readerCharacter = GetDeviceType(name);
    wizard->readerTechnology = GetDeviceCCD(name);
    wizard->pdfFlag = GetDevicePDF(name);
    wizard->triggerPresent = triggerChoice = GetCheck(kTriggerCheck) ? 1 : 0;
    wizard->softwareReleaseText.clear();
    // The row is remembered so OnInitDialog can select it again.
    wizard->manualListIndex = row;
    // Chosen by hand: no gun was identified.
    wizard->chargerFlag = 0;
    wizard->gunPresent = 0;
    wizard->gunAnswer.clear();
    wizard->gunDeviceName.clear();
    wizard->gunReleaseText.clear();
    wizard->gunDeviceKind = 0;

    wizard->manualText = name;
    // The suffix follows the checkbox: unchecked gives "Without"; checked with trigger value 1
    // gives "With"; checked with any other value adds nothing, e.g. a trigger value of 2 leaves
    // the name alone.
    if (!triggerChoice)
        wizard->manualText += " Without Button Trigger\n\n";
    else if (GetDeviceTrigger(name) == 1)
        wizard->manualText += " With Button Trigger\n\n";
    wizard->returnPage = IDD;
    // Only kinds 4 and 5 set the cradle flag.
    wizard->cradleFlag = kind == 4 || kind == 5 ? 1 : 0;
    PostButtons(ui::PSWIZB_BACK | ui::PSWIZB_NEXT);
    return CReleaseListPage::IDD;
}

int CChooseReader::OnWizardBack()
{
    // On returning, the mode page's OnSetActive posts Next alone, replacing these buttons.
    PostButtons(ui::PSWIZB_BACK | ui::PSWIZB_NEXT);
    return CChooseMode::IDD;
}
