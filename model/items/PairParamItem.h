#pragma once

#include "model/items/MultiParamItem.h"

// One pair of character codes per labelled row (a custom code identifier per symbology).
// An element is second << 8 | first. Pair i goes out with command code i, only while it
// differs from its default.
class CPairParamItem : public CMultiParamItem {
public:
    // Pairs the list view and the pair text hold at most.
    static constexpr int kMaxPairs = 60;

    CPairParamItem();

    void FormatValue(std::string& out, int which) const override;
    void AppendCommand(IConfigSender& sender, int changedOnly) override;
    // "[a,b]" per pair; a text with a token that is no pair of character codes is not
    // taken; pairs beyond the labelled rows are left out.
    void SetFromText(const std::string& text) override;
    // List view: label, first and second character name per row, the element as item data.
    int Transfer(ui::IDialogControls& dialog, int save, int notify) override;

    // Pair form: count pairs, 2 x count ints, first then second character of each.
    void InitValues(int count, const int* pairs) override;
    void LoadValues(int count, const int* pairs) override;
    void SetValues(int notify, int count, const int* pairs) override;

    void InsertListRow(ui::IListRows& list, int row, const std::string& text, int first, int second);
    // Number of current pairs into count and, when pairs is not null, the pairs split into
    // first and second characters (pairs must hold 2 x that number of ints). Answers the number.
    int GetPairs(int* count, int* pairs) const;
    // "first - second" by character names; empty beyond the pairs.
    void FormatPairs(std::string& out, int index) const;

    static int First(int element) { return element & 0xFF; }
    static int Second(int element) { return (element >> 8) & 0xFF; }
    static int MakePair(int first, int second) { return (second & 0xFF) << 8 | (first & 0xFF); }

private:
    static std::vector<int> ToPairList(int count, const int* pairs);
    // Pairs a control or a text may give: one per labelled row (all 60 without labels).
    int RowLimit() const;
};
