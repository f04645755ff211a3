/*
 * Declares Codablock-F as a family with one multiple-choice member list, which it fills, exchanges
 * with the dialog, sends as commands, loads from a configuration image and reports as summary and
 * XML rows.
 */
#pragma once

#include "symbology/CodeFamily.h"

// Codablock-F: members (multiple choice) only.
class CCodablockFFamily : public CCodeFamily {
public:
    CCodablockFFamily();

    void InitOptions() override;
    int Exchange(ui::IDialogControls& dialog, int save) override;
    void AppendCommands(CConfigTransfer& sender) override;
    void LoadFromImage(int members, int low, int high, int minLength, int maxLength) override;

protected:
    std::vector<const CParamItem*> SummaryRows() const override;
    std::vector<CParamItem*> XmlParams() override;
};
