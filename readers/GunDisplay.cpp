/*
 * Runs the shared operations of a radio gun display over the nine item pointers held by
 * GunDisplayItems: sending commands, saving and loading XML, checking for changes, and building
 * the list and dialog rows. Commands and XML follow one order with the time-out last, while rows
 * and the dialog use ListOrder. The three key items are written only while the key-pad switch is
 * nonzero.
 */
#include "readers/GunDisplay.h"

#include "model/items/ParamItem.h"
#include "model/xml/XmlElement.h"

#include <span>

namespace {

// The second argument of AppendCommand: 1 for the four settings and the time-out, 0 for the
// key-pad switch and its keys.
constexpr int kChangesOnly = 1;
constexpr int kAlways = 0;

} // namespace

void GunDisplayItems::WriteCommands(IConfigSender& sender) const
{
    for (CParamItem* item : {fontSize, backlight, contrast, mode})
        item->AppendCommand(sender, kChangesOnly);
    keyPad->AppendCommand(sender, kAlways);
    if (keyPad->GetCurrent() != 0)
        for (CParamItem* key : {left, center, right})
            key->AppendCommand(sender, kAlways);
    timeOut->AppendCommand(sender, kChangesOnly);
}

void GunDisplayItems::SaveXml(IConfigSender& writer) const
{
    // The key-pad switch is saved with the settings, so a later load still knows whether the key
    // pad was on.
    for (CParamItem* item : {fontSize, backlight, contrast, mode, keyPad})
        item->WriteXml(writer);
    if (keyPad->GetCurrent() != 0)
        for (CParamItem* key : {left, center, right})
            key->WriteXml(writer);
    timeOut->WriteXml(writer);
}

void GunDisplayItems::LoadXml(const CReaderXmlScope& element) const
{
    // Each child goes to the first item with the same XML key. Unknown children are ignored, and
    // the keys load even while the key pad is off.
    for (CXmlElement* child = element.FirstChild(); child; child = element.NextChild(child)) {
        for (CParamItem* item : ListOrder()) {
            if (item->GetXmlKey() == child->GetName()) {
                item->SetFromText(child->GetText());
                break;
            }
        }
    }
}

int GunDisplayItems::HasChanges() const
{
    // Stops at the first item that is not at its default.
    for (CParamItem* item : ListOrder())
        if (!item->IsDefault())
            return 1;
    return 0;
}

std::array<CParamItem*, 9> GunDisplayItems::ListOrder() const
{
    return {fontSize, timeOut, contrast, mode, backlight, keyPad, left, center, right};
}

void GunDisplayItems::FillRows(ui::IGroupRows& settings) const
{
    const auto items = ListOrder();
    settingsrows::AddRows(settings, settingsrows::NumberedRows(items));
}

void GunDisplayItems::MarkRows(ui::IGroupRows& settings, int mode) const
{
    const auto items = ListOrder();
    settingsrows::MarkRows(settings, settingsrows::NumberedRows(items), mode);
}

int GunDisplayItems::Exchange(ui::IDialogControls& dialog, int save) const
{
    const auto items = ListOrder();
    // The return value is TransferAll's result as is.
    return settingsrows::TransferAll(dialog, save, items);
}
