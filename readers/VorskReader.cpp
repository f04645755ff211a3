/*
 * Extends the advanced reader with an aiming item in the reading group and caps-lock auto
 * recognition on the wedge interface page. The constructor registers both from the vorskcat tables
 * and relabels the code-length choices. Each interface step (commands, XML, rows, marks, dialog)
 * runs the base class first, then adds the caps-lock item only where CapsLockAutoApplies holds.
 * The image appliers add the aiming bits and, for device type 6 from release 300, the caps-lock
 * bit. The national reader differs only in its appended keyboard choices.
 */
#include "readers/VorskReader.h"

#include "model/image/ConfigImageChoice.h"
#include "model/items/SettingsRows.h"
#include "model/xml/XmlElement.h"
#include "ui/DialogControls.h"
#include "ui/GroupRows.h"

namespace {

using namespace vorskcat;
using readerkit::Table;

constexpr int kChangesOnly = 1;

} // namespace

CVorskReader::CVorskReader(int pdf, int softwareRelease, int classType, std::unique_ptr<CReaderSetup> setup)
    : CAdvancedReader(pdf, softwareRelease, classType, std::move(setup))
{
    readerkit::DefineItems(*this, Table(kItems));
    readerkit::ApplyChoices(*this, Table(kRelabels));
    // Kept for ApplyReadingImage, which reads the caps-lock bit only when this equals
    // kNationalType (6).
    readerType = classType;
    readerkit::AddMembers(*this, Table(kMembers));
    // Called qualified, so the constructor runs this class's defaults; caps lock's enabled state
    // is then taken once from the release given here and recomputed in UpdateAvailability.
    CVorskReader::SetDefaults();
    capsLockAutoRecognition.SetEnabled(CapsLockAutoApplies() ? 1 : 0);
}

CVorskReader::~CVorskReader() = default;

void CVorskReader::SetDefaults()
{
    CAdvancedReader::SetDefaults();
    readerkit::InitDefaults(*this, Table(kItems));
}

bool CVorskReader::CapsLockAutoApplies()
{
    // For example, release 300 with the wedge check returning 1 gives true; release 208 gives
    // false whatever the wedge.
    return softwareRelease >= kCapsLockAutoRelease && HasCapsLockAutoWedge() == 1;
}

int CVorskReader::HasInterfaceChanges()
{
    // The || chain binds tighter than ?:, so a change in the base interface group, in
    // control-character emulation or in caps lock yields 1.
    return CAdvancedReader::HasInterfaceChanges() || !controlCharacterEmulation.IsDefault()
                   || !capsLockAutoRecognition.IsDefault()
               ? 1
               : 0;
}

// --- Commands and XML ------------------------------------------------------------------------------

void CVorskReader::WriteInterfaceCommands(IConfigSender& sender)
{
    CAdvancedReader::WriteInterfaceCommands(sender);
    if (GetInterfaceKind() == kWedgePage && CapsLockAutoApplies())
        capsLockAutoRecognition.AppendCommand(sender, kChangesOnly);
}

void CVorskReader::SaveInterfaceXml(IConfigSender& writer)
{
    CAdvancedReader::SaveInterfaceXml(writer);
    if (GetInterfaceKind() == kWedgePage && CapsLockAutoApplies())
        capsLockAutoRecognition.WriteXml(writer);
}

void CVorskReader::LoadInterfaceXml(const CReaderXmlScope& xml)
{
    CAdvancedReader::LoadInterfaceXml(xml);
    // A missing element leaves the item's current value in place.
    if (const CXmlElement* element = xml.ModelPart(slaveFlag).FindElement(capsLockAutoRecognition.GetXmlKey()))
        capsLockAutoRecognition.SetFromText(element->GetText());
}

// --- Rows, marks and dialogs ------------------------------------------------------------------------

void CVorskReader::FillInterfaceRows(ui::IGroupRows& item)
{
    CAdvancedReader::FillInterfaceRows(item);
    if (GetInterfaceKind() != kWedgePage)
        return;
    // The Standard reader lists the emulation itself where its own rule holds.
    if (!ControlCharRowApplies())
        settingsrows::AddRows(item, {{kControlCharRow, &controlCharacterEmulation}});
    if (CapsLockAutoApplies())
        settingsrows::AddRows(item, {{kCapsLockAutoRow, &capsLockAutoRecognition}});
}

void CVorskReader::MarkInterfaceRows(ui::IGroupRows& item, int mode)
{
    CAdvancedReader::MarkInterfaceRows(item, mode);
    if (GetInterfaceKind() != kWedgePage)
        return;
    // Marked on every wedge page, including where only the base class listed the control-character
    // row.
    settingsrows::MarkRows(item, {{kControlCharRow, &controlCharacterEmulation}}, mode);
    if (CapsLockAutoApplies())
        settingsrows::MarkRows(item, {{kCapsLockAutoRow, &capsLockAutoRecognition}}, mode);
}

void CVorskReader::FillIdentityRows(ui::IGroupRows& item)
{
    readerkit::FillIdentity(*this, item, kIdentity, kDeviceType);
}

int CVorskReader::ExchangeInterfaceControls(ui::IDialogControls& dialog, int page, int save)
{
    // Any failed transfer turns the result to 0; the caps-lock transfer at the end runs for every
    // page, not only the wedge page.
    int accepted = CAdvancedReader::ExchangeInterfaceControls(dialog, page, save);
    if (page == kWedgePage) {
        controlCharacterEmulation.EnableControl(dialog, 1);
        if (!controlCharacterEmulation.Transfer(dialog, save, 1))
            accepted = 0;
    }
    if (!capsLockAutoRecognition.Transfer(dialog, save, 1))
        accepted = 0;
    return accepted;
}

int CVorskReader::ExchangeReadingControls(ui::IDialogControls& dialog, int save)
{
    int accepted = CAdvancedReader::ExchangeReadingControls(dialog, save);
    aiming.EnableControl(dialog, 1);
    if (!aiming.Transfer(dialog, save, 1))
        accepted = 0;
    return accepted;
}

// --- Configuration image ---------------------------------------------------------------------------

int CVorskReader::ApplyConfigurationImage(const std::string& hex)
{
    return ApplyImageLayout(*this, ImageModelLine::Vorsk, hex);
}

void CVorskReader::ApplyReadingImage(Bytes b)
{
    // Calls CStandardReader's applier directly, so any CAdvancedReader override of it is not run
    // here.
    CStandardReader::ApplyReadingImage(b);
    if (readerType == kNationalType && softwareRelease >= kCapsLockAutoRelease)
        readerkit::ApplyImageFields(*this, b, Table(kCapsLockAutoField));
}

void CVorskReader::ApplyAimingImage(Bytes b)
{
    // Two bits from bit 2 of byte 0, giving one value for each of the four aiming choices.
    readerkit::ApplyImageFields(*this, b, Table(kAimingFields));
}

void CVorskReader::UpdateAvailability()
{
    CAdvancedReader::UpdateAvailability();
    capsLockAutoRecognition.SetEnabled(CapsLockAutoApplies() ? 1 : 0);
}

// --- The national-keyboard reader ------------------------------------------------------------------

CVorskNationalReader::CVorskNationalReader(int pdf, int softwareRelease, int classType,
                                           std::unique_ptr<CReaderSetup> setup)
    : CVorskReader(pdf, softwareRelease, classType, std::move(setup))
{
    // Appends seven keyboard nationalities, offered from release 208 on.
    readerkit::ApplyChoices(*this, Table(kNationalRelabels));
}

CVorskNationalReader::~CVorskNationalReader() = default;
