#pragma once

#include "symbology/families/CodeFamily.h"

// Code 39: members (multiple choice), a check-digit choice sent after the standard and full
// ASCII members, and code lengths.
class CCode39Family : public CCodeFamily {
public:
    CCode39Family();

    void InitOptions() override;
    int Exchange(ui::IDialogControls& dialog, int save) override;
    void AppendCommands(IConfigSender& sender) override;
    void LoadFromImage(int members, int low, int high, int minLength, int maxLength) override;

protected:
    std::vector<const CParamItem*> SummaryRows() const override;
    std::vector<CParamItem*> XmlParams() override;
};
