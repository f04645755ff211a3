#pragma once

#include "symbology/families/CodeFamily.h"

// Plessey: members (multiple choice) and a check choice sent after every selected member.
class CPlesseyFamily : public CCodeFamily {
public:
    CPlesseyFamily();

    void InitOptions() override;
    int Exchange(ui::IDialogControls& dialog, int save) override;
    void AppendCommands(IConfigSender& sender) override;
    void LoadFromImage(int members, int low, int high, int minLength, int maxLength) override;

protected:
    std::vector<const CParamItem*> SummaryRows() const override;
    std::vector<CParamItem*> XmlParams() override;
};
