#pragma once

#include "symbology/families/CodeFamily.h"

// CODABAR: members in two exclusive pairs (standard without / with start-stop control, ABC
// Codabar / forced concatenation), the start-stop transmission choice sent after the standard
// members, and code lengths.
class CCodabarFamily : public CCodeFamily {
public:
    CCodabarFamily();

    void InitOptions() override;
    int Exchange(ui::IDialogControls& dialog, int save) override;
    void AppendCommands(IConfigSender& sender) override;
    void OnMembersChanged(ui::IDialogControls& dialog) override;
    void LoadFromImage(int members, int low, int high, int minLength, int maxLength) override;

protected:
    std::vector<const CParamItem*> SummaryRows() const override;
    std::vector<CParamItem*> XmlParams() override;
};
