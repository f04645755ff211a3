#pragma once

#include "symbology/families/CodeFamily.h"

// A family whose only parameter is its members list (multiple choice, default row 0): the
// command is the codes of the selected members, the image's member byte selects the rows by
// their masks. Codablock-F and RSS.
class CMemberListFamily : public CCodeFamily {
public:
    void InitOptions() override;
    int Exchange(ui::IDialogControls& dialog, int save) override;
    void AppendCommands(IConfigSender& sender) override;
    void LoadFromImage(int members, int low, int high, int minLength, int maxLength) override;

protected:
    // summaryRows: the rows after row 0 the family owns; the members are row 1, the rest empty.
    CMemberListFamily(EFamily family, const SFamilyList& members, int summaryRows);

    std::vector<const CParamItem*> SummaryRows() const override;
    std::vector<CParamItem*> XmlParams() override;

private:
    const SFamilyList& m_memberList;
    int m_summaryRows;
};
