#pragma once

#include "model/items/MultiParamItem.h"
#include "model/items/ParamItem.h"
#include "symbology/formats/AdvFormatCatalogue.h"

#include <string>

class IConfigSender;
namespace ui {
class IGroupRows;
}

// Set-up and row helpers shared by an advanced format and its fields.
namespace advsetup {

// Defines the item from the row and keeps the page id it has.
void Define(CParamItem& item, const ParamItemDef& def);
// Defines a field item: "%d" of name and key becomes the field number; choices replace the
// row's own when given.
void DefineField(CParamItem& item, const advcatalogue::SFieldItemDef& def, int number);
void DefineField(CParamItem& item, const advcatalogue::SFieldItemDef& def, int number,
                 std::span<const ParamChoice> choices);

// A row with the item's name and current value text; an empty row.
void AddItemRow(ui::IGroupRows& rows, int row, const CParamItem& item);
void AddEmptyRow(ui::IGroupRows& rows, int row);

// The item's command, changes or not. A value the item cannot send (set behind its back)
// goes out as its first choice, or as zero, so that the line keeps the reader's form.
void AppendWellFormed(IConfigSender& sender, CParamItem& item);

// A value read from the reader is what the reader holds: current and device alike; with
// notify the document's change list is told.
void Load(CParamItem& item, int value, int notify);
void LoadList(CMultiParamItem& item, int count, const int* values, int notify);

// 1 when every transfer of the page succeeded.
inline int Transfer(CParamItem& item, ui::IDialogControls& page, int save, int result)
{
    return item.Transfer(page, save, 1) && result ? 1 : 0;
}

} // namespace advsetup
