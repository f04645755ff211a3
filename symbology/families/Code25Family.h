#pragma once

#include "symbology/families/CodeFamily.h"

// Code 2/5: one member (single choice), a check-digit choice and code lengths. The member
// "Code CIP/HR" (row 0) has neither check digit nor lengths; the lengths' limits follow the
// member.
class CCode25Family : public CCodeFamily {
public:
    CCode25Family();

    void InitOptions() override;
    int Exchange(ui::IDialogControls& dialog, int save) override;
    void AppendCommands(IConfigSender& sender) override;
    void SetFromText(const std::string& key, const std::string& text) override;
    void OnMembersChanged(ui::IDialogControls& dialog) override;
    void LoadFromImage(int members, int low, int high, int minLength, int maxLength) override;

protected:
    std::vector<const CParamItem*> SummaryRows() const override;
    std::vector<CParamItem*> XmlParams() override;

private:
    // Whether the chosen member has check digit and lengths (it is not row 0).
    bool UsesLengths() const;
    int LongestCode() const;
    // Lengths for the chosen member: minimum 4 for "Interleaved 2/5", else 1, maximum the
    // longest code, limits from that minimum.
    void ResetLengths();
};
