/*
 * Gives an advanced format and its fields shared ways to define items from the constant catalogue
 * rows, to add rows to the settings list, to send an item's command in the reader's line form, and
 * to load values read from the reader. Field rows have the field number put into their name and
 * key before the item is defined, and every definition keeps the page id the item already carries.
 */
#include "symbology/formats/AdvItemSetup.h"

#include "model/items/ConfigSender.h"
#include "model/items/ParamItemText.h"
#include "model/items/SettingsRows.h"
#include "ui/GroupRows.h"

#include <cstdio>

namespace advsetup {

namespace {

std::string WithNumber(const char* format, int number)
{
    // The format holds one %d, so "Field %d Length" with 3 gives "Field 3 Length"; text past 95
    // characters is cut off.
    char buf[96];
    std::snprintf(buf, sizeof buf, format, number);
    return buf;
}

} // namespace

void Define(CParamItem& item, const ParamItemDef& def)
{
    // The catalogue rows are constant and carry page 0, so a copy takes the item's own page before
    // defining.
    ParamItemDef own = def;
    own.page = item.GetPageId();
    item.Define(own);
}

void DefineField(CParamItem& item, const advcatalogue::SFieldItemDef& def, int number)
{
    DefineField(item, def, number, def.choices);
}

void DefineField(CParamItem& item, const advcatalogue::SFieldItemDef& def, int number,
                 std::span<const ParamChoice> choices)
{
    const std::string name = WithNumber(def.nameFormat, number);
    const std::string key = WithNumber(def.keyFormat, number);
    // The row only points at the text of name and key, which live until this function returns.
    const ParamItemDef row{key.c_str(), name.c_str(), item.GetPageId(), def.controlKind, def.controlId,
                           def.valueKind,  0,           0,               nullptr,         nullptr,
                           choices};
    item.Define(row);
}

void AddItemRow(ui::IGroupRows& rows, int row, const CParamItem& item)
{
    rows.AddRow(row, item.GetName(), settingsrows::CurrentText(item));
}

void AddEmptyRow(ui::IGroupRows& rows, int row)
{
    rows.AddRow(row, std::string(), std::string());
}

void AppendWellFormed(IConfigSender& sender, CParamItem& item)
{
    const int v = item.GetCurrent();
    const std::vector<std::string>& codes = item.GetCodes();
    const int choices = static_cast<int>(item.GetLabels().size());
    // With a choice list, a value outside it sends the first code instead: match length 7 against
    // five choices goes out as that first code.
    if (choices > 0) {
        if (v >= 0 && v < choices)
            item.AppendCommand(sender, 0);
        else if (!codes.empty())
            sender.Send(codes[0]);
        return;
    }
    if (paramtext::ElementFits(item.GetValueKind(), v)) {
        item.AppendCommand(sender, 0);
        return;
    }
    // Without choices, an unsendable value goes out as the first code, if any, followed by a zero
    // in the item's value kind.
    if (!codes.empty())
        sender.Send(codes[0]);
    paramtext::SendElement(sender, item.GetValueKind(), 0);
}

void Load(CParamItem& item, int value, int notify)
{
    item.LoadValue(value);
    if (notify)
        item.NotifyChanged();
}

void LoadList(CMultiParamItem& item, int count, const int* values, int notify)
{
    item.LoadValues(count, values);
    if (notify)
        item.NotifyChanged();
}

} // namespace advsetup
