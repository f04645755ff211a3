#pragma once

#include "model/items/MultiSelParamItem.h"
#include "model/items/ParamItem.h"

#include <string>
#include <vector>

class IConfigSender;
class CXmlElement;
struct SFamilyList;
enum class EFamily : int;

namespace ui {
class IDialogControls;
class IGroupRows;
}

// Dialog controls of the code selection dialog that the families fill.
namespace CodeSelectionIds {
inline constexpr int Family = 1857;         // "Code Family" combo box
inline constexpr int Members = 1851;        // list box "Family Members"
inline constexpr int GeneralOptions = 1852; // list box "General Options"
inline constexpr int FamilyOptions = 1853;  // list box "Family Dependent Options"
inline constexpr int MinLength = 1246;
inline constexpr int MaxLength = 1247;
inline constexpr int Code128Group = 2177;
inline constexpr int GsSubstitution = 2178;
inline constexpr int GsLabel = 2179;
inline constexpr int GsCharacter = 1579;
inline constexpr int PharmacodeGroup = 2225;
inline constexpr int OverflowRatio = 2226;
inline constexpr int OverflowLabel = 2227;
} // namespace CodeSelectionIds

// One symbology family of a code-selection slot: the family's members, family-dependent
// options, general options and minimum and maximum code length as parameter items, with the
// dialog exchange, settings rows, commands, XML element and configuration-image decoding.
// The base gives the common data and the behaviour every family shares; each family fills its
// lists in InitOptions and overrides what differs.
class CCodeFamily {
public:
    // How a click in one of the three lists is taken.
    enum class ESelect {
        None,     // the family does not use the list
        Single,   // the row just selected becomes the only one; a deselecting click is undone
        Multiple, // every selected row counts; a click that leaves none selected is undone
    };

    explicit CCodeFamily(EFamily family);
    virtual ~CCodeFamily();

    CCodeFamily(const CCodeFamily&) = delete;
    CCodeFamily& operator=(const CCodeFamily&) = delete;

    // Clears the five parameters; each family then fills labels, codes, masks, names, keys,
    // ranges and defaults for the device set by SetDevice.
    virtual void InitOptions();
    // Loads (save 0) or stores (save 1) the dialog; nonzero when the stored values are valid.
    virtual int Exchange(ui::IDialogControls& dialog, int save);
    // Row 0 "Family" with the display name, then one row per parameter at the family's rows.
    virtual void FillSummary(ui::IGroupRows& item);
    // Rows 1 to 5 state 0, then each parameter row its change state for mode.
    virtual void MarkChangedRows(ui::IGroupRows& item, int mode);
    virtual void AppendCommands(IConfigSender& sender);
    // The "Code" element with the slot number, "CodeFamily" and the changed parameters.
    virtual void WriteXml(IConfigSender& writer);
    // The parameter whose XML key is key takes the text; other keys are ignored, and so is a
    // text that names no row, or several, of a single-choice list.
    virtual void SetFromText(const std::string& key, const std::string& text);
    // Every child of the "Code" element through SetFromText.
    virtual void ReadXml(CXmlElement& element);
    virtual void OnMembersChanged(ui::IDialogControls& dialog);
    virtual void OnFamilyOptionsChanged(ui::IDialogControls& dialog);
    virtual void OnGeneralOptionsChanged(ui::IDialogControls& dialog);
    // The slot's record: member byte, low four bits (0..15) and high four bits (0x00..0xF0)
    // of the options byte, minimum and maximum length. Any byte value may come; what names
    // no row leaves the family as it was.
    virtual void LoadFromImage(int members, int low, int high, int minLength, int maxLength);
    virtual void LoadImageExtraA(int value);
    virtual void LoadImageExtraB(int value);
    // Display name, key and every parameter of a family of the same class.
    virtual void CopyFrom(const CCodeFamily& other);
    virtual int IsDefault() const;

    void SetDevice(int deviceType, int release);
    // Slot number n; every parameter gets page id n + 11.
    void SetSlot(int n);

    EFamily GetFamily() const { return m_family; }
    int GetFamilyCode() const { return m_familyCode; }
    const std::string& GetName() const { return m_name; }
    const std::string& GetXmlKey() const { return m_xmlKey; }
    int GetSlot() const { return m_slot; }
    int GetDeviceType() const { return m_deviceType; }
    int GetRelease() const { return m_release; }

    CMultiSelParamItem& Members() { return m_members; }
    CMultiSelParamItem& FamilyOptions() { return m_familyOptions; }
    CMultiSelParamItem& GeneralOptions() { return m_generalOptions; }
    CParamItem& MinLength() { return m_minLength; }
    CParamItem& MaxLength() { return m_maxLength; }
    const CMultiSelParamItem& Members() const { return m_members; }
    const CMultiSelParamItem& FamilyOptions() const { return m_familyOptions; }
    const CMultiSelParamItem& GeneralOptions() const { return m_generalOptions; }
    const CParamItem& MinLength() const { return m_minLength; }
    const CParamItem& MaxLength() const { return m_maxLength; }

protected:
    // The parameter shown at rows 1, 2, ... of the summary; null for an empty row.
    virtual std::vector<const CParamItem*> SummaryRows() const;
    // The parameters written after "CodeFamily", in order.
    virtual std::vector<CParamItem*> XmlParams();
    // Parameters beyond the five (Code 128, Pharmacode).
    virtual std::vector<CParamItem*> ExtraParams() { return {}; }
    std::vector<CParamItem*> AllParams();
    std::vector<const CParamItem*> AllParams() const;

    // Fills a list: name, key, the first rowCount rows (all when negative) with their masks,
    // and the default row (none when -1).
    static void FillList(CMultiSelParamItem& list, const SFamilyList& def, int defaultRow, int rowCount = -1);
    // Sets up a length: name, key, range, default.
    static void SetupLength(CParamItem& length, const char* name, const char* key, int minimum, int maximum,
                            int value);
    // The code of every selected member in row order, each followed by the option's command
    // when its row is below rowsWithOption.
    void SendMembersWithOption(IConfigSender& sender, CMultiSelParamItem& option, int rowsWithOption);
    // Enables the list's box and exchanges it.
    static void UseList(ui::IDialogControls& dialog, CMultiSelParamItem& list, int save);
    // Enables and exchanges both lengths; on a store, nonzero when both were taken, are within
    // their ranges and the maximum is not below the minimum.
    int UseLengths(ui::IDialogControls& dialog, int save);
    // The selection rule of one of the three lists; None for any other parameter.
    ESelect RuleOf(const CParamItem* param) const;
    // Whether a saved text selects exactly one row of the list.
    static bool NamesOneRow(const CMultiSelParamItem& list, const std::string& text);
    // Applies a selection rule to the list box of list.
    static void Select(ui::IDialogControls& dialog, CMultiSelParamItem& list, ESelect rule);
    // The list box's selection, one flag per row of the list (no more rows than it has).
    static std::vector<int> ReadSelection(const ui::IDialogControls& dialog, const CMultiSelParamItem& list);
    // Flags of the list for the rows whose masks have any bit of bits.
    static std::vector<int> FlagsByMask(const CMultiSelParamItem& list, int bits);
    // A length the image gives: taken when two decimal digits carry it, else ignored.
    static void LoadLength(CParamItem& length, int value);
    // The row of an image value: the first row whose mask equals value; -1 when none.
    static int RowByMask(const CMultiSelParamItem& list, int value);
    static bool IsSelected(const CMultiSelParamItem& list, int row);
    // Loads row as the only selected row; a row the list does not hold changes nothing.
    static void LoadRow(CMultiSelParamItem& list, int row);
    // The row of the three-way check choice (no check, check with transmission, check
    // without) for the image's low four bits 0, 1 and 3; -1 for any other value.
    static int CheckChoiceRow(int low);

    EFamily m_family;
    int m_familyCode;
    int m_slot = 0;
    int m_deviceType = 0;
    int m_release = 0;
    std::string m_name;
    std::string m_xmlKey;
    CMultiSelParamItem m_members;
    CMultiSelParamItem m_familyOptions;
    CMultiSelParamItem m_generalOptions;
    CParamItem m_minLength;
    CParamItem m_maxLength;
    ESelect m_memberRule = ESelect::None;
    ESelect m_familyOptionRule = ESelect::None;
    ESelect m_generalOptionRule = ESelect::None;
};
