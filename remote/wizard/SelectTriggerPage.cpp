/*
 * Shows the reader the wizard found, and any gun, as pictures with name and release. It lets the
 * user set the button trigger and, for kinds whose identity answer several devices share, pick the
 * exact device. Entering the page refills everything from the wizard. A device choice is written
 * back to the wizard at once, so the trigger, the painting and Next follow it. Next builds the
 * trigger text for the release information page, and Back returns to the serial check.
 */
#include "remote/wizard/SelectTriggerPage.h"

#include "link/dialogs/CheckSerialPage.h"
#include "model/readers/DeviceDatabase.h"
#include "remote/wizard/DeviceLists.h"
#include "remote/wizard/DevicePicture.h"
#include "remote/wizard/InfoRelease.h"
#include "remote/wizard/InitWizard.h"
#include "ui/qt/TextCodec.h"

#include <QPainter>

namespace {

using ui::ControlKind;
using ui::ControlSpec;
namespace style = ui::style;

constexpr ControlSpec kControls[] = {
    {CSelectTriggerPage::kDeviceLabel, ControlKind::Static, "Device :", 150, 9, 34, 10},
    {CSelectTriggerPage::kDeviceList, ControlKind::ComboList, "", 186, 7, 121, 80},
    {CSelectTriggerPage::kSummaryEdit, ControlKind::Edit, "", 7, 128, 300, 24,
     style::MultiLine | style::ReadOnly | style::Hidden},
    {CSelectTriggerPage::kTriggerCheck, ControlKind::Check, "With Button Trigger", 7, 158, 120, 10},
};

constexpr ui::DialogTemplate kTemplate{CSelectTriggerPage::IDD, "Select Button/Trigger", 314, 176, kControls,
                                       ui::Units::DialogUnits, "MS Sans Serif", 8};

// Device kinds whose identity answer several devices share: the user names the device.
bool IsSharedAnswerKind(int kind)
{
    return kind == 1 || kind == 18;
}

// Puts a carriage return before each line feed, so "a\nb" becomes "a\r\nb"; text that already
// holds \r\n gains a second \r.
std::string CrLf(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

// One device: its picture at (20, top), its name and release beside it.
void PaintDevice(QPainter& painter, int top, const std::string& name, const std::string& release)
{
    const QPixmap picture = devicepicture::Load(name);
    if (!picture.isNull())
        painter.drawPixmap(20, top, picture);
    else
        painter.drawPixmap(20, top, devicepicture::ForList(name, 55));
    QFont small("Verdana");
    small.setPointSize(8);
    QFont large("Verdana");
    large.setPointSize(11);
    const QFontMetrics smallMetrics(small), largeMetrics(large);
    painter.setFont(small);
    painter.setPen(Qt::black);
    // drawText at a point places the baseline there, so adding the ascent makes each offset the
    // text's top: the labels sit 7 and 37 pixels below top, and the blue values 3 and 33.
    painter.drawText(85, top + 7 + smallMetrics.ascent(), "Device:");
    painter.drawText(85, top + 37 + smallMetrics.ascent(), "SW Release:");
    painter.setFont(large);
    painter.setPen(QColor(0, 0, 255));
    painter.drawText(135, top + 3 + largeMetrics.ascent(), ui::qt::ToQString(name));
    painter.drawText(165, top + 33 + largeMetrics.ascent(), ui::qt::ToQString(release));
}

} // namespace

const ui::DialogTemplate& CSelectTriggerPage::Template()
{
    return kTemplate;
}

CSelectTriggerPage::CSelectTriggerPage() : CInitWizardPage(kTemplate)
{
    Connect(kDeviceList, ui::ControlEvent::SelChanged, [this] { OnDeviceChosen(); });
}

bool CSelectTriggerPage::SharesItsAnswer() const
{
    const CInitWizard* wizard = Wizard();
    // True only inside the wizard, for kinds 1 and 18, and once the drop-down holds at least one
    // device; such an answer with no device list counts as not shared.
    return wizard && IsSharedAnswerKind(wizard->deviceKind) && GetCount(kDeviceList) > 0;
}

void CSelectTriggerPage::SetCheckFromTrigger(int trigger)
{
    // Trigger 0 leaves the box unchecked and any other value checks it; only trigger 2 lets the
    // user change it.
    SetCheck(kTriggerCheck, trigger != 0 ? 1 : 0);
    Enable(kTriggerCheck, trigger == 2);
}

void CSelectTriggerPage::OnSetActive()
{
    CInitWizard* wizard = Wizard();
    if (!wizard)
        return;
    SetText(kSummaryEdit, CrLf(wizard->foundSummary));
    wizard->triggerText.clear();
    SetCheckFromTrigger(GetDeviceTrigger(wizard->deviceName));
    ResetContent(kDeviceList);
    chosenDevice.clear();
    if (IsSharedAnswerKind(wizard->deviceKind)) {
        for (const std::string& name : devicelists::Devices(wizard->identityAnswer))
            AddString(kDeviceList, name);
    }
    // An answer without its device list keeps the device found.
    const bool choose = GetCount(kDeviceList) > 0;
    Show(kDeviceList, choose);
    Show(kDeviceLabel, choose);
    if (choose) {
        SetCurSel(kDeviceList, 0);
        // Called directly so the first entry's name, character and trigger take effect without
        // waiting for a selection change.
        OnDeviceChosen();
    }
    update();
}

void CSelectTriggerPage::OnDeviceChosen()
{
    CInitWizard* wizard = Wizard();
    const int entry = GetCurSel(kDeviceList);
    if (!wizard || entry < 0)
        return;
    // deviceName is overwritten here, so OnWizardNext and its trigger lookup use the chosen device
    // rather than the found one.
    chosenDevice = GetItemText(kDeviceList, entry);
    wizard->deviceName = chosenDevice;
    chosenCharacter = GetDeviceType(chosenDevice);
    SetCheckFromTrigger(GetDeviceTrigger(chosenDevice));
    update();
}

std::string CSelectTriggerPage::ShownDeviceName() const
{
    const CInitWizard* wizard = Wizard();
    if (!wizard)
        return {};
    if (SharesItsAnswer())
        return chosenDevice;
    return GetDeviceDisplayName(wizard->identityAnswer);
}

void CSelectTriggerPage::paintEvent(QPaintEvent* event)
{
    // The base page paints first so the pictures and text land on top; nothing is drawn before an
    // identity answer exists.
    CInitWizardPage::paintEvent(event);
    const CInitWizard* wizard = Wizard();
    if (!wizard || wizard->identityAnswer.empty())
        return;
    QPainter painter(this);
    PaintDevice(painter, kDeviceTop, ShownDeviceName(), wizard->softwareReleaseText);
    if (wizard->gunPresent && !wizard->gunAnswer.empty())
        PaintDevice(painter, kGunTop, GetDeviceDisplayName(wizard->gunAnswer), wizard->gunReleaseText);
}

int CSelectTriggerPage::OnWizardNext()
{
    CInitWizard* wizard = Wizard();
    if (!wizard)
        return -1;
    if (SharesItsAnswer()) {
        // The character is copied only when the user picked the device; otherwise the wizard's own
        // value stays.
        wizard->readerCharacter = chosenCharacter;
    }
    triggerChoice = GetCheck(kTriggerCheck) ? 1 : 0;
    wizard->triggerPresent = triggerChoice;
    const int trigger = GetDeviceTrigger(wizard->deviceName);
    wizard->triggerText = wizard->deviceName;
    // Only a device with trigger 2 names the choice; for others the text is just the device name,
    // a space and the release text.
    if (trigger == 2)
        wizard->triggerText += triggerChoice ? " With Button Trigger\n\n" : " Without Button Trigger\n\n";
    wizard->triggerText += " " + wizard->softwareReleaseText;
    PostButtons(ui::PSWIZB_BACK | ui::PSWIZB_FINISH);
    // Sets returnPage to this page before moving on, as OnWizardBack does too.
    wizard->returnPage = IDD;
    return CInfoRelease::IDD;
}

int CSelectTriggerPage::OnWizardBack()
{
    PostButtons(ui::PSWIZB_BACK | ui::PSWIZB_NEXT);
    if (CInitWizard* wizard = Wizard())
        wizard->returnPage = IDD;
    return CCheckSerialPage::IDD;
}
