#pragma once

#include "symbology/CodeFamily.h"

// RSS: members (multiple choice) only, five rows on the older readers, three on the newer.
class CRssFamily : public CCodeFamily {
public:
    CRssFamily();

    void InitOptions() override;
    int Exchange(ui::IDialogControls& dialog, int save) override;
    void AppendCommands(CConfigTransfer& sender) override;
    void LoadFromImage(int members, int low, int high, int minLength, int maxLength) override;

protected:
    CRssFamily(EFamily family, const SFamilyList& members);

    std::vector<const CParamItem*> SummaryRows() const override;
    std::vector<CParamItem*> XmlParams() override;

private:
    const SFamilyList& m_memberList;
};

// The three-member variant (linear and stacked forms share a row).
class CRss3Family : public CRssFamily {
public:
    CRss3Family();
};
