#pragma once

#include "model/items/MultiParamItem.h"

// An ordered choice of labelled entries (the transmission order of a format's fields).
// Label 0 is "Dummy", never a real choice; the elements are the chosen label indexes in
// order. The owner frames the elements with its own codes.
class COrderParamItem : public CMultiParamItem {
public:
    // Entries the ordered list box holds at most.
    static constexpr int kMaxEntries = 7;

    COrderParamItem();

    void FormatValue(std::string& out, int which) const override;
    // AppendFirst with every current element.
    void AppendCommand(IConfigSender& sender, int changedOnly) override;
    // Tokens that name no real choice are left out. A choice may repeat (a format in the
    // extended form sends a field more than once); no more tokens are taken than there
    // are real choices.
    void SetFromText(const std::string& text) override;
    // List box: one row per element, the element as the row's item data.
    int Transfer(ui::IDialogControls& dialog, int save, int notify) override;

    // Labels become "Dummy" followed by the count texts.
    void SetChoices(int count, const char* const* texts);
    // The first count elements in the value kind; nothing when fewer are held, or when
    // changedOnly is set and the item is at its default.
    void AppendFirst(IConfigSender& sender, int count, int changedOnly);

private:
    bool IsChoice(int element) const
    {
        return element >= 1 && element < static_cast<int>(m_labels.size());
    }
};
