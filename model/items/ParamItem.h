#pragma once

#include "model/items/ParamMember.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

class IConfigSender;
class CEEPROMLocation;

namespace ui {
class IDialogControls;
class IListRows;
} // namespace ui

// How an item's value is encoded in commands and text.
namespace ValueKind {
inline constexpr int DecimalByte = 0; // two decimal digits, 0-99
inline constexpr int Character = 1;   // two hexadecimal digits; shown by character name
inline constexpr int Word = 2;        // four hexadecimal digits, high byte first
inline constexpr int HexDigit = 3;    // one hexadecimal digit, 0-15
inline constexpr int FourDigits = 4;  // four decimal digits, 0-9999
inline constexpr int RawChar = 5;     // text items only: the characters themselves
} // namespace ValueKind

// The kind of dialog control an item is bound to.
namespace ControlKind {
inline constexpr int Edit = 0;
inline constexpr int Combo = 1;
inline constexpr int Check = 2;
inline constexpr int Radio = 3;       // consecutive ids, the first at the control id
inline constexpr int ListBox = 4;
inline constexpr int ClassHandled = 5;
inline constexpr int PairList = 6;    // list view of character pairs
} // namespace ControlKind

// Reasons of a refused store (GetError), as the value editor words them.
namespace ParamError {
inline constexpr int None = 0;
inline constexpr int OutOfRange = 1;
inline constexpr int NotANumber = 2;
inline constexpr int TooLong = 3;
inline constexpr int TooShort = 4;
inline constexpr int InvalidChars = 5;
inline constexpr int FixedLength = 6;
inline constexpr int NotHex = 7;
} // namespace ParamError

// One labelled choice of a catalogue row: its text and the complete command that selects it
// (null when the choice has no command).
struct ParamChoice {
    const char* label;
    const char* code;
};

// A catalogue row that sets up an item in one call (see CParamItem::Define).
struct ParamItemDef {
    const char* xmlKey;
    const char* name;
    int page;
    int controlKind;
    int controlId;
    int valueKind;
    int minimum;
    int maximum;
    const char* unit;                  // null: no unit
    const char* prefix;                // numeric items: command prefix; null: none
    std::span<const ParamChoice> choices;
};

// One parameter of a reader's configuration: current, default and device value, range,
// labels and command codes, display name, XML key, page and dialog control.
//
// A labelled item's value is the index of its label; no value that names no label, or
// that the value kind cannot carry, is taken from a dialog, a file or an image, and none
// goes out as a command.
class CParamItem : public IParamMember {
public:
    CParamItem();
    ~CParamItem() override;

    CParamItem(const CParamItem&) = delete;
    CParamItem& operator=(const CParamItem&) = delete;

    // Text of the current (which 0), device (1) or default (2) value.
    virtual void FormatValue(std::string& out, int which) const;
    virtual void AppendCommand(IConfigSender& sender, int changedOnly);
    virtual void AppendCommandIf(IConfigSender& sender, int changedOnly, int onlyIfEnabled);
    // The item's element; nothing while the item is at its default.
    virtual void WriteXml(IConfigSender& writer);
    // Loads current and device value from a saved text; a text the item cannot take
    // leaves it unchanged. A labelled item takes the label the text equals, else the one
    // it equals with blanks and tabs at both ends ignored (the XML reader trims them).
    virtual void SetFromText(const std::string& text);
    virtual void FormatCurrent(std::string& out) const;
    virtual void FormatDevice(std::string& out) const;
    virtual void FormatDefault(std::string& out) const;
    // Load (save 0) or store (save non-zero) the bound control. 1 done, 0 store refused
    // (GetError tells why). A dialog without the control gives 1 and nothing happens.
    virtual int Transfer(ui::IDialogControls& dialog, int save, int notify);
    virtual void EnableControl(ui::IDialogControls& dialog, int enable);
    virtual void ShowControl(ui::IDialogControls& dialog, int show);
    // Tells the document's change list about the item.
    virtual void NotifyChanged();
    virtual int IsEnabled() const;
    virtual void SetEnabled(int enabled);
    virtual void SetValue(int value, int notify);
    // Current and device value (read from the device or a file); no notification.
    virtual void LoadValue(int value);
    // Current, default and device value (factory set-up); no notification.
    virtual void InitValue(int value);
    // Mode 1: 1 when changed against the device; mode 2: 2 when not at the default; else 0.
    virtual int GetChangeState(int mode) const;
    virtual int IsChangedFromDevice() const;
    virtual int IsDefault() const;
    virtual void ResetToDefault();
    virtual void RevertToDevice();
    virtual void Clear();
    virtual int IsInRange() const;
    virtual void SetRange(int minimum, int maximum);
    // Takes ownership of the image location.
    virtual void SetLocation(std::unique_ptr<CEEPROMLocation> location);

    // IParamMember
    int GetKey() const override { return 0; }
    const char* GetName() const override { return m_name.c_str(); }
    int GetMinRelease() const override { return -1; }
    int GetMaxRelease() const override { return -1; }
    int GetPageId() const override { return m_page; }
    std::string Describe() const override;
    // Loads the value at the item's image location; nothing without a location or for a
    // value the item cannot take. Throws CExtractionOutOfBounds for a location outside
    // the image.
    void ApplyImage(Image image) override;

    // Adds a value mapping pair while fewer than 10 are held; answers the pairs held.
    int AddValueMapping(int from, int to);
    int MapValue(int value) const;
    // Clear, then names, key, page, value kind, the three values, control id, range, value
    // list, labels and codes. Not copied: control kind, enabled flag, location, unit,
    // mappings, hidden and sub-item flags.
    void CopyFrom(const CParamItem& other);
    int LessThan(const CParamItem& other) const { return m_current < other.m_current ? 1 : 0; }
    int GetError() const { return m_error; }
    int GetMax() const { return m_maximum; }
    int GetMin() const { return m_minimum; }

    // The bounds a store from an edit box accepts: the range narrowed to what the value
    // kind (or the labels) can carry. The value editor words error 1 with these.
    virtual int GetStoreMin() const;
    virtual int GetStoreMax() const;

    // Set-up by the models.
    void Define(const ParamItemDef& def);
    void SetName(std::string name) { m_name = std::move(name); }
    void SetXmlKey(std::string key) { m_xmlKey = std::move(key); }
    void SetPageId(int page) { m_page = page; }
    void SetControl(int kind, int id)
    {
        m_controlKind = kind;
        m_controlId = id;
    }
    void SetControlKind(int kind) { m_controlKind = kind; }
    void SetControlId(int id) { m_controlId = id; }
    void SetValueKind(int kind) { m_valueKind = kind; }
    void SetUnit(const char* unit) { m_unit = unit ? unit : ""; }
    // Labels and their commands, by index; a null code adds no command.
    void AddChoice(const std::string& label, const char* code);
    void SetLabels(std::vector<std::string> labels) { m_labels = std::move(labels); }
    void SetCodes(std::vector<std::string> codes) { m_codes = std::move(codes); }
    // A numeric item's command prefix (code 0).
    void SetCommandPrefix(const std::string& prefix) { m_codes.assign(1, prefix); }
    void SetMappingEnabled(int enabled) { m_mappingEnabled = enabled; }
    void SetHidden(int hidden) { m_hidden = hidden; }
    void SetSubItem(int subItem) { m_subItem = subItem; }

    const std::string& GetXmlKey() const { return m_xmlKey; }
    int GetControlKind() const { return m_controlKind; }
    int GetControlId() const { return m_controlId; }
    int GetValueKind() const { return m_valueKind; }
    const char* GetUnit() const { return m_unit; }
    const std::vector<std::string>& GetLabels() const { return m_labels; }
    const std::vector<std::string>& GetCodes() const { return m_codes; }
    const std::vector<int>& GetValueList() const { return m_values; }
    int GetCurrent() const { return m_current; }
    int GetDefault() const { return m_default; }
    int GetDevice() const { return m_device; }
    int IsHidden() const { return m_hidden; }
    int IsSubItem() const { return m_subItem; }
    int IsXmlTextMode() const { return m_xmlTextMode; }
    const CEEPROMLocation* GetLocation() const { return m_location.get(); }

    // FormatValue as a return value.
    std::string ValueText(int which) const;

protected:
    // Whether the value can be held and sent: a label index for a labelled item, else within
    // what the value kind carries.
    virtual bool CanEncode(int value) const;
    // Within the range (-1 = open side, 0/0 = no range). The default is not checked here: file
    // loaders accept it besides the range, a dialog store does not.
    bool IsWithinRange(int value) const;
    // What a store or a file may give the item: within the range and encodable.
    bool AcceptsValue(int value) const { return IsWithinRange(value) && CanEncode(value); }
    bool HasLabels() const { return !m_labels.empty(); }
    bool IsCharacterItem() const { return m_valueKind == ValueKind::Character && m_labels.empty(); }
    int ValueOf(int which) const { return which == 1 ? m_device : which == 2 ? m_default : m_current; }
    // Encoded text of a value by kind (no labels).
    std::string KindText(int value) const;
    // Text of a value through its label, or the kind's text.
    std::string ScalarText(int value) const;
    // Store of an edit box text through the digit, range and encoding checks.
    int StoreNumber(const std::string& text, int notify);
    // Edit box of an item entered as one text. Without the control, or for a load (the
    // current text shown), false: nothing is left to store. For a store the error is
    // cleared, text is the window text and the answer true. noSpaces removes every space
    // from the text shown and from the text taken.
    bool EditTextToStore(ui::IDialogControls& dialog, int save, std::string& text, bool noSpaces = false);
    void SetError(int code) { m_error = code; }

    void LoadControl(ui::IDialogControls& dialog);
    // 1 stored (or nothing to store), 0 refused.
    int StoreControl(ui::IDialogControls& dialog, int notify);
    int RadioCount(const ui::IDialogControls& dialog) const;
    void FillCharList(ui::IDialogControls& dialog);

    int m_enabled = 1;
    int m_error = 0;
    int m_xmlTextMode = 0;
    int m_maximum = 0;
    int m_minimum = 0;
    int m_valueKind = 0;
    int m_current = 0;
    int m_default = 0;
    int m_device = 0;
    int m_controlKind = 0;
    std::vector<int> m_values;
    std::vector<std::string> m_labels;
    std::vector<std::string> m_codes;
    std::string m_name;
    std::string m_xmlKey;
    int m_page = -1;
    int m_controlId = 0;
    int m_mappingEnabled = 0;
    int m_mappingCount = 0;
    int m_mappingSources[10] = {};
    int m_mappingTargets[10] = {};
    std::unique_ptr<CEEPROMLocation> m_location;
    const char* m_unit = "";
    int m_hidden = 0;
    int m_subItem = 0;
};
