#pragma once

#include "model/items/ParamItem.h"
#include "symbology/formats/AdvCharsItem.h"

#include <string>

class IConfigSender;
namespace ui {
class IGroupRows;
class IDialogControls;
}

// One of the five fields of an advanced format: how the field ends (its kind), the separator
// and whether it is kept, the fixed length, and up to two terminator characters.
class CAdvField {
public:
    // Names, keys, labels, codes and controls of field number (1 to 5); the kind "Match
    // Charcter" only with the extended-format flag. Values as after Reset.
    void Build(int number, int extended);
    void SetPageId(int page);
    void Reset();

    // "HG" kind, by kind the separator and include flag, the length or the separator, then
    // "HH" count and the terminators.
    void AppendCommands(IConfigSender& sender);
    void WriteXml(IConfigSender& writer);
    // 1 when one of the field's keys is name (the item took the text if it could).
    int ReadXml(const std::string& name, const std::string& text);

    // Rows 0 kind, 1 and 2 by kind, 3 terminators.
    void FillRows(ui::IGroupRows& rows) const;
    void MarkRows(ui::IGroupRows& rows, int mode) const;
    // The field's wizard page; 0 when a store was refused.
    int Exchange(ui::IDialogControls& page, int save);

    // Applies a field read from the reader when every argument is in range; 1 applied.
    int Set(int kind, int include, int separator, int length, int terminatorCount, int t1, int t2,
            int notify);

    CParamItem& Kind() { return m_kind; }
    CParamItem& Separator() { return m_separator; }
    CParamItem& Include() { return m_include; }
    CParamItem& Length() { return m_length; }
    CParamItem& TerminatorCount() { return m_terminatorCount; }
    CAdvCharsItem& Terminators() { return m_terminators; }
    const CParamItem& Kind() const { return m_kind; }

    // The six items in their order of exchange.
    template <typename F>
    void ForEachItem(F&& f)
    {
        f(m_kind);
        f(m_length);
        f(m_separator);
        f(m_include);
        f(m_terminatorCount);
        f(m_terminators);
    }

private:
    CParamItem m_kind;
    CParamItem m_separator;
    CParamItem m_include;
    CParamItem m_length;
    CParamItem m_terminatorCount;
    CAdvCharsItem m_terminators;
};
