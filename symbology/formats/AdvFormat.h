#pragma once

#include "model/items/OrderParamItem.h"
#include "model/items/ParamItem.h"
#include "symbology/formats/AdvCharsItem.h"
#include "symbology/formats/AdvField.h"
#include "symbology/formats/AdvFixedField.h"
#include "symbology/formats/AdvFormatCatalogue.h"

#include <array>
#include <span>
#include <string>

class CCodeIdTableBase;
class IConfigSender;
class CXmlElement;

namespace ui {
class IDialogControls;
class IGroupRows;
}

// One advanced data format of an advanced reader (formats 1 to 4): which codes it matches,
// how it divides their data into up to five fields, the two fixed fields, and which fields go
// out in which order. It holds its parameters as items and turns them into the reader's
// programming commands, the elements of a configuration file, the rows of the settings list
// and the contents of the formatting wizard's pages.
//
// Set-up by the reader model: SetPageIds, SetCodeTypeCount, BuildParameters, SetCodeTypes,
// then Reset with the model's defaults.
class CAdvFormat {
public:
    static constexpr int kFields = advcatalogue::kFieldCount;
    static constexpr int kOrderElements = advcatalogue::kOrderElements;

    CAdvFormat();
    virtual ~CAdvFormat();

    CAdvFormat(const CAdvFormat&) = delete;
    CAdvFormat& operator=(const CAdvFormat&) = delete;

    // Names, keys, labels, codes, value kinds and controls of every item; the match code type
    // offers the program's code names until SetCodeTypes. extended 1: the field kind "Match
    // Charcter" exists. Values as after Reset.
    void BuildParameters(int extended);
    // Format number n (1 to 4) and the items' pages: n + 39 for the format's own items,
    // n * 7 + 36 + f for field f, n * 7 + 42 and n * 7 + 43 for the fixed fields. Returns
    // n * 7 + 43.
    int SetPageIds(int n);
    void SetCodeTypeCount(int count) { m_codeTypeCount = count; }
    // "Any Code Type", then "Match Code " + name of every row of the reader's table; value
    // r + 1 is row r.
    void SetCodeTypes(const CCodeIdTableBase& table);
    // Every item back to its factory value (current, default and device value).
    void Reset();

    // The format's programming commands: one line of the match and the field count, one line
    // of the fields, fixed fields, count, order and standard formatting, one line "HM".
    void AppendCommands(IConfigSender& sender);
    // The format's elements (each item is left out at its default).
    void WriteXml(IConfigSender& writer);
    // The item whose key is the element's name takes its text; 0 when no key matched.
    int ReadXml(const CXmlElement& element);
    int ReadXml(const std::string& name, const std::string& text);

    // Rows of the settings list for the field number the item carries as its sub-index: -1
    // the format itself, 1 to 5 a field, 6 and 7 the fixed fields; any other number adds none.
    void FillSummary(ui::IGroupRows& item) const;
    void MarkChangedRows(ui::IGroupRows& item, int mode) const;
    // One wizard page: 1 match code, 2 divide code, 3 additional fields, 4 fields order,
    // 101 to 105 field 1 to 5; any other id does nothing. 0 when a store was refused.
    int ExchangePage(ui::IDialogControls& page, int pageId, int save);

    // Setters for values read from the reader's configuration image. A call with an argument
    // out of range changes nothing; values are stored as current and device value, and with
    // notify the document's change list is told. Each answers 1 when applied.
    int SetMatchCode(int codeType, int codeLength, int matchLength, int c1, int c2, int c3, int c4,
                     int position, int notify = 0);
    int SetFieldCount(int value, int notify = 0);
    // f 0 to 4.
    int SetField(int f, int kind, int include, int separator, int length, int terminatorCount, int t1,
                 int t2, int notify = 0);
    // k 0 first, 1 second fixed field; length 0 to 6.
    int SetFixedField(int k, int length, int c1, int c2, int c3, int c4, int c5, int c6, int notify = 0);
    void SetOrderFromPositions(int count, std::span<const int, kOrderElements> positions,
                               std::span<const int, kOrderElements> enabled, int notify = 0);
    int SetOrderFromList(int maxCount, int count, std::span<const int, kOrderElements> list,
                         std::span<const int, kOrderElements> enabled, int notify = 0);

    int GetFormatNumber() const { return m_number; }
    int GetCodeTypeCount() const { return m_codeTypeCount; }
    int GetExtendedFlag() const { return m_extended; }
    // Stored field count 0 to 4 (1 to 5 fields); anything else counts as 0.
    int GetFieldCount() const;

    // The items the reader model reads and loads directly.
    CParamItem& MatchCodeType() { return m_matchCodeType; }
    CParamItem& CodeLength() { return m_codeLength; }
    CParamItem& MatchLength() { return m_matchLength; }
    CAdvCharsItem& MatchChars() { return m_matchChars; }
    CParamItem& Position() { return m_position; }
    CParamItem& FieldCount() { return m_fieldCount; }
    CAdvField& Field(int f) { return m_fields[static_cast<std::size_t>(f)]; } // f 0 to 4
    CAdvFixedField& Fixed(int k) { return m_fixed[static_cast<std::size_t>(k)]; } // k 0 or 1
    CParamItem& FieldsToTransmit() { return m_fieldsToTransmit; }
    COrderParamItem& Order() { return m_order; }
    CParamItem& StandardFormatting() { return m_standard; }

private:
    void ReadMatchCodeType(const std::string& text);
    void FillFormatRows(ui::IGroupRows& rows) const;
    void MarkFormatRows(ui::IGroupRows& rows, int mode) const;
    void StoreOrder(const std::vector<int>& order, int notify);

    int m_number = 0;
    int m_codeTypeCount = 0;
    int m_extended = 0;

    CParamItem m_matchCodeType;
    CParamItem m_codeLength;
    CParamItem m_matchLength;
    CAdvCharsItem m_matchChars;
    CParamItem m_position;
    CParamItem m_fieldCount;
    std::array<CAdvField, kFields> m_fields;
    std::array<CAdvFixedField, 2> m_fixed;
    CParamItem m_fieldsToTransmit;
    COrderParamItem m_order;
    CParamItem m_standard;
};
