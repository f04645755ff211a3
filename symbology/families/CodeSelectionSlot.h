#pragma once

#include "model/items/ParamItem.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class CCodeFamily;
class IConfigSender;
class CXmlElement;

namespace ui {
class IDialogControls;
class IGroupRows;
}

// What a slot asks of the reader model that owns it.
class ICodeSelectionOwner {
public:
    virtual ~ICodeSelectionOwner() = default;
    // Nonzero when the family at listIndex may be chosen in slot slotNumber; a refusal has
    // shown its own message.
    virtual int CheckFamilyChoice(int listIndex, int slotNumber) = 0;
    // Family code of the reader's family number (configuration image); 0 when the reader's
    // map holds none.
    virtual int MapFamilyNumber(int familyNumber) const = 0;
};

// One of the five code-selection slots of a reader model: the families the reader offers,
// the "Code Family" parameter that chooses one, and the family objects with their values.
// Every operation that concerns the chosen family goes to the family current at that moment.
class CCodeSelectionSlot {
public:
    // Child of the "Code" element that names the family where two share one key.
    static constexpr const char* kFamilyNameKey = "CodeFamilyName";

    CCodeSelectionSlot();
    virtual ~CCodeSelectionSlot();

    CCodeSelectionSlot(const CCodeSelectionSlot&) = delete;
    CCodeSelectionSlot& operator=(const CCodeSelectionSlot&) = delete;

    virtual void OnFamilyOptionsChanged(ui::IDialogControls& dialog);
    virtual void OnGeneralOptionsChanged(ui::IDialogControls& dialog);
    virtual void FillSummary(ui::IGroupRows& item);
    // Row 0 the "Code Family" change state, then the family's rows.
    virtual void MarkChangedRows(ui::IGroupRows& item, int mode);
    virtual void AppendCommands(IConfigSender& sender);
    virtual void WriteXml(IConfigSender& writer);
    // One "Code" element: its "CodeFamily" child chooses the family, which then reads the rest.
    virtual void ReadXml(CXmlElement& element);
    virtual void SetFromText(const std::string& key, const std::string& text);
    // The slot's five bytes of the configuration image: family number (255 none), members,
    // minimum and maximum length, options. A record that is short or names a family this
    // reader does not offer is ignored.
    virtual void LoadFromImage(std::span<const std::uint8_t> record);
    virtual void LoadImageExtraA(int value);
    virtual void LoadImageExtraB(int value);
    virtual int IsDefault();

    // Deletes every family and empties the family list and the labels.
    void Clear();
    // Rebuilds the list for a reader and chooses the family of defaultCode; a code the list
    // does not hold chooses the empty family.
    void BuildFamilies(int deviceType, int release, int pdf, int defaultCode);
    // The "Code Family" parameter, then the other slot's current family into this one's.
    void CopyFrom(CCodeSelectionSlot& other);
    // The "Code Family" parameter and every family's values, for a slot built for the same
    // reader: what a backup needs to put the whole slot back.
    void CopyAllFrom(const CCodeSelectionSlot& other);
    void SelectFamilyByCode(int code);
    CCodeFamily* GetCurrentFamily();
    // Loads (0) or stores (1) the dialog; nonzero when the stored values are valid.
    int Exchange(ui::IDialogControls& dialog, int save);
    void OnFamilyChanged(ui::IDialogControls& dialog);
    void OnMembersChanged(ui::IDialogControls& dialog);
    // Numbers the slot and gives its parameters page id n + 11; returns n + 11.
    int SetSlotNumber(int n);
    int GetSlotNumber() const { return m_slotNumber; }

    // The model that owns the slot; none: every family choice is accepted and image records
    // naming a family number are ignored.
    void SetOwner(ICodeSelectionOwner* owner) { m_owner = owner; }
    // The "Code Family" parameter: its value is the list index of the chosen family.
    CParamItem& CodeFamilyItem() { return m_codeFamily; }
    const CParamItem& CodeFamilyItem() const { return m_codeFamily; }
    int GetFamilyCount() const { return static_cast<int>(m_families.size()); }
    CCodeFamily* GetFamily(int index) const;

private:
    // First family of the code; -1 when none.
    int IndexOfCode(int code) const;
    // First family with that XML key; -1 when none.
    int IndexOfKey(const std::string& key) const;
    // The family with the name and the same key as the family at index, else index.
    int Disambiguate(int index, const std::string& name) const;

    std::vector<std::unique_ptr<CCodeFamily>> m_families;
    int m_slotNumber = 0;
    CParamItem m_codeFamily;
    ICodeSelectionOwner* m_owner = nullptr;
};
