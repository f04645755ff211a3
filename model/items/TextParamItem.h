#pragma once

#include "model/items/ParamItem.h"

#include <string_view>
#include <vector>

// A parameter whose value is a character string, with length and character-set rules
// (a Bluetooth friendly name, a remote device address). The current text is the base's
// value list, one element per character, held as a signed 8-bit value. Minimum and
// maximum are the length limits, -1 = none on that side.
//
// A text from a dialog or a file passes the same rules; a text in the raw kind never
// holds a control character or "$", so it cannot end or start a reader command.
class CTextParamItem : public CParamItem {
public:
    // Characters a saved text gives at most.
    static constexpr int kMaxFileChars = 50;

    // Character sets.
    static constexpr int AnyChars = -1;
    static constexpr int Printable = 1;
    static constexpr int HexDigits = 2;

    CTextParamItem();

    void FormatValue(std::string& out, int which) const override;
    // Code 0, the characters in the value kind, then the fill character up to the maximum.
    void AppendCommand(IConfigSender& sender, int changedOnly) override;
    // "[%d]" per character (value modulo 256); a text that breaks the rules is not taken.
    void SetFromText(const std::string& text) override;
    // Edit box; a store that breaks a rule gives 0 with error 6, 5, 7, 4 or 3.
    int Transfer(ui::IDialogControls& dialog, int save, int notify) override;
    int IsChangedFromDevice() const override;
    int IsDefault() const override;
    void ResetToDefault() override;
    void RevertToDevice() override;
    void Clear() override;
    // The maximum number of characters at the item's location.
    void ApplyImage(Image image) override;

    // Current, device and default text.
    virtual void InitText(int length, const char* chars);
    // Current and device text.
    virtual void LoadText(int length, const char* chars);
    virtual void SetText(int notify, int length, const char* chars);
    // Character index against the device (mode 1) or default (mode 2) text; an index beyond
    // the compared text counts as changed.
    virtual int IsCharChanged(int mode, int index) const;

    // The error code a store of the text would give, 0 when it passes.
    int CheckText(std::string_view text) const;
    // The current (0), device (1) or default (2) text.
    std::string TextOf(int which) const;

    void SetFixedLength(int fixed) { m_fixedLength = fixed; }
    void SetFillEnabled(int enabled) { m_fillEnabled = enabled; }
    void SetFillChar(char fill) { m_fillChar = fill; }
    void SetCharSet(int charSet) { m_charSet = charSet; }
    int GetFixedLength() const { return m_fixedLength; }
    int IsFillEnabled() const { return m_fillEnabled; }
    char GetFillChar() const { return m_fillChar; }
    int GetCharSet() const { return m_charSet; }

private:
    const std::vector<int>& ListOf(int which) const
    {
        return which == 1 ? m_deviceText : which == 2 ? m_defaultText : m_values;
    }
    static std::vector<int> ToChars(int length, const char* chars);
    // Whether a character can go out in the item's value kind.
    bool CanSend(int c) const;
    void SendChar(IConfigSender& sender, int c) const;

    std::vector<int> m_deviceText;
    std::vector<int> m_defaultText;
    int m_fixedLength = 0;
    int m_fillEnabled = 1;
    char m_fillChar = ' ';
    int m_charSet = AnyChars;
};
