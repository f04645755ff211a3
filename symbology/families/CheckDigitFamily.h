#pragma once

#include "symbology/families/CodeFamily.h"

#include <span>

// A check choice of the configuration image: the options byte's low four bits (1 check with
// transmission, 3 without) and high bits (the kind of check) name the row.
struct SCheckImage {
    int low;
    int high;
    int row;
};

// A family whose only parameter is its check-digit choice (family options, single choice,
// default row 0): MSI, Code 11 and Code Delta IBM. The command is the chosen row's code.
class CCheckDigitFamily : public CCodeFamily {
public:
    CCheckDigitFamily(EFamily family, const SFamilyList& options);

    void InitOptions() override;
    int Exchange(ui::IDialogControls& dialog, int save) override;
    void AppendCommands(IConfigSender& sender) override;

protected:
    std::vector<const CParamItem*> SummaryRows() const override;
    std::vector<CParamItem*> XmlParams() override;
    void LoadOption(int row) { LoadRow(m_familyOptions, row); }
    // Loads the row of the table entry for low and high; anything else is no check (row 0).
    void LoadOptionFromImage(std::span<const SCheckImage> table, int low, int high);

private:
    const SFamilyList& m_options;
};
