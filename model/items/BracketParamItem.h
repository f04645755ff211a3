#pragma once

#include "model/items/MultiParamItem.h"

// A fixed-length string of decimal digits, one element per digit (for example a radio
// time-out of three digits). Shown and entered as the digits; sent as hexadecimal digit
// characters after the command code.
class CBracketParamItem : public CMultiParamItem {
public:
    static constexpr int kMaxDigits = 255;

    CBracketParamItem();

    void FormatValue(std::string& out, int which) const override;
    void AppendCommand(IConfigSender& sender, int changedOnly) override;
    // Right-aligned into the digit count; a text of other characters than digits is not
    // taken, one longer than the digit count gives its first digits.
    void SetFromText(const std::string& text) override;
    // Edit box. A store refuses a non-digit character (error 2) and a text longer than the
    // digit count (error 3).
    int Transfer(ui::IDialogControls& dialog, int save, int notify) override;
    int GetStoreMax() const override { return m_digitCount; }

    void SetDigitCount(int count);
    int GetDigitCount() const { return m_digitCount; }

private:
    // The d slots of a digit text, right-aligned (the text must fit).
    std::vector<int> Slots(const std::string& digits) const;

    int m_digitCount = 0;
};
