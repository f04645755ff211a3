#pragma once

#include "model/items/ParamItem.h"
#include "symbology/formats/AdvCharsItem.h"
#include "symbology/formats/AdvFormatCatalogue.h"

#include <span>
#include <string>

class IConfigSender;
namespace ui {
class IGroupRows;
class IDialogControls;
}

// One of an advanced format's two additional fixed fields: a length 0 to 6 and its characters.
class CAdvFixedField {
public:
    static constexpr int kMaxChars = advcatalogue::kMaxFixedChars;

    // Which 0 first, 1 second. Values as after Reset.
    void Build(int which);
    void SetPageId(int page);
    void Reset();

    // "HI"/"HJ" length and its characters.
    void AppendCommands(IConfigSender& sender);
    void WriteXml(IConfigSender& writer);
    int ReadXml(const std::string& name, const std::string& text);
    // Row 0 length, row 1 characters.
    void FillRows(ui::IGroupRows& rows) const;
    void MarkRows(ui::IGroupRows& rows, int mode) const;
    // Length and characters with their controls; 0 when a store was refused.
    int Exchange(ui::IDialogControls& page, int save);
    // A fixed field read from the reader: length 0 to 6 and its first length characters; 1 applied.
    int Set(int length, std::span<const int, kMaxChars> chars, int notify);

    CParamItem& Length() { return m_length; }
    CAdvCharsItem& Chars() { return m_chars; }

private:
    CParamItem m_length;
    CAdvCharsItem m_chars;
};
