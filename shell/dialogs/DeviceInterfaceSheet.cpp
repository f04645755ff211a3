/*
 * Builds and runs the tabbed "Device Interfaces" sheet for the model that CParamDialog reports as
 * current. The static editors choose the pages from the model's interface kind and reader type,
 * and the sheet owns those pages in pages_. On the first show, PrepareTabs sets the tab pictures
 * and texts from the same model. It then activates each page in turn so that each one loads before
 * the user sees the sheet. tabImages_ records the picture given to each tab so that TabImage can
 * report it.
 */
#include "shell/dialogs/DeviceInterfaceSheet.h"

#include "model/readers/ReaderModel.h"
#include "shell/dialogs/InterfacePages.h"
#include "symbology/dialogs/ParamDialog.h"
#include "ui/DialogResult.h"

#include "ui/qt/ThemeIcon.h"

#include <string>

namespace {

constexpr const char* kCaption = "Device Interfaces";
// Compared with model->readerType; only these two types get the second, modem tab.
constexpr int kRadioModem = 7;
constexpr int kRadioCard = 12;

// The sheet's five tab pictures (RS232, pen, wedge, radio modem, radio card); the pen and
// wedge pages and the modem dialogs show the same ones.
QIcon TabIcon(int image)
{
    static constexpr const char* kPictures[] = {"network-wired", "input-tablet", "input-keyboard", "modem",
                                                "network-wireless"};
    // image indexes the five names directly, so it must be 0 to 4; PrepareTabs passes 0, an
    // interface kind already limited to 0–2, or 3 or 4.
    return ui::qt::ThemeIcon(kPictures[image]);
}

bool HasModemTab(int readerType)
{
    return readerType == kRadioModem || readerType == kRadioCard;
}

// The first tab's text by interface kind and device type.
std::string SettingsTabText(int interfaceKind, int readerType)
{
    // Example: kind 0 with type 16 gives "RS232/USB-COM Interface", type 12 gives "COM Port
    // Settings" and type 3 gives "RS232 Interface"; kind 1 with type 11 gives an empty text.
    const bool usbCom = readerType == 11 || (readerType >= 15 && readerType <= 19);
    switch (interfaceKind) {
    case 0:
        return usbCom ? "RS232/USB-COM Interface" : readerType == kRadioCard ? "COM Port Settings" : "RS232 Interface";
    case 1:
        return usbCom || readerType == kRadioCard ? "" : "Pen Interface";
    case 2:
        return readerType == kRadioCard ? "" : "Wedge Interface";
    default:
        return "";
    }
}

int RunSheet(CDeviceInterfaceSheet& sheet)
{
    return sheet.DoModal();
}

} // namespace

CDeviceInterfaceSheet::CDeviceInterfaceSheet(const std::string& caption, int kind, QWidget* parent, int firstPage)
    : PropertySheet(caption, parent, firstPage), kind_(kind)
{
}

CDeviceInterfaceSheet::~CDeviceInterfaceSheet() = default;

void CDeviceInterfaceSheet::AddOwnedPage(std::unique_ptr<CInterfacePage> page)
{
    // AddPage gets the raw pointer before the move, while pages_ keeps ownership, so each page
    // lives exactly as long as the sheet.
    AddPage(page.get());
    pages_.push_back(std::move(page));
}

void CDeviceInterfaceSheet::showEvent(QShowEvent* event)
{
    // The tabs are prepared before the base show, so the sheet first appears with its final
    // pictures and texts.
    PrepareTabs();
    PropertySheet::showEvent(event);
}

void CDeviceInterfaceSheet::PrepareTabs()
{
    // A sheet shown a second time keeps its tabs and does not cycle through its pages again.
    if (prepared_)
        return;
    prepared_ = true;
    CReaderModel* model = CParamDialog::CurrentModel();
    // -1 when there is no current model, which HasModemTab never accepts.
    const int readerType = model ? model->readerType : -1;
    if (kind_ == kSelection) {
        SetTabImage(0, 0);
        SetTabText(0, "Select the interface type");
    } else if (model) {
        const int interfaceKind = model->GetInterfaceKind();
        // A kind outside 0–2 leaves tab 0 without a picture, and TabImage then returns -1 for it.
        if (interfaceKind >= 0 && interfaceKind <= 2)
            SetTabImage(0, interfaceKind);
        if (PageCount() > 1 && HasModemTab(readerType))
            SetTabImage(1, readerType == kRadioModem ? 3 : 4);
        SetTabText(0, SettingsTabText(interfaceKind, readerType));
        if (PageCount() > 1 && HasModemTab(readerType))
            SetTabText(1, readerType == kRadioModem ? "RS232 VEYRA*Modem" : "Advanced Settings");
    }
    // Every page loads now, before the sheet is seen; then the first page is shown again.
    const int active = ActiveIndex() < 0 ? 0 : ActiveIndex();
    for (int i = 0; i < PageCount(); ++i)
        SetActivePage(i);
    SetActivePage(active);
}

void CDeviceInterfaceSheet::SetTabImage(int tab, int image)
{
    SetTabIcon(tab, TabIcon(image));
    // The vector grows with -1 as the filler, so setting tab 1 first leaves {-1, image}.
    if (tabImages_.size() <= static_cast<std::size_t>(tab))
        tabImages_.resize(static_cast<std::size_t>(tab) + 1, -1);
    tabImages_[static_cast<std::size_t>(tab)] = image;
}

int CDeviceInterfaceSheet::TabImage(int tab) const
{
    return tab >= 0 && static_cast<std::size_t>(tab) < tabImages_.size() ? tabImages_[static_cast<std::size_t>(tab)] : -1;
}

std::unique_ptr<CDeviceInterfaceSheet> CDeviceInterfaceSheet::MakeSettingsSheet()
{
    CReaderModel* model = CParamDialog::CurrentModel();
    if (!model)
        return nullptr;
    // The remaining constructor arguments keep their defaults: no parent, and the first page
    // active.
    auto sheet = std::make_unique<CDeviceInterfaceSheet>(kCaption, kSettings);
    switch (model->GetInterfaceKind()) {
    case 0: sheet->AddOwnedPage(std::make_unique<CRS232InterfacePage>()); break;
    case 1: sheet->AddOwnedPage(std::make_unique<CPenInterfacePage>()); break;
    case 2: sheet->AddOwnedPage(std::make_unique<CWedgeInterfacePage>()); break;
    // An unknown interface kind yields no sheet, so EditInterfaceSettings returns IDCANCEL without
    // showing anything.
    default: return nullptr;
    }
    if (HasModemTab(model->readerType))
        sheet->AddOwnedPage(std::make_unique<CModemRs232Page>());
    return sheet;
}

int CDeviceInterfaceSheet::EditInterfaceSettings()
{
    std::unique_ptr<CDeviceInterfaceSheet> sheet = MakeSettingsSheet();
    // The sheet runs modally and is destroyed with its pages when this returns.
    return sheet ? RunSheet(*sheet) : ui::IDCANCEL;
}

int CDeviceInterfaceSheet::EditInterfaceSelection()
{
    CReaderModel* model = CParamDialog::CurrentModel();
    // A radio card gets no selection sheet; the call returns IDCANCEL as if it had been cancelled.
    if (!model || model->readerType == kRadioCard)
        return ui::IDCANCEL;
    CDeviceInterfaceSheet sheet(kCaption, kSelection);
    sheet.AddOwnedPage(std::make_unique<CSelectInterfacePage>());
    const int result = RunSheet(sheet);
    // Only a result other than IDCANCEL makes the model recompute its availability.
    if (result != ui::IDCANCEL)
        model->UpdateAvailability();
    return result;
}
