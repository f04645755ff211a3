#include "readers/UssScanner.h"

#include "model/image/ConfigImageChoice.h"
#include "model/items/ConfigSender.h"
#include "model/items/ParamGroup.h"
#include "model/items/SettingsRows.h"
#include "readers/TalvorBaseStation.h"
#include "ui/DialogControls.h"
#include "ui/GroupRows.h"

#include <vector>

using readerkit::Table;
using namespace usscat;

namespace {

constexpr int kNoReadGroupBoxId = 1137;
constexpr int kIlluminatorIds[] = {1127, 1128};

} // namespace

CUssScanner::CUssScanner(int pdf, int softwareRelease, int classType, std::unique_ptr<CReaderSetup> setup)
    : CTalvorReader(pdf, softwareRelease, classType, std::move(setup))
{
    earlyRelease = softwareRelease < kEarlyBelow ? 1 : 0;
    SetTriggerFlag(0);
    readerTechnology = kTechnology;
    // No alternative default sets.
    defaultSet.Clear();

    handHeldMode.Clear();
    handHeldMode.Define(kOperatingMode);
    readerkit::DefineItems(*this, Table(kCodeColorRow));
    if (HasNoReadFeature()) {
        std::vector<std::string> labels = handHeldMode.GetLabels();
        std::vector<std::string> codes = handHeldMode.GetCodes();
        labels.insert(labels.begin() + kStandbyModeIndex, kStandbyMode.label);
        codes.insert(codes.begin() + kStandbyModeIndex, kStandbyMode.code);
        handHeldMode.SetLabels(std::move(labels));
        handHeldMode.SetCodes(std::move(codes));
        // Releases 200 to 209 leave it empty: no name, key, code or group.
        noReadCharacter.Define(kNoReadCharacter);
        noReadCharacter.InitValue(kNoReadDefault);
    }
    readerType = kType;

    readerkit::RebuildRegistry(*this, Table(kRegistry));
    readerkit::AddMembers(*this, Table(kCodeColorMember));
    CUssScanner::SetDefaults();
}

CUssScanner::~CUssScanner() = default;

bool CUssScanner::HasNoReadFeature() const
{
    return softwareRelease >= kNoReadRelease || earlyRelease;
}

bool CUssScanner::HasCodeColor() const
{
    return earlyRelease && softwareRelease == kCodeColorRelease;
}

void CUssScanner::SetDefaults()
{
    CTalvorReader::SetDefaults();
    const int stx = 2;
    headers.InitValues(1, &stx);
    rxTimeout.InitValue(50);
    handHeldMode.InitValue(1); // "On Line"
    if (HasNoReadFeature())
        noReadCharacter.InitValue(kNoReadDefault);
    codeColor.InitValue(0);
}

// --- Data format ---------------------------------------------------------------------------------

int CUssScanner::HasDataFormatChanges()
{
    return CTalvorReader::HasDataFormatChanges() || (HasNoReadFeature() && !noReadCharacter.IsDefault()) ? 1 : 0;
}

void CUssScanner::WriteDataFormatCommands(IConfigSender& sender)
{
    CTalvorReader::WriteDataFormatCommands(sender);
    if (!HasNoReadFeature())
        return;
    if (noReadCharacter.GetCurrent() == kNoCharacter)
        sender.Send(kNoReadOff);
    else
        noReadCharacter.AppendCommand(sender, 1);
}

void CUssScanner::SaveDataFormatXml(IConfigSender& writer)
{
    CTalvorReader::SaveDataFormatXml(writer);
    if (HasNoReadFeature())
        noReadCharacter.WriteXml(writer);
}

void CUssScanner::LoadDataFormatXml(const CReaderXmlScope& xml)
{
    CTalvorReader::LoadDataFormatXml(xml);
    if (HasNoReadFeature())
        LoadItemXml(noReadCharacter, OwnGroupXml(xml, DataFormat));
}

// With the IBM flag the Talvor reader puts its IBM formatting into the same combo 1997. With the
// no-read feature the combo is the no-read character's: one control cannot store two items (the
// IBM formatting would take a character's place in the list as its choice), so the IBM
// formatting is edited in the settings list there.
int CUssScanner::ExchangeDataFormatControls(ui::IDialogControls& dialog, int save)
{
    if (!HasNoReadFeature())
        return CTalvorReader::ExchangeDataFormatControls(dialog, save);
    int accepted = CAdvancedReader::ExchangeDataFormatControls(dialog, save);
    dialog.SetText(kNoReadGroupBoxId, noReadCharacter.GetName());
    dialog.Show(kNoReadGroupBoxId, true);
    noReadCharacter.ShowControl(dialog, 1);
    if (!noReadCharacter.Transfer(dialog, save, 1))
        accepted = 0;
    return accepted;
}

// --- Interface, identity, power save and reading ------------------------------------------------------

void CUssScanner::FillInterfaceRows(ui::IGroupRows& item)
{
    CAdvancedReader::FillInterfaceRows(item);
}

void CUssScanner::MarkInterfaceRows(ui::IGroupRows& item, int mode)
{
    CAdvancedReader::MarkInterfaceRows(item, mode);
}

int CUssScanner::ExchangeInterfaceControls(ui::IDialogControls& dialog, int page, int save)
{
    return CAdvancedReader::ExchangeInterfaceControls(dialog, page, save);
}

void CUssScanner::FillIdentityRows(ui::IGroupRows& item)
{
    static constexpr readerkit::IdentityRow kScanner[] = {
        {"Device Type", readerkit::Identity::DeviceType},
        {"Device Name", readerkit::Identity::DeviceName},
        {"Software Release", readerkit::Identity::ReleaseText},
        {"Gun Answer", readerkit::Identity::Answer},
    };
    readerkit::FillIdentity(*this, item, kScanner, kDeviceType);
    item.AddRow(4, "", "");
    item.AddRow(5, "PDF Reader", pdfFlag ? "Yes" : "No");
}

int CUssScanner::ExchangePowerSaveControls(ui::IDialogControls& dialog, int save)
{
    // The Talvor reader's page serves the standby and the scan rate; without a trigger the
    // Standard reader's part left the sleep controls disabled, which the scanner has.
    int accepted = CTalvorReader::ExchangePowerSaveControls(dialog, save);
    settingsrows::EnableAll(dialog, kIlluminatorIds, false);
    for (CParamItem* item : {&sleepEnabled, &sleepTimeOut}) {
        item->EnableControl(dialog, 1);
        if (!item->Transfer(dialog, save, 1))
            accepted = 0;
    }
    return accepted;
}

int CUssScanner::ExchangeReadingControls(ui::IDialogControls& dialog, int save)
{
    std::vector<CParamItem*> items;
    for (const readerkit::Item<M> item : kReadingDialog)
        items.push_back(&(this->*item));
    int accepted = settingsrows::TransferAll(dialog, save, items);
    // Editable only on a PDF reader, as on the Talvor reader (the transfer follows the item's state).
    pdfDecodingRecognitionIntensity.SetEnabled(pdfFlag == 1 ? 1 : 0);
    if (!pdfDecodingRecognitionIntensity.Transfer(dialog, save, 1))
        accepted = 0;
    return accepted;
}

// --- Configuration image ---------------------------------------------------------------------------

int CUssScanner::ApplyConfigurationImage(const std::string& hex)
{
    return ApplyImageLayout(*this, ImageModelLine::Uss, hex);
}

void CUssScanner::ApplyReadingImage2(Bytes b)
{
    int mode = (b[0] >> 2) & 0x07;
    // Without the standby mode the list holds "Automatic" in the standby mode's place.
    if (!HasNoReadFeature() && mode == kAutomaticCode)
        mode = kAutomaticWithoutStandby;
    LoadImageValue(handHeldMode, mode);
    if (HasCodeColor())
        LoadImageValue(codeColor, ImageBit(b[2], 2));
}

void CUssScanner::ApplyFullSerialImage(Bytes b)
{
    readerkit::ApplyImageFields<CTalvorReader>(*this, b, Table(talvorbasecat::kSerialFields));
}
