#pragma once

#include "model/items/MultiParamItem.h"

// One flag (0 or 1) per labelled row, chosen in a multiple-selection list box (the code
// types a format applies to). Row i goes out as command code i while its flag is set.
class CMultiSelParamItem : public CMultiParamItem {
public:
    // Rows a multiple-selection list box holds at most.
    static constexpr int kMaxRows = 255;

    CMultiSelParamItem() = default;

    void FormatValue(std::string& out, int which) const override;
    void AppendCommand(IConfigSender& sender, int changedOnly) override;
    // One flag per label, set for each label a bracket token names exactly.
    void SetFromText(const std::string& text) override;
    // List box: every label, the rows whose flag is set selected.
    int Transfer(ui::IDialogControls& dialog, int save, int notify) override;
    // A flag list with only the flag of row index set.
    void SetValue(int index, int notify) override;
    void LoadValue(int index) override;
    void InitValue(int index) override;
    void Clear() override;

    // Takes the list box's selection as the flags without notification. With onlyNew only
    // rows selected just now count; without allowNone an empty choice keeps the flags.
    void TransferSelection(ui::IDialogControls& dialog, int allowNone, int onlyNew);
    // Index of the first set flag, -1 when none is.
    int GetFirstSelected() const;
    // Names, key, page, value kind, the scalar values, the three lists, labels, codes and
    // row data.
    void CopyFrom(const CMultiSelParamItem& other);

    // One value per label, filled and read by the owner.
    std::vector<int>& RowData() { return m_rowData; }
    const std::vector<int>& RowData() const { return m_rowData; }

private:
    std::vector<int> SingleFlag(int index) const;
    int RowCount(const ui::IDialogControls& dialog) const;

    std::vector<int> m_rowData;
};
