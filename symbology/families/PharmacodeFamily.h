#pragma once

#include "symbology/families/CodeFamily.h"

// Pharmacode: transmission direction (family options), code lengths 2..16 and an overflow
// ratio 2..10, shown in the dialog's Pharmacode group.
class CPharmacodeFamily : public CCodeFamily {
public:
    CPharmacodeFamily();

    void InitOptions() override;
    int Exchange(ui::IDialogControls& dialog, int save) override;
    void AppendCommands(IConfigSender& sender) override;
    void LoadFromImage(int members, int low, int high, int minLength, int maxLength) override;

    CParamItem& OverflowRatio() { return m_ratio; }

protected:
    std::vector<const CParamItem*> SummaryRows() const override;
    std::vector<CParamItem*> XmlParams() override;
    std::vector<CParamItem*> ExtraParams() override { return {&m_ratio}; }

private:
    CParamItem m_ratio;
};
