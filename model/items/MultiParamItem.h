#pragma once

#include "model/items/ParamItem.h"

#include <vector>

// A parameter that holds a list of elements (character codes here; the derived items give
// the elements other meanings). The current list is the base's value list; the device and
// default lists follow the rules of the base's three values.
class CMultiParamItem : public CParamItem {
public:
    // Elements a bracketed text or the edit box holds at most.
    static constexpr int kMaxElements = 50;

    CMultiParamItem();

    void FormatValue(std::string& out, int which) const override;
    // Count code (code n for n elements), then the elements in the value kind. A list that
    // has no count code, or an element the kind cannot carry, sends nothing.
    void AppendCommand(IConfigSender& sender, int changedOnly) override;
    void SetFromText(const std::string& text) override;
    // The edit box with one bracketed character name per element. A store always notifies.
    int Transfer(ui::IDialogControls& dialog, int save, int notify) override;
    int IsChangedFromDevice() const override;
    int IsDefault() const override;
    void ResetToDefault() override;
    void RevertToDevice() override;
    void Clear() override;
    int GetStoreMax() const override;

    // Current, device and default list.
    virtual void InitValues(int count, const int* values);
    // Current and device list.
    virtual void LoadValues(int count, const int* values);
    virtual void SetValues(int notify, int count, const int* values);
    // Element index against the device (mode 1) or default (mode 2) list; an index the
    // compared list does not reach counts as changed.
    virtual int IsElementChanged(int mode, int index) const;

    const std::vector<int>& GetDeviceList() const { return m_deviceList; }
    const std::vector<int>& GetDefaultList() const { return m_defaultList; }

protected:
    const std::vector<int>& ListOf(int which) const
    {
        return which == 1 ? m_deviceList : which == 2 ? m_defaultList : m_values;
    }
    // Whether the list can be held and sent: within the element limit, with a count code
    // when the item has codes, every element within the value kind.
    bool AcceptsList(const std::vector<int>& list) const;
    static std::vector<int> ToList(int count, const int* values);

    std::vector<int> m_deviceList;
    std::vector<int> m_defaultList;
};
