#pragma once

#include "symbology/CodeFamily.h"

// A family whose only parameter is its check-digit choice (family options, single choice,
// default row 0): MSI, Code 11 and Code Delta IBM. The command is the chosen row's code.
class CCheckDigitFamily : public CCodeFamily {
public:
    CCheckDigitFamily(EFamily family, const SFamilyList& options);

    void InitOptions() override;
    int Exchange(ui::IDialogControls& dialog, int save) override;
    void AppendCommands(CConfigTransfer& sender) override;

protected:
    std::vector<const CParamItem*> SummaryRows() const override;
    std::vector<CParamItem*> XmlParams() override;
    void LoadOption(int row) { LoadRow(m_familyOptions, row); }

private:
    const SFamilyList& m_options;
};
